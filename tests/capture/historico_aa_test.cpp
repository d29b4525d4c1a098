// The agent's history step: his past representatives with their periods,
// captured through the representative and period dialogs, deleted from the
// step, and the statement that he had none.
#include "Historicos.h"
#include "Lector.h"
#include "support/Foco.h"

#include <QGroupBox>
#include <QLabel>

using namespace prueba;

namespace {

// The representative's CURP and RFC shared by most tests. The first test types them in lower case
// and expects them back as written here. Their lengths, 18 and 13, equal the maxLength the dialog
// gives the CURP and RFC boxes.
const QString kCurpRep = QStringLiteral("GAXR800101HDFRCS05");
const QString kRfcRep = QStringLiteral("GAXR800101AB1");

// One period as handed to PonPeriodo: the office name chosen in the period dialog, and its first
// and last day. A null office leaves both office lists unchosen, so the grid row shows empty
// number and name cells.
struct UnPeriodo {
    QString aduana;
    QDate ini;
    QDate fin;
};

// Fixture for the agent's history step. It adds to Historicos the typing of a representative
// dialog, the opening of it through "Nuevo", and reads of the step's state label and its
// Editar/Borrar buttons. M() is the step's form.
class HistoricoAA : public Historicos {
protected:
    // Types into the dialog's boxes (name, surnames, CURP, RFC; a null text
    // leaves the box as it is), adds the periods through the period dialog,
    // then runs `despues` (by default: Aceptar).
    void Captura(QDialog* d, const QStringList& campos, const QList<UnPeriodo>& periodos,
                 std::function<void(QDialog*)> despues = {}) {
        // Box names in the order of `campos`: entry i is typed into cajas[i], so `campos` may hold
        // at most five entries, and a shorter list leaves the trailing boxes untouched.
        const char* cajas[] = {"txtNombre", "txtApPaterno", "txtApMaterno", "txtCURP", "txtRFC"};
        for (int i = 0; i < campos.size(); ++i) {
            // Null and empty differ here. kNulo (a null QString) skips the box, while "" is not
            // null, so the box is cleared and nothing typed. ApPaternoVacio empties the surname
            // box that way.
            if (campos[i].isNull()) continue;
            auto* caja = Busca<plat::TextBox>(d, cajas[i]);
            // The box is cleared first so the typed text replaces what the dialog opened with.
            // When editing, the boxes come filled with the stored values.
            caja->clear();
            Teclea(caja, campos[i]);
        }
        // For each period the handler is set up with Modal before the click on cmdNuevo opens the
        // period dialog. It picks office and days and accepts, so one row is appended to
        // fgAA_Periodos per entry.
        for (const UnPeriodo& p : periodos) {
            // The period is captured by value, so the handler keeps its own copy of the loop
            // element.
            Modal([p](QDialog* periodo) {
                PonPeriodo(periodo, p.aduana, p.ini, p.fin);
                Clic(Busca<QPushButton>(periodo, "cmdAceptar"));
            });
            Clic(Busca<QPushButton>(d, "cmdNuevo"));
        }
        // `despues` takes the place of Aceptar. ChecaRep passes an empty lambda, which is not an
        // empty std::function, so the dialog stays open with nothing pressed and a second Captura
        // can overwrite fields.
        if (despues) despues(d);
        else Clic(Busca<QPushButton>(d, "cmdAceptar"));
    }

    // A new representative through "Nuevo".
    void Nuevo(const QStringList& campos, const QList<UnPeriodo>& periodos) {
        // The handler copies `campos` and `periodos` and is set up before cmdAANuevo opens the
        // representative dialog.
        Modal([=](QDialog* d) { Captura(d, campos, periodos); });
        Clic(M()->cmdAANuevo);
    }

    // lblHistAA is null where the step has no state label (edition 3.0, see the last test), and
    // then a null string is returned instead of dereferencing it.
    QString Etiqueta() { return M()->lblHistAA ? M()->lblHistAA->text() : QString(); }
    // Borrar and Editar must always agree. The helper checks that and returns their shared enabled
    // state.
    bool Botones() {
        EXPECT_EQ(M()->cmdAABorrar->isEnabled(), M()->cmdAAEditar->isEnabled());
        return M()->cmdAABorrar->isEnabled();
    }
};

// Two periods. The second starts and ends on the same day, so a one-day period must pass the
// period dialog's day check. The grid shows these offices as " 20" and " 16".
const QList<UnPeriodo> kDosPeriodos = {{kAduanaMexico, QDate(2001, 1, 15), QDate(2003, 6, 30)},
                                       {kAduanaManzanillo, QDate(2004, 2, 1), QDate(2004, 2, 1)}};

TEST_F(HistoricoAA, NewRepresentativeIsStoredWithHisPeriodsAndShownFirst) {
    AlPasoHistAA();
    // Edition 3.0 has no state label, so the label is read only in other editions. Before any save
    // it reads "No Definido".
    if (!kEdicion30) {
        EXPECT_EQ(Etiqueta(), "No Definido");
    }
    EXPECT_FALSE(Botones());

    // This handler runs when the click on cmdAANuevo, further down, opens the representative
    // dialog.
    Modal([&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "frmAgentes_Aduanales");
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Datos del Representante que  actuó con el Agente Aduanal"));
        auto* fg = Busca<plat::FlexGrid>(d, "fgAA_Periodos");
        // One row means the heading alone: a new representative starts with no periods.
        EXPECT_EQ(fg->Rows(), 1);
        EXPECT_EQ(fg->TextMatrix(0, 0) + "|" + fg->TextMatrix(0, 1) + "|" + fg->TextMatrix(0, 2) + "|" +
                      fg->TextMatrix(0, 3),
                  "No.|Aduana|F. Inicial|F. Final");
        // Borrar stays off while no period row is selected.
        EXPECT_FALSE(Busca<QPushButton>(d, "cmdBorrar")->isEnabled());
        // Names typed in lower case, by key presses and by a dead key's accent.
        Captura(d, {"jos", "pe", "lopez", kCurpRep.toLower(), kRfcRep.toLower()}, kDosPeriodos, [](QDialog* d) {
            // The dead key composes "é" after the typed "jos", and the box shows upper case: "jos"
            // + "é" reads "JOSÉ". Likewise "pe" + "ña" reads "PEÑA".
            Compone(Busca<plat::TextBox>(d, "txtNombre"), QString::fromUtf8("´"), QString::fromUtf8("é"));
            Teclea(Busca<plat::TextBox>(d, "txtApPaterno"), QString::fromUtf8("ña"));
            EXPECT_EQ(Busca<plat::TextBox>(d, "txtNombre")->text(), QString::fromUtf8("JOSÉ"));
            EXPECT_EQ(Busca<plat::TextBox>(d, "txtApPaterno")->text(), QString::fromUtf8("PEÑA"));
            // The CURP typed in lower case reads back upper case, equal to kCurpRep.
            EXPECT_EQ(Busca<plat::TextBox>(d, "txtCURP")->text(), kCurpRep);
            // The grid pads the office number with a leading blank and shows days as dd/MM/yyyy.
            // The same days are stored as yyyy-MM-dd in Periodos_H_AA.
            EXPECT_EQ(Filas(Busca<plat::FlexGrid>(d, "fgAA_Periodos")),
                      QStringList({" 20|" + kAduanaMexico + "|15/01/2001|30/06/2003",
                                   " 16|" + kAduanaManzanillo + "|01/02/2004|01/02/2004"}));
            Clic(Busca<QPushButton>(d, "cmdAceptar"));
        });
    });
    Clic(M()->cmdAANuevo);

