// The checks of the wizard's steps, driven through the real controls.
#include "Asistente.h"

#include <QLabel>

using namespace prueba;

namespace {

// ---------------------------------------------------------------- step 1

struct CasoAA {
    const char* nombre;
    const char* campo;     // a box gets `valor` typed; a list is left without a choice
    const char* valor;
    const char* mensaje;
    const char* foco;
};

const CasoAA kCasosAA[] = {
    {"PatenteCero", "txtPatente", "0", "No de Patente invalido", "txtPatente"},
    {"PatenteSobre4000", "txtPatente", "4001", "No de Patente invalido", "txtPatente"},
    {"PatenteVacia", "txtPatente", "", "No de Patente invalido", "txtPatente"},
    {"PatenteSinNumeroAlFrente", "txtPatente", "A12", "No de Patente invalido", "txtPatente"},
    {"NombreVacio", "txtAANombre", "", "El Nombre no puede estar vacio", "txtAANombre"},
    {"NombreDeBlancos", "txtAANombre", "   ", "El Nombre no puede estar vacio", "txtAANombre"},
    {"ApPaternoDeBlancos", "txtAAApPat", "  ", "El Ap.Paterno no puede estar vacio", "txtAAApPat"},
    {"ApMaternoVacio", "txtAAApMat", "", "El Ap.Materno no puede estar vacio", "txtAAApMat"},
    {"CURPCorta", "txtAACURP", "PELJ700101HDFRPN0", "Formato de CURP incorrecto", "txtAACURP"},
    {"CURPSinSexo", "txtAACURP", "PELJ700101XDFRPN01", "Formato de CURP incorrecto", "txtAACURP"},
    {"RFCSinFecha", "txtAARFC", "PELJ701301AB1", "Formato de RFC incorrecto", "txtAARFC"},
    {"RFCConNumeroAlFrente", "txtAARFC", "1234700101AB1", "Formato de RFC incorrecto", "txtAARFC"},
    {"SinAduanaDeAdscripcion", "cmbAAAduanaA", "", "Indique la Aduana de Adscripción", "cmbAAAduanaA"},
#if KUPTOL_EDICION != 30
    {"CuentaVacia", "txtNoAduanasAut", "", "Numero de aduanas adicionales no puede estar vacio", "txtNoAduanasAut"},
    {"CuentaDeUnBlanco", "txtNoAduanasAut", " ", "Numero de aduanas adicionales no puede estar vacio",
     "txtNoAduanasAut"},
    {"CuentaLetra", "txtNoAduanasAut", "A", "Formato de Numero de aduanas adicionales es invalido", "txtNoAduanasAut"},
    {"CuentaSiete", "txtNoAduanasAut", "7", "Número de aduanas adicionales es invalido", "txtNoAduanasAut"},
    {"CuentaCuatro", "txtNoAduanasAut", "4", "Número de aduanas adicionales es invalido", "txtNoAduanasAut"},
#endif
    {"FiscalSinCalle", "txtFiscalCalle", "", "Calle no puede estar vacio", "txtFiscalCalle"},
    {"FiscalSinMunicipio", "cmbFiscalMDeleg", "", "Mpio. o Delegación no puede estar vacio", "cmbFiscalMDeleg"},
    {"OirRSinCP", "txtOirRCP", "", "C.P. no puede estar vacio", "txtOirRCP"},
    {"OirRFaxDeBlancos", "txtOirRFax", " ", "El Fax no puede estar vacio", "txtOirRFax"},
#if KUPTOL_EDICION != 30
    {"V0SinCalle", "txtV0Calle", "", "Calle no puede estar vacio", "txtV0Calle"},
    {"V0SinEstado", "cmbV0EntFed", "", "Entidad Fed. no puede estar vacio", "cmbV0EntFed"},
#endif
};

void PrintTo(const CasoAA& c, std::ostream* os) { *os << c.nombre; }

class ValidaAA : public Asistente, public ::testing::WithParamInterface<CasoAA> {};

// Each case gets a fresh fixture, fills a valid step 1 and breaks only the field the row names.
TEST_P(ValidaAA, FirstFaultIsToldWithFocusAndNothingIsStored) {
    const CasoAA& c = GetParam();
    // The wizard is started before any control is touched, since Paso1 and Lista act on its
    // controls.
    Inicia();
    const QString campo = QString::fromUtf8(c.campo);
    QMap<QString, QString> cambios;
    // Only text boxes take the case value through Paso1's changes; an empty value leaves the box
    // holding "".
    if (campo.startsWith("txt")) cambios[campo] = QString::fromUtf8(c.valor);
    Paso1("0", cambios);
    // The list's index is set to -1 after Paso1 has run, so it shows no choice while the rest of
    // the form stays as Paso1 left it.
    if (campo.startsWith("cmb")) Lista(campo)->SetListIndex(-1);
    // Focus moves made while filling are forgotten, so the check below sees only the focus the
    // validation gave.
    estado().focus.clear();

    // Pressing next runs the step-1 validation.
    Siguiente();
    // ASSERT rather than EXPECT, so Mostrados()[0] below is never read from an empty list.
    ASSERT_EQ(Textos(), QStringList{QString::fromUtf8(c.mensaje)});
    EXPECT_EQ(Mostrados()[0].title, "Mensaje");
    EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Informacion);
    EXPECT_EQ(Mostrados()[0].buttons, plat::Botones::Aceptar);
    EXPECT_EQ(estado().focus, std::vector<QString>{QString::fromUtf8(c.foco)});
    // A failing step leaves the step counter at 1 and the button caption unchanged.
    EXPECT_EQ(M()->Paso, 1);
    EXPECT_EQ(Caption(), "Siguiente >");
    // No row in AA or Domicilios_AA: a failing check stores nothing.
    EXPECT_EQ(Cuenta("AA"), 0);
    EXPECT_EQ(Cuenta("Domicilios_AA"), 0);
}

