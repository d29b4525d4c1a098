// Step 3 of the wizard: the list of mandataries and representatives, the
// read-only view of the selected one, and the buttons that add, edit and
// delete them.
#include "capture/Comun.h"
#include "capture/dialogs/frmApoderado.h"
#include "capture/startup/Globales.h"
#include "capture/wizard/frmMain.h"
#include "platform/Conversion.h"
#include "platform/Ui.h"

namespace {

using comun::Opciones;
using comun::Texto;

// The text of a stored mandate type; an empty text for none or another value.
QString TextoMandato(const QVariant& v) {
    // Codes 1 to 3 give the global captions that fgAA_Click later compares with grid column 5. The
    // shown text and those comparisons must therefore come from the same globals.
    if (v.isNull()) return {};
    switch (v.toInt()) {
        case 1: return gMandatoAnterior;
        case 2: return gMandatoConforme;
        case 3: return gMandatoAutorizado;
        default: return {};
    }
}

// The text of a stored operating state.
QString TextoOperando(const QVariant& v) {
    // Null is tested first because a null QVariant's toInt gives 0, which would otherwise show as
    // "No" instead of a blank cell.
    if (v.isNull()) return {};
    switch (v.toInt()) {
        case 0: return QStringLiteral("No");
        case 1: return QStringLiteral("Si");
        case 2: return QStringLiteral("No Definido");
        default: return {};
    }
}

}  // namespace

// A click and a change of selection both run fgAA_Click, so moving through the grid with the
// keyboard also refreshes the detail panes and the edit and delete buttons.
void frmMain::ConectaMandatarios() {
    connect(fgAA, &plat::FlexGrid::Click, this, &frmMain::fgAA_Click);
    connect(fgAA, &plat::FlexGrid::SelChange, this, &frmMain::fgAA_Click);
    connect(cmdNuevo, &QPushButton::clicked, this, &frmMain::cmdNuevo_Click);
    connect(cmdEditar, &QPushButton::clicked, this, &frmMain::cmdEditar_Click);
    connect(cmdBorrar, &QPushButton::clicked, this, &frmMain::cmdBorrar_Click);
}

// The patent argument is unused and every row of Mandatarios is listed. SetRows(1) keeps only the
// header row 0. Each record becomes one row whose columns hold fields 2, 3, 4, 1 and 0, then the
// mandate and operating texts. So the CURP (field 0) lands in column 4 and the mandate text in
// column 5, where fgAA_Click, cmdBorrar_Click and Verifica_Datos_p2 read them.
void frmMain::Llena_Mandatarios(const QString&) {
    fgAA->SetRows(1);
    // The shared gRegistros is reused here and closed at the end, so no caller may be walking it
    // while the grid is filled.
    gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from Mandatarios "));
    for (; !gRegistros.EOF_(); gRegistros.MoveNext()) {
        const QStringList celdas = {Texto(gRegistros.Fields(2)), Texto(gRegistros.Fields(3)),
                                    Texto(gRegistros.Fields(4)), Texto(gRegistros.Fields(1)),
                                    Texto(gRegistros.Fields(0)), TextoMandato(gRegistros.Fields(5)),
                                    TextoOperando(gRegistros.Fields(8))};
        fgAA->AddRow(celdas);
    }
    gRegistros.Close();
}

// Only the CURP filters the rows; the first argument is unused. Ordering by rowid lists the
// offices in the order they were stored.
void frmMain::Llena_Aduanas_MM(const QString&, const QString& CURP_M) {
    fgAduanasAct->SetRows(1);
    gRegistros = gBaseDatos.OpenRecordset(
        QStringLiteral("select Aduanas.Aduana from Aduanas_MM inner join Aduanas on Aduanas_MM.NoAduana = "
                       "Aduanas.cveAduana where Aduanas_MM.CURP = ? order by Aduanas_MM.rowid"),
        {CURP_M});
    for (; !gRegistros.EOF_(); gRegistros.MoveNext()) fgAduanasAct->AddRow({Texto(gRegistros.Fields(0))});
    gRegistros.Close();
}

