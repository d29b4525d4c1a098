// The main window's layout and its set-up at start-up.
#include "VentanaPrincipal.h"

#include "platform/Conversion.h"

#include <QAbstractButton>
#include <QDir>
#include <QRadioButton>
#include <QScreen>

using namespace prueba;

namespace {

// Fixture for the window tests, built on VentanaPrincipal. Every test here calls ArrancaVacia
// first. CicloTab and OrdenBloque give the Tab order that the tests compare against.
class Ventana : public VentanaPrincipal {
protected:
    // The start-up on an empty database: nothing stored is loaded.
    void ArrancaVacia() {
        // An ASSERT that fails here returns from this helper only, so the calling test keeps
        // running after a failed start-up.
        ASSERT_TRUE(Arranca());
        // Requiring a count of exactly 1 catches both a missing message and a message shown twice.
        EXPECT_EQ(Textos().count(QString::fromUtf8("No se encontó información de la vesión anterior de KUPTOL")), 1);
        // Emptying the shown list here means later checks of shown messages see only what the test
        // itself causes.
        estado().shown.clear();
    }

    // The controls that Tab visits from `desde`, in order, once round the
    // window: those that take the focus by Tab, enabled and showing.
    QStringList CicloTab(QWidget* desde) {
        // `desde` must not be null. Because the walk is a do-while, `desde` is tested like any
        // other control: if it lacks Tab focus it is not listed first.
        QStringList out;
        QWidget* w = desde;
        do {
            // The bitwise test accepts any policy that includes the Tab bit (Tab, Strong or Wheel
            // focus) and rejects click-only focus. Visibility is judged relative to the main
            // window, so controls inside a hidden step frame drop out.
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(Main()))
                out << w->objectName();
            w = w->nextInFocusChain();
        } while (w && w != desde && out.size() < 500);
        return out;
    }

    // Gives the nine Tab stops of one address block, named from its prefix. For example, "Fiscal"
    // gives txtFiscalCalle, txtFiscalNoExt, and so on up to txtFiscalFax.
    static QStringList OrdenBloque(const QString& p) {
        return {"txt" + p + "Calle",   "txt" + p + "NoExt", "txt" + p + "NoInt", "txt" + p + "Colonia",
                "cmb" + p + "EntFed",  "cmb" + p + "MDeleg", "txt" + p + "CP",   "txt" + p + "Telefono",
                "txt" + p + "Fax"};
    }
};

// The expected shape of one grid. `anchos` may be shorter than `titulos` (fgAA has seven headings
// but six widths), and only the listed widths are compared.
struct Rejilla {
    const char* nombre;
    QStringList titulos;
    std::vector<int> anchos;
};

