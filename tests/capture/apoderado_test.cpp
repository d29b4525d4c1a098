// The mandatary dialog: its window and load, the checks of Aceptar with
// their messages and focus, what a save stores, and the failures that must
// leave the database as it was.
#include "Apoderados.h"
#include "Lector.h"
#include "support/Foco.h"

#include "platform/Conversion.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

using namespace prueba;

namespace {

// Fixture for the mandatary dialog's tests: the Apoderados helpers plus one setup that the two
// deletion tests start from.
class Apoderado : public Apoderados {
protected:
    // A mandatary of the first type with two offices listed: Mexico, then
    // Manzanillo.
    void AnteriorConDosAduanas(frmApoderado* a) {
        // The type goes first because the office section stays hidden until this type is chosen,
        // as the type-list test shows. Two offices follow, so the office grid then holds a heading
        // row and two data rows.
        Elige(a->cmbMandato, kAnterior);
        AgregaAduana(a, kAduanaMexico);
        AgregaAduana(a, kAduanaManzanillo);
    }
};

// Office grid rows as Filas renders them: the number cell, then the name, joined by "|". The
// number keeps its leading blank, so office 20 reads " 20".
const QString kAduana20 = QStringLiteral(" 20|MEXICO, DISTRITO FEDERAL.");
const QString kAduana16 = QStringLiteral(" 16|MANZANILLO, MANZANILLO, COLIMA.");

// The stored mandatary's columns up to Operando.
QString Fila(const QString& curp, const QString& rfc, const QString& nombre, int mandato, int acreditacion,
             int operando) {
    // Builds the expected row of the nine columns the save tests select, in the same order. The
    // requirement column is always expected as "/datos/" + rfc + ".req". For example, Fila(kCURP1,
    // kRFC1, "ANA", 1, 0, 1) ends with "|1|/datos/<rfc>.req|0|1".
    return QStringList{curp, rfc, nombre, "RUIZ", "SOTO", QString::number(mandato), "/datos/" + rfc + ".req",
                       QString::number(acreditacion), QString::number(operando)}
        .join(u'|');
}
// Two address rows with the ten fields of the select in Domicilios, joined by a comma. The empty
// field is NoInt, and the last field is Tipo_Dom: 1 for the particular address, 2 for the fiscal
// one.
const QString kDomicilios = QStringLiteral("09|15|AV JUAREZ 10|10||CENTRO|06000|5551234567|5551234568|1,"
                                           "09|15|REFORMA 222|10||CENTRO|06000|5551234567|5551234568|2");

// Reads the mandatary's addresses ordered by Tipo_Dom and joins the rows with commas, so the
// result compares directly with kDomicilios.
QString Domicilios(Apoderados& t, const QString& curp) {
    return t.Filas("select EntFed, MDeleg, Calle, NoExt, NoInt, Colonia, CP, Telefono, Fax, Tipo_Dom from "
                      "Domicilios_MM where CURP = '" + curp + "' order by Tipo_Dom")
        .join(u',');
}

// ---------------------------------------------------------------- window and load

TEST_F(Apoderado, NewDialogOpensEmptyWithTheTwoOfferedTypes) {
    Inicia3();
    // A sentinel: the close box must leave the answer untouched, and the last check reads "X"
    // back.
    gRespuesta = "X";
    Nuevo([&](frmApoderado* a) {
        EXPECT_EQ(a->windowTitle(), "Datos del Apoderado o Reprersentante");
        // Only the two offered types are listed, and none is chosen. That is why every section
        // that depends on the type starts hidden.
        ASSERT_EQ(a->cmbMandato->ListCount(), 2);
        EXPECT_EQ(a->cmbMandato->List(0), kAnterior);
        EXPECT_EQ(a->cmbMandato->List(1), kConforme);
        EXPECT_EQ(a->cmbMandato->ListIndex(), -1);
        for (QWidget* w : std::initializer_list<QWidget*>{a->frAcreditacion, a->frAduanasAct, a->frPedTramitados,
                                                          a->lblRequerimiento, a->txtRequerimiento, a->cmdBuscar})
            EXPECT_FALSE(w->isVisibleTo(a)) << w->objectName().toStdString();
        EXPECT_FALSE(a->txtRequerimiento->isEnabled());
        EXPECT_EQ(Filas(a->fgAduanasAct), QStringList{});
        // Row 0 is the heading row. An empty grid still has it, which is why Filas reads no rows
        // here.
        EXPECT_EQ(a->fgAduanasAct->TextMatrix(0, 0) + "|" + a->fgAduanasAct->TextMatrix(0, 1), "No.Aduana|Aduana");
        EXPECT_EQ(a->fgPedTramitados->Cols(), 4);
        EXPECT_EQ(a->fgPedTramitados->TextMatrix(0, 3), "Fecha");
        EXPECT_TRUE(a->cmdNuevaAduana->isEnabled());
        EXPECT_FALSE(a->cmdBorrarAduana->isEnabled());
        EXPECT_FALSE(a->cmdNuevoPed->isEnabled());
        EXPECT_FALSE(a->cmdBorrarPed->isEnabled());
        for (QRadioButton* o : {a->optSi, a->optNo, a->optNTCL, a->optExamen}) EXPECT_FALSE(o->isChecked());
        // Each address block lists the 32 states. The municipality list stays empty until a state
        // is chosen.
        EXPECT_EQ(a->Particular->cmbEntFed->ListCount(), 32);
        EXPECT_EQ(a->Fiscal->cmbEntFed->ListCount(), 32);
        EXPECT_EQ(a->Particular->cmbMDeleg->ListCount(), 0);
        // The state key list exists in this dialog but is kept hidden.
        EXPECT_EQ(Busca<QWidget>(a, "cmbcveEntFed")->isVisibleTo(a), false);
        EXPECT_EQ(Busca<plat::TextBox>(a, "txtFiscalCalle")->maxLength(), 100);
        EXPECT_EQ(Busca<plat::TextBox>(a, "txtCURP")->maxLength(), 18);
        // close() acts as the close box. The expected mode "N" and the unchanged answer below
        // follow from it.
        a->close();  // the close box
    });
    // "N" is the mode of a new mandatary; the edit tests read "E".
    EXPECT_EQ(gModo, "N");
    EXPECT_EQ(gRespuesta, "X");
}

// The texts of a window's labels, frames and buttons.
QStringList Rotulos(QWidget* ventana) {
    // Collects every label, group box and button text, radio buttons included through
    // QAbstractButton. The tests only check membership, so the order of findChildren does not
    // matter.
    QStringList out;
    for (QLabel* l : ventana->findChildren<QLabel*>()) out << l->text();
    for (QGroupBox* g : ventana->findChildren<QGroupBox*>()) out << g->title();
    for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>()) out << b->text();
    return out;
}