// The name generator gives each instance the row's nombre, so a failure reads as, for example,
// Casos/ValidaAA.FirstFaultIsToldWithFocusAndNothingIsStored/PatenteCero.
INSTANTIATE_TEST_SUITE_P(Casos, ValidaAA, ::testing::ValuesIn(kCasosAA),
                         [](const auto& info) { return std::string(info.param.nombre); });

class Paso1Valido : public Asistente {};
class Verifica : public Asistente {};

TEST_F(Paso1Valido, PassesWithLeadingBlanksLettersAfterThePatenteAndNoInteriorNumbers) {
    Inicia();
    // Each map is applied on top of the valid form Paso1 fills, and {} keeps that form untouched.
    // "12AB", "0012" and the upper bound "4000" pass, while kCasosAA rejects "0", "4001" and
    // "A12".
    const QMap<QString, QString> casos[] = {
        {},
        {{"txtAANombre", "  JUAN"}, {"txtAAApPat", " PEREZ"}},
        {{"txtPatente", "12AB"}},
        {{"txtPatente", "0012"}},
        {{"txtPatente", "4000"}},
    };
    // Valida_AA is called directly instead of through Siguiente; it returns 1 when the step passes
    // and 0 when it fails.
    for (const auto& cambios : casos) {
        Paso1("0", cambios);
        EXPECT_EQ(M()->Valida_AA(), 1) << cambios.keys().join(",").toStdString();
    }
#if KUPTOL_EDICION != 30
    // Counts 0 to 3 pass while "4" and "7" fail in kCasosAA. Escribe types on the form left by the
    // last Paso1 of the loop above.
    for (const char* cuenta : {"0", "1", "2", "3"}) {
        Escribe("txtNoAduanasAut", cuenta);
        EXPECT_EQ(M()->Valida_AA(), 1) << cuenta;
    }
#endif
    // Checked once after all the calls: no passing call may show a message or move the focus.
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_TRUE(estado().focus.empty());
}