TEST_F(Ventana, StartsOnStep1WithEveryGridReducedToItsHeadings) {
    ArrancaVacia();
    // The expected title depends on kEdicion: 40 gives "KUPTOL 4", 35 gives "KUPTOL 3.5", and any
    // other value gives "KUPTOL 3".
    EXPECT_EQ(M()->windowTitle(), QString::fromUtf8(kEdicion == 40 ? "KUPTOL 4" : kEdicion == 35 ? "KUPTOL 3.5" : "KUPTOL 3"));
    EXPECT_EQ(M()->Paso, 1);
    EXPECT_TRUE(M()->frAA->isVisibleTo(M()));
    // Null frames are skipped because some step frames do not exist in the 3.0 edition; there
    // frDirValidAA is null.
    for (QGroupBox* fr : {M()->frDirValidAA, M()->frApoderado, M()->frAA21311, M()->frMandatarios})
        if (fr) {
            EXPECT_FALSE(fr->isVisibleTo(M())) << fr->objectName().toStdString();
        }
    // On step 1 there is nowhere to go back to, so only Next is usable.
    EXPECT_FALSE(M()->cmdAtras->isEnabled());
    EXPECT_TRUE(M()->cmdSiguiente->isEnabled());
    EXPECT_EQ(M()->cmdSiguiente->text(), "Siguiente >");

    // Only fgMandatarios differs by edition: 3.0 has four columns, while the others add a fifth,
    // "Historico".
    const std::vector<Rejilla> rejillas = {
        {"fgAA",
         {"Nombre", "Ap.Paterno", "Ap.Materno", "RFC", "CURP", "Tipo Mandato", "Operando (Con gafete)"},
         {2150, 2150, 2000, 1300, 1700, 1750}},
        {"fgAduanasAct", {"Aduana"}, {5200}},
        {"fgPedTramitados", {"Aduana", "Pedimento", "Fecha"}, {3380, 1000, 1600}},
        {"fgDatosAA", {"Nombre", "Ap.Paterno", "Ap.Materno", "CURP", "RFC"}, {3000, 3000, 3000, 2050, 2050}},
        {"fgPeriodosAA", {"No.", "Aduana", "F. Inicial", "F. Final"}, {1050, 5000, 2500, 2500}},
        kEdicion30 ? Rejilla{"fgMandatarios", {"Nombre", "Ap.Paterno", "Ap.Materno", "CURP"}, {3000, 3000, 3000, 2050}}
                   : Rejilla{"fgMandatarios",
                             {"Nombre", "Ap.Paterno", "Ap.Materno", "CURP", "Historico"},
                             {2050, 3000, 3000, 2050, 2050}},
        {"fgPeriodosMandatario", {"Patente", "No.", "Aduana", "F. Inicial", "F. Final"}, {1070, 1000, 5000, 2000, 2000}},
    };
    for (const Rejilla& r : rejillas) {
        SCOPED_TRACE(r.nombre);
        // A grid missing under this name ends the whole test, not just this iteration.
        auto* fg = Busca<plat::FlexGrid>(M(), r.nombre);
        ASSERT_NE(fg, nullptr);
        // A grid reduced to its headings has one row, and that row is the current one.
        EXPECT_EQ(fg->Rows(), 1);
        EXPECT_EQ(fg->Row(), 0);
        // The column count is asserted before the heading loop, so titulos[c] is never indexed
        // past its end.
        ASSERT_EQ(fg->Cols(), r.titulos.size());
        for (int c = 0; c < fg->Cols(); ++c) EXPECT_EQ(fg->TextArray(c), r.titulos[c]) << c;
        // Only the widths listed are checked. The seventh column of fgAA is checked separately,
        // for a positive width only.
        for (size_t c = 0; c < r.anchos.size(); ++c) EXPECT_EQ(fg->ColWidth(static_cast<int>(c)), r.anchos[c]) << c;
        // The heading stays when data rows come and go.
        fg->AddItem(QStringList(r.titulos.size(), QStringLiteral("x")).join(u'\t'));
        EXPECT_EQ(fg->Rows(), 2);
        EXPECT_EQ(fg->TextArray(0), r.titulos[0]);
    }
    // The seventh column of fgAA keeps a width of its own.
    EXPECT_GT(M()->fgAA->ColWidth(6), 0);
}

TEST_F(Ventana, EveryListIsFilledWithNothingChosenAndNoMunicipalityIsListed) {
    ArrancaVacia();
    // The offices in order of their names, each number with one leading blank.
    QStringList numeros, nombres;
    // The expected lists come from the database in the same query order. The i-th name therefore
    // pairs with the i-th number, as the paired combos must.
    plat::Recordset rs = Db().OpenRecordset("select cveAduana, Aduana from Aduanas order by Aduana");
    for (; !rs.EOF_(); rs.MoveNext()) {
        numeros << plat::Str(rs.Fields(0).toLongLong());
        nombres << rs.Fields(1).toString();
    }
    // Asserting 50 rows stops the test before comparing the combos against an empty or wrong
    // reference list.
    ASSERT_EQ(numeros.size(), 50);
    // Reads a combo's entries through ListCount and List, in list order.
    auto entradas = [](plat::ComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->ListCount(); ++i) out << c->List(i);
        return out;
    };
    // ParesAduana holds names in pairs: at an even index the name list, at the next the number
    // list. Its length is taken to be even.
    const QStringList pares = ParesAduana();
    for (int i = 0; i < pares.size(); i += 2) {
        SCOPED_TRACE(pares[i].toStdString());
        plat::ComboBox* n = Lista(pares[i]);
        plat::ComboBox* k = Lista(pares[i + 1]);
        EXPECT_EQ(entradas(n), nombres);
        EXPECT_EQ(entradas(k), numeros);
        // Nothing is chosen in either list, and only the name list shows; its number twin stays
        // hidden.
        EXPECT_EQ(n->ListIndex(), -1);
        EXPECT_EQ(k->ListIndex(), -1);
        EXPECT_EQ(k->Text(), "");
        EXPECT_TRUE(Visible(n));
        EXPECT_FALSE(Visible(k));
    }
    // Confirms the leading-blank number format on one concrete office.
    EXPECT_TRUE(numeros.contains(" 20"));

    QStringList claves, estados;
    // This query has no ORDER BY, so each combo must hold the states in the order the table
    // returns them.
    rs = Db().OpenRecordset("select cveEntFed, NomEntFed from EntFed");
    for (; !rs.EOF_(); rs.MoveNext()) {
        claves << rs.Fields(0).toString();
        estados << rs.Fields(1).toString();
    }
    // Null blocks are skipped; in the 3.0 edition V0 and V3 are null.
    for (BloqueDomicilio* b : {M()->Fiscal, M()->OirR, M()->V0, M()->V1, M()->V2, M()->V3, M()->ApR, M()->FiscalApR}) {
        if (!b) continue;
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_EQ(entradas(b->cmbcveEntFed), claves);
        EXPECT_EQ(entradas(b->cmbEntFed), estados);
        EXPECT_EQ(b->cmbEntFed->ListIndex(), -1);
        EXPECT_EQ(b->cmbcveEntFed->ListIndex(), -1);
        // With no state chosen, neither municipality list has any entry.
        EXPECT_EQ(b->cmbNoMDeleg->ListCount(), 0);
        EXPECT_EQ(b->cmbMDeleg->ListCount(), 0);
        for (plat::TextBox* t : b->Textos()) EXPECT_EQ(t->text(), "") << t->objectName().toStdString();
    }
}