    // No message box at all. On failure the shown texts are printed to explain why.
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    // Historico_AA columns come out as RFC, CURP, first name, paternal and maternal surname, all
    // in the upper case shown by the boxes.
    EXPECT_EQ(Consulta("select * from Historico_AA"),
              QStringList{kRfcRep + "|" + kCurpRep + QString::fromUtf8("|JOSÉ|PEÑA|LOPEZ")});
    // Each period row carries the representative's CURP as its key, then office number and both
    // days.
    EXPECT_EQ(Consulta("select * from Periodos_H_AA"),
              QStringList({kCurpRep + "|20|2001-01-15|2003-06-30", kCurpRep + "|16|2004-02-01|2004-02-01"}));
    // The step's grid shows names first, then CURP and RFC.
    EXPECT_EQ(Filas(M()->fgDatosAA),
              QStringList{QString::fromUtf8("JOSÉ|PEÑA|LOPEZ|") + kCurpRep + "|" + kRfcRep});
    // The new representative sits on row 1, the first below the heading, and the periods grid
    // shows his periods.
    EXPECT_EQ(M()->fgDatosAA->Row(), 1);
    EXPECT_EQ(Filas(M()->fgPeriodosAA),
              QStringList({" 20|" + kAduanaMexico + "|15/01/2001|30/06/2003",
                           " 16|" + kAduanaManzanillo + "|01/02/2004|01/02/2004"}));
    // Selecting after the refill is the program's: the buttons stay.
    EXPECT_FALSE(Botones());
    if (!kEdicion30) {
        // A saved representative sets the state to "Con Historico" and stores SinHistorico as 0.
        EXPECT_EQ(Etiqueta(), "Con Historico");
        EXPECT_EQ(Valor("select SinHistorico from AA").toInt(), 0);
        // The step may now be left.
        Siguiente();
        EXPECT_EQ(M()->Paso, kPasoHistMM);
    }
}

// Checks the representative dialog's tooltips, box lengths, captions and tab order, then the same
// for the period dialog opened from it. Outside edition 3.0 it also checks the no-history dialog.
// Every dialog is cancelled.
TEST_F(HistoricoAA, DialogsCarryTheirTooltipsLengthsAndTabOrder) {
    AlPasoHistAA();
    Modal([&](QDialog* d) {
        const QString quien = QString::fromUtf8(" del Representante que actuó con el Agente Aduanal");
        EXPECT_EQ(Ayudas(d, {"txtNombre", "txtApPaterno", "txtApMaterno", "txtCURP", "txtRFC", "fgAA_Periodos",
                             "cmdBorrar", "cmdNuevo"}),
                  (QStringList{"txtNombre=Nombre" + quien, "txtApPaterno=Apellido Paterno" + quien,
                               "txtApMaterno=Apellido Materno" + quien, "txtCURP=CURP" + quien,
                               "txtRFC=RFC" + quien,
                               QString::fromUtf8("fgAA_Periodos=Periodos de actuación del Representante con el "
                                                 "Agente Aduanal"),
                               QString::fromUtf8("cmdBorrar=Borrar periodo de actuación  seleccionado del "
                                                 "Representante"),
                               QString::fromUtf8("cmdNuevo=Nuevo periodo de actuación del Representante")}));
        // maxLength of each box, read in the order of the names below and joined by blanks.
        QStringList largos;
        for (const char* n : {"txtNombre", "txtApPaterno", "txtApMaterno", "txtCURP", "txtRFC"})
            largos << QString::number(Busca<plat::TextBox>(d, n)->maxLength());
        EXPECT_EQ(largos.join(u' '), "25 25 25 18 13");
        EXPECT_EQ(Busca<QGroupBox>(d, "Frame1")->title(), "Periodos");
        EXPECT_EQ(Busca<QPushButton>(d, "cmdBorrar")->text(), "&Borrar");
        EXPECT_EQ(Busca<QPushButton>(d, "cmdNuevo")->text(), "&Nuevo");
        const QStringList orden = {"txtNombre", "txtApPaterno", "txtApMaterno", "txtCURP", "txtRFC",
                                   "fgAA_Periodos", "cmdNuevo",    "cmdBorrar",    "cmdAceptar", "cmdCancelar"};
        // OrdenTab returns the order that Tab walks over the listed widgets, and it must equal the
        // listed order.
        EXPECT_EQ(OrdenTab(d, orden), orden);

        // Set up for the period dialog that cmdNuevo opens, below. It is cancelled, so no period
        // is added before the representative dialog is itself cancelled.
        Modal([](QDialog* p) {
            EXPECT_EQ(p->objectName(), "frmPeriodo_Agente");
            EXPECT_EQ(p->windowTitle(), "Periodo del Representante");
            EXPECT_EQ(Ayudas(p, {"cmbNoAduana", "cmbAduana", "dtpIni", "dtpFin"}),
                      (QStringList{QString::fromUtf8("cmbNoAduana=No. de Aduana en la que actuó el Representante"),
                                   QString::fromUtf8("cmbAduana=Aduana en la que actuó el Representante"),
                                   QString::fromUtf8("dtpIni=Fecha de inicio de actuación en la Aduana"),
                                   QString::fromUtf8("dtpFin=Fecha de final de actuación en la Aduana")}));
            EXPECT_EQ(Busca<QLabel>(p, "Label1")->text(), "Aduana:");
            EXPECT_EQ(Busca<QLabel>(p, "Label2")->text(), "Inicio:");
            EXPECT_EQ(Busca<QLabel>(p, "Label3")->text(), "Final:");
            const QStringList orden = {"cmbNoAduana", "cmbAduana", "dtpIni", "dtpFin", "cmdAceptar", "cmdCancelar"};
            EXPECT_EQ(OrdenTab(p, orden), orden);
            Clic(Busca<QPushButton>(p, "cmdCancelar"));
        });
        Clic(Busca<QPushButton>(d, "cmdNuevo"));
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    });
    Clic(M()->cmdAANuevo);
    // Edition 3.0 has no cmdSinHistAA, so the test stops here.
    if (kEdicion30) return;

    // The no-history dialog, opened by cmdSinHistAA and cancelled so that nothing changes.
    Modal([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "frmSinHIstorico");
        EXPECT_EQ(d->windowTitle(), "Sin Historico");
        EXPECT_EQ(Busca<QPushButton>(d, "cmdAceptar")->text(), "Aceptar");
        EXPECT_EQ(Busca<QPushButton>(d, "cmdCancelar")->text(), "Cancelar");
        const QStringList orden = {"cmdAceptar", "cmdCancelar"};
        EXPECT_EQ(OrdenTab(d, orden), orden);
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    });
    Clic(M()->cmdSinHistAA);
}