TEST_F(Paso1Valido, OnlyTheFirstFaultIsTold) {
    Inicia();
    // Nothing typed at all: the patente is the first check.
    EXPECT_EQ(M()->Valida_AA(), 0);
    // On an untouched wizard every field is wrong, yet only the patente message appears, so
    // validation stops at its first fault.
    EXPECT_EQ(Textos(), QStringList{"No de Patente invalido"});
    // Shown messages are cleared, so each Textos below holds only one call's output.
    estado().shown.clear();

    // A bad RFC and an empty street: the RFC comes first; the additional
    // offices' blocks are never looked at here.
    Paso1("0", {{"txtAARFC", "X"}, {"txtFiscalCalle", ""}});
    // RFC "X" fails before the empty fiscal street is reached.
    EXPECT_EQ(M()->Valida_AA(), 0);
    EXPECT_EQ(Textos(), QStringList{"Formato de RFC incorrecto"});
    estado().shown.clear();

    // With both streets empty, the fiscal one is checked first and takes the focus.
    Paso1("0", {{"txtFiscalCalle", ""}, {"txtOirRCalle", ""}});
    EXPECT_EQ(M()->Valida_AA(), 0);
    EXPECT_EQ(Textos(), QStringList{"Calle no puede estar vacio"});
    EXPECT_EQ(UltimoFoco(), "txtFiscalCalle");
}

// ---------------------------------------------------------------- step 2

#if KUPTOL_EDICION != 30

struct CasoDirV {
    const char* nombre;
    int cuenta;
    int oficinas;   // offices 1.. chosen
    int bloques;    // blocks V1.. typed
    const char* mensaje;   // empty: the step passes
    const char* foco;
};

// Each failing row lacks exactly one of the offices or blocks its count asks for, and names that
// numbered control. "Cuenta2CompletaSinTercera" shows that count 2 asks for neither office 3 nor
// block V3.
const CasoDirV kCasosDirV[] = {
    {"Cuenta1SinAduana1", 1, 0, 1, "Indique la Aduana No.1 autorizada", "cmbAduana1"},
    {"Cuenta1SinDomicilio1", 1, 1, 0, "Calle no puede estar vacio", "txtV1Calle"},
    {"Cuenta1Completa", 1, 1, 1, "", ""},
    {"Cuenta2SinAduana2", 2, 1, 2, "Indique la Aduana No.2 autorizada", "cmbAduana2"},
    {"Cuenta2SinDomicilio2", 2, 2, 1, "Calle no puede estar vacio", "txtV2Calle"},
    {"Cuenta2CompletaSinTercera", 2, 2, 2, "", ""},
    {"Cuenta3SinAduana3", 3, 2, 3, "Indique la Aduana No.3 autorizada", "cmbAduana3"},
    {"Cuenta3SinDomicilio3", 3, 3, 2, "Calle no puede estar vacio", "txtV3Calle"},
    {"Cuenta3Completa", 3, 3, 3, "", ""},
};

void PrintTo(const CasoDirV& c, std::ostream* os) { *os << c.nombre; }

class VerificaDirV : public Asistente, public ::testing::WithParamInterface<CasoDirV> {};