TEST_F(Apoderado, DialogsCarryTheirCaptionsTooltipsAndTabOrder) {
    Inicia3();
    Nuevo([&](frmApoderado* a) {
        const QStringList orden = OrdenApoderado();
        // The order walked from the dialog must equal the expected list exactly, with no control
        // added or missing.
        EXPECT_EQ(OrdenTab(a, orden), orden);
        const QStringList rotulos = Rotulos(a);
        for (const char* r :
             {"Mandato:", "Nombre:", "Ap. Paterno:", "Ap. Materno:", "CURP:", "RFC:",
              "Operando actualmente (Con gafete)", "Si", "No", "Domicilio Particular", "Domicilio Fiscal", "Calle:",
              "Num. Ext:", "Num. Int:", "Colonia:", "Entidad Fed:", "Mpio. o Deleg:", "C.P.:", "Teléfono:", "Fax:",
              "Requerimiento Electrónico (*.req) para traminte del NIP de Acceso al Tresal M3:", "&Buscar..",
              "Aduanas ante las que ha actuado", "Nuevo", "Borrar", "Tipo de Acreditación", "NTCL",
              "Examen de Conocimientos", "Pedimentos tramitados con anterioridad al 1 de Enero de 2001", "&Aceptar",
              "&Cancelar"})
            EXPECT_TRUE(rotulos.contains(QString::fromUtf8(r))) << r;
        EXPECT_EQ(Busca<QGroupBox>(a, "Frame6")->title(), "Domicilio Particular");
        EXPECT_EQ(Busca<QGroupBox>(a, "Frame1")->title(), "Domicilio Fiscal");
        EXPECT_EQ(Busca<QGroupBox>(a, "Frame2")->title(), "Operando actualmente (Con gafete)");

        // The office dialog is modal, so its handler is set up with Modal before the click that
        // opens it.
        Elige(a->cmbMandato, kAnterior);
        Modal([](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Aduana donde Actuó"));
            EXPECT_EQ(Ayudas(d, {"cmbNoAduana", "cmbAduana"}),
                      (QStringList{QString::fromUtf8("cmbNoAduana=No. de Aduana en la que actuó el Representante"),
                                   QString::fromUtf8("cmbAduana=Aduana en la que actuó el Representante")}));
            const QStringList orden = {"cmdAceptar", "cmdCancelar", "cmbNoAduana", "cmbAduana"};
            EXPECT_EQ(OrdenTab(d, orden), orden);
            EXPECT_TRUE(Rotulos(d).contains("Aduana:"));
            // An office is accepted so the grid holds a row. That enables the declaration button
            // clicked below.
            Elige(Busca<plat::ComboBox>(d, "cmbAduana"), kAduanaMexico);
            Clic(Busca<QPushButton>(d, "cmdAceptar"));
        });
        Clic(a->cmdNuevaAduana);
        Modal([](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Pedimento Tramitado");
            EXPECT_EQ(
                Ayudas(d, {"cmbNoAduana", "cmbAduana", "dtpFPed"}),
                (QStringList{QString::fromUtf8("cmbNoAduana=No. de Aduana en la que laboró el Representante o Mandatario."),
                             QString::fromUtf8("cmbAduana=Aduana en la que laboró el Representante o Mandatario."),
                             QString::fromUtf8("dtpFPed=Fecha de final de labor en la Aduana.")}));
            const QStringList orden = {"cmdAceptar", "cmdCancelar", "cmbNoAduana", "cmbAduana", "dtpFPed",
                                       "txtPedimento"};
            EXPECT_EQ(OrdenTab(d, orden), orden);
            const QStringList rotulos = Rotulos(d);
            for (const char* r : {"Aduana:", "Pedimento:", "Fecha:"}) EXPECT_TRUE(rotulos.contains(r)) << r;
            // Cancelled, because this handler only checks captions, tooltips and order.
            Clic(Busca<QPushButton>(d, "cmdCancelar"));
        });
        Clic(a->cmdNuevoPed);
        Clic(a->cmdCancelar);
    });
}

TEST_F(Apoderado, TypeListShowsTheSectionsOfTheChosenTypeAndKeepsWhatOthersHold) {
    Inicia3();
    Nuevo([&](frmApoderado* a) {
        // Names the type-dependent widgets that would show, always in the same fixed order, joined
        // by spaces, so one string compare covers all six.
        auto visibles = [a] {
            QStringList out;
            for (QWidget* w : std::initializer_list<QWidget*>{a->frAcreditacion, a->frAduanasAct, a->frPedTramitados,
                                                              a->lblRequerimiento, a->txtRequerimiento, a->cmdBuscar})
                if (w->isVisibleTo(a)) out << w->objectName();
            return out.join(u' ');
        };
        Elige(a->cmbMandato, kAnterior);
        EXPECT_EQ(visibles(), "frAduanasAct frPedTramitados lblRequerimiento txtRequerimiento cmdBuscar");
        // A row added under the first type stays in the grid after the switch, as the check two
        // lines below shows.
        AgregaAduana(a, kAduanaMexico);
        Elige(a->cmbMandato, kConforme);
        EXPECT_EQ(visibles(), "frAcreditacion lblRequerimiento txtRequerimiento cmdBuscar");
        EXPECT_EQ(Filas(a->fgAduanasAct), QStringList{kAduana20});
        // An accreditation chosen under the second type survives switching back to the first.
        Clic(a->optExamen);
        Elige(a->cmbMandato, kAnterior);
        EXPECT_TRUE(a->optExamen->isChecked());
        Clic(a->cmdCancelar);
    });
    // Cancelar sets the answer to "C".
    EXPECT_EQ(gRespuesta, "C");
}

TEST_F(Apoderado, EditLoadsTheSelectedMandataryWithHisOfficesAndDeclarations) {
    Inicia3();
    // Two mandataries are stored straight into the tables. LUIS, of the first type, gets offices
    // 20, 16 and 999, and declarations at 20 and at 999.
    Guarda(kCURP2, 2, 1, 2);
    Guarda(kCURP1, 1, 0, 0, {1, 2}, {20, 16, 999}, {"20|0012345678|2000-12-05", "999|77|2000-01-01"}, "LUIS");
    // Refills the step's list so the stored rows appear. Edita(2) then opens the second listed
    // row, which the checks show to be LUIS.
    M()->Llena_Mandatarios(gPatente);
    Edita(2, [&](frmApoderado* a) {
        EXPECT_EQ(a->txtNombre->text(), "LUIS");
        EXPECT_EQ(a->txtCURP->text(), kCURP1);
        EXPECT_EQ(a->txtRFC->text(), "RUSA800101AB1");
        EXPECT_EQ(a->cmbMandato->ListIndex(), 0);
        EXPECT_TRUE(a->frAduanasAct->isVisibleTo(a));
        EXPECT_EQ(a->txtRequerimiento->text(), "/datos/RUSA800101AB1.req");
        EXPECT_FALSE(a->optSi->isChecked());
        EXPECT_TRUE(a->optNo->isChecked());
        // An office missing from the catalogue is listed in neither grid.
        EXPECT_EQ(Filas(a->fgAduanasAct), (QStringList{kAduana20, kAduana16}));
        // Only the declaration at office 20 shows. The one at 999 is dropped like its office.
        // Dates stored as ISO show as dd/mm/yyyy.
        EXPECT_EQ(Filas(a->fgPedTramitados), QStringList{kAduana20 + "|0012345678|05/12/2000"});
        EXPECT_TRUE(a->cmdNuevoPed->isEnabled());
        EXPECT_EQ(a->Particular->txtCalle->text(), "PARTICULAR");
        EXPECT_EQ(a->Particular->cmbMDeleg->Text(), kCuauhtemoc);
        EXPECT_EQ(a->Fiscal->txtCalle->text(), "FISCAL");
        // The fiscal block's municipality key list shows its key with a leading blank.
        EXPECT_EQ(a->Fiscal->cmbNoMDeleg->Text(), " 39");
        Clic(a->cmdCancelar);
    });
    // Edita leaves the edit mode "E", unlike Nuevo's "N".
    EXPECT_EQ(gModo, "E");
    Edita(1, [&](frmApoderado* a) {
        EXPECT_EQ(a->cmbMandato->ListIndex(), 1);
        EXPECT_TRUE(a->frAcreditacion->isVisibleTo(a));
        EXPECT_TRUE(a->optExamen->isChecked());
        EXPECT_TRUE(a->optSi->isChecked());
        EXPECT_EQ(Filas(a->fgAduanasAct), QStringList{});
        Clic(a->cmdCancelar);
    });
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
}

TEST_F(Apoderado, EditOfOfficesWithoutDeclarationsKeepsNewDeclarationDisabled) {
    Inicia3();
    Guarda(kCURP1, 1, 1, 0, {1, 2}, {20, 47});
    M()->Llena_Mandatarios(gPatente);
    Edita(1, [&](frmApoderado* a) {
        // Loaded offices use the same key format as offices typed in the dialog.
        EXPECT_EQ(a->fgAduanasAct->TextMatrix(1, 0), " 20");
        // Three rows: the heading plus two offices. No declaration was stored, so the declaration
        // button stays disabled even though offices are listed.
        EXPECT_EQ(a->fgAduanasAct->Rows(), 3);
        EXPECT_FALSE(a->cmdNuevoPed->isEnabled());
        Clic(a->cmdCancelar);
    });
}