// A CURP of blanks counts as none: he is keyed by his RFC, shows a blank CURP
// and is found, edited and deleted by his RFC. Edition 3.0 asks every
// representative for his CURP.
TEST_F(HistoricoAA, RepresentativeWithoutCurpIsKeyedByHisRfc) {
    AlPasoHistAA();
    // Edition 3.0 refuses the empty CURP with "CURP no valido", sets focus on the CURP box and
    // stores nothing.
    if (kEdicion30) {
        Modal([&](QDialog* d) {
            // "" is not null, so Captura clears the CURP box and leaves it empty.
            Captura(d, {"ANA", "RUIZ", "SOTO", "", kRfcRep}, kDosPeriodos);
            EXPECT_EQ(Textos(), QStringList{"CURP no valido"});
            EXPECT_EQ(UltimoFoco(), "txtCURP");
            Clic(Busca<QPushButton>(d, "cmdCancelar"));
        });
        Clic(M()->cmdAANuevo);
        EXPECT_EQ(Cuenta("Historico_AA"), 0);
        return;
    }
    // A CURP of three blanks. Other editions accept it and store the RFC in its place.
    Nuevo({"ANA", "RUIZ", "SOTO", "   ", kRfcRep}, kDosPeriodos);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    // Both columns hold the RFC: the RFC takes the CURP's place as the row's key.
    EXPECT_EQ(Consulta("select RFC, CURP from Historico_AA"), QStringList{kRfcRep + "|" + kRfcRep});
    // His period rows are keyed by the RFC too.
    EXPECT_EQ(Consulta("select distinct CURP from Periodos_H_AA"), QStringList{kRfcRep});
    // The grid shows a blank CURP cell even though the column holds the RFC.
    EXPECT_EQ(Filas(M()->fgDatosAA), QStringList{"ANA|RUIZ|SOTO||" + kRfcRep});
    // Three rows: the heading and his two periods, found by his RFC.
    EXPECT_EQ(M()->fgPeriodosAA->Rows(), 3);

    // The periods grid is cut back to its heading. Only a click on his row can fill it again from
    // the stored periods, so the check below proves the click reloads them.
    M()->fgPeriodosAA->SetRows(1);
    M()->fgDatosAA->ClickRow(1);
    EXPECT_EQ(M()->fgPeriodosAA->Rows(), 3);
    EXPECT_TRUE(Botones());

    // Editing: the CURP box opens empty, his periods are found by his RFC.
    Modal([&](QDialog* d) {
        // The CURP box opens empty for him, while the RFC box and the three-row grid show what was
        // found by his RFC.
        EXPECT_EQ(Busca<plat::TextBox>(d, "txtCURP")->text(), "");
        EXPECT_EQ(Busca<plat::TextBox>(d, "txtRFC")->text(), kRfcRep);
        EXPECT_EQ(Busca<plat::FlexGrid>(d, "fgAA_Periodos")->Rows(), 3);
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    });
    Clic(M()->cmdAAEditar);

    // The question's name line ends with a blank where the CURP would stand.
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdAABorrar);
    ASSERT_EQ(Mostrados().size(), 1u);
    // The question puts the name line between two pairs of kCR. With no CURP the line ends "SOTO "
    // with a trailing blank.
    EXPECT_EQ(Mostrados()[0].text, QString::fromUtf8("¿DESEA BORRAR EL AGENTE ADUANAL ") + kCR + kCR +
                                       "ANA RUIZ SOTO " + kCR + kCR + " Y TODOS SUS PERIODOS DE LABOR?");
    EXPECT_EQ(Cuenta("Historico_AA"), 0);
    EXPECT_EQ(Cuenta("Periodos_H_AA"), 0);
    // Refresca reads the list again: only the heading is left.
    Refresca();
    EXPECT_EQ(M()->fgDatosAA->Rows(), 1);
}

// One refusal case for ChecaRep. A valid representative is typed first, then these fields
// overwrite it and Aceptar is pressed.
struct CasoRep {
    const char* nombre;
    QStringList campos;  // over a valid representative; null: unchanged
    // Whether one period was added before Aceptar. Without any, the refusal is "Debe existir un
    // periodo de trabajo".
    bool conPeriodo;
    const char* mensaje;
    // The widget expected to hold focus after the refusal. The focus record is cleared before
    // Aceptar, so "" means the refusal set no focus.
    const char* foco;    // "" keeps the focus where it was
};

// Lets gtest print a case by its name.
void PrintTo(const CasoRep& c, std::ostream* os) { *os << c.nombre; }

// A null QString: Captura leaves the box as the first typing left it, unlike "", which empties it.
const QString kNulo;