void frmMain::Llena_Pedimentos_MM(const QString&, const QString& CURP_M) {
    fgPedTramitados->SetRows(1);
    gRegistros = gBaseDatos.OpenRecordset(
        QStringLiteral("select Aduanas.Aduana, Pedimentos_MM.NoPedimento, Pedimentos_MM.FechPedimento from "
                       "Pedimentos_MM inner join Aduanas on Pedimentos_MM.NoAduana = Aduanas.cveAduana where "
                       "Pedimentos_MM.CURP = ? order by Pedimentos_MM.rowid"),
        {CURP_M});
    for (; !gRegistros.EOF_(); gRegistros.MoveNext()) {
        // A null date gives an empty cell. Any other date is shown as plat::FormatoDMA formats it.
        const QVariant fecha = gRegistros.Fields(2);
        fgPedTramitados->AddRow(QStringList{Texto(gRegistros.Fields(0)), Texto(gRegistros.Fields(1)),
                                            fecha.isNull() ? QString() : plat::FormatoDMA(fecha.toDate())});
    }
    gRegistros.Close();
}

void frmMain::Llena_Requerimiento_Mand(const QString& CURP_M) {
    gRegistros = gBaseDatos.OpenRecordset(
        QStringLiteral("select Requerimiento, Acreditacion from Mandatarios where CURP = ?"), {CURP_M});
    // With no row for that CURP, txtRequerimiento and the accreditation options are left as they
    // were.
    if (gRegistros.EOF_()) {
        gRegistros.Close();
        return;
    }
    txtRequerimiento->setText(Texto(gRegistros.Fields(0)));
    // The accreditation is read before Close because the option buttons are set only after the
    // record set is released.
    const QVariant acreditacion = gRegistros.Fields(1);
    gRegistros.Close();
    // The options apply only when the label already holds the conforming type. fgAA_Click sets the
    // label before calling here, so that order matters. Null or 0 clears both options, 1 selects
    // optNTCL, 2 selects optExCon, and any other value leaves them unchanged.
    if (lblTipoMandato->text() != gMandatoConforme) return;
    if (acreditacion.isNull() || acreditacion.toInt() == 0) Opciones(optNTCL, false, optExCon, false);
    else if (acreditacion.toInt() == 1) Opciones(optNTCL, true, optExCon, false);
    else if (acreditacion.toInt() == 2) Opciones(optNTCL, false, optExCon, true);
}

void frmMain::fgAA_Click() {
    const int fila = fgAA->Row();
    // Row 0 is the header. Selecting it disables edit and delete but leaves the detail panes
    // showing the previous mandatary.
    if (fila == 0) {
        cmdBorrar->setEnabled(false);
        cmdEditar->setEnabled(false);
        return;
    }
    cmdBorrar->setEnabled(true);
    cmdEditar->setEnabled(true);
    try {
        // TextArray is indexed row by row. With 7 columns, for example, the CURP of row 2 (column
        // 4) is at 2*7+4 = 18.
        const QString curp = fgAA->TextArray(fila * fgAA->Cols() + 4);
        // Kind "1" fills the ApR block and kind "2" the fiscal block. These are the two address
        // kinds that Verifica_Datos_p2 requires for every mandatary.
        Llena_Domicilio_M(*ApR, gPatente, curp, QStringLiteral("1"));
        Llena_Domicilio_M(*FiscalApR, gPatente, curp, QStringLiteral("2"));

        // A type text that matches none of the three globals, such as the blank shown for an
        // unknown code, leaves every pane as the previous selection set it.
        const QString tipo = fgAA->TextArray(fila * fgAA->Cols() + 5);
        // Only this type shows the offices and declarations, and their grids are filled before the
        // frames are made visible.
        if (tipo == gMandatoAnterior) {
            frAduanasAct->setVisible(true);
            Llena_Aduanas_MM(gPatente, curp);
            Llena_Pedimentos_MM(gPatente, curp);
            frPedTramitados->setVisible(true);
            frAcreditacion->setVisible(false);
            lblRequerimiento->setVisible(true);
            txtRequerimiento->setVisible(true);
            lblTipoMandato->setVisible(true);
            lblTipoMandato->setText(tipo);
            Llena_Requerimiento_Mand(curp);
        } else if (tipo == gMandatoAutorizado) {
            for (QWidget* w : std::initializer_list<QWidget*>{frAduanasAct, frPedTramitados, frAcreditacion,
                                                              lblRequerimiento, txtRequerimiento})
                w->setVisible(false);
            lblTipoMandato->setVisible(true);
            lblTipoMandato->setText(tipo);
        } else if (tipo == gMandatoConforme) {
            frAduanasAct->setVisible(false);
            frPedTramitados->setVisible(false);
            frAcreditacion->setVisible(true);
            lblRequerimiento->setVisible(true);
            txtRequerimiento->setVisible(true);
            lblTipoMandato->setVisible(true);
            lblTipoMandato->setText(tipo);
            Llena_Requerimiento_Mand(curp);
        }
    } catch (const plat::Error& e) {
        // After a database failure the edit and delete buttons stay enabled, and the panes may be
        // only partly filled.
        plat::MuestraError(e);
    }
}