// Values the list does not offer or the legacy import left: the window opens
// with what can be shown.
TEST_F(Apoderado, StoredType3AndUndefinedValuesOpenWithNothingChosenForThem) {
    Inicia3();
    // Type 3, which the list does not offer, with values that no radio button stands for. Only
    // address type 1 is stored.
    Guarda(kCURP1, 3, 2, QVariant(), {1});
    // A Null requirement: the box must show an empty text.
    Db().Execute("update Mandatarios set Requerimiento = NULL");
    M()->Llena_Mandatarios(gPatente);
    // The main list still shows the row, its column 5 reading kAutorizado.
    EXPECT_EQ(M()->fgAA->TextMatrix(1, 5), kAutorizado);
    Edita(1, [&](frmApoderado* a) {
        EXPECT_EQ(a->txtNombre->text(), "ANA");
        EXPECT_EQ(a->cmbMandato->ListCount(), 2);
        EXPECT_EQ(a->cmbMandato->ListIndex(), -1);
        for (QWidget* w : std::initializer_list<QWidget*>{a->frAcreditacion, a->frAduanasAct, a->frPedTramitados,
                                                          a->cmdBuscar})
            EXPECT_FALSE(w->isVisibleTo(a));
        EXPECT_EQ(a->txtRequerimiento->text(), "");
        for (QRadioButton* o : {a->optSi, a->optNo, a->optNTCL, a->optExamen}) EXPECT_FALSE(o->isChecked());
        EXPECT_EQ(a->Particular->txtCalle->text(), "PARTICULAR");
        // No fiscal address stored: that block is cleared.
        EXPECT_EQ(a->Fiscal->txtCalle->text(), "");
        EXPECT_EQ(a->Fiscal->cmbEntFed->ListIndex(), -1);
        // A save asks for one of the offered types.
        Clic(a->cmdAceptar);
        EXPECT_EQ(Textos().last(), "Calle no puede estar vacio");
        DomicilioEn(a, "Fiscal");
        // Clears the recorded messages, so the next Textos holds only what the next press shows.
        estado().shown.clear();
        Clic(a->cmdAceptar);
        EXPECT_EQ(Textos(), QStringList{"Tipo de Mandato no puede estar vacio"});
        // The focus goes to the type list, the control of the failed check.
        EXPECT_EQ(UltimoFoco(), "cmbMandato");
        Clic(a->cmdCancelar);
    });
}

TEST_F(Apoderado, SelectedRowWithoutStoredMandataryShowsTheFailureAndOpens) {
    Inicia3();
    // A row put straight into the grid, with no stored mandatary behind it. The edit reads
    // nothing, shows a failure starting with " 3021 ", and still opens the dialog with its lists
    // filled.
    M()->fgAA->AddItem(QStringList{"X", "Y", "Z", kRFC1, kCURP1, kAnterior, "Si"}.join(u'\t'));
    Edita(1, [&](frmApoderado* a) {
        ASSERT_EQ(Mostrados().size(), 1u);
        // The failure text begins with a blank and the number 3021.
        EXPECT_TRUE(Mostrados()[0].text.startsWith(" 3021 ")) << Mostrados()[0].text.toStdString();
        EXPECT_EQ(a->txtNombre->text(), "");
        EXPECT_EQ(a->Particular->cmbEntFed->ListCount(), 32);
        Clic(a->cmdCancelar);
    });
}

// ---------------------------------------------------------------- checks

struct CasoCheck {
    // The case's name, used both for the test name and for printing the parameter.
    const char* nombre;
    // The type passed to Completa before the break. It decides which sections the checks walk
    // through: offices for 1, accreditation for 2.
    int tipo;
    // Breaks one field of a dialog that Completa left ready to save. It receives the fixture for
    // helpers such as Requerimiento.
    std::function<void(Apoderados&, frmApoderado*)> rompe;
    // The single message expected, in UTF-8.
    const char* mensaje;
    // The object name of the control that must hold the focus last.
    const char* foco;
};

// GoogleTest prints the parameter through this in failure reports. It shows the case's name
// instead of the struct's bytes.
void PrintTo(const CasoCheck& c, std::ostream* os) { *os << c.nombre; }

class ApoderadoChecks : public Apoderado, public ::testing::WithParamInterface<CasoCheck> {};

TEST_P(ApoderadoChecks, FailedCheckShowsItsMessageMovesTheFocusAndWritesNothing) {
    const CasoCheck& c = GetParam();
    Inicia3();
    // A snapshot of the database, compared at the end. A refused check must write nothing.
    const std::string antes = Foto();
    gRespuesta = "X";
    Nuevo([&](frmApoderado* a) {
        Completa(a, c.tipo);
        c.rompe(*this, a);
        // Cleared so that UltimoFoco reports only the focus this press moves.
        estado().focus.clear();
        Clic(a->cmdAceptar);
        EXPECT_EQ(Textos(), QStringList{QString::fromUtf8(c.mensaje)});
        ASSERT_EQ(Mostrados().size(), 1u);
        EXPECT_EQ(Mostrados()[0].title, "Mensaje");
        EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Informacion);
        EXPECT_EQ(UltimoFoco(), QString::fromUtf8(c.foco));
        // A refused check leaves the dialog open.
        EXPECT_TRUE(a->isVisible());
        // A second press runs the list again from the start.
        estado().shown.clear();
        // The same message on a second press shows the checks keep no state between presses.
        Clic(a->cmdAceptar);
        EXPECT_EQ(Textos(), QStringList{QString::fromUtf8(c.mensaje)});
        Clic(a->cmdCancelar);
    });
    // Cancelar after the refusal must not write either.
    EXPECT_EQ(Foto(), antes);
    EXPECT_EQ(gRespuesta, "C");
}

// Empties a text box found by its object name.
void Vacia(frmApoderado* a, const char* caja) { Busca<plat::TextBox>(a, caja)->clear(); }