// Each case changes one thing except AmbosInvalidos. Both blanks and emptiness are refused for the
// three names. With both keys wrong, the edition decides which fault is told, since only the first
// fault is reported.
const CasoRep kCasosRep[] = {
    {"NombreDeBlancos", {"   ", kNulo, kNulo, kNulo, kNulo}, true, "Nombre no puede estar vacio", "txtNombre"},
    {"ApPaternoVacio", {kNulo, "", kNulo, kNulo, kNulo}, true, "Ap. Paterno no puede estar vacio", "txtApPaterno"},
    {"ApMaternoDeBlancos", {kNulo, kNulo, " ", kNulo, kNulo}, true, "Ap. Materno no puede estar vacio",
     "txtApMaterno"},
    {"RFCSinFecha", {kNulo, kNulo, kNulo, kNulo, "GAXR801301AB1"}, true, "RFC no valido", "txtRFC"},
    {"CURPEscritaInvalida", {kNulo, kNulo, kNulo, "GAXR800101XDFRCS05", kNulo}, true, "CURP no valido", "txtCURP"},
    // Both wrong: edition 3.0 checks the CURP first.
    {"AmbosInvalidos", {kNulo, kNulo, kNulo, "GAXR800101XDFRCS05", "GAXR801301AB1"}, true,
     kEdicion30 ? "CURP no valido" : "RFC no valido", kEdicion30 ? "txtCURP" : "txtRFC"},
    {"SinPeriodo", {kNulo, kNulo, kNulo, kNulo, kNulo}, false, "Debe existir un periodo de trabajo", ""},
};

// Runs the HistoricoAA fixture once per kCasosRep entry.
class ChecaRep : public HistoricoAA, public ::testing::WithParamInterface<CasoRep> {};