TEST_P(VerificaDirV, OfficesAndBlocksAsTheCountAsks) {
    const CasoDirV& c = GetParam();
    Inicia();
    // The case's count is Paso1's first argument. ASSERT stops the case if step 1 did not pass,
    // since everything after needs step 2.
    Paso1(QString::number(c.cuenta));
    Siguiente();
    ASSERT_EQ(M()->Paso, 2);
    // Office i is chosen from kAduanasAdicionales at index i-1, so with 2 offices the lists
    // cmbAduana1 and cmbAduana2 get entries 0 and 1.
    for (int i = 1; i <= c.oficinas; ++i) Escoge(QStringLiteral("cmbAduana%1").arg(i), kAduanasAdicionales[i - 1]);
    for (int i = 1; i <= c.bloques; ++i) Domicilio(QStringLiteral("V%1").arg(i));
    estado().focus.clear();

    Siguiente();
    // An empty mensaje, found by its first character being the terminator, marks a case where the
    // step passes.
    if (*c.mensaje) {
        EXPECT_EQ(Textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(estado().focus, std::vector<QString>{QString::fromUtf8(c.foco)});
        EXPECT_EQ(M()->Paso, 2);
        // Aduana1 stays null and there is no Domicilios_AA row with Tipo_Dom above 3, so a failing
        // step 2 stores neither offices nor blocks.
        EXPECT_TRUE(Valor("select Aduana1 from AA").isNull());
        EXPECT_EQ(Valor("select count(*) from Domicilios_AA where Tipo_Dom > 3").toInt(), 0);
    } else {
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
        // A passing step shows nothing and moves on to step 3.
        EXPECT_EQ(M()->Paso, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, VerificaDirV, ::testing::ValuesIn(kCasosDirV),
                         [](const auto& info) { return std::string(info.param.nombre); });

#endif

// ---------------------------------------------------------------- step 3

constexpr int kNulo = -1;

struct CasoP2 {
    const char* nombre;
    // kNulo in this and the two int fields below is stored as NULL through ONulo.
    int mandato;
    const char* requerimiento;   // nullptr: no value
    int acreditacion;
    int operando;
    // Whether Guarda stores the particular address (Tipo_Dom 1), the fiscal address (Tipo_Dom 2)
    // and one Aduanas_MM row.
    bool particular, fiscal, aduana;
    const char* mensaje;   // empty: passes
};

const char* const kReq = "/home/x/RUSA800101AB1.REQ";

// Read together, the rows give the order and the rules. The particular address is checked before
// the fiscal one, and Operando 2 fails while NULL, 0 or 1 pass. Mandato 1 needs a non-blank
// Requerimiento and an aduana. Mandato 2 needs a Requerimiento and a non-NULL Acreditacion, where
// 0 passes, but no aduana. Mandato 3 or NULL needs none of these.
const CasoP2 kCasosP2[] = {
    {"Tipo1Completo", 1, kReq, 1, 1, true, true, true, ""},
    {"SinDomicilioParticular", 1, kReq, 1, 1, false, true, true,
     "Proporcione el Domicilo Particular del Representante "},
    {"ComoLoDejaLaImportacion", 1, kReq, kNulo, 2, true, false, false,
     "Proporcione el Domicilo Fiscal del Representante "},
    {"OperandoSinDefinir", 3, nullptr, kNulo, 2, true, true, false,
     "Defina si se encuentra operando actualemente del Representante "},
    {"OperandoNuloPasa", 3, nullptr, kNulo, kNulo, true, true, false, ""},
    {"Tipo1SinRequerimiento", 1, nullptr, 1, 0, true, true, true,
     "Proporcione el archivo de Requerimiento del mandatario "},
    {"Tipo1RequerimientoDeBlancos", 1, "  ", 1, 0, true, true, true,
     "Proporcione el archivo de Requerimiento del mandatario "},
    {"Tipo1SinAduanas", 1, kReq, 1, 1, true, true, false,
     "Proporcione las Aduanas ante las que aha actuado el Representante "},
    {"Tipo2NoPideAduanas", 2, kReq, 1, 0, true, true, false, ""},
    {"Tipo2AcreditacionCeroPasa", 2, kReq, 0, 1, true, true, false, ""},
    {"Tipo2SinRequerimiento", 2, "", 1, 1, true, true, true,
     "Proporcione el archivo de Requerimiento del mandatario "},
    {"Tipo2SinAcreditacion", 2, kReq, kNulo, 1, true, true, true,
     "Proporcione el Tipo de acreditamiento del mandatario "},
    {"Tipo3NoPideNada", 3, nullptr, kNulo, 1, true, true, false, ""},
    {"MandatoNuloNoPideNada", kNulo, nullptr, kNulo, 1, true, true, false, ""},
};

void PrintTo(const CasoP2& c, std::ostream* os) { *os << c.nombre; }

// For example, ONulo(-1) binds NULL and ONulo(0) binds 0.
QVariant ONulo(int v) { return v == kNulo ? QVariant() : QVariant(v); }

class VerificaP2 : public Asistente {
protected:
    // Stores one mandatary as the case says and lists him in fgAA.
    void Guarda(const CasoP2& c, const QString& curp, const QString& nombre) {
        // All case values are bound as parameters, so a quote inside a CURP needs no escaping.
        Db().Execute("insert into Mandatarios (CURP, RFC, Nombre, ApPaterno, ApMaterno, Mandato, Requerimiento, "
                     "Acreditacion, Operando) values (?, 'RUSA800101AB1', ?, 'RUIZ', 'SOTO', ?, ?, ?, ?)",
                     {curp, nombre, ONulo(c.mandato),
                      c.requerimiento ? QVariant(QString::fromUtf8(c.requerimiento)) : QVariant(),
                      ONulo(c.acreditacion), ONulo(c.operando)});
        // Type 1 rows are kept only with particular and type 2 rows only with fiscal, so a case
        // can lack either address.
        for (int tipo : {1, 2}) {
            if ((tipo == 1 && !c.particular) || (tipo == 2 && !c.fiscal)) continue;
            Db().Execute("insert into Domicilios_MM (CURP, EntFed, MDeleg, Calle, NoExt, NoInt, Colonia, CP, "
                         "Telefono, Fax, Tipo_Dom) values (?, '09', 15, 'C', '1', '', 'COL', '06000', '1', '2', ?)",
                         {curp, tipo});
        }
        if (c.aduana) Db().Execute("insert into Aduanas_MM values (?, 20)", {curp});
        // The grid row holds seven tab-joined cells, with the name in cell 0 and the CURP in cell
        // 4, where the later tests read them.
        M()->fgAA->AddItem(QStringList{nombre, "RUIZ", "SOTO", "RUSA800101AB1", curp, "", ""}.join(u'\t'));
    }
};

class VerificaP2Caso : public VerificaP2, public ::testing::WithParamInterface<CasoP2> {};

TEST_P(VerificaP2Caso, FirstMissingPieceOfTheMandataryIsTold) {
    const CasoP2& c = GetParam();
    Inicia();
    // Declarations are never asked for, so none is stored.
    Guarda(c, "RUSA800101MDFZTN01", "ANA");
    // The step-3 check is called directly, returning 0 on a fault and 1 on a pass.
    const int respuesta = M()->Verifica_Datos_p2();
    if (*c.mensaje) {
        EXPECT_EQ(respuesta, 0);
        // The message is the case text, then the full name and "CURP=" with the CURP, for example
        // "...Representante ANA RUIZ SOTO CURP=RUSA800101MDFZTN01".
        EXPECT_EQ(Textos(), QStringList{QString::fromUtf8(c.mensaje) + "ANA RUIZ SOTO CURP=RUSA800101MDFZTN01"});
        EXPECT_EQ(Mostrados()[0].title, "Mensaje");
        EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Informacion);
    } else {
        EXPECT_EQ(respuesta, 1);
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    }
    // This check never moves focus, whether it passes or fails.
    EXPECT_TRUE(estado().focus.empty());
}

INSTANTIATE_TEST_SUITE_P(Casos, VerificaP2Caso, ::testing::ValuesIn(kCasosP2),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(VerificaP2, EmptyGridAsksForOneMandatary) {
    Inicia();
    // A stored mandatary does not count while the list shows none.
    Guarda(kCasosP2[0], "RUSA800101MDFZTN01", "ANA");
    // Index 1 is the row Guarda added, since the grid keeps a row at index 0, as Rows() of 2 after
    // one Guarda shows below.
    M()->fgAA->RemoveItem(1);
    EXPECT_EQ(M()->Verifica_Datos_p2(), 0);
    EXPECT_EQ(Textos(), QStringList{"Debe existir por lo menos un o Representante o Mandatario"});
}

TEST_F(VerificaP2, RowsAreTakenInOrderAndOnlyTheFirstFailingOneIsTold) {
    Inicia();
    Guarda(kCasosP2[0], "AAAA800101MDFZTN01", "ANA");
    // The CURP travels as a value, quotes and all.
    Guarda(kCasosP2[1], "BBB'800101MDFZTN01", "BETO");
    // CARLOS's undefined Operando is never reported, because BETO, listed before him, fails first.
    Guarda(kCasosP2[3], "CCCC800101MDFZTN01", "CARLOS");
    EXPECT_EQ(M()->Verifica_Datos_p2(), 0);
    // Only BETO is named, with the quote kept in his CURP.
    EXPECT_EQ(Textos(), QStringList{"Proporcione el Domicilo Particular del Representante BETO RUIZ SOTO "
                                    "CURP=BBB'800101MDFZTN01"});
}

TEST_F(VerificaP2, DatabaseFailureIsShownAndTheStepDoesNotPass) {
    Inicia();
    Guarda(kCasosP2[0], "RUSA800101MDFZTN01", "ANA");
    // With the address table gone, the lookup of the first mandatary's addresses fails.
    Db().Execute("drop table Domicilios_MM");
    EXPECT_EQ(M()->Verifica_Datos_p2(), 0);
    ASSERT_EQ(Mostrados().size(), 1u);
    // Only the leading number between blanks is checked, not the rest of the error text.
    EXPECT_TRUE(Mostrados()[0].text.startsWith(" 3078 ")) << Mostrados()[0].text.toStdString();
    EXPECT_EQ(Mostrados()[0].title, "Mensaje");
    EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Informacion);
}

// A TAB that another program stored inside a name stays in its cell: the
// lists of steps 3 and 5 keep every value in its column, and the check reads
// the mandatary's own CURP.
TEST_F(VerificaP2, TabStoredInANameKeepsTheCellsInTheirColumns) {
    Inicia();
    // kCasosP2[8] is "Tipo2NoPideAduanas", a mandatary that passes the check.
    Guarda(kCasosP2[8], "RUSA800101MDFZTN01", QStringLiteral("ANA\tMARIA"));
    M()->Llena_Mandatarios(gPatente);
    M()->Llena_Hist_Mandatarios();
    // After both refills the grid holds its index-0 row and the one stored mandatary.
    ASSERT_EQ(M()->fgAA->Rows(), 2);
    EXPECT_EQ(M()->fgAA->TextMatrix(1, 0), "ANA\tMARIA");
    EXPECT_EQ(M()->fgAA->TextMatrix(1, 1), "RUIZ");
    EXPECT_EQ(M()->fgAA->TextMatrix(1, 4), "RUSA800101MDFZTN01");
    // The stored tab stays inside TextMatrix's cell, while the item's shown text has a blank in
    // its place.
    EXPECT_EQ(M()->fgAA->item(0, 0)->text(), "ANA MARIA");
    EXPECT_EQ(M()->Verifica_Datos_p2(), 1);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    ASSERT_EQ(M()->fgMandatarios->Rows(), 2);
    EXPECT_EQ(M()->fgMandatarios->TextMatrix(1, 3), "RUSA800101MDFZTN01");
    // Column 4 exists only outside edition 30, where rows of fgMandatarios carry a fifth cell, as
    // the step-5 tests show.
    if (!kEdicion30) {
        EXPECT_EQ(M()->fgMandatarios->TextMatrix(1, 4), "Sin Definir");
    }
}

TEST_F(VerificaP2, ListedMandataryWithoutStoredRowIsAFailureNotAPass) {
    Inicia();
    // No Mandatarios row has the CURP "NOEXISTE", so the lookup finds nothing.
    M()->fgAA->AddItem(QStringList{"ANA", "RUIZ", "SOTO", "", "NOEXISTE", "", ""}.join(u'\t'));
    EXPECT_EQ(M()->Verifica_Datos_p2(), 0);
    ASSERT_EQ(Mostrados().size(), 1u);
    // An unknown CURP is reported as an error instead of passing for lack of faults.
    EXPECT_TRUE(Mostrados()[0].text.startsWith(" 3021 ")) << Mostrados()[0].text.toStdString();
}

// ---------------------------------------------------------------- steps 4 and 5

#if KUPTOL_EDICION != 30

TEST_F(Verifica, AgentHistoryStepLooksAtTheLabelOnly) {
    Inicia();
    const struct {
        const char* estado;
        int respuesta;
    } casos[] = {{"No Definido", 0}, {"Sin Historico", 1}, {"Con Historico", 1}};
    for (const auto& c : casos) {
        estado().shown.clear();
        // Only the label's text is set; the check's answer depends on it alone.
        M()->lblHistAA->setText(QString::fromUtf8(c.estado));
        EXPECT_EQ(M()->Verifica_Datos_p3(), c.respuesta) << c.estado;
        if (c.respuesta == 0)
            EXPECT_EQ(Textos(), QStringList{"Debe definir si el Agente Aduanal tiene o no historico, en caso de "
                                            "tener historico debe proporcionar los Representantes que ha tenido"});
        else
            EXPECT_TRUE(Mostrados().empty());
    }
    EXPECT_TRUE(estado().focus.empty());
}

TEST_F(Verifica, MandatariesHistoryStepNamesTheFirstUndefinedOne) {
    Inicia();
    // No row: no pass, and nothing to tell.
    EXPECT_EQ(M()->Verifica_Datos_p4(), 0);
    EXPECT_TRUE(Mostrados().empty());

    // The fifth cells "SI" and "NO" both count as defined.
    M()->fgMandatarios->AddItem("ANA\tRUIZ\tSOTO\tC1\tSI");
    M()->fgMandatarios->AddItem("BETO\tLARA\tMENA\tC2\tNO");
    EXPECT_EQ(M()->Verifica_Datos_p4(), 1);
    M()->fgMandatarios->AddItem("CARLOS\tDIAZ\tVEGA\tC3\tSin Definir");
    M()->fgMandatarios->AddItem("DORA\tPAZ\tRIOS\tC4\tSin Definir");
    // Two rows read "Sin Definir", yet only the first one, CARLOS, is named.
    EXPECT_EQ(M()->Verifica_Datos_p4(), 0);
    EXPECT_EQ(Textos(), QStringList{QString::fromUtf8(
                            "Debe definir si el mandatario tiene o no historico, en caso de tener debe proporcionar "
                            "el Agente Aduanal y los periodos en los cuales actuó el Mandatario CARLOS DIAZ VEGA")});
    EXPECT_TRUE(estado().focus.empty());
}

#else

TEST_F(Verifica, LastStepOfEdition30AsksOnlyForOneMandatary) {
    Inicia();
    EXPECT_EQ(M()->Verifica_Datos_p4(), 0);
    // Edition-30 rows have four cells, and one row is enough to pass.
    M()->fgMandatarios->AddItem("ANA\tRUIZ\tSOTO\tC1");
    EXPECT_EQ(M()->Verifica_Datos_p4(), 1);
    EXPECT_TRUE(Mostrados().empty());
}

#endif

// ---------------------------------------------------------------- rule

TEST_F(Verifica, RuleAsksForAStoredMandataryOfType2) {
    Inicia();
    // With no mandatary stored, the rule fails without a message.
    EXPECT_EQ(M()->Regla_2_13_11(), 0);
    Mandatario("AAAA800101MDFZTN01", 1);
    Mandatario("BBBB800101MDFZTN01", 3);
    // Types 1 and 3 do not satisfy the rule.
    EXPECT_EQ(M()->Regla_2_13_11(), 0);
    Mandatario("CCCC800101MDFZTN01", 2);
    Mandatario("DDDD800101MDFZTN01", 2);
    EXPECT_EQ(M()->Regla_2_13_11(), 1);
    // The answer comes through the shared record set.
    EXPECT_EQ(gRegistros.RecordCount(), 2);
    EXPECT_TRUE(Mostrados().empty());
}

TEST_F(Verifica, RuleHandsADatabaseFailureToItsCaller) {
    Inicia();
    Db().Execute("drop table Mandatarios");
    try {
        // The rule has no handler of its own, so the plat::Error reaches this catch; ADD_FAILURE
        // runs only if nothing was thrown.
        M()->Regla_2_13_11();
        ADD_FAILURE() << "no failure";
    } catch (const plat::Error& e) {
        EXPECT_EQ(e.Number, plat::ErrTableNotFound);
    }
}

}  // namespace