// The expected state of one named control. Entries that give five values leave `ayuda` null, so no
// tooltip check is made for them.
struct Control {
    const char* nombre;
    // An empty string is still compared, so "" requires the control's text to be empty.
    const char* texto;     // caption, text or title; nullptr: not checked
    int maximo;            // maximum length of a text box; 0: not checked
    // Compared against Visible(w), not isVisible, so a control inside a hidden step frame can
    // still count as visible.
    bool visible;          // shows now (a step frame) or when its step frame shows
    bool habilitado;
    const char* ayuda = nullptr;   // tooltip
};

TEST_F(Ventana, ControlsCarryTheirCaptionsLengthsAndInitialState) {
    ArrancaVacia();
    std::vector<Control> controles = {
        {"frAA", "Datos del Agente Aduanal", 0, true, true},
        {"frApoderado", "Datos del Representante o Mandatario", 0, false, true},
        {"frAA21311", "Historico Agente Aduanal", 0, false, true,
         "Información que corresponde a los Apoderados y Mandatarios que han actuado, omitiendo a los ya "
         "registrados en KUPTOL"},
        {"frMandatarios", "Historico Mandatario", 0, false, true,
         "Se debe capturar la Información del Aspirante a Mandatario y los Agentes Aduanales con que ha actuado."},
        {"Frame1", "Patente Local o Autorización (Patente Nal.) en caso de contar con ella:", 0, true, true},
        {"txtPatente", "", 4, true, true, "Patente Loca o Autorizacion (Patente Nal.) en case de contar con ella"},
        {"txtAutorizacion", "", 0, false, true},
        {"txtAANombre", "", 25, true, true},
        {"txtAAApPat", "", 25, true, true},
        {"txtAAApMat", "", 25, true, true},
        {"txtAARFC", "", 13, true, true},
        {"txtAACURP", "", 18, true, true},
        {"Frame2", "Domicilio Fiscal", 0, true, true},
        {"Frame3", "Domicilio para Oir y Recibir Notificaciones", 0, true, true},
        {"txtFiscalCalle", "", 100, true, true},
        {"txtFiscalNoExt", "", 10, true, true},
        {"txtOirRNoInt", "", 10, true, true},
        {"txtOirRColonia", "", 100, true, true},
        {"txtFiscalCP", "", 5, true, true},
        {"txtOirRTelefono", "", 25, true, true},
        {"txtFiscalFax", "", 25, true, true},
        {"cmbFiscalCveEntFed", "", 0, false, true},
        {"cmbOirRNoMDeleg", "", 0, false, true},
        {"cmbFiscalEntFed", "", 0, true, true},
        {"cmbAANoAduanaA", "", 0, false, true},
        {"fgAA", nullptr, 0, true, true},
        {"cmdNuevo", "Nuevo", 0, true, true},
        {"cmdEditar", "Editar", 0, true, false},
        {"cmdBorrar", "Borrar", 0, true, false},
        {"lblTipoMandato", nullptr, 0, false, true},
        {"Frame6", "Domicilio Particular", 0, true, true},
        {"Frame4", "Domicilio Fiscal", 0, true, true},
        {"txtApRCalle", "", 0, true, false},
        {"txtApRFax", "", 0, true, false},
        {"txtFiscalAprNoInt", "", 0, true, false},
        {"txtFiscalAprCP", "", 0, true, false},
        {"txtFiscalAprFax", "", 0, true, false},
        {"txtFiscalApRTelefono", "", 0, true, false},
        {"cmbApREntFed", "", 0, true, false},
        {"cmbFiscalApRMDeleg", "", 0, true, false},
        {"cmbApRCveEntFed", "", 0, false, true},
        {"lblRequerimiento",
         "Requerimiento Electrónico (*.req) para traminte del NIP de Acceso al Tresal M3:", 0, false, true},
        {"txtRequerimiento", "", 0, false, false},
        {"frAcreditacion", "Tipo de Acreditación", 0, false, false},
        {"optNTCL", "NTCL", 0, false, false},
        {"optExCon", "Examen de Conocimientos", 0, false, false},
        {"frAduanasAct", "Aduanas ante las que ha actuado", 0, false, true},
        {"frPedTramitados", "Pedimentos tramitados con anterioridad al 1 de Enero de 2001", 0, false, true},
        {"Frame9", "Datos de Representantes:", 0, true, true},
        {"cmdAANuevo", "Nuevo", 0, true, true},
        {"cmdAAEditar", "Editar", 0, true, false},
        {"cmdAABorrar", "Borrar", 0, true, false},
        {"Frame10", "Periodos del Representante seleccionado:", 0, true, true},
        {"Frame7", "Datos de Aspirantes:", 0, true, true},
        {"Frame8", "Agentes Aduanales y Periodos en los que actuo el Aspirante seleccionado:", 0, true, true},
        {"cmdMandNuevo", "Nuevo", 0, true, false},
        {"cmdMandBorrar", "Borrar", 0, true, false},
        {"cmdAtras", "< Atrás", 0, true, false},
        {"cmdSiguiente", "Siguiente >", 0, true, true},
        {"cmdSalir", "Salir", 0, true, true},
    };
    // Controls that exist only outside the 3.0 edition are appended to the common list.
    if (!kEdicion30) {
        const std::vector<Control> mas = {
            {"frDirValidAA", "Domicilios donde Transmitan para Validación Pedimentos en las Aduanas Adicionales", 0,
             false, true},
            {"txtNoAduanasAut", nullptr, 1, true, true},
            {"Frame5", "Domicilio donde Transmitan para Validación Pedimentos en la Aduana de Adscripción", 0, true, true},
            {"cmbV0cveEntFed", "", 0, false, true},
            {"txtV0Calle", "", 100, true, true},
            {"Frame14", "Domicilio Validar Aduana 1", 0, true, true},
            {"frDirAduana2", "Domicilio Validar Aduana 2", 0, true, true},
            {"frDirAduana3", "Domicilio Validar Aduana 3", 0, true, true},
            {"cmbAduana2", "", 0, true, true},
            {"cmbNoAduana3", "", 0, false, true},
            {"txtV3NoExt", "", 10, true, true},
            {"txtV2CP", "", 5, true, true},
            {"lblHistAA", "No Definido", 0, true, true},
            {"cmdSinHistAA", "Sin historico", 0, true, true, "Seleccione este boton si no ha tenido Representantes"},
            {"cmdSinHistMM", "Sin historico", 0, true, true,
             "Seleccione este boton si el Mandatario seleccionado no ha actuado para Agentes Aduanales"},
            {"cmdDudas", "Dudas o Comentarios", 0, true, true},
        };
        controles.insert(controles.end(), mas.begin(), mas.end());
    }
    for (const Control& c : controles) {
        SCOPED_TRACE(c.nombre);
        QWidget* w = Busca<QWidget>(M(), QString::fromUtf8(c.nombre));
        ASSERT_NE(w, nullptr);
        if (c.texto) {
            const QString esperado = QString::fromUtf8(c.texto);
            QString texto;
            // The first cast that matches supplies the text. A widget of none of these types
            // leaves `texto` empty, so it can only match an expected "".
            if (auto* t = qobject_cast<QLineEdit*>(w)) texto = t->text();
            else if (auto* l = qobject_cast<QLabel*>(w)) texto = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(w)) texto = b->text();
            else if (auto* g = qobject_cast<QGroupBox*>(w)) texto = g->title();
            else if (auto* k = qobject_cast<plat::ComboBox*>(w)) texto = k->Text();
            EXPECT_EQ(texto, esperado);
        }
        if (c.maximo) {
            // A nonzero `maximo` must name a line edit, since the cast gives null for any other
            // widget.
            EXPECT_EQ(qobject_cast<QLineEdit*>(w)->maxLength(), c.maximo);
        }
        EXPECT_EQ(Visible(w), c.visible);
        EXPECT_EQ(w->isEnabled(), c.habilitado);
        if (c.ayuda) {
            EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.ayuda));
        }
    }

    // The display-only blocks set no length; the step captions are larger
    // than the controls inside.
    EXPECT_EQ(Caja("txtApRCalle")->maxLength(), QLineEdit().maxLength());
    for (QGroupBox* fr : {M()->frAA, M()->frDirValidAA, M()->frApoderado, M()->frAA21311, M()->frMandatarios}) {
        if (!fr) continue;
        // Every step frame's caption is 13.5 points; the lines below check that the controls
        // inside are smaller.
        EXPECT_DOUBLE_EQ(fr->font().pointSizeF(), 13.5) << fr->objectName().toStdString();
    }
    EXPECT_LT(M()->txtPatente->font().pointSizeF(), 13.5);
    EXPECT_LT(M()->Fiscal->font().pointSizeF(), 13.5);
    EXPECT_TRUE(M()->lblTipoMandato->font().bold());
    if (!kEdicion30) {
        // lblHistAA and cmdDudas exist only outside 3.0, so their font checks are guarded.
        EXPECT_DOUBLE_EQ(M()->lblHistAA->font().pointSizeF(), 12);
        EXPECT_TRUE(M()->cmdDudas->font().bold());
    }
    // Both option buttons lie in the accreditation frame.
    EXPECT_EQ(M()->optNTCL->parentWidget(), M()->frAcreditacion);
    EXPECT_EQ(M()->optExCon->parentWidget(), M()->frAcreditacion);
}

