// Loading the stored agent, and filling and clearing address blocks.
#include "capture/startup/Globales.h"
#include "capture/startup/Rutinas.h"
#include "capture/wizard/frmMain.h"
#include "platform/Conversion.h"
#include "platform/Ui.h"

#include <QSignalBlocker>

namespace {

// The first position whose entry equals the text, or -1 (none) when no entry does.
int Posicion(const plat::ComboBox* lista, const QString& texto) {
    for (int i = 0; i < lista->ListCount(); ++i)
        if (lista->List(i) == texto) return i;
    return -1;
}

// A stored whole number as the lists hold it, with one leading blank.
QString Clave(const QVariant& v) { return v.isNull() ? QString() : plat::Str(v.toLongLong()); }
// A stored whole number as typed, without the blank; Null is the empty text.
QString Entero(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }
QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Selects a position in the name list, then in its key list.
void Elige(plat::ComboBox* nombres, plat::ComboBox* claves, int posicion) {
    nombres->SetListIndex(posicion);
    claves->SetListIndex(posicion);
}

// Fills a block from the current row of gRegistros: Domicilios_AA and
// Domicilios_MM hold the address at the same positions. A Null text is shown
// as the empty text.
void PonDomicilio(const BloqueDomicilio& d) {
    const QString municipio = Clave(gRegistros.Fields(2));
    const QString estado = Texto(gRegistros.Fields(1));
    d.txtCalle->setText(Texto(gRegistros.Fields(3)));
    d.txtNoExt->setText(Texto(gRegistros.Fields(4)));
    d.txtNoInt->setText(Texto(gRegistros.Fields(5)));
    d.txtColonia->setText(Texto(gRegistros.Fields(6)));
    d.txtCP->setText(Texto(gRegistros.Fields(7)));
    d.txtTelefono->setText(Texto(gRegistros.Fields(8)));
    d.txtFax->setText(Texto(gRegistros.Fields(9)));
    {
        // The municipalities are refilled once, below, also for a block whose
        // state list has a handler.
        const QSignalBlocker una(d.cmbEntFed);
        Elige(d.cmbEntFed, d.cmbcveEntFed, Posicion(d.cmbcveEntFed, estado));
    }
    Rutinas::Llena_MpioDeleg(d.cmbNoMDeleg, d.cmbMDeleg, d.cmbcveEntFed->Text());
    const int m = Posicion(d.cmbNoMDeleg, municipio);
    d.cmbNoMDeleg->SetListIndex(m);
    d.cmbMDeleg->SetListIndex(m);
}

}  // namespace

// Any other failure (the file cannot be read) goes to the start-up, which
// does not go on with what was half loaded.
void frmMain::Inicializa_datos() {
    if (kEdicion30) return CargaAgente();
    try {
        CargaAgente();
    } catch (const plat::Error& e) {
        // A column the upgrade adds is missing: what was loaded stays, quietly.
        if (e.Number != plat::ErrItemNotFound) throw;
        gRegistros.Close();
    }
}

void frmMain::CargaAgente() {
    gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from AA"));
    if (gRegistros.EOF_()) {
        plat::MsgBox(QStringLiteral("No se encontó información de la vesión anterior de KUPTOL"), plat::Botones::Aceptar,
                     plat::Icono::Exclamacion, QStringLiteral("Mensaje"));
        gRegistros.Close();
        return;
    }
    gRegistros.MoveLast();
    txtPatente->setText(Entero(gRegistros.Fields(0)));
    gPatente = txtPatente->text();
    txtAANombre->setText(Texto(gRegistros.Fields(1)));
    txtAAApPat->setText(Texto(gRegistros.Fields(2)));
    txtAAApMat->setText(Texto(gRegistros.Fields(3)));
    txtAARFC->setText(Texto(gRegistros.Fields(4)));
    txtAACURP->setText(Texto(gRegistros.Fields(5)));
    txtAutorizacion->setText(Texto(gRegistros.Fields(6)));
    Elige(cmbAAAduanaA, cmbAANoAduanaA, Posicion(cmbAANoAduanaA, Clave(gRegistros.Fields(7))));
    gRegistros.Close();

    Llena_Domicilio(*Fiscal, gPatente, QStringLiteral("1"));
    Llena_Domicilio(*OirR, gPatente, QStringLiteral("2"));

    Llena_Mandatarios(gPatente);
    Llena_Hist_Mandatarios();
    Llena_Hist_AA();
    if (kEdicion30) return;

    gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from AA"));
    txtNoAduanasAut->setText(Entero(gRegistros.Fields(11)));
    const QVariant historico = gRegistros.Fields(12);
    lblHistAA->setText(historico.isNull()               ? QStringLiteral("No Definido")
                       : historico.toLongLong() == 1 ? QStringLiteral("Sin Historico")
                                                        : QStringLiteral("Con Historico"));
    const std::pair<plat::ComboBox*, plat::ComboBox*> adicionales[] = {
        {cmbAduana1, cmbNoAduana1}, {cmbAduana2, cmbNoAduana2}, {cmbAduana3, cmbNoAduana3}};
    for (int i = 0; i < 3; ++i) {
        const QVariant aduana = gRegistros.Fields(8 + i);
        if (aduana.isNull()) continue;
        const auto& [nombres, claves] = adicionales[i];
        Elige(nombres, claves, Posicion(claves, Clave(aduana)));
    }
    gRegistros.Close();

    // An address for each office that is chosen.
    const std::pair<plat::ComboBox*, BloqueDomicilio*> validacion[] = {
        {cmbAANoAduanaA, V0}, {cmbNoAduana1, V1}, {cmbNoAduana2, V2}, {cmbNoAduana3, V3}};
    int tipo = 3;
    for (const auto& [claves, bloque] : validacion) {
        if (!claves->Text().trimmed().isEmpty()) Llena_Domicilio(*bloque, gPatente, QString::number(tipo));
        ++tipo;
    }
}

void frmMain::Llena_Domicilio(const BloqueDomicilio& d, const QString&, const QString& T_Dom) {
    gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from Domicilios_AA where Tipo_Dom = ?"),
                                          {T_Dom.toInt()});
    // No address of this kind: the block keeps what it shows.
    if (gRegistros.EOF_()) {
        gRegistros.Close();
        return;
    }
    gRegistros.MoveLast();
    PonDomicilio(d);
}

void frmMain::Llena_Domicilio_M(const BloqueDomicilio& d, const QString&, const QString& CURP_M,
                                const QString& TipoD) {
    gRegistros = gBaseDatos.OpenRecordset(
        QStringLiteral("select * from Domicilios_MM where CURP = ? and Tipo_Dom = ?"), {CURP_M, TipoD.toInt()});
    if (gRegistros.EOF_()) {
        gRegistros.Close();
        Limpia_Domicilio_M(d);
        return;
    }
    gRegistros.MoveLast();
    PonDomicilio(d);
}

void frmMain::Limpia_Domicilio_M(const BloqueDomicilio& d) {
    for (plat::TextBox* t : d.Textos()) t->setText(QString());
    d.cmbEntFed->SetListIndex(-1);
    d.cmbcveEntFed->SetListIndex(-1);
    Rutinas::Llena_MpioDeleg(d.cmbNoMDeleg, d.cmbMDeleg, d.cmbcveEntFed->Text());
    d.cmbNoMDeleg->SetListIndex(-1);
    d.cmbMDeleg->SetListIndex(-1);
}
