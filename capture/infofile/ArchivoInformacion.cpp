#include "ArchivoInformacion.h"

#include "capture/Edicion.h"
#include "capture/startup/Globales.h"
#include "platform/Conversion.h"
#include "platform/Sistema.h"

#include <QDate>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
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

// A stored text goes in unchanged, in the code page, except the characters
// that would end its field or its line in the authority's reader, "|", CR and
// LF, and every other control character (a TAB, an ESC, a NUL put there by
// another program): they become blanks.
void Texto(std::string& linea, QByteArrayView utf8) {
    const size_t inicio = linea.size();
    bool ascii = true;
    for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        linea.append(utf8.data(), static_cast<size_t>(utf8.size()));
    } else {
        QString texto = QString::fromUtf8(utf8);
        for (QChar& c : texto)
            if (c.category() == QChar::Other_Control) c = u' ';
        const QByteArray ansi = plat::ToAnsi(texto);
        linea.append(ansi.constData(), static_cast<size_t>(ansi.size()));
    }
    for (size_t i = inicio; i < linea.size(); ++i) {
        const auto c = static_cast<unsigned char>(linea[i]);
        if (c == '|' || c < 0x20 || c == 0x7F) linea[i] = ' ';
    }
}

// A valid date in "yyyy-mm-dd", the form in which the engine keeps a date.
bool EsFechaIso(QByteArrayView t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (t[i] < '0' || t[i] > '9') return false;
    auto numero = [&t](int desde, int largo) {
        int n = 0;
        for (int i = desde; i < desde + largo; ++i) n = n * 10 + (t[i] - '0');
        return n;
    };
    return QDate::isValid(numero(0, 4), numero(5, 2), numero(8, 2));
}

// A double that is a whole number within the range of the whole numbers.
bool EsEntero(double d) {
    return std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0;
}

// A value that its field cannot hold: the writing stops, naming the table and
// the column, and no file is left.
[[noreturn]] void NoCabe(const QString& tabla, int posicion) {
    QString columna = QString::number(posicion + 1);
    try {
        plat::Recordset rs = gBaseDatos.OpenRecordset(QStringLiteral("pragma table_info(%1)").arg(tabla));
        for (; !rs.EOF_(); rs.MoveNext())
            if (rs.Fields(0).toInt() == posicion) columna = rs.Fields(1).toString();
    } catch (const plat::Error&) {
        // The column's number then names it.
    }
    throw plat::Error(3421, QStringLiteral("Error de conversión de tipo de datos (tabla %1, columna %2)")
                                .arg(tabla, columna));
}

// A whole number in decimal, no blank before it.
void Entero(std::string& linea, qlonglong n) {
    char digitos[24];
    const auto fin = std::to_chars(digitos, digitos + sizeof digitos, n).ptr;
    linea.append(digitos, static_cast<size_t>(fin - digitos));
}

// A number field holds a whole number and a date field a date as
// "yyyy-mm-dd" (a date stored in another form the program reads as a date is
// written in this one); any other value stops the writing.
void Valor(std::string& linea, const plat::Fila& fila, const QString& tabla, int posicion, Forma forma) {
    switch (fila.TipoDe(posicion)) {
    case plat::Fila::Tipo::Nulo:
        return;
    case plat::Fila::Tipo::Entero:
        if (forma == Forma::Fecha) NoCabe(tabla, posicion);
        Entero(linea, fila.Entero(posicion));
        return;
    case plat::Fila::Tipo::Real: {
        const double d = fila.Real(posicion);
        if (EsEntero(d) && forma != Forma::Fecha) Entero(linea, static_cast<qlonglong>(d));
        else if (forma == Forma::Texto) linea.append(QByteArray::number(d, 'g', 15).toStdString());
        else NoCabe(tabla, posicion);
        return;
    }
    case plat::Fila::Tipo::Texto:
        break;
    }
    const QByteArrayView texto = fila.Utf8(posicion);
    if (forma == Forma::Numero) {
        qlonglong n = 0;
        const char* fin = texto.data() + texto.size();
        const auto r = std::from_chars(texto.data(), fin, n);
        if (texto.isEmpty() || r.ec != std::errc() || r.ptr != fin) NoCabe(tabla, posicion);
        Entero(linea, n);
        return;
    }
    if (forma == Forma::Fecha) {
        if (EsFechaIso(texto)) {
            linea.append(texto.data(), static_cast<size_t>(texto.size()));
            return;
        }
        const QDate d = texto.contains('\0') ? QDate() : plat::CDate(QString::fromUtf8(texto));
        if (!d.isValid()) NoCabe(tabla, posicion);
        linea.append(plat::FormatoAMD(d).toStdString());
        return;
    }
    Texto(linea, texto);
}

// Writes one record per row of the table, or its filler when it has none.
// `despues` runs right after each row's record.
void EscribeGrupo(plat::ArchivoSalida& archivo, const Grupo& g, const QByteArray& patente,
                  const std::function<void(const plat::Fila&)>& despues = {}) {
    const QByteArray inicio = g.tabla.toLatin1() + '|' + patente;
    std::string linea;
    linea.reserve(1024);
    bool alguna = false;
    gBaseDatos.Recorre(QStringLiteral("select * from ") + g.tabla, [&](const plat::Fila& fila) {
        alguna = true;
        linea.assign(inicio.constData(), static_cast<size_t>(inicio.size()));
        for (const Campo& c : g.campos) {
            linea += '|';
            Valor(linea, fila, g.tabla, c.posicion, c.forma);
        }
        archivo.PrintLineAnsi(QByteArrayView(linea.data(), static_cast<qsizetype>(linea.size())));
        if (despues) despues(fila);
    });
    if (!alguna && !g.relleno.isEmpty()) archivo.PrintLineAnsi(inicio + '|' + g.relleno.toLatin1());
}

}  // namespace

void Escribe(plat::ArchivoSalida& archivo, const QString& patente,
             const std::function<void(const plat::Fila&)>& trasMandatario, const std::function<int()>& hayHistorico) {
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

    const QByteArray p = plat::ToAnsi(patente);
    archivo.PrintLine(QStringLiteral("501|") + patente + QStringLiteral("|1111111||||||||") + patente);
    if (kEdicion == 40) archivo.PrintLine(QStringLiteral("Paq_Version|KUPTOL|4"));
    else if (kEdicion == 35) archivo.PrintLine(QStringLiteral("Paq_Version|KUPTOL|3.5.0"));
    for (const Grupo& g : grupos)
        EscribeGrupo(archivo, g, p,
                     g.tabla == QLatin1String("Mandatarios") ? trasMandatario
                                                             : std::function<void(const plat::Fila&)>());
    if (hayHistorico() == 1)
        for (const Grupo& g : historico) EscribeGrupo(archivo, g, p);
    archivo.PrintLine(QStringLiteral("800|1111111|1|"));
}

}  // namespace ArchivoInformacion