TEST_P(ChecaRep, FirstFaultIsToldWithoutIconAndNothingIsStored) {
    const CasoRep& c = GetParam();
    AlPasoHistAA();
    Modal([&](QDialog* d) {
        // The first pass types a valid representative and, if the case wants one, only the first
        // period of kDosPeriodos. The empty `despues` leaves the dialog open without pressing
        // anything.
        Captura(d, {"ANA", "RUIZ", "SOTO", kCurpRep, kRfcRep}, c.conPeriodo ? kDosPeriodos.mid(0, 1) : QList<UnPeriodo>{},
                [](QDialog*) {});
        // The focus record is cleared here, so UltimoFoco reports only the focus that the refusal
        // itself set.
        estado().focus.clear();
        // The second pass overwrites the case's fields, adds no period and presses Aceptar.
        Captura(d, c.campos, {});
        // Exactly one message: only the first fault is told.
        ASSERT_EQ(Mostrados().size(), 1u) << Textos().join(" | ").toStdString();
        EXPECT_EQ(Mostrados()[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(Mostrados()[0].title, "Mensaje");
        EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Ninguno);
        EXPECT_EQ(UltimoFoco(), QString::fromUtf8(c.foco));
        // The refused dialog stays open with what was typed, until it is cancelled.
        EXPECT_TRUE(d->isVisible());
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    });
    Clic(M()->cmdAANuevo);
    // Cancelling after a refusal stores neither the representative nor a period, and the state
    // label stays undefined.
    EXPECT_EQ(Cuenta("Historico_AA"), 0);
    EXPECT_EQ(Cuenta("Periodos_H_AA"), 0);
    if (!kEdicion30) {
        EXPECT_EQ(Etiqueta(), "No Definido");
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ChecaRep, ::testing::ValuesIn(kCasosRep),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(HistoricoAA, DuplicateKeyIsRefusedAndEditingMovesThePeriodsToTheNewKey) {
    AlPasoHistAA();
    const QString otra = QStringLiteral("BOXR800101HDFRCS05");
    // Each year given becomes one period at office 20, from 1 January to 30 June of that year, as
    // the checks below read back.
    GuardaRepresentante("ANA", kCurpRep, kRfcRep, {2001, 2002});
    GuardaRepresentante("BETO", otra, "BOXR800101AB1", {2005});
    // A period whose office the catalogue lacks is not listed, and an edit
    // that saves the representative again leaves it out.
    Db().Execute("insert into Periodos_H_AA values (?, 999, '2000-01-01', '2000-12-31')", {kCurpRep});
    Refresca();
    // The heading and the two representatives.
    ASSERT_EQ(M()->fgDatosAA->Rows(), 3);
    // The heading and the first representative's two catalogued periods; the 999 period is not
    // listed.
    EXPECT_EQ(M()->fgPeriodosAA->Rows(), 3);

    const QString yaExiste = QStringLiteral("YA EXISTE EL AGENTE ADUANAL EN LA BASE DE DATOS.");
    // The duplicate refusal: one message, no icon, no focus moved. The shown list is cleared so
    // later checks start empty, then the dialog is cancelled.
    auto rehusa = [&](QDialog* d) {
        ASSERT_EQ(Mostrados().size(), 1u) << Textos().join(" | ").toStdString();
        EXPECT_EQ(Mostrados()[0].text, yaExiste);
        EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Ninguno);
        EXPECT_TRUE(estado().focus.empty());
        estado().shown.clear();
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    };
    // A new one under a stored key.
    Modal([&](QDialog* d) {
        estado().focus.clear();
        // A new representative under the CURP and RFC already stored for the first one.
        Captura(d, {"OTRO", "X", "Y", kCurpRep, kRfcRep}, kDosPeriodos);
        rehusa(d);
    });
    Clic(M()->cmdAANuevo);
    // The refused save stored nothing: two representatives and four periods, counting the 999 one.
    EXPECT_EQ(Cuenta("Historico_AA"), 2);
    EXPECT_EQ(Cuenta("Periodos_H_AA"), 4);

    // The first one edited to the key of the second.
    M()->fgDatosAA->ClickRow(1);
    Modal([&](QDialog* d) {
        estado().focus.clear();
        // Only the CURP is changed, to the second representative's, and no period is added.
        Captura(d, {kNulo, kNulo, kNulo, otra, kNulo}, {});
        rehusa(d);
    });
    Clic(M()->cmdAAEditar);

    // Edited with his key unchanged: his rows are replaced.
    M()->fgDatosAA->ClickRow(1);
    // Only the name changes. His key stays and his periods are the ones the dialog loaded.
    Modal([&](QDialog* d) { Captura(d, {"ANITA", kNulo, kNulo, kNulo, kNulo}, {}); });
    Clic(M()->cmdAAEditar);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Consulta("select Nombre, CURP from Historico_AA order by Nombre"),
              QStringList({"ANITA|" + kCurpRep, "BETO|" + otra}));
    // The saved rows are replaced by the dialog's grid, which never listed the 999 period, so only
    // 2001 and 2002 remain under his key.
    EXPECT_EQ(Consulta("select NoAduana, FechaIni from Periodos_H_AA where CURP = ?", {kCurpRep}),
              QStringList({"20|2001-01-01", "20|2002-01-01"}));

    // Edited with a new key: all his periods move to it.
    const int fila = M()->fgDatosAA->TextMatrix(1, 0) == "ANITA" ? 1 : 2;
    M()->fgDatosAA->ClickRow(fila);
    const QString nueva = QStringLiteral("CAXR800101HDFRCS05");
    Modal([&](QDialog* d) { Captura(d, {kNulo, kNulo, kNulo, nueva, kNulo}, {}); });
    Clic(M()->cmdAAEditar);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    // Nothing is left under the old key, in either table.
    EXPECT_EQ(Consulta("select count(*) from Historico_AA where CURP = ?", {kCurpRep}), QStringList{"0"});
    EXPECT_EQ(Consulta("select count(*) from Periodos_H_AA where CURP = ?", {kCurpRep}), QStringList{"0"});
    // His two periods now carry the new CURP, and the other representative's single period is
    // untouched.
    EXPECT_EQ(Consulta("select NoAduana, FechaIni from Periodos_H_AA where CURP = ?", {nueva}),
              QStringList({"20|2001-01-01", "20|2002-01-01"}));
    EXPECT_EQ(Consulta("select count(*) from Periodos_H_AA where CURP = ?", {otra}), QStringList{"1"});
}

TEST_F(HistoricoAA, DeletingTheMiddleTheFirstAndTheOnlyRepresentative) {
    AlPasoHistAA();
    GuardaRepresentante("ANA", "AAXR800101HDFRCS05", "AAXR800101AB1", {2001});
    GuardaRepresentante("BETO", "BBXR800101HDFRCS05", "BBXR800101AB1", {2002, 2003});
    GuardaRepresentante("CARLOS", "CCXR800101HDFRCS05", "CCXR800101AB1", {2004});
    // SinHistorico is set to 0 so the end can show that deleting the last representative leaves
    // that state.
    if (!kEdicion30) Db().Execute("update AA set SinHistorico = 0");
    Refresca();
    // The heading and three representatives.
    ASSERT_EQ(M()->fgDatosAA->Rows(), 4);

    // The middle one: Cancel first changes nothing.
    M()->fgDatosAA->ClickRow(2);
    // BETO has two periods: the heading and two rows.
    EXPECT_EQ(M()->fgPeriodosAA->Rows(), 3);
    // With Cancel answered, the question is shown but nothing is deleted and the grid keeps its
    // rows.
    Responde(plat::Respuesta::Cancelar);
    Clic(M()->cmdAABorrar);
    ASSERT_EQ(Mostrados().size(), 1u);
    // The question names the representative with his CURP.
    EXPECT_EQ(Mostrados()[0].text, QString::fromUtf8("¿DESEA BORRAR EL AGENTE ADUANAL ") + kCR + kCR +
                                       "BETO RUIZ SOTO BBXR800101HDFRCS05" + kCR + kCR +
                                       " Y TODOS SUS PERIODOS DE LABOR?");
    EXPECT_EQ(Mostrados()[0].title, "Mendaje");
    EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Exclamacion);
    EXPECT_EQ(Mostrados()[0].buttons, plat::Botones::AceptarCancelar);
    EXPECT_EQ(Cuenta("Historico_AA"), 3);
    EXPECT_EQ(M()->fgDatosAA->Rows(), 4);

    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdAABorrar);
    // BETO and his periods are gone; ANA and CARLOS stay with theirs.
    EXPECT_EQ(Consulta("select Nombre from Historico_AA"), QStringList({"ANA", "CARLOS"}));
    EXPECT_EQ(Consulta("select distinct CURP from Periodos_H_AA"),
              QStringList({"AAXR800101HDFRCS05", "CCXR800101HDFRCS05"}));
    EXPECT_EQ(Filas(M()->fgDatosAA).size(), 2);
    // After deleting a middle row, the top representative is selected with his periods shown, and
    // the buttons are on.
    EXPECT_TRUE(Botones());
    // The periods of the representative at the top, who is the one selected.
    EXPECT_EQ(Filas(M()->fgPeriodosAA), QStringList{" 20|" + kAduanaMexico + "|01/01/2001|30/06/2001"});
    EXPECT_EQ(M()->fgDatosAA->Row(), 1);

    // The first one: the buttons go off.
    M()->fgDatosAA->ClickRow(1);
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdAABorrar);
    EXPECT_EQ(Consulta("select Nombre from Historico_AA"), QStringList{"CARLOS"});
    EXPECT_FALSE(Botones());
    EXPECT_EQ(Filas(M()->fgPeriodosAA), QStringList{" 20|" + kAduanaMexico + "|01/01/2004|30/06/2004"});

    // The only one: both grids empty, the state stays.
    M()->fgDatosAA->ClickRow(1);
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdAABorrar);
    EXPECT_EQ(Cuenta("Historico_AA"), 0);
    EXPECT_EQ(Cuenta("Periodos_H_AA"), 0);
    EXPECT_EQ(M()->fgDatosAA->Rows(), 1);
    EXPECT_EQ(M()->fgPeriodosAA->Rows(), 1);
    EXPECT_FALSE(Botones());
    // Deleting every representative does not reset the history state.
    if (!kEdicion30) {
        EXPECT_EQ(Etiqueta(), "Con Historico");
        EXPECT_EQ(Valor("select SinHistorico from AA").toInt(), 0);
    }
}