TEST_F(Ventana, MembersAreTheNamedControls) {
    ArrancaVacia();
    EXPECT_EQ(M()->Fiscal->objectName(), "Frame2");
    EXPECT_EQ(M()->OirR->objectName(), "Frame3");
    EXPECT_EQ(M()->ApR->objectName(), "Frame6");
    EXPECT_EQ(M()->FiscalApR->objectName(), "Frame4");
    // Pointer equality shows each block member is the same widget found by name in the window, not
    // a separate one.
    EXPECT_EQ(M()->Fiscal->txtCalle, Caja("txtFiscalCalle"));
    EXPECT_EQ(M()->FiscalApR->txtNoInt, Caja("txtFiscalAprNoInt"));
    EXPECT_EQ(M()->FiscalApR->cmbcveEntFed, Lista("cmbFiscalApRCveEntFed"));
    EXPECT_EQ(M()->cmbAANoAduanaA, Lista("cmbAANoAduanaA"));
    if (kEdicion30) {
        // In 3.0 none of these names may exist anywhere under the window.
        for (const char* ausente : {"frDirValidAA", "Frame5", "Frame14", "frDirAduana2", "frDirAduana3",
                                    "txtNoAduanasAut", "cmbAduana1", "cmbNoAduana3", "cmbV0cveEntFed", "txtV0Calle",
                                    "txtV3Fax", "lblHistAA", "cmdSinHistAA", "cmdSinHistMM", "cmdDudas"})
            EXPECT_FALSE(Existe(M(), QString::fromUtf8(ausente))) << ausente;
        // Every label's text is checked, so an unnamed label carrying these captions is still
        // caught.
        for (QLabel* l : M()->findChildren<QLabel*>()) {
            EXPECT_NE(l->text(), "No de Aduanas en las que opera actualmente:");
            EXPECT_NE(l->text(), "Historico Agente Aduanal:");
        }
        // The members for the absent controls must also be null. Other tests rely on this when
        // they skip null frames and blocks.
        EXPECT_EQ(M()->frDirValidAA, nullptr);
        EXPECT_EQ(M()->V0, nullptr);
        EXPECT_EQ(M()->V3, nullptr);
        EXPECT_EQ(M()->cmbAduana2, nullptr);
        EXPECT_EQ(M()->txtNoAduanasAut, nullptr);
        EXPECT_EQ(M()->lblHistAA, nullptr);
        EXPECT_EQ(M()->cmdDudas, nullptr);
    } else {
        EXPECT_EQ(M()->V0->objectName(), "Frame5");
        EXPECT_EQ(M()->V1->objectName(), "Frame14");
        EXPECT_EQ(M()->V2->objectName(), "frDirAduana2");
        EXPECT_EQ(M()->V3->objectName(), "frDirAduana3");
        EXPECT_EQ(M()->V0->cmbcveEntFed, Lista("cmbV0cveEntFed"));
        EXPECT_EQ(M()->V2->cmbEntFed, Lista("cmbV2EntFed"));
        EXPECT_EQ(M()->cmbNoAduana3, Lista("cmbNoAduana3"));
    }
}

