// Import of the previous product generation's export.
#include "capture/Ajustes.h"
#include "capture/startup/Globales.h"
#include "capture/wizard/frmMain.h"
#include "platform/Conversion.h"
#include "platform/Db.h"
#include "platform/Sistema.h"
#include "platform/Ui.h"

#include <QDir>
#include <QRegularExpression>

using plat::Error;
using plat::Extracto;

namespace {

const QString kExportador = QStringLiteral("Trovik");
const QString kExportacion = QStringLiteral("Recupera.txt");

// The text before the first "|", or the whole record when it has none.
QString Etiqueta(const QString& registro) {
    const int barra = registro.indexOf(u'|');
    return barra < 0 ? registro : registro.left(barra);
}

Error RegistroIncompleto() { return Error(9, QStringLiteral("Faltan campos")); }

// A number field: a whole number, blanks around it allowed.
QVariant Numero(const QString& campo) {
    static const QRegularExpression entero(QStringLiteral("^ *[+-]?[0-9]+ *$"));
    if (!entero.match(campo).hasMatch())
        throw Error(13, QStringLiteral("No coinciden los tipos (%1)").arg(Extracto(campo)));
    bool ok = false;
    const qlonglong n = campo.trimmed().toLongLong(&ok);
    if (!ok) throw Error(6, QStringLiteral("Desbordamiento (%1)").arg(Extracto(campo)));
    return QVariant(n);
}

// Text with a control character (a NUL, a tab, a line end inside quotes) is
// damaged: no box could have typed it, and the lists would split it.
void SinControles(const QString& registro) {
    for (QChar c : registro)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            throw Error(3421, QStringLiteral("Error de conversión de tipo de datos (carácter de control %1 en el texto)")
                                  .arg(c.unicode()));
}

// The records of the export after its header, up to the record "800" or the
// end of the file. The file is read whole and closed before anything is
// inserted.
QStringList LeeRegistros(const QString& ruta) {
    plat::ArchivoEntrada archivo(ruta);
    QStringList registros;
    try {
        if (!archivo.EOF_()) archivo.Input();  // header
        while (!archivo.EOF_()) {
            const QString registro = archivo.Input();
            if (Etiqueta(registro) == QLatin1String("800")) break;
            registros << registro;
        }
    } catch (const Error& e) {
        // Only blanks after the last item: the end of the file.
        if (e.Number != plat::ErrInputPastEnd) {
            archivo.Close();
            throw;
        }
    }
    archivo.Close();
    return registros;
}

void VuelveACarpetaDelPrograma() {
    try {
        plat::ChDir(plat::AppPath());
    } catch (const Error&) {
    }
}

}  // namespace