// Each case breaks exactly one field of a dialog that would otherwise save. The last lambda names
// each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Casos, ApoderadoChecks,
    ::testing::Values(
        CasoCheck{"NombreVacio", 1, [](Apoderados&, frmApoderado* a) { Vacia(a, "txtNombre"); },
                  "Nombre no puede estar vacio", "txtNombre"},
        CasoCheck{"NombreDeBlancos", 2, [](Apoderados&, frmApoderado* a) { a->txtNombre->setText("   "); },
                  "Nombre no puede estar vacio", "txtNombre"},
        CasoCheck{"PaternoVacio", 1, [](Apoderados&, frmApoderado* a) { Vacia(a, "txtApPaterno"); },
                  "Ap. Paterno no puede estar vacio", "txtApPaterno"},
        CasoCheck{"MaternoVacio", 1, [](Apoderados&, frmApoderado* a) { Vacia(a, "txtApMaterno"); },
                  "Ap. Materno no puede estar vacio", "txtApMaterno"},
        CasoCheck{"CURPCorta", 1, [](Apoderados&, frmApoderado* a) { a->txtCURP->setText("RUSA800101MDF"); },
                  "CURP no valido", "txtCURP"},
        CasoCheck{"CURPSinSexo", 1, [](Apoderados&, frmApoderado* a) { a->txtCURP->setText("RUSA800101XDFZTN01"); },
                  "CURP no valido", "txtCURP"},
        CasoCheck{"RFCSinFecha", 1, [](Apoderados&, frmApoderado* a) { a->txtRFC->setText("RUSA801301AB1"); },
                  "RFC no valido", "txtRFC"},
        CasoCheck{"CalleParticular", 1, [](Apoderados&, frmApoderado* a) { Vacia(a, "txtCalle"); },
                  "Calle no puede estar vacio", "txtCalle"},
        CasoCheck{"MunicipioParticular", 1,
                  [](Apoderados&, frmApoderado* a) { Elige(a->Particular->cmbEntFed, kJalisco); },
                  "Mpio. o Delegación no puede estar vacio", "cmbMDeleg"},
        CasoCheck{"CPFiscal", 2, [](Apoderados&, frmApoderado* a) { a->Fiscal->txtCP->setText("060"); },
                  "Formato de C.P. invalido", "txtFiscalCP"},
        CasoCheck{"FaxFiscal", 1, [](Apoderados&, frmApoderado* a) { Vacia(a, "txtFiscalFax"); },
                  "El Fax no puede estar vacio", "txtFiscalFax"},
        CasoCheck{"SinTipo", 1, [](Apoderados&, frmApoderado* a) { a->cmbMandato->SetListIndex(-1); },
                  "Tipo de Mandato no puede estar vacio", "cmbMandato"},
        CasoCheck{"SinRequerimiento", 2, [](Apoderados&, frmApoderado* a) { a->txtRequerimiento->clear(); },
                  "El Requerimiento Electrónico no puede estar vacio", "cmdBuscar"},
        CasoCheck{"RequerimientoDeOtroRFC", 1,
                  [](Apoderados& t, frmApoderado* a) { t.Requerimiento(a, "/datos/GOMP750505XY2.req"); },
                  "El Requerimiento Electrónico se debe llamar igual al RFC", "cmdBuscar"},
        CasoCheck{"SinAduana", 1,
                  [](Apoderados&, frmApoderado* a) { a->fgAduanasAct->SetRows(1); },
                  "Debe existir almenos una Aduana donde ha actuado", "cmdNuevaAduana"},
        CasoCheck{"SinAcreditacion", 2,
                  [](Apoderados&, frmApoderado* a) {
                      // With auto-exclusive on, Qt ignores setChecked(false) on the checked button
                      // of a group. Turning it off first lets the group end up with nothing
                      // chosen.
                      a->optNTCL->setAutoExclusive(false);
                      a->optNTCL->setChecked(false);
                  },
                  "Debe elegir el tipo de acreditación", "optNTCL"},
        CasoCheck{"SinOperando", 1,
                  [](Apoderados&, frmApoderado* a) {
                      // Same as the accreditation case: both operando buttons end up unchecked.
                      a->optSi->setAutoExclusive(false);
                      a->optSi->setChecked(false);
                  },
                  "Debe elegir si el Manandatario o Representante se encuentra Operando", "optSi"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Apoderado, EmptyDialogStopsAtTheName) {
    Inicia3();
    Nuevo([&](frmApoderado* a) {
        // On an empty dialog the first check met is the name.
        Clic(a->cmdAceptar);
        EXPECT_EQ(Textos(), QStringList{"Nombre no puede estar vacio"});
        EXPECT_EQ(UltimoFoco(), "txtNombre");
        Clic(a->cmdCancelar);
    });
    // Cuenta counts a table's rows: nothing was stored.
    EXPECT_EQ(Cuenta("Mandatarios"), 0);
}

// The requirement file is named after the RFC; editions differ on where the
// RFC and the extension stand. A path that passes reaches the next check.
TEST_F(Apoderado, RequirementPathCheckOfTheEdition) {
    // Each path with its expected result for edition 4 and for earlier editions. kRFC1's RFC is
    // RUSA800101AB1.
    const struct {
        const char* ruta;
        bool edicion4, anteriores;
    } casos[] = {
        {"/datos/RUSA800101AB1.req", true, true},
        {"/datos/rusa800101ab1.REQ", true, true},
        {"/datos/GOMP750505XY2.REQ", false, false},
        {"/datos/RUSA800101AB1.REQ.bak", false, true},
        {"/datos/RUSA800101AB1_1.req", true, false},
        {"/RUSA800101AB1/requerimiento.req", true, false},
    };
    Inicia3();
    Nuevo([&](frmApoderado* a) {
        Completa(a, 2);
        // Operando is left unanswered. A path that passes then meets that next check instead of
        // saving, so every case ends with exactly one message.
        a->optSi->setAutoExclusive(false);
        a->optSi->setChecked(false);
        for (const auto& c : casos) {
            // Reset per case, so Textos holds one message for each path.
            estado().shown.clear();
            Requerimiento(a, QString::fromUtf8(c.ruta));
            Clic(a->cmdAceptar);
            // kEdicion 40 selects the fourth edition's column. For example, "RUSA800101AB1_1.req"
            // passes only there, while "RUSA800101AB1.REQ.bak" passes only in earlier editions.
            const bool pasa = kEdicion == 40 ? c.edicion4 : c.anteriores;
            const char* siguiente = "Debe elegir si el Manandatario o Representante se encuentra Operando";
            const char* falla = "El Requerimiento Electrónico se debe llamar igual al RFC";
            EXPECT_EQ(Textos(), QStringList{QString::fromUtf8(pasa ? siguiente : falla)}) << c.ruta;
        }
        Clic(a->cmdCancelar);
    });
}

// The file dialog opens at the user's home folder, where a user's own
// files start.
TEST_F(Apoderado, FileDialogStartsAtTheHomeFolderAndACancelChangesNothing) {
    Inicia3();
    // The home folder points at the fixture's "casa" path for this test, so the dialog's start
    // folder can be compared against it.
    const CasaEn casa(Ruta("casa"));
    Nuevo([&](frmApoderado* a) {
        Elige(a->cmbMandato, kConforme);
        Requerimiento(a, "/home/ana/Mis Requerimientos/RUSA800101AB1.req");
        // fileDirs records each folder a file dialog opened at: one dialog, at the home folder.
        EXPECT_EQ(estado().fileDirs, std::vector<QString>{Ruta("casa")});
        EXPECT_EQ(a->CommonDialog1.Filter, "Archivo_llave (*.req)|*.req");
        EXPECT_EQ(a->txtRequerimiento->text(), "/home/ana/Mis Requerimientos/RUSA800101AB1.req");
        Requerimiento(a, "");  // cancelled
        // The text from the previous choice stays after the cancelled dialog.
        EXPECT_EQ(a->txtRequerimiento->text(), "/home/ana/Mis Requerimientos/RUSA800101AB1.req");
        Clic(a->cmdCancelar);
    });
    EXPECT_TRUE(Mostrados().empty());
}

// ---------------------------------------------------------------- saves

TEST_F(Apoderado, NewType1IsStoredWithHisOfficesAndDeclarations) {
    Inicia3();
    // A caption set on the wizard's button before the save. A type-1 save leaves it as it is,
    // while the type-2 test reads "Siguiente >" after its save.
    M()->cmdSiguiente->setText("Finaliza");
    // A period for the same CURP stored beforehand. Whether it survives the save depends on the
    // edition, as checked below.
    Db().Execute("insert into Periodos_H_MM values (?, 20, 1500, '1999-01-01', '1999-12-31')", {kCURP1});
    Nuevo([&](frmApoderado* a) {
        Completa(a, 1);
        AgregaAduana(a, kAduanaManzanillo);
        AgregaPedimento(a, kAduanaManzanillo, "0001234567", QDate(2000, 12, 5));
        // Typed as "a1"; the stored row reads "A1".
        AgregaPedimento(a, kAduanaMexico, "a1", QDate(1999, 3, 1));
        Clic(a->cmdAceptar);
        // A successful Aceptar hides the dialog.
        EXPECT_FALSE(a->isVisible());
    });
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    // "A" is the answer of a completed save.
    EXPECT_EQ(gRespuesta, "A");
    EXPECT_EQ(Filas("select CURP, RFC, Nombre, ApPaterno, ApMaterno, Mandato, Requerimiento, Acreditacion, "
                       "Operando from Mandatarios"),
              QStringList{Fila(kCURP1, kRFC1, "ANA", 1, 0, 1)});
    EXPECT_EQ(Domicilios(*this, kCURP1), kDomicilios);
    EXPECT_EQ(Filas("select * from Aduanas_MM"), (QStringList{kCURP1 + "|20", kCURP1 + "|16"}));
    // The declaration number as typed, upper-cased by the filter.
    EXPECT_EQ(Filas("select * from Pedimentos_MM"),
              (QStringList{kCURP1 + "|16|0001234567|2000-12-05", kCURP1 + "|20|A1|1999-03-01"}));
    // A mandatary of type 1 keeps no periods with other agents (edition 3.0
    // leaves them).
    EXPECT_EQ(Cuenta("Periodos_H_MM"), kEdicion30 ? 1 : 0);
    // The list is refilled with no row selected.
    EXPECT_EQ(Filas(M()->fgAA), QStringList{"ANA|RUIZ|SOTO|" + kRFC1 + "|" + kCURP1 + "|" + kAnterior + "|Si"});
    // Row 0 is the heading, so no data row is selected, and both buttons that need a selection are
    // disabled.
    EXPECT_EQ(M()->fgAA->Row(), 0);
    EXPECT_FALSE(M()->cmdEditar->isEnabled());
    EXPECT_FALSE(M()->cmdBorrar->isEnabled());
    // The type-1 save left the caption set above.
    EXPECT_EQ(Caption(), "Finaliza");
}

// The declaration's date typed key by key: what the box shows is stored; a
// date that is not whole is told, and the focus goes back to the box.
TEST_F(Apoderado, DeclarationDateIsStoredAsTypedOrToldIncomplete) {
    Inicia3();
    Nuevo([&](frmApoderado* a) {
        Completa(a, 1);
        // The keys typed into the date, whether they replace the whole selected text, and the date
        // the row should show, or null when the dialog refuses it.
        const struct {
            const char* teclas;
            bool todo;            // over the whole text selected
            const char* dia;      // what the row shows, null when refused
        } casos[] = {
            {"311219", false, nullptr},          // a two-digit year
            {"31/02/2019", true, nullptr},       // a day the month lacks
            {"05/03/2001", true, "05/03/2001"},  // typed over the selected date
            {"31122000", false, "31/12/2000"},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.teclas);
            estado().shown.clear();
            estado().focus.clear();
            Modal([&](QDialog* d) {
                auto* f = qobject_cast<frmPedTramitados*>(d);
                ASSERT_NE(f, nullptr);
                Elige(f->cmbAduana, kAduanaMexico);
                // The declaration number is filled in so only the date decides the outcome.
                ASSERT_NO_FATAL_FAILURE(TabHasta(f->txtPedimento));
                EscribeEnFoco("1");
                ASSERT_NO_FATAL_FAILURE(TabHasta(f->dtpFPed));
                // Ctrl+A selects the whole date text, so the keys replace it instead of going in
                // where the cursor stands.
                if (c.todo) Pulsa(Qt::Key_A, Qt::ControlModifier);
                EscribeEnFoco(QString::fromLatin1(c.teclas));
                // Read before Aceptar, so a refusal can be checked to leave the shown text
                // untouched.
                const QString muestra = f->dtpFPed->text();
                Clic(f->cmdAceptar);
                if (c.dia) {
                    EXPECT_EQ(muestra, c.dia);
                    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
                    // Accepted: the dialog closed and added its row, so nothing remains to check.
                    return;
                }
                ASSERT_EQ(Mostrados().size(), 1u);
                EXPECT_EQ(Mostrados()[0].text, "Fecha incompleta o no valida, capture dd/mm/aaaa");
                EXPECT_EQ(Mostrados()[0].title, "Mensaje");
                // The only focus moved is back to the date box.
                EXPECT_EQ(estado().focus, std::vector<QString>{"dtpFPed"});
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(f->dtpFPed->text(), muestra);
                Clic(f->cmdCancelar);
            });
            // Each case reopens the declaration dialog. Only the two accepted cases add rows, so
            // the grid ends with two.
            Clic(a->cmdNuevoPed);
        }
        EXPECT_EQ(Filas(a->fgPedTramitados), (QStringList{kAduana20 + "|1|05/03/2001", kAduana20 + "|1|31/12/2000"}));
        Clic(a->cmdAceptar);
    });
    // rowid order is insertion order here, matching the grid's order.
    EXPECT_EQ(Filas("select FechPedimento from Pedimentos_MM order by rowid"),
              (QStringList{"2001-03-05", "2000-12-31"}));
}