// A representative chosen with the keyboard is chosen as by a click.
TEST_F(HistoricoAA, KeyboardMoveShowsThePeriodsOfTheRepresentativeItDeletes) {
    AlPasoHistAA();
    GuardaRepresentante("ANA", "AAXR800101HDFRCS05", "AAXR800101AB1", {2001});
    GuardaRepresentante("BETO", "BBXR800101HDFRCS05", "BBXR800101AB1", {2002, 2003});
    Refresca();
    M()->fgDatosAA->ClickRow(1);
    // Tab moves focus to the representatives' grid. If it cannot get there the test stops, since
    // the key press would land elsewhere.
    ASSERT_NO_FATAL_FAILURE(TabHasta(M()->fgDatosAA));
    // Down moves to BETO's row, and the periods grid follows as it would on a click.
    Pulsa(Qt::Key_Down);
    EXPECT_EQ(M()->fgDatosAA->Row(), 2);
    EXPECT_EQ(Filas(M()->fgPeriodosAA), QStringList({" 20|" + kAduanaMexico + "|01/01/2002|30/06/2002",
                                                     " 20|" + kAduanaMexico + "|01/01/2003|30/06/2003"}));
    EXPECT_TRUE(Botones());
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdAABorrar);
    ASSERT_EQ(Mostrados().size(), 1u);
    // The question and the deletion concern BETO, the row reached by the key.
    EXPECT_TRUE(Mostrados()[0].text.contains("BETO RUIZ SOTO BBXR800101HDFRCS05"));
    EXPECT_EQ(Consulta("select Nombre from Historico_AA"), QStringList{"ANA"});
    EXPECT_EQ(Consulta("select distinct CURP from Periodos_H_AA"), QStringList{"AAXR800101HDFRCS05"});
}

TEST_F(HistoricoAA, FailedDeletionLeavesTheRepresentativeAndHisPeriods) {
    AlPasoHistAA();
    GuardaRepresentante("ANA", kCurpRep, kRfcRep, {2001});
    Refresca();
    // From here, deleting from Historico_AA fails. The statement test later drops a trigger named
    // rechaza_Historico_AA for the same refusal.
    Rechaza("delete", "Historico_AA");
    M()->fgDatosAA->ClickRow(1);
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdAABorrar);
    // The confirmation question is removed so only the failure message is left for
    // EsFallaEstandar.
    estado().shown.erase(estado().shown.begin());  // the question
    EsFallaEstandar();
    // The failed deletion removed neither table's rows, the grids keep their rows, and the buttons
    // stay on.
    EXPECT_EQ(Cuenta("Historico_AA"), 1);
    EXPECT_EQ(Cuenta("Periodos_H_AA"), 1);
    EXPECT_EQ(M()->fgDatosAA->Rows(), 2);
    EXPECT_EQ(M()->fgPeriodosAA->Rows(), 2);
    EXPECT_TRUE(Botones());
}

// Periods live in the dialog's grid until the representative is accepted.
TEST_F(HistoricoAA, PeriodDialogChecksItsDaysAndTheGridKeepsPeriodsUntilAccepted) {
    AlPasoHistAA();
    GuardaRepresentante("ANA", kCurpRep, kRfcRep, {2001, 2002});
    Refresca();
    M()->fgDatosAA->ClickRow(1);
    Modal([&](QDialog* d) {
        auto* fg = Busca<plat::FlexGrid>(d, "fgAA_Periodos");
        auto* borrar = Busca<QPushButton>(d, "cmdBorrar");
        // The heading and the two stored periods of the representative being edited.
        ASSERT_EQ(fg->Rows(), 3);

        // The last day before the first: refused, the dialog keeps its choices.
        Modal([&](QDialog* p) {
            EXPECT_EQ(p->objectName(), "frmPeriodo_Agente");
            EXPECT_EQ(p->windowTitle(), "Periodo del Representante");
            auto* numeros = Busca<plat::ComboBox>(p, "cmbNoAduana");
            auto* nombres = Busca<plat::ComboBox>(p, "cmbAduana");
            // A new period dialog opens with both office lists unchosen and both days set to
            // today.
            EXPECT_EQ(numeros->ListIndex(), -1);
            EXPECT_EQ(nombres->ListIndex(), -1);
            EXPECT_EQ(Busca<plat::DTPicker>(p, "dtpIni")->Value(), QDate::currentDate());
            EXPECT_EQ(Busca<plat::DTPicker>(p, "dtpFin")->Value(), QDate::currentDate());
            // Either list of the pair chooses the office.
            Elige(numeros, " 16");
            EXPECT_EQ(nombres->Text(), kAduanaManzanillo);
            // The last day comes one day before the first.
            PonPeriodo(p, kAduanaTijuana, QDate(2010, 5, 2), QDate(2010, 5, 1));
            EXPECT_EQ(numeros->Text(), " 40");
            Clic(Busca<QPushButton>(p, "cmdAceptar"));
            ASSERT_EQ(Mostrados().size(), 1u);
            EXPECT_EQ(Mostrados()[0].text, "Periodo no valido");
            // This refusal carries the application title, not "Mensaje".
            EXPECT_EQ(Mostrados()[0].title, plat::AppTitle());
            EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Ninguno);
            EXPECT_TRUE(p->isVisible());
            // The refused period is not appended, and the dialog keeps the office chosen.
            EXPECT_EQ(fg->Rows(), 3);
            EXPECT_EQ(nombres->Text(), kAduanaTijuana);
            estado().shown.clear();
            // The first day moved to equal the last: a one-day period is accepted.
            Busca<plat::DTPicker>(p, "dtpIni")->SetValue(QDate(2010, 5, 1));
            Clic(Busca<QPushButton>(p, "cmdAceptar"));
        });
        Clic(Busca<QPushButton>(d, "cmdNuevo"));
        EXPECT_TRUE(Mostrados().empty());
        // The accepted period is appended as the grid's last row.
        EXPECT_EQ(Filas(fg).last(), " 40|" + kAduanaTijuana + "|01/05/2010|01/05/2010");

        // Cancelar, and the close box, append nothing.
        Modal([](QDialog* p) { Clic(Busca<QPushButton>(p, "cmdCancelar")); });
        Clic(Busca<QPushButton>(d, "cmdNuevo"));
        Modal([](QDialog* p) { p->close(); });
        Clic(Busca<QPushButton>(d, "cmdNuevo"));
        // Neither Cancelar nor closing the window appended a row: heading plus three periods.
        EXPECT_EQ(fg->Rows(), 4);

        // Removing periods from the grid.
        EXPECT_FALSE(borrar->isEnabled());
        fg->ClickRow(1);
        EXPECT_TRUE(borrar->isEnabled());
        Responde(plat::Respuesta::Aceptar);
        // Accepting the question removes the selected period, leaving two of the three.
        Clic(borrar);
        EXPECT_EQ(Textos(), QStringList{QString::fromUtf8("¿DESEA BORRAR EL PERIODO SELECCIONADO?")});
        EXPECT_EQ(Mostrados()[0].title, "Mendaje");
        EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Exclamacion);
        EXPECT_EQ(Filas(fg).size(), 2);
        Responde(plat::Respuesta::Cancelar);
        Clic(borrar);
        EXPECT_EQ(Filas(fg).size(), 2);
        // Row 1 is clicked again before each deletion.
        for (int i = 0; i < 2; ++i) {
            fg->ClickRow(1);
            Responde(plat::Respuesta::Aceptar);
            Clic(borrar);
        }
        EXPECT_EQ(fg->Rows(), 1);
        // With no period left the button asks nothing and keeps the heading.
        estado().shown.clear();
        // With only the heading left, Borrar asks nothing and keeps the heading.
        Clic(borrar);
        EXPECT_TRUE(Mostrados().empty());
        EXPECT_EQ(fg->Rows(), 1);
        EXPECT_EQ(fg->TextMatrix(0, 0), "No.");

        // Cancelar discards what the grid went through.
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    });
    // The representative dialog was opened by Editar. Because it was cancelled, the stored periods
    // are exactly the two saved at the start.
    Clic(M()->cmdAAEditar);
    EXPECT_EQ(Consulta("select NoAduana, FechaIni, FechaFin from Periodos_H_AA"),
              QStringList({"20|2001-01-01|2001-06-30", "20|2002-01-01|2002-06-30"}));
}

