#include "ArchivoInformacion.h"

#include "capture/Edicion.h"
#include "capture/startup/Globales.h"
#include "platform/Conversion.h"
#include "platform/Sistema.h"

#include <QDate>
#include <initializer_list>
#include <vector>

namespace ArchivoInformacion {

namespace {

enum class Forma { Texto, Numero, Fecha };

struct Campo {
    int posicion;   // the column's position in the stored order
    Forma forma;
};

// One record group: the table, the fields of its record after the tag and the
// patente, and the line written in its place when the table is empty (none
// when empty).
struct Grupo {
    QString tabla;
    std::vector<Campo> campos;
    QString relleno;
};

Campo T(int p) { return {p, Forma::Texto}; }
Campo N(int p) { return {p, Forma::Numero}; }
Campo F(int p) { return {p, Forma::Fecha}; }

// "No Aplica" n times, joined by "|".
QString NoAplica(int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << QStringLiteral("No Aplica");
    return out.join(u'|');
}

// A stored text goes in unchanged, except the characters that would end its
// field or its line in the authority's reader: "|", CR and LF become blanks.
void Texto(QString& linea, const QString& texto) {
    const qsizetype inicio = linea.size();
    linea += texto;
    for (qsizetype i = inicio; i < linea.size(); ++i) {
        const QChar c = linea.at(i);
        if (c == u'|' || c == u'\r' || c == u'\n') linea[i] = u' ';
    }
}

void Valor(QString& linea, const QVariant& v, Forma forma) {
    if (v.isNull()) return;
    switch (v.typeId()) {
    case QMetaType::LongLong:
        linea += QString::number(v.toLongLong());
        return;
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (d == static_cast<double>(static_cast<qlonglong>(d))) linea += QString::number(static_cast<qlonglong>(d));
        else linea += QString::number(d, 'g', 15);
        return;
    }
    case QMetaType::QDate:
        if (forma == Forma::Fecha) {
            linea += plat::FormatoAMD(v.toDate());
            return;
        }
        break;
    default:
        break;
    }
    Texto(linea, v.toString());
}

// Writes one record per row of the table, or its filler when it has none.
// `despues` runs right after each row's record.
void EscribeGrupo(plat::ArchivoSalida& archivo, const Grupo& g, const QString& patente,
                  const std::function<void(const plat::Recordset&)>& despues = {}) {
    gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from ") + g.tabla);
    if (gRegistros.EOF_()) {
        if (!g.relleno.isEmpty()) archivo.PrintLine(g.tabla + u'|' + patente + u'|' + g.relleno);
        return;
    }
    const QString inicio = g.tabla + u'|' + patente;
    QString linea;
    for (; !gRegistros.EOF_(); gRegistros.MoveNext()) {
        linea = inicio;
        for (const Campo& c : g.campos) {
            linea += u'|';
            Valor(linea, gRegistros.Fields(c.posicion), c.forma);
        }
        archivo.PrintLine(linea);
        if (despues) despues(gRegistros);
    }
}

// Mandatarios: mandate type and requirement file.
constexpr int kMandato = 5;
constexpr int kRequerimiento = 6;

}  // namespace

void Escribe(const QString& ruta, const QString& patente, const QString& envio,
             const std::function<int()>& hayHistorico) {
    const std::vector<Campo> aa = kEdicion30
        ? std::vector<Campo>{T(1), T(2), T(3), T(4), T(5), N(7)}
        : std::vector<Campo>{T(1), T(2), T(3), T(4), T(5), N(7), N(8), N(9), N(10), N(11)};
    const Grupo grupos[] = {
        {QStringLiteral("AA"), aa, {}},
        {QStringLiteral("Domicilios_AA"), {N(0), T(1), N(2), T(3), T(4), T(5), T(6), T(7), T(8), T(9)}, {}},
        {QStringLiteral("Mandatarios"), {T(0), T(1), T(2), T(3), T(4), N(5), N(7), N(8)}, NoAplica(7)},
        {QStringLiteral("Domicilios_MM"),
         {T(0), T(1), N(2), T(3), T(4), T(5), T(6), T(7), T(8), T(9), N(10)},
         {}},
        {QStringLiteral("Aduanas_MM"), {T(0), N(1)}, {}},
        {QStringLiteral("Pedimentos_MM"), {T(0), N(1), T(2), F(3)}, {}},
    };
    const Grupo historico[] = {
        {QStringLiteral("Historico_AA"), {T(0), T(1), T(2), T(3), T(4)}, NoAplica(4)},
        {QStringLiteral("Periodos_H_AA"), {T(0), N(1), F(2), F(3)}, {}},
        {QStringLiteral("Periodos_H_MM"), {T(0), N(1), N(2), F(3), F(4)}, QStringLiteral("No Plica|") + NoAplica(4)},
    };

    // The requirement file of a mandatary of type 1 or 3 goes beside the file.
    auto copiaRequerimiento = [&envio](const plat::Recordset& rs) {
        const QVariant mandato = rs.Fields(kMandato);
        if (mandato.isNull()) return;
        const qlonglong tipo = mandato.toLongLong();
        if (tipo == 1 || tipo == 3) plat::CopyFile(rs.Fields(kRequerimiento).toString(), envio);
    };

    plat::ArchivoSalida archivo(ruta, plat::Escritura::Completa);
    archivo.PrintLine(QStringLiteral("501|") + patente + QStringLiteral("|1111111||||||||") + patente);
    if (kEdicion == 40) archivo.PrintLine(QStringLiteral("Paq_Version|KUPTOL|4"));
    else if (kEdicion == 35) archivo.PrintLine(QStringLiteral("Paq_Version|KUPTOL|3.5.0"));
    for (const Grupo& g : grupos)
        EscribeGrupo(archivo, g, patente,
                     g.tabla == QLatin1String("Mandatarios") ? copiaRequerimiento
                                                             : std::function<void(const plat::Recordset&)>());
    if (hayHistorico() == 1)
        for (const Grupo& g : historico) EscribeGrupo(archivo, g, patente);
    archivo.PrintLine(QStringLiteral("800|1111111|1|"));
    archivo.Close();
}

}  // namespace ArchivoInformacion
