/*
 * Field checks for patente, RFC, CURP and address blocks, and the fillers of the state and
 * municipality lists, which read the shared connection through the shared recordset. The checks
 * return 1 or 0, and the address check also shows the first empty or bad field. Positions in the
 * helpers count from 1.
 */
#include "Rutinas.h"

#include "capture/Comun.h"
#include "capture/startup/Globales.h"
#include "platform/Conversion.h"
#include "platform/Ui.h"

namespace Rutinas {

namespace {

// Characters from a position (1 = first), as many as there are.
QString Medio(const QString& s, int start, int length) { return s.mid(start - 1, length); }

// Characters 1 to 4 read as a number, or characters 5 to 10 (yymmdd) are no date.
bool FallaRaizYFecha(const QString& t) {
    // A number in the first four characters fails at once; otherwise, for "GOMA800101", characters
    // 9-10, 7-8 and 5-6 give "01/01/80", built as dd/mm/yy.
    if (plat::IsNumeric(Medio(t, 1, 4))) return true;
    const QString fecha = Medio(t, 9, 2) + u'/' + Medio(t, 7, 2) + u'/' + Medio(t, 5, 2);
    return !plat::IsDate(fecha);
}

using comun::Falla;
using comun::Vacio;

}  // namespace

int Valida_Patente(const QString& texto) {
    const double n = plat::Val(texto);
    // The range leaves out 0 and takes in 4000, so 0 and 4001 both give 0.
    return n > 0 && n <= 4000 ? 1 : 0;
}

int Valida_RFC(const QString& texto) {
    // A text shorter than 13 characters fails before any character is read; longer ones are not
    // refused for their length.
    if (texto.size() < 13) return 0;
    return FallaRaizYFecha(texto) ? 0 : 1;
}

int Valida_CURP(const QString& texto) {
    if (texto.size() < 18) return 0;
    if (FallaRaizYFecha(texto)) return 0;
    const QString sexo = Medio(texto, 11, 1);
    // Character 11 must be exactly an upper-case H or M.
    if (sexo != u'H' && sexo != u'M') return 0;
    // Characters 12 and 13 pass only when they are not numeric: "GO" passes, "12" fails.
    if (plat::IsNumeric(Medio(texto, 12, 2))) return 0;
    return 1;
}

int Valida_Domicilio(const BloqueDomicilio& d) {
    if (Vacio(d.txtCalle->text())) return Falla(QStringLiteral("Calle no puede estar vacio"), d.txtCalle);
    if (Vacio(d.txtNoExt->text()))
        return Falla(QStringLiteral("El No. Externo no puede estar vacio, si no tiene número escriba S/N"), d.txtNoExt);
    if (Vacio(d.txtColonia->text())) return Falla(QStringLiteral("Colonia no puede estar vacio"), d.txtColonia);
    if (Vacio(d.txtCP->text())) return Falla(QStringLiteral("C.P. no puede estar vacio"), d.txtCP);
    // After the empty test the postal code needs at least five characters and must be numeric, so
    // "0610" fails on its length.
    if (d.txtCP->text().size() < 5 || !plat::IsNumeric(d.txtCP->text()))
        return Falla(QStringLiteral("Formato de C.P. invalido"), d.txtCP);
    if (Vacio(d.cmbEntFed->Text())) return Falla(QStringLiteral("Entidad Fed. no puede estar vacio"), d.cmbEntFed);
    if (Vacio(d.cmbMDeleg->Text()))
        return Falla(QStringLiteral("Mpio. o Delegación no puede estar vacio"), d.cmbMDeleg);
    if (Vacio(d.txtTelefono->text())) return Falla(QStringLiteral("El Telefóno no puede estar vacio"), d.txtTelefono);
    if (Vacio(d.txtFax->text())) return Falla(QStringLiteral("El Fax no puede estar vacio"), d.txtFax);
    return 1;
}

void Llena_EntFed(plat::ComboBox* cmbcveEntFed, plat::ComboBox* cmbEntFed) {
    // Each row is added to both lists in step, so an index in one names the same state in the
    // other: column 0 holds the key, column 1 the name.
    gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from EntFed"));
    gRegistros.MoveFirst();
    for (; !gRegistros.EOF_(); gRegistros.MoveNext()) {
        cmbcveEntFed->AddItem(gRegistros.Fields(0).toString());
        cmbEntFed->AddItem(gRegistros.Fields(1).toString());
    }
    gRegistros.Close();
}

void Llena_MpioDeleg(plat::ComboBox* cmbNoMDeleg, plat::ComboBox* cmbMDeleg, const QString& cveEntFed) {
    cmbNoMDeleg->Clear();
    cmbMDeleg->Clear();
    if (cveEntFed.isEmpty()) return;
    QString clave = cveEntFed;
    while (clave.endsWith(u' ')) clave.chop(1);
    gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from MpioDeleg where cveEntFed = ?"), {clave});
    gRegistros.MoveFirst();
    for (; !gRegistros.EOF_(); gRegistros.MoveNext()) {
        // Column 1, the municipality number, is turned into text for the number list.
        cmbNoMDeleg->AddItem(plat::Str(gRegistros.Fields(1).toLongLong()));
        cmbMDeleg->AddItem(gRegistros.Fields(2).toString());
    }
    gRegistros.Close();
}

}  // namespace Rutinas