// A period without an office cannot be stored: the save is refused by the
// engine as a whole, and the representative stays unsaved.
TEST_F(HistoricoAA, PeriodWithoutOfficeIsListedEmptyAndRefusedAtTheSave) {
    AlPasoHistAA();
    Modal([&](QDialog* d) {
        Captura(d, {"ANA", "RUIZ", "SOTO", kCurpRep, kRfcRep},
                {kDosPeriodos[0], {QString(), QDate::currentDate(), QDate::currentDate()}}, [&](QDialog* d) {
                    const QString hoy = QDate::currentDate().toString("dd/MM/yyyy");
                    EXPECT_EQ(Filas(Busca<plat::FlexGrid>(d, "fgAA_Periodos")).last(), "||" + hoy + "|" + hoy);
                    Clic(Busca<QPushButton>(d, "cmdAceptar"));
                    // Aceptar fails with the standard failure, and the dialog stays open until it
                    // is cancelled.
                    EsFallaEstandar();
                    EXPECT_TRUE(d->isVisible());
                    Clic(Busca<QPushButton>(d, "cmdCancelar"));
                });
    });
    Clic(M()->cmdAANuevo);
    EXPECT_EQ(Cuenta("Historico_AA"), 0);
    EXPECT_EQ(Cuenta("Periodos_H_AA"), 0);
    if (!kEdicion30) {
        // SinHistorico is still null, not the 0 a successful save stores.
        EXPECT_EQ(Valor("select SinHistorico from AA"), QVariant());
    }
}

// An edit whose statements fail half-way leaves the stored rows as they were.
TEST_F(HistoricoAA, FailedSaveLeavesEveryStoredRow) {
    AlPasoHistAA();
    GuardaRepresentante("ANA", kCurpRep, kRfcRep, {2001, 2002});
    Refresca();
    // Only the insert of the period starting 2002-01-01 is refused, so the edit fails partway
    // through writing its periods.
    Rechaza("insert", "Periodos_H_AA", "new.FechaIni = '2002-01-01'");
    M()->fgDatosAA->ClickRow(1);
    Modal([&](QDialog* d) {
        // A new name and a new CURP, so the edit must rewrite both tables. Captura presses
        // Aceptar.
        Captura(d, {"ANITA", kNulo, kNulo, QStringLiteral("CAXR800101HDFRCS05"), kNulo}, {});
        EsFallaEstandar();
        EXPECT_TRUE(d->isVisible());
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    });
    Clic(M()->cmdAAEditar);
    // Every stored row is as before: the old name and both periods under the old CURP.
    EXPECT_EQ(Consulta("select * from Historico_AA"), QStringList{kRfcRep + "|" + kCurpRep + "|ANA|RUIZ|SOTO"});
    EXPECT_EQ(Consulta("select CURP, FechaIni from Periodos_H_AA"),
              QStringList({kCurpRep + "|2001-01-01", kCurpRep + "|2002-01-01"}));
}

// Another program reads the file while a representative's save commits: the
// standard failure message and nothing stored; once the reader ends, Aceptar
// stores him and his periods for real.
TEST_F(HistoricoAA, SaveWhileAnotherProgramReadsTheFileFailsWholeAndTheRetryStores) {
    AlPasoHistAA();
    const QString archivo = Ruta("kuptol.mdb");
    // While `lector` exists, another process reads the database file.
    Lector lector(archivo);
    Modal([&](QDialog* d) {
        Captura(d, {"ANA", "RUIZ", "SOTO", kCurpRep, kRfcRep}, kDosPeriodos);
        EsFallaEstandar();
        // The failure message must begin with this number; the check shows only its start on
        // failure.
        EXPECT_TRUE(Mostrados()[0].text.startsWith(" 3260 ")) << Mostrados()[0].text.toStdString();
        EXPECT_TRUE(d->isVisible());
        // The reader is ended. Reading the file directly then shows that nothing from the failed
        // save reached it.
        lector.Termina();
        EXPECT_TRUE(ArchivoLibre(archivo));
        EXPECT_EQ(EnArchivo(archivo, "select count(*) from Historico_AA").toInt(), 0);
        EXPECT_EQ(EnArchivo(archivo, "select count(*) from Periodos_H_AA").toInt(), 0);
        estado().shown.clear();
        // The same dialog, with the same typed data, is accepted again and now stores without a
        // message.
        Clic(Busca<QPushButton>(d, "cmdAceptar"));
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
        EXPECT_FALSE(d->isVisible());
    });
    Clic(M()->cmdAANuevo);
    EXPECT_TRUE(ArchivoLibre(archivo));
    EXPECT_EQ(EnArchivo(archivo, "select CURP from Historico_AA").toString(), kCurpRep);
    EXPECT_EQ(EnArchivo(archivo, "select count(*) from Periodos_H_AA").toInt(), 2);
    // The heading and the stored representative.
    EXPECT_EQ(M()->fgDatosAA->Rows(), 2);
}