TEST_F(Ventana, TabRunsThroughEachStepInItsOrder) {
    ArrancaVacia();
    // The window buttons close every Tab cycle; cmdDudas exists only outside 3.0.
    const QStringList salida = kEdicion30 ? QStringList{"cmdSiguiente", "cmdSalir"}
                                          : QStringList{"cmdSiguiente", "cmdSalir", "cmdDudas"};
    QStringList paso1 = {"txtPatente", "txtAANombre", "txtAAApPat", "txtAAApMat", "txtAARFC", "txtAACURP"};
    // In 3.0 the office list comes before both address blocks. In the other editions it follows
    // them, then come the office count box and the V0 block.
    if (kEdicion30) {
        paso1 << "cmbAAAduanaA" << OrdenBloque("Fiscal") << OrdenBloque("OirR");
    } else {
        paso1 << OrdenBloque("Fiscal") << OrdenBloque("OirR") << "cmbAAAduanaA" << "txtNoAduanasAut"
              << OrdenBloque("V0");
    }
    EXPECT_EQ(CicloTab(M()->txtPatente), paso1 + salida);

    // The other steps, each shown alone; the step buttons come before step 2.
    auto solo = [this](QGroupBox* fr) {
        for (QGroupBox* f : {M()->frAA, M()->frDirValidAA, M()->frApoderado, M()->frAA21311, M()->frMandatarios})
            if (f) f->setVisible(f == fr);
    };
    solo(M()->frApoderado);
    // cmdEditar and cmdBorrar start disabled, so only fgAA and cmdNuevo of this step enter the
    // cycle.
    EXPECT_EQ(CicloTab(M()->fgAA), QStringList({"fgAA", "cmdNuevo"}) + salida);
    solo(M()->frAA21311);
    EXPECT_EQ(CicloTab(M()->fgDatosAA),
              (kEdicion30 ? QStringList{"fgDatosAA", "cmdAANuevo", "fgPeriodosAA"}
                          : QStringList{"fgDatosAA", "cmdAANuevo", "cmdSinHistAA", "fgPeriodosAA"}) +
                  salida);
    solo(M()->frMandatarios);
    // cmdMandNuevo starts disabled, so it never appears in this cycle.
    EXPECT_EQ(CicloTab(M()->fgMandatarios),
              (kEdicion30 ? QStringList{"fgMandatarios", "fgPeriodosMandatario"}
                          : QStringList{"fgMandatarios", "fgPeriodosMandatario", "cmdSinHistMM"}) +
                  salida);
    if (!kEdicion30) {
        solo(M()->frDirValidAA);
        const QStringList paso2 = QStringList{"cmbAduana1"} + OrdenBloque("V1") + QStringList{"cmbAduana2"} +
                                  OrdenBloque("V2") + QStringList{"cmbAduana3"} + OrdenBloque("V3");
        // Starting at cmdSiguiente, the cycle runs through the window buttons, then the three
        // office blocks, and wraps round to end at cmdDudas.
        EXPECT_EQ(CicloTab(M()->cmdSiguiente), QStringList({"cmdSiguiente", "cmdSalir"}) + paso2 + QStringList{"cmdDudas"});
    }
}