void frmMain::Viejo_KUPTOL() {
    try {
        gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from AA"));
        const bool hayAgente = !gRegistros.EOF_();
        gRegistros.Close();
        if (hayAgente) return;
    } catch (const Error& e) {
        plat::MuestraError(e);
        return;
    }

    const QString carpeta = ajustes().carpetaAnterior;
    if (!plat::FolderExists(carpeta)) {
        plat::MsgBox(QStringLiteral("No hay una versión anterior de KUPTOL en su computadora"), plat::Botones::Aceptar,
                     plat::Icono::Informacion, QStringLiteral("Mensaje"));
        return;
    }

    QStringList registros;
    try {
        plat::CopyFile(QDir(plat::AppPath()).filePath(kExportador), carpeta);
        plat::ChDir(carpeta);
        plat::Shell(kExportador, plat::Ventana::NormalConFoco, true);
        plat::ChDir(plat::AppPath());
        registros = LeeRegistros(QDir(carpeta).filePath(kExportacion));
    } catch (const Error& e) {
        VuelveACarpetaDelPrograma();
        plat::MuestraError(e);
        return;
    }

    // The import runs again at every start while AA stays empty, so an export
    // without the agent would add its other rows once per start: it is refused
    // whole. The agent's row goes in first.
    int agente = -1;
    for (int i = 0; i < registros.size() && agente < 0; ++i)
        if (Etiqueta(registros[i]) == QLatin1String("AA")) agente = i;
    if (agente < 0) {
        plat::MsgBox(QStringLiteral("El archivo %1 de la versión anterior de KUPTOL no contiene los datos del "
                                    "Agente Aduanal; no se importó ningún dato")
                         .arg(kExportacion),
                     plat::Botones::Aceptar, plat::Icono::Informacion, QStringLiteral("Mensaje"));
        return;
    }

    auto inserta = [this](const QString& registro) {
        static const QStringList conFila = {"AA", "Domicilios_AA", "Mandatarios", "Domicilios_MM", "Aduanas_MM",
                                            "Pedimentos_MM"};
        const QString tag = Etiqueta(registro);
        if (!conFila.contains(tag)) return;  // a record that this import does not take
        // Position (from 1) of the "|" after which the row's fields start; every
        // tag but AA skips one field first.
        int po = registro.indexOf(u'|') + 1;
        if (po == 0) throw RegistroIncompleto();
        if (tag != QLatin1String("AA")) {
            po = registro.indexOf(u'|', po) + 1;
            if (po == 0) throw RegistroIncompleto();
        }
        SinControles(registro);
        QString sql;
        QVariantList valores;
        if (tag == QLatin1String("AA")) {
            const QStringList c = Conv_Insert(registro, po, 7);
            sql = QStringLiteral("insert into AA (Patente, Nombre, ApPaterno, ApMaterno, RFC, CURP, Autorizacion, "
                                 "Adscripcion) values (?, ?, ?, ?, ?, ?, ?, ?)");
            valores = {Numero(c[0]), c[1], c[2], c[3], c[4], c[5], Numero(c[6]), Numero(c[7])};
        } else if (tag == QLatin1String("Domicilios_AA")) {
            const QStringList c = Conv_Insert(registro, po, 9);
            sql = QStringLiteral("insert into Domicilios_AA (Tipo_Dom, EntFed, MDeleg, Calle, NoExt, NoInt, Colonia, "
                                 "CP, Telefono, Fax) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            valores = {Numero(c[0]), c[1], Numero(c[2]), c[3], c[4], c[5], c[6], c[7], c[8], c[9]};
        } else if (tag == QLatin1String("Mandatarios")) {
            const QStringList c = Conv_Insert(registro, po, 5);
            int mandato = 0;
            if (c[5].isEmpty()) mandato = 1;
            else if (c[5] == QLatin1String("1")) mandato = 2;
            else
                throw Error(5, QStringLiteral("Tipo de mandatario no válido (%1)").arg(Extracto(c[5])));
            sql = QStringLiteral("insert into Mandatarios (CURP, RFC, Nombre, ApPaterno, ApMaterno, Mandato, "
                                 "Requerimiento, Acreditacion, Operando) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
            valores = {c[0], c[1], c[2], c[3], c[4], qlonglong(mandato), QString(), qlonglong(0), qlonglong(2)};
        } else if (tag == QLatin1String("Domicilios_MM")) {
            const QStringList c = Conv_Insert(registro, po, 9);
            sql = QStringLiteral("insert into Domicilios_MM (CURP, EntFed, MDeleg, Calle, NoExt, NoInt, Colonia, CP, "
                                 "Telefono, Fax, Tipo_Dom) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            valores = {c[0], c[1], Numero(c[2]), c[3], c[4], c[5], c[6], c[7], c[8], c[9], qlonglong(1)};
        } else if (tag == QLatin1String("Aduanas_MM")) {
            const QStringList c = Conv_Insert(registro, po, 1);
            sql = QStringLiteral("insert into Aduanas_MM (CURP, NoAduana) values (?, ?)");
            valores = {c[0], Numero(c[1])};
        } else {
            const QStringList c = Conv_Insert(registro, po, 3);
            // "yyyy-mm-dd" reaches the database as "dd/mm/yyyy".
            const QString& f = c[3];
            const QString fecha = f.mid(8, 2) + u'/' + f.mid(5, 2) + u'/' + f.left(4);
            sql = QStringLiteral("insert into Pedimentos_MM (CURP, NoAduana, NoPedimento, FechPedimento) "
                                 "values (?, ?, ?, ?)");
            valores = {c[0], Numero(c[1]), c[2], plat::Fecha(fecha)};
        }
        gBaseDatos.Execute(sql, valores);
    };

    // One transaction: a failure, a killed program or a full disk leaves the
    // database as it was, AA empty, and the next start tries again.
    try {
        plat::Transaccion importacion(gBaseDatos);
        auto insertaNumero = [&](int i) {
            try {
                inserta(registros[i]);
            } catch (const Error& e) {
                QString donde = e.Description;
                if (!donde.endsWith(u'.')) donde += u'.';
                throw Error(e.Number, donde + QStringLiteral(" Registro %1 de %2: %3")
                                                  .arg(i + 1)
                                                  .arg(kExportacion, Extracto(registros[i])));
            }
        };
        insertaNumero(agente);
        for (int i = 0; i < registros.size(); ++i)
            if (i != agente) insertaNumero(i);
        importacion.Commit();
    } catch (const Error& e) {
        plat::MuestraError(e);
    }
}

QStringList frmMain::Conv_Insert(const QString& Entr, int Po, int No_Campos) {
    if (Po < 1 || Po > Entr.size() || No_Campos < 0)
        throw Error(5, QStringLiteral("Argumento o llamada a procedimiento no válida"));
    QStringList campos;
    int desde = Po;  // index from 0 of the character after that "|"
    for (int i = 0; i < No_Campos; ++i) {
        const int barra = Entr.indexOf(u'|', desde);
        if (barra < 0) throw RegistroIncompleto();
        campos << Entr.mid(desde, barra - desde);
        desde = barra + 1;
    }
    campos << Entr.mid(desde);
    return campos;
}