// Stored under his RFC (as edition 4 keys a representative without CURP).
TEST_F(HistoricoAA, RowStoredUnderTheRfcShowsItsCurpCellByEdition) {
    AlPasoHistAA();
    // The RFC is passed as his CURP, so his rows are keyed by the RFC.
    GuardaRepresentante("ANA", kRfcRep, kRfcRep, {2001});
    Refresca();
    // Edition 3.0 shows the stored key in the CURP cell; other editions leave it blank because it
    // equals the RFC.
    EXPECT_EQ(Filas(M()->fgDatosAA), QStringList{"ANA|RUIZ|SOTO|" + QString(kEdicion30 ? kRfcRep : "") + "|" + kRfcRep});
    // The row's key is the RFC in every edition.
    EXPECT_EQ(M()->Clave_Hist_AA(1), kRfcRep);
    // His period is found by that key: the heading and one row.
    EXPECT_EQ(M()->fgPeriodosAA->Rows(), 2);
}

#if KUPTOL_EDICION != 30

TEST_F(HistoricoAA, StatementOfNoHistoryEmptiesTheHistoryOrChangesNothing) {
    AlPasoHistAA();
    GuardaRepresentante("ANA", "AAXR800101HDFRCS05", "AAXR800101AB1", {2001});
    GuardaRepresentante("BETO", "BBXR800101HDFRCS05", "BBXR800101AB1", {2002});
    GuardaRepresentante("CARLOS", "CCXR800101HDFRCS05", "CCXR800101AB1", {2003});
    Db().Execute("update AA set SinHistorico = 0");
    Refresca();
    // A representative is selected, so the buttons start on.
    M()->fgDatosAA->ClickRow(2);
    ASSERT_TRUE(Botones());
    const QString texto =
        QStringLiteral("Por este medio les informo que no he tenido representantes, por tal motivo no tengo historico");

    // Cancelar: nothing is written; the list is read again, none selected.
    Modal([&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "frmSinHIstorico");
        EXPECT_EQ(d->windowTitle(), "Sin Historico");
        EXPECT_EQ(Busca<QLabel>(d, "lblAsustador")->text(), texto);
        // Opening the dialog from this step sets gTipoSinHist to "AA".
        EXPECT_EQ(gTipoSinHist, "AA");
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    });
    Clic(M()->cmdSinHistAA);
    // Cancelling writes nothing, yet the list is read again with no row selected and the periods
    // grid holds only its heading.
    EXPECT_EQ(Cuenta("Historico_AA"), 3);
    EXPECT_EQ(Cuenta("Periodos_H_AA"), 3);
    EXPECT_EQ(Etiqueta(), "Con Historico");
    EXPECT_EQ(M()->fgDatosAA->Rows(), 4);
    EXPECT_EQ(M()->fgDatosAA->Row(), 0);
    EXPECT_EQ(M()->fgPeriodosAA->Rows(), 1);
    // No representative is selected: Editar and Borrar do nothing.
    Clic(M()->cmdAAEditar);
    Clic(M()->cmdAABorrar);
    EXPECT_TRUE(Mostrados().empty());

    // A failure half-way leaves everything, and the dialog open.
    Rechaza("delete", "Historico_AA");
    Modal([&](QDialog* d) {
        Clic(Busca<QPushButton>(d, "cmdAceptar"));
        EsFallaEstandar();
        EXPECT_TRUE(d->isVisible());
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    });
    Clic(M()->cmdSinHistAA);
    // The failure sets no state and deletes no period: all or nothing.
    EXPECT_EQ(Valor("select SinHistorico from AA").toInt(), 0);
    EXPECT_EQ(Cuenta("Periodos_H_AA"), 3);
    EXPECT_EQ(Etiqueta(), "Con Historico");
    // The refusal is dropped and the earlier failure message cleared before the statement is made
    // for real.
    Db().Execute("drop trigger rechaza_Historico_AA");
    estado().shown.clear();

    // Aceptar: the state is set and every representative and period goes.
    Modal([&](QDialog* d) { Clic(Busca<QPushButton>(d, "cmdAceptar")); });
    Clic(M()->cmdSinHistAA);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    // The state becomes 1, both tables are emptied, and both grids keep only their headings.
    EXPECT_EQ(Valor("select SinHistorico from AA").toInt(), 1);
    EXPECT_EQ(Cuenta("Historico_AA"), 0);
    EXPECT_EQ(Cuenta("Periodos_H_AA"), 0);
    EXPECT_EQ(Etiqueta(), "Sin Historico");
    EXPECT_EQ(M()->fgDatosAA->Rows(), 1);
    EXPECT_EQ(M()->fgPeriodosAA->Rows(), 1);
    // The buttons stay on with the grid empty, but clicking them asks nothing.
    EXPECT_TRUE(Botones());
    Clic(M()->cmdAAEditar);
    Clic(M()->cmdAABorrar);
    EXPECT_TRUE(Mostrados().empty());

    // A representative saved later brings the history back.
    Nuevo({"DORA", "PAZ", "RIOS", kCurpRep, kRfcRep}, kDosPeriodos);
    EXPECT_EQ(Etiqueta(), "Con Historico");
    EXPECT_EQ(Valor("select SinHistorico from AA").toInt(), 0);
}

// With nothing recorded, accepting the statement only sets the state, and the step may then be
// left.
TEST_F(HistoricoAA, StatementWithNothingRecordedSetsTheStateAlone) {
    AlPasoHistAA();
    Modal([&](QDialog* d) { Clic(Busca<QPushButton>(d, "cmdAceptar")); });
    Clic(M()->cmdSinHistAA);
    EXPECT_EQ(Valor("select SinHistorico from AA").toInt(), 1);
    EXPECT_EQ(Etiqueta(), "Sin Historico");
    Siguiente();
    EXPECT_EQ(M()->Paso, kPasoHistMM);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
}

#else

// Edition 3.0 has neither the state label nor the statement button. A representative saves as in
// other editions, and the step is left with no state to check.
TEST_F(HistoricoAA, Edition30HasNoHistoryStateAndLeavesTheStepUnchecked) {
    AlPasoHistAA();
    EXPECT_FALSE(Existe(M(), "lblHistAA"));
    EXPECT_FALSE(Existe(M(), "cmdSinHistAA"));
    Nuevo({"ANA", "RUIZ", "SOTO", kCurpRep, kRfcRep}, kDosPeriodos);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Consulta("select CURP from Historico_AA"), QStringList{kCurpRep});
    Siguiente();
    EXPECT_EQ(M()->Paso, kPasoHistMM);
}

#endif

}  // namespace