// Each step on a common screen and on a small one: no two controls overlap,
// none leaves the window and no label is cut short. KUPTOL_CAPTURAS names a
// folder that receives a picture of each step.
TEST_F(Ventana, EachStepLaysOutWithoutOverlapsOrClippedLabels) {
    ArrancaVacia();
    // Only non-null step frames are laid out, so 3.0 checks one frame fewer.
    QList<QGroupBox*> marcos;
    for (QGroupBox* f : {M()->frAA, M()->frDirValidAA, M()->frApoderado, M()->frAA21311, M()->frMandatarios})
        if (f) marcos << f;
    // Every detail of step 3 shown, as a mandatary of type 1 shows them.
    for (QWidget* w : std::initializer_list<QWidget*>{M()->lblTipoMandato, M()->lblRequerimiento, M()->txtRequerimiento,
                                                      M()->frAduanasAct, M()->frPedTramitados})
        w->setVisible(true);
    // A long caption puts the label's width check under real load.
    M()->lblTipoMandato->setText(QString::fromUtf8("Con autorización de operar al 15/01/2004"));
    // A control's name, or a label's text.
    auto nombre = [](QWidget* w) {
        auto* l = qobject_cast<QLabel*>(w);
        return (l ? l->text() : w->objectName()).toStdString();
    };
    // When the variable is unset, no pictures are saved.
    const QString carpeta = qEnvironmentVariable("KUPTOL_CAPTURAS");
    for (const QSize tamano : {QSize(1280, 760), QSize(1024, 700)}) {
        for (QGroupBox* fr : marcos) {
            SCOPED_TRACE(fr->objectName().toStdString() + " " + std::to_string(tamano.width()));
            M()->resize(tamano);
            for (QGroupBox* f : marcos) f->setVisible(f == fr);
            // Pending events are processed so the resize and visibility changes are laid out
            // before any geometry is read.
            QApplication::processEvents();
            // A window whose minimum size exceeds `tamano` keeps the larger size. The test stops
            // here rather than judge a layout at the wrong size.
            ASSERT_EQ(M()->size(), tamano);
            if (!carpeta.isEmpty())
                M()->grab().save(QDir(carpeta).filePath(
                    QStringLiteral("ed%1-%2-%3.png").arg(kEdicion).arg(tamano.width()).arg(fr->objectName())));
            EXPECT_TRUE(M()->rect().contains(fr->geometry()));
            // Every visible leaf control, in window coordinates.
            QList<QWidget*> hojas;
            for (QWidget* w : fr->findChildren<QWidget*>()) {
                const bool hoja = qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
                                  qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
                                  qobject_cast<plat::FlexGrid*>(w);
                // Grids and combos count as leaves even though they contain child widgets; the
                // ancestor test below keeps those children from counting as overlaps.
                if (hoja && w->isVisible()) hojas << w;
            }
            ASSERT_FALSE(hojas.isEmpty());
            for (int i = 0; i < hojas.size(); ++i) {
                // Mapping to the window puts controls from different nested frames in one
                // coordinate space.
                const QRect a(hojas[i]->mapTo(M(), QPoint(0, 0)), hojas[i]->size());
                EXPECT_TRUE(M()->rect().contains(a)) << nombre(hojas[i]) << " leaves the window";
                // A wrapping label can be narrower than its one-line size hint without losing
                // text, so only non-wrapping labels are checked.
                if (auto* l = qobject_cast<QLabel*>(hojas[i]); l && !l->wordWrap()) {
                    EXPECT_GE(l->width(), l->sizeHint().width()) << nombre(l) << " is cut short";
                }
                // Each pair is compared once. For example, 40 leaves give 40×39/2 = 780
                // comparisons.
                for (int j = i + 1; j < hojas.size(); ++j) {
                    // A leaf inside another leaf, such as a combo's own editor, always lies within
                    // its parent, so those pairs are skipped.
                    if (hojas[i]->isAncestorOf(hojas[j]) || hojas[j]->isAncestorOf(hojas[i])) continue;
                    const QRect b(hojas[j]->mapTo(M(), QPoint(0, 0)), hojas[j]->size());
                    EXPECT_FALSE(a.intersects(b)) << nombre(hojas[i]) << " overlaps " << nombre(hojas[j]);
                }
            }
        }
    }
}

}  // namespace