TEST_F(Apoderado, NewType2StoresHisAccreditationOnlyAndOpensTheHistorySteps) {
    Inicia3();
    M()->cmdSiguiente->setText("Finaliza");
    Nuevo([&](frmApoderado* a) {
        // Completed as type 1 with the second CURP and RFC, so the type-1 sections hold rows
        // before the switch.
        Completa(a, 1, kCURP2, kRFC2);
        // A declaration under type 1 that the type-2 save must not store.
        AgregaPedimento(a, kAduanaMexico, "1", QDate(2000, 1, 1));
        // Switching keeps the rows of the hidden sections; the save drops them.
        Elige(a->cmbMandato, kConforme);
        Clic(a->optExamen);
        Clic(a->optNo);
        Clic(a->cmdAceptar);
        // The grid still shows the office after the save, though the tables get none.
        EXPECT_EQ(Filas(a->fgAduanasAct), QStringList{kAduana20});
    });
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Filas("select CURP, RFC, Nombre, ApPaterno, ApMaterno, Mandato, Requerimiento, Acreditacion, "
                       "Operando from Mandatarios"),
              QStringList{Fila(kCURP2, kRFC2, "ANA", 2, 2, 0)});
    EXPECT_EQ(Cuenta("Aduanas_MM"), 0);
    EXPECT_EQ(Cuenta("Pedimentos_MM"), 0);
    // A type-2 save sets the wizard's button back to "Siguiente >".
    EXPECT_EQ(Caption(), "Siguiente >");
    EXPECT_EQ(Filas(M()->fgAA), QStringList{"ANA|RUIZ|SOTO|" + kRFC2 + "|" + kCURP2 + "|" + kConforme + "|No"});
}

// Letters typed in lower case, by key presses and by an input method, are
// stored in upper case; text put there by other means keeps its case.
TEST_F(Apoderado, TypedLettersOfEveryBoxTurnIntoUpperCase) {
    Inicia3();
    Nuevo([&](frmApoderado* a) {
        QStringList sinFiltro;
        // Every enabled text box gets the same keys. Any box whose text is not the upper-cased
        // input cut to its maxLength is listed, so the expected list is empty.
        for (plat::TextBox* t : a->findChildren<plat::TextBox*>()) {
            if (!t->isEnabled()) continue;  // the requirement box is never typed in
            t->clear();
            Teclea(t, "peña s/n");
            // For example, a box with maxLength 5 must read "PEÑA " after the same keys.
            if (t->text() != QString::fromUtf8("PEÑA S/N").left(t->maxLength())) sinFiltro << t->objectName();
        }
        EXPECT_EQ(sinFiltro, QStringList{});
        // Twenty text boxes in all, counting the disabled requirement box.
        EXPECT_EQ(a->findChildren<plat::TextBox*>().size(), 20);

        Completa(a, 2);
        EscribeEn(a, "txtNombre", "jose");
        EscribeEn(a, "txtApPaterno", "nu");
        // An input-method commit of "Ñ" between typed keys must still reach the box, giving
        // "NUÑEZ" with the keys around it.
        TecleaIM(a->txtApPaterno, QString::fromUtf8("Ñ"));
        Teclea(a->txtApPaterno, "ez");
        // setText goes around the key filter, so the lower case is kept and stored as is.
        a->txtApMaterno->setText("d'arcy");
        Clic(a->cmdAceptar);
    });
    EXPECT_EQ(Filas("select Nombre, ApPaterno, ApMaterno from Mandatarios"),
              QStringList{QString::fromUtf8("JOSE|NUÑEZ|d'arcy")});
}

TEST_F(Apoderado, DeclarationNumberOfTheSmallDialogTurnsIntoUpperCase) {
    Inicia3();
    Nuevo([&](frmApoderado* a) {
        Elige(a->cmbMandato, kAnterior);
        AgregaAduana(a, kAduanaMexico);
        Modal([](QDialog* d) {
            auto* f = qobject_cast<frmPedTramitados*>(d);
            ASSERT_NE(f, nullptr);
            // Eleven keys into a box of length 10: the last digit is dropped and the letters turn
            // upper case.
            Teclea(f->txtPedimento, "ab-12345678");
            EXPECT_EQ(f->txtPedimento->text(), "AB-1234567");
            f->txtPedimento->clear();
            // A committed "É" stays as committed.
            TecleaIM(f->txtPedimento, QString::fromUtf8("É"));
            EXPECT_EQ(f->txtPedimento->text(), QString::fromUtf8("É"));
            Clic(f->cmdCancelar);
        });
        Clic(a->cmdNuevoPed);
        Clic(a->cmdCancelar);
    });
}

TEST_F(Apoderado, NewWithTheCURPOfAStoredMandataryIsRefused) {
    Inicia3();
    Guarda(kCURP1, 2);
    // A period stored for the CURP, to show that the refused save does not reach it.
    Db().Execute("insert into Periodos_H_MM values (?, 20, 1500, '1999-01-01', '1999-12-31')", {kCURP1});
    M()->Llena_Mandatarios(gPatente);
    const std::string antes = Foto();
    Nuevo([&](frmApoderado* a) {
        Completa(a, 1);
        estado().focus.clear();
        Clic(a->cmdAceptar);
        ASSERT_EQ(Mostrados().size(), 1u);
        EXPECT_EQ(Mostrados()[0].text, "YA EXISTE EL MANDATARIO EN LA BASE DE DATOS.");
        EXPECT_EQ(Mostrados()[0].title, "Mensaje");
        // This refusal shows no icon, unlike the check messages.
        EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Ninguno);
        // No focus moves on this refusal.
        EXPECT_TRUE(estado().focus.empty());
        EXPECT_TRUE(a->isVisible());
        Clic(a->cmdCancelar);
    });
    // Not even the periods of a type-1 save are touched.
    EXPECT_EQ(Foto(), antes);
}

