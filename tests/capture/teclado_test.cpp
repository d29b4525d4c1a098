// The keyboard past the grids: Tab and Shift+Tab run through a window's
// keyboard order with its grids full of rows, the arrows move inside a grid,
// and the small dialogs of offices and declarations open on their first
// control.
#include "Historicos.h"
#include "Teclado.h"

using namespace prueba;

namespace {

// The main window's order from step 3 on (steps 1 and 2 are hidden there).
const QStringList kOrdenPrincipal = {
    "fgAA",          "cmdNuevo",      "cmdEditar",   "cmdBorrar",      "txtRequerimiento", "optNTCL",
    "optExCon",      "fgAduanasAct",  "fgPedTramitados", "fgDatosAA",  "cmdAANuevo",       "cmdAAEditar",
    "cmdAABorrar",   "cmdSinHistAA",  "fgPeriodosAA",    "fgMandatarios", "fgPeriodosMandatario", "cmdMandNuevo",
    "cmdMandBorrar", "cmdSinHistMM",  "cmdSiguiente",    "cmdAtras",   "cmdSalir",         "cmdDudas"};

// Fixture that compares each window's keyboard order with the order reached by Tab from a given
// control.
class Teclado : public Historicos {
protected:
    // Tab and Shift+Tab from `desde` each visit the order's showing controls.
    static void RecorreEn(QWidget* ventana, QWidget* desde, const QStringList& orden) {
        // Pending events run first, so controls shown or hidden by earlier calls have settled
        // before Activos reads which ones are showing.
        QApplication::processEvents();
        const QStringList activos = Activos(ventana, orden);
        // The start control must be the first showing control of the order; otherwise the two
        // comparisons below would start from the wrong place, so the test stops here.
        ASSERT_EQ(activos.value(0), desde->objectName());
        EXPECT_EQ(Tabula(desde), activos);
        // Shift+Tab from the same control is compared with what AlReves makes of the same list.
        EXPECT_EQ(Tabula(desde, true), AlReves(activos));
    }
};

TEST_F(Teclado, Step3WithItsGridsFullRunsOnToTheStepButtons) {
    Inicia3();
    // Two offices (20 and 16) and two declarations give each grid a header row plus two data rows,
    // hence the 3 rows asserted below.
    Guarda(kCURP1, 1, 1, 1, {1, 2}, {20, 16}, {"20|1234567|2000-12-05", "16|7654321|2000-11-30"});
    Guarda(kCURP2, 2);
    M()->Llena_Mandatarios(QString());
    M()->fgAA->ClickRow(1);
    ASSERT_EQ(M()->fgAduanasAct->Rows(), 3);
    ASSERT_EQ(M()->fgPedTramitados->Rows(), 3);
    // With both grids holding data rows, fgAduanasAct and fgPedTramitados are expected between
    // optExCon and fgDatosAA in the Tab run.
    RecorreEn(M(), M()->fgAA, kOrdenPrincipal);
    EXPECT_TRUE(Activos(M(), kOrdenPrincipal).contains("fgPedTramitados"));

    // The arrows move the selected row and the focus stays in the grid.
    ASSERT_NO_FATAL_FAILURE(TabHasta(M()->fgAA));
    // With two mandataries listed, Down goes from data row 1 to row 2 and Up comes back; neither
    // moves the focus out of fgAA.
    Pulsa(Qt::Key_Down);
    EXPECT_EQ(M()->fgAA->Row(), 2);
    EXPECT_EQ(ConFoco(M()), M()->fgAA);
    EXPECT_TRUE(M()->lblTipoMandato->isVisible());
    EXPECT_EQ(M()->lblTipoMandato->text(), kConforme);
    Pulsa(Qt::Key_Up);
    EXPECT_EQ(M()->fgAA->Row(), 1);
    EXPECT_EQ(ConFoco(M()), M()->fgAA);
}

TEST_F(Teclado, MandataryDialogWithBothGridsFullRunsThroughItsOrder) {
    Inicia3();
    // One declaration this time, so fgPedTramitados has a header plus one row: 2 rows, against 3
    // in fgAduanasAct.
    Guarda(kCURP1, 1, 1, 1, {1, 2}, {20, 16}, {"20|1234567|2000-12-05"});
    M()->Llena_Mandatarios(QString());
    Edita(1, [&](frmApoderado* a) {
        ASSERT_EQ(a->fgAduanasAct->Rows(), 3);
        ASSERT_EQ(a->fgPedTramitados->Rows(), 2);
        a->fgAduanasAct->ClickRow(1);
        a->fgPedTramitados->ClickRow(1);
        QStringList orden = OrdenApoderado();
        // One option of a set frame takes the focus: the chosen one.
        orden.removeOne("optNo");
        // The dialog's run starts at cmbMandato, which must therefore be first among its showing
        // controls.
        RecorreEn(a, a->cmbMandato, orden);
        Clic(a->cmdCancelar);
    });
}

// The offices and declarations dialogs open on Aceptar, the first of their
// order: Down then picks no office, and Tab runs through the order.
TEST_F(Teclado, OfficeAndDeclarationDialogsOpenOnAceptar) {
    Inicia3();
    Nuevo([&](frmApoderado* a) {
        Elige(a->cmbMandato, kAnterior);
        // Shared check for both dialogs: focus on Aceptar, Down on Aceptar chooses nothing in
        // either list (index stays -1), then Tab from Aceptar follows `orden`.
        auto abre = [](QDialog* d, const QStringList& orden) {
            QApplication::processEvents();
            auto* aceptar = Busca<QPushButton>(d, "cmdAceptar");
            EXPECT_EQ(ConFoco(d), aceptar);
            QTest::keyClick(d->focusWidget(), Qt::Key_Down);
            EXPECT_EQ(Busca<plat::ComboBox>(d, "cmbNoAduana")->ListIndex(), -1);
            EXPECT_EQ(Busca<plat::ComboBox>(d, "cmbAduana")->ListIndex(), -1);
            EXPECT_EQ(Tabula(aceptar), orden);
            Clic(Busca<QPushButton>(d, "cmdCancelar"));
        };
        // The handler is set before the click opens the modal dialog, since the click does not
        // return until the dialog closes.
        Modal([&](QDialog* d) { abre(d, {"cmdAceptar", "cmdCancelar", "cmbNoAduana", "cmbAduana"}); });
        Clic(a->cmdNuevaAduana);
        // The declarations dialog's order extends the offices dialog's with dtpFPed and
        // txtPedimento.
        AgregaAduana(a, kAduanaMexico);
        Modal([&](QDialog* d) {
            abre(d, {"cmdAceptar", "cmdCancelar", "cmbNoAduana", "cmbAduana", "dtpFPed", "txtPedimento"});
        });
        Clic(a->cmdNuevoPed);
        Clic(a->cmdCancelar);
    });
    // Any message box shown during the run fails here, with its texts listed.
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
}

TEST_F(Teclado, AgentHistoryStepAndItsDialogsWithFullGrids) {
    AlPasoHistAA();
    // One past agent with two periods at office 20 fills fgPeriodosAA with a header plus two rows,
    // so 3.
    Db().Execute("insert into Historico_AA (RFC, CURP, Nombre, ApPaterno, ApMaterno) values "
                 "('MOVL700101AB1', 'MOVL700101HDFRGS01', 'LUIS', 'MORA', 'VEGA')");
    for (const char* fechas : {"'2001-01-02', '2002-03-04'", "'2003-01-02', '2004-03-04'"})
        Db().Execute(QStringLiteral("insert into Periodos_H_AA (CURP, NoAduana, FechaIni, FechaFin) values "
                                    "('MOVL700101HDFRGS01', 20, %1)")
                         .arg(QString::fromUtf8(fechas)));
    M()->Llena_Hist_AA();
    M()->fgDatosAA->ClickRow(1);
    ASSERT_EQ(M()->fgPeriodosAA->Rows(), 3);
    RecorreEn(M(), M()->fgDatosAA, kOrdenPrincipal);

    // Two dialogs nest: the agent dialog opened by cmdAAEditar, and inside it the period dialog
    // opened by cmdNuevo; each handler is set before its click.
    Modal([&](QDialog* d) {
        auto* fg = Busca<plat::FlexGrid>(d, "fgAA_Periodos");
        ASSERT_EQ(fg->Rows(), 3);
        fg->ClickRow(1);
        RecorreEn(d, Busca<QWidget>(d, "txtNombre"),
                  {"txtNombre", "txtApPaterno", "txtApMaterno", "txtCURP", "txtRFC", "fgAA_Periodos", "cmdNuevo",
                   "cmdBorrar", "cmdAceptar", "cmdCancelar"});
        Modal([](QDialog* p) {
            RecorreEn(p, Busca<QWidget>(p, "cmbNoAduana"),
                      {"cmbNoAduana", "cmbAduana", "dtpIni", "dtpFin", "cmdAceptar", "cmdCancelar"});
            Clic(Busca<QPushButton>(p, "cmdCancelar"));
        });
        Clic(Busca<QPushButton>(d, "cmdNuevo"));
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    });
    Clic(M()->cmdAAEditar);
}

TEST_F(Teclado, MandatariesHistoryStepAndItsDialogWithFullGrids) {
    AlPasoHistMM();
    // The `?` binds CurpMandatario(1) and `%1` takes the pair of dates, giving that mandatary two
    // periods and so 3 rows below.
    for (const char* fechas : {"'2001-01-02', '2002-03-04'", "'2003-01-02', '2004-03-04'"})
        Db().Execute(QStringLiteral("insert into Periodos_H_MM (CURP, NoAduana, Patente_MM, FechaIni, FechaFin) "
                                    "values (?, 20, 3999, %1)")
                         .arg(QString::fromUtf8(fechas)),
                     {CurpMandatario(1)});
    M()->fgMandatarios->ClickRow(1);
    ASSERT_EQ(M()->fgPeriodosMandatario->Rows(), 3);
    M()->fgPeriodosMandatario->ClickRow(1);
    RecorreEn(M(), M()->fgMandatarios, kOrdenPrincipal);
    // cmdMandBorrar is expected among the showing controls once a period row of the full grid is
    // selected.
    EXPECT_TRUE(Activos(M(), kOrdenPrincipal).contains("cmdMandBorrar"));

    // The period dialog opened by cmdMandNuevo starts on txtPatente and ends its run on Cancelar.
    Modal([](QDialog* d) {
        RecorreEn(d, Busca<QWidget>(d, "txtPatente"),
                  {"txtPatente", "cmbNoAduana", "cmbAduana", "dtpIni", "dtpFin", "cmdAceptar", "cmdCancelar"});
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    });
    Clic(M()->cmdMandNuevo);
}

}  // namespace