void frmMain::cmdNuevo_Click() { AbreApoderado(QStringLiteral("N")); }

void frmMain::cmdEditar_Click() { AbreApoderado(QStringLiteral("E")); }

void frmMain::AbreApoderado(const QString& modo) {
    // gModo is global state read by the dialog: "N" for a new mandatary, "E" to edit one. The
    // inner block destroys the dialog before the grid refresh runs.
    gModo = modo;
    {
        frmApoderado apoderado(this);
        plat::ShowModal(&apoderado);
    }
    // A dialog closed by its close box leaves the answer of its last use.
    if (gRespuesta == QStringLiteral("A")) Refresca_Mandatarios();
}

void frmMain::Refresca_Mandatarios() {
    try {
        Llena_Mandatarios(gPatente);
        // fgAA_Click is run again for the current row so the buttons and panes match the refilled
        // grid. In edition 3.0 the forward caption follows whether a type-2 mandatary is stored.
        fgAA_Click();
        Llena_Hist_Mandatarios();
        if (kEdicion30)
            cmdSiguiente->setText(Hay_Hist_Mandatarios() == 1 ? QStringLiteral("Siguiente >")
                                                              : QStringLiteral("Finaliza"));
    } catch (const plat::Error& e) {
        plat::MuestraError(e);
    }
}

// Deletes the selected mandatary with every row that hangs on his CURP,
// together: his offices and declarations, his addresses, his periods with
// other agents and his own row. A failure leaves them all stored.
void frmMain::cmdBorrar_Click() {
    const int fila = fgAA->Row();
    // Nothing is deleted while the header row is selected.
    if (fila == 0) return;
    const int cols = fgAA->Cols();
    auto celda = [&](int col) { return fgAA->TextArray(fila * cols + col); };
    const QString curp = celda(4);
    const QString pregunta = QStringLiteral("¿DESEA BORRAR EL MANDATARIO") + u'\r' + u'\r' + celda(0) + u' ' +
                             celda(1) + u' ' + celda(2) + u' ' + curp + QStringLiteral(" ?");
    if (!comun::Confirma(pregunta)) return;
    try {
        plat::Transaccion t(gBaseDatos);
        for (const char* tabla : {"Aduanas_MM", "Pedimentos_MM", "Domicilios_MM", "Periodos_H_MM", "Mandatarios"})
            gBaseDatos.Execute(QStringLiteral("delete from %1 where CURP = ?").arg(QString::fromUtf8(tabla)), {curp});
        t.Commit();
    } catch (const plat::Error& e) {
        plat::MuestraError(e);
        return;
    }
    // The panes of the deleted mandatary are hidden here, because fgAA_Click leaves them untouched
    // for the header row or an unknown type.
    for (QWidget* w : std::initializer_list<QWidget*>{frAduanasAct, frPedTramitados, frAcreditacion, lblRequerimiento,
                                                      txtRequerimiento})
        w->setVisible(false);
    lblTipoMandato->setVisible(true);
    lblTipoMandato->setText(QString());
    Refresca_Mandatarios();
}