TEST_F(Apoderado, EditKeepingTheCURPReplacesHisRows) {
    Inicia3();
    Guarda(kCURP1, 1, 1, 0, {1, 2}, {20, 16}, {"16|55|2000-12-05"});
    // SinHistorico exists only after the later editions' upgrade. Set to 1 here, the edit stores
    // it back as Null.
    if (!kEdicion30) Db().Execute("update Mandatarios set SinHistorico = 1");
    M()->Llena_Mandatarios(gPatente);
    Edita(1, [&](frmApoderado* a) {
        EscribeEn(a, "txtNombre", "LUISA");
        // Both address blocks are filled so the stored rows match kDomicilios: the particular one
        // as DomicilioEn fills it, the fiscal one with REFORMA 222.
        DomicilioEn(a, "");
        DomicilioEn(a, "Fiscal", "REFORMA 222");
        // A requirement named after the RFC, so the name check passes.
        Requerimiento(a, "/datos/" + kRFC1 + ".req");
        Clic(a->cmdAceptar);
    });
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Filas("select CURP, RFC, Nombre, ApPaterno, ApMaterno, Mandato, Requerimiento, Acreditacion, "
                       "Operando from Mandatarios"),
              QStringList{Fila(kCURP1, kRFC1, "LUISA", 1, 0, 1)});
    if (!kEdicion30) {
        EXPECT_TRUE(Valor("select SinHistorico from Mandatarios").isNull());
    }
    EXPECT_EQ(Domicilios(*this, kCURP1), kDomicilios);
    EXPECT_EQ(Filas("select * from Aduanas_MM"), (QStringList{kCURP1 + "|20", kCURP1 + "|16"}));
    // The declaration is replaced by the same row, still upper case and ISO-dated.
    EXPECT_EQ(Filas("select * from Pedimentos_MM"), QStringList{kCURP1 + "|16|55|2000-12-05"});
}

TEST_F(Apoderado, EditChangingTheCURPMovesHisRowsAndRefusesAnotherOnesCURP) {
    Inicia3();
    Guarda(kCURP1, 1, 1, 0, {1, 2}, {20}, {"20|55|2000-12-05"});
    Guarda(kCURP2, 2);
    M()->Llena_Mandatarios(gPatente);
    const std::string antes = Foto();
    Edita(1, [&](frmApoderado* a) {
        // The CURP of the other stored mandatary is refused, and the snapshot below shows nothing
        // was written.
        a->txtCURP->setText(kCURP2);
        Clic(a->cmdAceptar);
        EXPECT_EQ(Textos(), QStringList{"YA EXISTE EL MANDATARIO EN LA BASE DE DATOS."});
        EXPECT_TRUE(a->isVisible());
        Clic(a->cmdCancelar);
    });
    EXPECT_EQ(Foto(), antes);

    // Clears the refusal's message, so the next check sees only the second edit's messages.
    estado().shown.clear();
    // A CURP no one holds: every row of the mandatary must move to it.
    const QString nueva = QStringLiteral("RUSA800101MDFZTN09");
    Edita(1, [&](frmApoderado* a) {
        a->txtCURP->setText(nueva);
        Clic(a->cmdAceptar);
    });
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Filas("select CURP from Mandatarios order by CURP"), (QStringList{kCURP2, nueva}));
    // The address rows follow the new CURP, and the other mandatary's rows stay.
    EXPECT_EQ(Filas("select distinct CURP from Domicilios_MM order by CURP"), (QStringList{kCURP2, nueva}));
    EXPECT_EQ(Filas("select * from Aduanas_MM"), QStringList{nueva + "|20"});
    EXPECT_EQ(Filas("select * from Pedimentos_MM"), QStringList{nueva + "|20|55|2000-12-05"});
}

TEST_F(Apoderado, EditChangingTheCURPOfAType2TakesHisPeriodsAlong) {
    Inicia3();
    Guarda(kCURP1, 2);
    // Two periods at different offices. Both must follow the new CURP.
    Db().Execute("insert into Periodos_H_MM values (?, 20, 1500, '2001-02-01', '2002-03-04')", {kCURP1});
    Db().Execute("insert into Periodos_H_MM values (?, 16, 37, '2003-01-01', '2003-12-31')", {kCURP1});
    M()->Llena_Mandatarios(gPatente);
    const QString nueva = QStringLiteral("RUSA800101MDFZTN09");
    Edita(1, [&](frmApoderado* a) {
        a->txtCURP->setText(nueva);
        Clic(a->cmdAceptar);
    });
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    // Ordered by office, so office 16's period comes first.
    EXPECT_EQ(Filas("select * from Periodos_H_MM order by NoAduana"),
              (QStringList{nueva + "|16|37|2003-01-01|2003-12-31", nueva + "|20|1500|2001-02-01|2002-03-04"}));
}

TEST_F(Apoderado, EditingAType1IntoType2DeletesHisOfficesAndDeclarations) {
    Inicia3();
    Guarda(kCURP1, 1, 1, 0, {1, 2}, {20}, {"20|55|2000-12-05"});
    M()->Llena_Mandatarios(gPatente);
    Edita(1, [&](frmApoderado* a) {
        Elige(a->cmbMandato, kConforme);
        Clic(a->optNTCL);
        // The particular block is filled before saving.
        DomicilioEn(a, "");
        Clic(a->cmdAceptar);
    });
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    // Type 2 with accreditation 1, the value the NTCL choice stores here.
    EXPECT_EQ(Filas("select Mandato, Acreditacion from Mandatarios"), QStringList{"2|1"});
    EXPECT_EQ(Cuenta("Aduanas_MM"), 0);
    EXPECT_EQ(Cuenta("Pedimentos_MM"), 0);
    // Column 5 of the refilled list shows the new type.
    EXPECT_EQ(Filas(M()->fgAA).value(0).section(u'|', 5, 5), kConforme);
}

// A statement refused in the middle of an edit: the deletions and the
// insertions that ran go back, the dialog stays, and a Cancelar leaves the
// mandatary stored as he was.
TEST_F(Apoderado, FailingStatementInTheMiddleOfAnEditLeavesEverythingStored) {
    Inicia3();
    Guarda(kCURP1, 1, 1, 0, {1, 2}, {20}, {"20|55|2000-12-05"});
    Db().Execute("insert into Periodos_H_MM values (?, 20, 1500, '1999-01-01', '1999-12-31')", {kCURP1});
    M()->Llena_Mandatarios(gPatente);
    // The snapshot is taken before the trigger is created and is compared again after the refusal
    // and after Cancelar.
    const std::string antes = Foto();
    // The engine refuses the insertion of the fiscal address, type 2, so the save fails after some
    // of its statements already ran.
    Db().Execute("create trigger rechaza before insert on Domicilios_MM when new.Tipo_Dom = 2 "
                 "begin select raise(abort, 'rechazado'); end");
    // Set to "A" so the "C" read after Cancelar shows that Cancelar wrote it.
    gRespuesta = "A";
    Edita(1, [&](frmApoderado* a) {
        EscribeEn(a, "txtNombre", "LUISA");
        Clic(a->cmdAceptar);
        ASSERT_EQ(Mostrados().size(), 1u);
        // Failure texts of this kind begin with a blank.
        EXPECT_TRUE(Mostrados()[0].text.startsWith(" ")) << Mostrados()[0].text.toStdString();
        EXPECT_EQ(Mostrados()[0].title, "Mensaje");
        EXPECT_TRUE(a->isVisible());
        // Checked while the dialog is still open: the statements that ran were already undone at
        // the failed Aceptar.
        EXPECT_EQ(Foto(), antes);
        Clic(a->cmdCancelar);
    });
    EXPECT_EQ(gRespuesta, "C");
    EXPECT_EQ(Foto(), antes);
    // The list still holds just the one mandatary.
    EXPECT_EQ(Filas(M()->fgAA).size(), 1);
}

// In new mode too: the refused save leaves no half-stored mandatary behind,
// so a second Aceptar after the cause is gone stores him whole.
TEST_F(Apoderado, FailedNewSaveCanBeRepeatedOnceTheCauseIsGone) {
    Inicia3();
    // Every insertion into Aduanas_MM is refused, so the type-1 save fails at its offices.
    Db().Execute("create trigger rechaza before insert on Aduanas_MM begin select raise(abort, 'rechazado'); end");
    Nuevo([&](frmApoderado* a) {
        Completa(a, 1);
        Clic(a->cmdAceptar);
        ASSERT_EQ(Mostrados().size(), 1u);
        EXPECT_TRUE(a->isVisible());
        // Neither the mandatary nor his addresses are left after the failed save.
        EXPECT_EQ(Cuenta("Mandatarios"), 0);
        EXPECT_EQ(Cuenta("Domicilios_MM"), 0);
        // Once the trigger is gone the same dialog contents save.
        Db().Execute("drop trigger rechaza");
        estado().shown.clear();
        Clic(a->cmdAceptar);
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
        EXPECT_FALSE(a->isVisible());
    });
    EXPECT_EQ(gRespuesta, "A");
    // Exactly one office row is stored, so no row is duplicated from the first attempt.
    EXPECT_EQ(Filas("select CURP, NoAduana from Aduanas_MM"), QStringList{kCURP1 + "|20"});
    EXPECT_EQ(Cuenta("Domicilios_MM"), 2);
}

// Another program reads the file while the save commits: the standard failure
// message, nothing stored, the step-5 list without him, the dialog open; once
// the reader ends, Aceptar stores him for real and the file is left free.
TEST_F(Apoderado, SaveWhileAnotherProgramReadsTheFileFailsWholeAndTheRetryStores) {
    Inicia3();
    const QString archivo = Ruta("kuptol.mdb");
    // The reader holds the file inside a transaction until Termina, so the save's commit cannot
    // write.
    Lector lector(archivo);
    Nuevo([&](frmApoderado* a) {
        Completa(a, 2);
        Clic(a->cmdAceptar);
        ASSERT_EQ(Mostrados().size(), 1u) << Textos().join(" | ").toStdString();
        // The standard failure starts with " 3260 ".
        EXPECT_TRUE(Mostrados()[0].text.startsWith(" 3260 ")) << Mostrados()[0].text.toStdString();
        EXPECT_EQ(Mostrados()[0].title, "Mensaje");
        EXPECT_TRUE(a->isVisible());
        // Only the heading row: the step-5 list was not refilled with him.
        EXPECT_EQ(M()->fgMandatarios->Rows(), 1);
        // The reader lets go. The file must then be free, and a connection of its own sees nothing
        // stored.
        lector.Termina();
        EXPECT_TRUE(ArchivoLibre(archivo));
        // EnArchivo reads through a fresh connection, so what it sees is what the file holds.
        EXPECT_EQ(EnArchivo(archivo, "select count(*) from Mandatarios").toInt(), 0);
        EXPECT_EQ(EnArchivo(archivo, "select count(*) from Domicilios_MM").toInt(), 0);
        estado().shown.clear();
        // The same dialog is accepted again and now stores him.
        Clic(a->cmdAceptar);
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
        EXPECT_FALSE(a->isVisible());
    });
    EXPECT_EQ(gRespuesta, "A");
    // After the save no lock is left on the file.
    EXPECT_TRUE(ArchivoLibre(archivo));
    EXPECT_EQ(EnArchivo(archivo, "select CURP from Mandatarios").toString(), kCURP1);
    EXPECT_EQ(EnArchivo(archivo, "select count(*) from Domicilios_MM").toInt(), 2);
    // A heading plus his row in the step-5 list.
    EXPECT_EQ(M()->fgMandatarios->Rows(), 2);
}

// A path the database cannot hold is refused whole by the insertion of the
// mandatary, after his rows were deleted: they come back.
TEST_F(Apoderado, TooLongRequirementPathIsRefusedAndTheMandataryStays) {
    Inicia3();
    Guarda(kCURP1, 2);
    M()->Llena_Mandatarios(gPatente);
    const std::string antes = Foto();
    Edita(1, [&](frmApoderado* a) {
        // A folder name of 100 characters, still ending with the RFC so the name check passes. The
        // path is 1 + 100 + 1 + 13 + 4 = 119 characters.
        const QString ruta = "/" + QString(100, u'x') + "/" + kRFC1 + ".req";
        Requerimiento(a, ruta);
        // The box takes the whole path; it is the insertion that refuses it.
        EXPECT_EQ(a->txtRequerimiento->text(), ruta);
        Clic(a->cmdAceptar);
        ASSERT_EQ(Mostrados().size(), 1u);
        // The refusal starts with " 3421 ", and the snapshot shows the deleted rows came back.
        EXPECT_TRUE(Mostrados()[0].text.startsWith(" 3421 ")) << Mostrados()[0].text.toStdString();
        Clic(a->cmdCancelar);
    });
    EXPECT_EQ(Foto(), antes);
}

TEST_F(Apoderado, CloseBoxLeavesTheAnswerOfTheLastUseAndTheRefillFollowsIt) {
    Inicia3();
    Guarda(kCURP1, 2);
    M()->Llena_Mandatarios(gPatente);
    // A selected row enables Editar.
    M()->fgAA->ClickRow(1);
    // Stored straight into the table, so only a refill would list it.
    Guarda(kCURP2, 2);  // stored behind the list's back
    gRespuesta = "C";
    // The close box keeps the last answer, "C", so the list is not refilled and the selection
    // stays.
    Nuevo([](frmApoderado* a) { a->close(); });
    EXPECT_EQ(gRespuesta, "C");
    EXPECT_EQ(Filas(M()->fgAA).size(), 1);
    EXPECT_TRUE(M()->cmdEditar->isEnabled());

    gRespuesta = "A";
    // With "A" left over, closing refills the list: the second mandatary appears and the selection
    // is cleared.
    Nuevo([](frmApoderado* a) { a->close(); });
    EXPECT_EQ(gRespuesta, "A");
    EXPECT_EQ(Filas(M()->fgAA).size(), 2);
    EXPECT_FALSE(M()->cmdEditar->isEnabled());
}

// ---------------------------------------------------------------- offices and declarations

TEST_F(Apoderado, OfficeDialogPairsItsListsAndRefusesAnOfficeListedTwice) {
    Inicia3();
    Guarda(kCURP1, 1, 1, 0, {1, 2}, {20});
    M()->Llena_Mandatarios(gPatente);
    Edita(1, [&](frmApoderado* a) {
        Modal([&](QDialog* d) {
            auto* f = qobject_cast<frmAduanaAct*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Aduana donde Actuó"));
            // Neither list has a choice, and both hold the same number of entries, one name per
            // key.
            EXPECT_EQ(f->cmbNoAduana->ListIndex(), -1);
            EXPECT_EQ(f->cmbAduana->ListIndex(), -1);
            EXPECT_EQ(f->cmbNoAduana->ListCount(), f->cmbAduana->ListCount());
            // Choosing a key picks the matching name, and the reverse holds below.
            Elige(f->cmbNoAduana, " 16");
            EXPECT_EQ(f->cmbAduana->Text(), kAduanaManzanillo);
            // The office loaded from the database is found as a typed one is.
            Elige(f->cmbAduana, kAduanaMexico);
            EXPECT_EQ(f->cmbNoAduana->Text(), " 20");
            // Office 20 was loaded from the database, and choosing it again is refused as a
            // duplicate.
            Clic(f->cmdAceptar);
            EXPECT_EQ(Textos(), QStringList{"Ya existe la aduana en la lista de aduanas que actuo"});
            EXPECT_TRUE(f->isVisible());
            // The refused dialog stays open with its choice.
            EXPECT_EQ(f->cmbAduana->Text(), kAduanaMexico);
            Clic(f->cmdCancelar);
        });
        Clic(a->cmdNuevaAduana);
        EXPECT_EQ(Filas(a->fgAduanasAct), QStringList{kAduana20});
        // Cancelling keeps the grid, yet a listed office enables the
        // declarations.
        EXPECT_TRUE(a->cmdNuevoPed->isEnabled());

        // No office chosen: an empty row, which a second time is a duplicate.
        AgregaAduana(a, "");
        EXPECT_EQ(Filas(a->fgAduanasAct), (QStringList{kAduana20, "|"}));
        // Accepting nothing again duplicates the empty row and is refused. The handler then closes
        // the dialog by its close box.
        Modal([](QDialog* d) { Clic(qobject_cast<frmAduanaAct*>(d)->cmdAceptar); d->close(); });
        Clic(a->cmdNuevaAduana);
        // The heading, office 20 and the empty row: the duplicate added nothing.
        EXPECT_EQ(a->fgAduanasAct->Rows(), 3);
        // Its number cell holds no whole number: the save fails whole.
        Clic(a->cmdAceptar);
        EXPECT_TRUE(Textos().last().startsWith(" 3421 ")) << Textos().last().toStdString();
        Clic(a->cmdCancelar);
    });
    // The failed save left only the loaded office stored.
    EXPECT_EQ(Filas("select * from Aduanas_MM"), QStringList{kCURP1 + "|20"});
}

TEST_F(Apoderado, CancellingTheOfficeDialogOnAnEmptyGridKeepsDeclarationsDisabled) {
    Inicia3();
    Nuevo([&](frmApoderado* a) {
        Elige(a->cmbMandato, kAnterior);
        // Cancelled on an empty grid, no row is added.
        Modal([](QDialog* d) { Clic(Busca<QPushButton>(d, "cmdCancelar")); });
        Clic(a->cmdNuevaAduana);
        EXPECT_FALSE(a->cmdNuevoPed->isEnabled());
        AgregaAduana(a, kAduanaMexico);
        // An accepted office enables the declarations.
        EXPECT_TRUE(a->cmdNuevoPed->isEnabled());
        Clic(a->cmdCancelar);
    });
}

TEST_F(Apoderado, DeclarationDialogTakesOnlyListedOfficesAndTodayByDefault) {
    Inicia3();
    Nuevo([&](frmApoderado* a) {
        Elige(a->cmbMandato, kAnterior);
        // With no office listed any office, or none, is taken.
        a->cmdNuevoPed->setEnabled(true);
        Modal([](QDialog* d) {
            auto* f = qobject_cast<frmPedTramitados*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), "Pedimento Tramitado");
            // The date defaults to today, and the number box holds at most ten characters.
            EXPECT_EQ(f->dtpFPed->Value(), QDate::currentDate());
            EXPECT_EQ(f->txtPedimento->text(), "");
            EXPECT_EQ(f->txtPedimento->maxLength(), 10);
            Clic(f->cmdAceptar);
        });
        Clic(a->cmdNuevoPed);
        // Accepted with no office and no number: a row of empty cells with today's date.
        EXPECT_EQ(Filas(a->fgPedTramitados), QStringList{"|||" + plat::FormatoDMA(QDate::currentDate())});
        // Cutting the grid to its heading removes the row added above.
        a->fgPedTramitados->SetRows(1);

        AgregaAduana(a, kAduanaMexico);
        // A second office, listed by its name.
        AgregaAduana(a, "AEROPUERTO INTERNACIONAL DE LA CIUDAD DE MEXICO,");
        AgregaPedimento(a, kAduanaMexico, "1", QDate(2001, 6, 30));
        // Manzanillo is not listed, and an empty choice matches no listed office, so both are
        // refused with the same message.
        for (const QString& aduana : {kAduanaManzanillo, QString()}) {
            estado().shown.clear();
            Modal([&](QDialog* d) {
                auto* f = qobject_cast<frmPedTramitados*>(d);
                if (!aduana.isEmpty()) Elige(f->cmbAduana, aduana);
                Clic(f->cmdAceptar);
                EXPECT_EQ(Textos(), QStringList{"No existe la aduana del pedimento en la lista de aduanas que actuo"});
                EXPECT_TRUE(f->isVisible());
                Clic(f->cmdCancelar);
            });
            Clic(a->cmdNuevoPed);
        }
        // Only the one accepted declaration remains.
        EXPECT_EQ(Filas(a->fgPedTramitados), QStringList{kAduana20 + "|1|30/06/2001"});
        Clic(a->cmdCancelar);
    });
}

// Rows chosen with the keyboard are chosen as by a click: Borrar then
// removes the row the keyboard chose.
TEST_F(Apoderado, KeyboardChosenRowsAreTheOnesDeleted) {
    Inicia3();
    Nuevo([&](frmApoderado* a) {
        AnteriorConDosAduanas(a);
        AgregaPedimento(a, kAduanaMexico, "1", QDate(2000, 1, 1));
        AgregaPedimento(a, kAduanaMexico, "2", QDate(2000, 1, 2));
        // Selects Mexico. One Down key then moves to Manzanillo, row 2.
        a->fgAduanasAct->ClickRow(1);
        ASSERT_NO_FATAL_FAILURE(TabHasta(a->fgAduanasAct));
        Pulsa(Qt::Key_Down);
        EXPECT_EQ(a->fgAduanasAct->Row(), 2);
        EXPECT_TRUE(a->cmdBorrarAduana->isEnabled());
        Responde(plat::Respuesta::Aceptar);
        Clic(a->cmdBorrarAduana);
        // Only Mexico remains, so the keyboard's row was the one deleted.
        EXPECT_EQ(Filas(a->fgAduanasAct), QStringList{kAduana20});
        // Both declarations were at Mexico and stay: the heading plus two rows.
        EXPECT_EQ(a->fgPedTramitados->Rows(), 3);

        // No declaration row is selected yet, so Borrar is disabled.
        EXPECT_FALSE(a->cmdBorrarPed->isEnabled());
        ASSERT_NO_FATAL_FAILURE(TabHasta(a->fgPedTramitados));
        Pulsa(Qt::Key_Down);
        Pulsa(Qt::Key_Down);
        // Two Down keys leave row 2, the declaration numbered 2.
        EXPECT_EQ(a->fgPedTramitados->Row(), 2);
        EXPECT_TRUE(a->cmdBorrarPed->isEnabled());
        Responde(plat::Respuesta::Aceptar);
        Clic(a->cmdBorrarPed);
        // Only declaration 1 is left.
        EXPECT_EQ(Filas(a->fgPedTramitados), QStringList{kAduana20 + "|1|01/01/2000"});
        Clic(a->cmdCancelar);
    });
}

TEST_F(Apoderado, DeletingAnOfficeTakesItsDeclarationsAlong) {
    Inicia3();
    Nuevo([&](frmApoderado* a) {
        AnteriorConDosAduanas(a);
        AgregaPedimento(a, kAduanaMexico, "1", QDate(2000, 1, 1));
        AgregaPedimento(a, kAduanaManzanillo, "2", QDate(2000, 1, 2));
        AgregaPedimento(a, kAduanaMexico, "3", QDate(2000, 1, 3));

        EXPECT_FALSE(a->cmdBorrarAduana->isEnabled());
        a->fgAduanasAct->ClickRow(1);
        EXPECT_TRUE(a->cmdBorrarAduana->isEnabled());
        // A Cancelar answer to the question leaves both grids as they were.
        Responde(plat::Respuesta::Cancelar);
        Clic(a->cmdBorrarAduana);
        EXPECT_EQ(Mostrados().back().text,
                  "¿DESEA BORRAR LA ADUANA SELECCIONADA Y LOS PEDIMENTOS RELACIONADOS?");
        EXPECT_EQ(Mostrados().back().title, "Mendaje");
        EXPECT_EQ(Mostrados().back().icon, plat::Icono::Exclamacion);
        // The heading plus two offices, and the heading plus three declarations.
        EXPECT_EQ(a->fgAduanasAct->Rows(), 3);
        EXPECT_EQ(a->fgPedTramitados->Rows(), 4);

        Responde(plat::Respuesta::Aceptar);
        // Deleting Mexico removes declarations 1 and 3 with it, leaving Manzanillo's.
        Clic(a->cmdBorrarAduana);
        EXPECT_EQ(Filas(a->fgAduanasAct), QStringList{kAduana16});
        EXPECT_EQ(Filas(a->fgPedTramitados), QStringList{kAduana16 + "|2|02/01/2000"});

        // The only rows go by cutting the grids to their headings.
        a->fgPedTramitados->ClickRow(1);
        Responde(plat::Respuesta::Aceptar);
        Clic(a->cmdBorrarPed);
        EXPECT_EQ(Mostrados().back().text, "¿DESEA BORRAR EL PERIODO SELECCIONADO?");
        // Only the heading row remains in the declarations grid.
        EXPECT_EQ(a->fgPedTramitados->Rows(), 1);
        a->fgAduanasAct->ClickRow(1);
        Responde(plat::Respuesta::Aceptar);
        Clic(a->cmdBorrarAduana);
        EXPECT_EQ(a->fgAduanasAct->Rows(), 1);
        // The heading row stays in the offices grid.
        EXPECT_EQ(a->fgAduanasAct->TextMatrix(0, 0), "No.Aduana");

        // The buttons stay enabled; on an empty grid they ask nothing and
        // remove nothing.
        const size_t vistos = Mostrados().size();
        Clic(a->cmdBorrarAduana);
        Clic(a->cmdBorrarPed);
        EXPECT_EQ(Mostrados().size(), vistos);
        // The heading cells survive the clicks on the empty grids.
        EXPECT_EQ(a->fgAduanasAct->TextMatrix(0, 1), "Aduana");
        Clic(a->cmdCancelar);
    });
}

}  // namespace
