// The wizard's step machine: forward and back through the real buttons, and
// what the first two steps store.
#include "Asistente.h"

#include <QLabel>
#include <QRegularExpression>

using namespace prueba;

namespace {

// The step that saving step 1 with no additional offices leads to: step 2 in edition 3.0, which
// has no office step, and step 3 in the other editions.
constexpr int kPasoMandatarios = kEdicion30 ? 2 : 3;

class Pasos : public Asistente {
protected:
    // Reads the kinds of address stored, in ascending order. Tests can then compare which kinds
    // are present, whatever the rows hold.
    QList<int> Tipos() {
        QList<int> out;
        plat::Recordset rs = Db().OpenRecordset("select Tipo_Dom from Domicilios_AA order by Tipo_Dom");
        for (; !rs.EOF_(); rs.MoveNext()) out << rs.Fields(0).toInt();
        return out;
    }
    // An agent and all six addresses stored by an earlier run.
    void AgenteAnterior() {
        // The row must match the edition's AA table. Edition 3.0 takes eight values: patente,
        // three names, RFC, CURP, Autorizacion 0 and Adscripcion 16. The others add offices 16, 40
        // and 24, NoAduanasAut 3 and SinHistorico 1, for thirteen values.
        if (kEdicion30)
            Db().Execute("insert into AA values (999, 'X', 'Y', 'Z', 'XXXX700101AB1', 'XXXX700101HDFRPN01', 0, 16)");
        else
            Db().Execute("insert into AA values (999, 'X', 'Y', 'Z', 'XXXX700101AB1', 'XXXX700101HDFRPN01', 0, 16, "
                         "16, 40, 24, 3, 1)");
        // Every old address has the street 'VIEJA', so a row the wizard rewrites can be told apart
        // from one it leaves alone.
        for (int tipo = 1; tipo <= 6; ++tipo)
            Db().Execute("insert into Domicilios_AA values (?, '14', 39, 'VIEJA', '1', '', 'COL', '44100', '1', '2')",
                         {tipo});
    }
    // The last step's press: the information file asks first; declining
    // leaves the wizard where it is. The question is put aside.
    void FinalizaSinArchivo() {
        // The answer is queued before the press, so the question that Siguiente puts gets
        // Cancelar.
        Responde(plat::Respuesta::Cancelar);
        Siguiente();
        ASSERT_FALSE(Mostrados().empty());
        EXPECT_TRUE(Mostrados().back().text.startsWith(QString::fromUtf8("¿DESEA GENERAR EL ARCHIVO")));
        // Dropping the question from the shown list lets the caller's later checks of Mostrados
        // see only messages that come after it.
        estado().shown.pop_back();
    }
    // Checks the step number, that the step's frame is the only one visible, the caption, Atras as
    // given, and that Siguiente is enabled.
    void EsPaso(int paso, const QString& caption, bool atras) {
        EXPECT_EQ(M()->Paso, paso);
        QGroupBox* marcos[] = {M()->frAA, M()->frDirValidAA, M()->frApoderado, M()->frAA21311, M()->frMandatarios};
        // Edition 3.0 has no office-address frame, so from step 2 on it skips index 1. For
        // example, step 2 is frApoderado (index 2) there, but frDirValidAA (index 1) elsewhere.
        const int indice = kEdicion30 && paso > 1 ? paso : paso - 1;
        EXPECT_EQ(Visibles(), QStringList{marcos[indice]->objectName()});
        EXPECT_EQ(Caption(), caption);
        EXPECT_EQ(M()->cmdAtras->isEnabled(), atras);
        EXPECT_TRUE(M()->cmdSiguiente->isEnabled());
    }
    // Exactly one message must be shown. Its text must be a space, digits, a space and more text
    // (as in " 3078 ..."), with the title "Mensaje" and the information icon.
    void EsFallaEstandar() {
        ASSERT_EQ(Mostrados().size(), 1u);
        EXPECT_TRUE(QRegularExpression("^ \\d+ \\S").match(Mostrados()[0].text).hasMatch())
            << Mostrados()[0].text.toStdString();
        EXPECT_EQ(Mostrados()[0].title, "Mensaje");
        EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Informacion);
    }
};

// The expected stored fiscal address (kind 1) and the second address (kind 2), in the table's
// column order, without the leading Tipo_Dom.
const QString kFiscal = "09|15|AV JUAREZ 10|10||CENTRO|06000|5551234567|5551234568";
const QString kOirR = "14|39|CALLE 5 DE MAYO|10||CENTRO|06000|5551234567|5551234568";

// ---------------------------------------------------------------- any edition

TEST_F(Pasos, PatenteWithLettersFailsTheInsertAndASecondPressStoresTheStep) {
    // The agent 999 and its six addresses are stored beforehand, and gPatente is set to match. The
    // failed press must then leave both untouched.
    Inicia();
    AgenteAnterior();
    gPatente = "999";
    const std::string antes = Foto();
    Paso1("0", {{"txtPatente", "12AB"}});
    Siguiente();
    EsFallaEstandar();
    EXPECT_EQ(M()->Paso, 1);
    EXPECT_TRUE(Visibles() == QStringList{"frAA"});
    // The stored agent and his addresses survive the failed insertion.
    EXPECT_EQ(Foto(), antes);
    EXPECT_EQ(gPatente, "999");

    // Clears the failure message so the next check sees only what the second press shows.
    estado().shown.clear();
    Escribe("txtPatente", "12");
    Siguiente();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    // Step 1 was given count "0", so the wizard passes the office step.
    EXPECT_EQ(M()->Paso, kPasoMandatarios);
    EXPECT_EQ(Valor("select Patente from AA").toInt(), 12);
    // One row holding 12: the earlier agent 999 was replaced, not kept beside the new one.
    EXPECT_EQ(Cuenta("AA"), 1);
    // Kinds 1 and 2 now hold what step 1 typed, not the 'VIEJA' rows.
    EXPECT_EQ(Filas("select * from Domicilios_AA where Tipo_Dom in (1, 2) order by Tipo_Dom"),
              (QStringList{"1|" + kFiscal, "2|" + kOirR}));
}

TEST_F(Pasos, LeadingZerosStayInGPatenteAndNotInTheDatabase) {
    Inicia();
    Paso1("0", {{"txtPatente", "0012"}});
    Siguiente();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    // The global keeps the text as typed, zeros included. The column is read back as "12" and its
    // storage type is integer.
    EXPECT_EQ(gPatente, "0012");
    const QVariant patente = Valor("select Patente from AA");
    EXPECT_EQ(patente.toString(), "12");
    EXPECT_EQ(Valor("select typeof(Patente) from AA").toString(), "integer");
}

// A fractional patente passes its check; it is stored as the whole number
// that the platform's conversion gives, and what is loaded at the next start
// stores that same number again.
TEST_F(Pasos, FractionalPatenteIsStoredAsTheWholeNumberThatLoads) {
    const struct {
        const char* tecleada;
        int guardada;
    } casos[] = {{"12.7", 13}, {"2.5", 2}, {"3.5", 4}, {".5", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleada);
        // Each case starts from empty tables, no window and reset globals, so no case sees what
        // the one before stored.
        Db().Execute("delete from AA");
        Db().Execute("delete from Domicilios_AA");
        main_.reset();
        ReiniciaGlobales();
        Inicia();
        Paso1("0", {{"txtPatente", c.tecleada}});
        Siguiente();
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
        EXPECT_EQ(Valor("select Patente from AA"), QVariant(qlonglong(c.guardada)));

        // A fresh start loads the stored agent. Its patente box must show the whole number, and
        // pressing Siguiente again must store that number unchanged.
        main_.reset();
        ReiniciaGlobales();
        ASSERT_TRUE(Arranca());
        EXPECT_EQ(M()->txtPatente->text().trimmed(), QString::number(c.guardada));
        estado().shown.clear();
        Siguiente();
        EXPECT_EQ(Valor("select Patente from AA"), QVariant(qlonglong(c.guardada)));
    }
}

TEST_F(Pasos, QuotesInWhatIsTypedAreStoredAsTyped) {
    Inicia();
    // The apostrophes must reach the name and street columns exactly as typed.
    Paso1("0", {{"txtAAApPat", "D'ARCY"}, {"txtFiscalCalle", "O'HIGGINS 5"}});
    Siguiente();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(M()->Paso, kPasoMandatarios);
    EXPECT_EQ(Valor("select ApPaterno from AA").toString(), "D'ARCY");
    EXPECT_EQ(Valor("select Calle from Domicilios_AA where Tipo_Dom = 1").toString(), "O'HIGGINS 5");
}

TEST_F(Pasos, FailingAddressStatementIsShownAndTheWizardStays) {
    Inicia();
    Paso1("0");
    // Without the address table, step 1's address statement fails after the agent's row was
    // written.
    Db().Execute("drop table Domicilios_AA");
    Siguiente();
    EsFallaEstandar();
    EXPECT_TRUE(Mostrados()[0].text.startsWith(" 3078 "));
    EsPaso(1, "Siguiente >", false);
    // The agent's insertion went back with the failed addresses.
    EXPECT_EQ(Cuenta("AA"), 0);
    // gPatente is set only when the step is stored, so it stays empty here.
    EXPECT_TRUE(gPatente.isEmpty());
}

TEST_F(Pasos, FailingCheckChangesNothing) {
    Inicia();
    // An empty name stops the press at the check, before anything is written, and shows only the
    // exact check message.
    Paso1("0", {{"txtAANombre", ""}});
    Siguiente();
    EXPECT_EQ(Textos(), QStringList{"El Nombre no puede estar vacio"});
    EsPaso(1, "Siguiente >", false);
    EXPECT_TRUE(gPatente.isEmpty());
    EXPECT_TRUE(M()->txtAutorizacion->text().isEmpty());
    EXPECT_EQ(Cuenta("AA"), 0);
}

#if KUPTOL_EDICION != 30

// ---------------------------------------------------------------- step 1

TEST_F(Pasos, Step1WithNoOfficesStoresTheAgentAndGoesToStep3) {
    Inicia();
    Paso1("0");
    Siguiente();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    // No mandatary of type 2 exists, so step 3 is the last one and shows Finaliza.
    EsPaso(3, "Finaliza", true);
    EXPECT_EQ(gPatente, "1234");
    // The box shows the Autorizacion value that was stored, 0.
    EXPECT_EQ(M()->txtAutorizacion->text(), "0");
    // Patente, names, RFC, CURP, Autorizacion, Adscripcion, Aduana1 to 3,
    // NoAduanasAut, SinHistorico.
    EXPECT_EQ(Filas("select * from AA"),
              QStringList{"1234|JUAN|PEREZ|LOPEZ|" + kRFC + "|" + kCURP + "|0|20|~|~|~|0|~"});
    // Kinds 1 to 3 come from step 1; no office address is written with count 0.
    EXPECT_EQ(Filas("select * from Domicilios_AA order by Tipo_Dom"),
              (QStringList{"1|" + kFiscal, "2|" + kOirR,
                           "3|09|15|AEROPUERTO|10||CENTRO|06000|5551234567|5551234568"}));
}

// The captions are compared as exact strings. "Siguiente >" and "Siguente >" are different values,
// set on different paths.
TEST_F(Pasos, Step1ReplacesTheAgentAndCaptionAtStep3FollowsTheRule) {
    Inicia();
    // Mandataries of types 1 and 3 only: step 3 has nothing after it and shows Finaliza.
    Mandatario("AAAA800101MDFZTN01", 1);
    Mandatario("BBBB800101MDFZTN01", 3);
    Paso1("0");
    Siguiente();
    EsPaso(3, "Finaliza", true);

    Atras();
    EsPaso(1, "Siguente >", false);
    // A type 2 added while back at step 1 changes the caption set by the next save of step 1 to
    // "Siguente >".
    Mandatario("CCCC800101MDFZTN01", 2);
    Escribe("txtAANombre", "PEDRO");
    Siguiente();
    EsPaso(3, "Siguente >", true);
    // Saving step 1 a second time replaces the agent's row, giving one row with the new name and
    // the same three kinds.
    EXPECT_EQ(Filas("select Nombre from AA"), QStringList{"PEDRO"});
    EXPECT_EQ(Tipos(), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
}

TEST_F(Pasos, Step1StoresTheHistoryStateOfTheLabel) {
    Inicia();
    Paso1("0");
    const struct {
        const char* etiqueta;
        const char* guardado;
    } casos[] = {{"Sin Historico", "1"}, {"Con Historico", "0"}, {"No Definido", "~"}};
    for (const auto& c : casos) {
        M()->lblHistAA->setText(c.etiqueta);
        Siguiente();
        ASSERT_EQ(M()->Paso, 3);
        EXPECT_EQ(Filas("select SinHistorico from AA"), QStringList{c.guardado}) << c.etiqueta;
        // Going back to step 1 lets the same step be saved again with the next label.
        Atras();
    }
    // Three saves leave a single agent row.
    EXPECT_EQ(Cuenta("AA"), 1);
}

TEST_F(Pasos, RuleFailureIsShownAndTheWizardStays) {
    Inicia();
    Paso1("0");
    // With no Mandatarios table, the rule that picks step 3's caption fails after step 1's
    // statements have run.
    Db().Execute("drop table Mandatarios");
    Siguiente();
    EsFallaEstandar();
    EXPECT_TRUE(Mostrados()[0].text.startsWith(" 3078 "));
    EsPaso(1, "Siguiente >", false);
    // The step is stored together with the rule's answer or not at all.
    EXPECT_EQ(Cuenta("AA"), 0);
}

// One count of additional offices, and whether lists 2 and 3 must be enabled for it.
struct CasoCuenta {
    int cuenta;
    bool aduana2, aduana3;
};

// Lets gtest print a case as its count instead of its bytes.
void PrintTo(const CasoCuenta& c, std::ostream* os) { *os << "cuenta " << c.cuenta; }

class PasosCuenta : public Pasos, public ::testing::WithParamInterface<CasoCuenta> {};

TEST_P(PasosCuenta, Step1WithOfficesGoesToStep2AndEnablesTheirLists) {
    const CasoCuenta& c = GetParam();
    Inicia();
    // Office 1 chosen before stays; so does any office the count still uses.
    Escoge("cmbAduana1", kAduanaManzanillo);
    Escoge("cmbAduana2", kAduanaTijuana);
    Escoge("cmbAduana3", kAduanaLaredo);
    Escribe("txtV2Calle", "DOS");
    Escribe("txtV3Calle", "TRES");
    Paso1(QString::number(c.cuenta));
    Siguiente();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EsPaso(2, "Siguiente >", true);
    // Saving step 1 stores the count but empties all three offices until step 2 is saved.
    EXPECT_EQ(Filas("select Aduana1, Aduana2, Aduana3, NoAduanasAut from AA"),
              QStringList{"~|~|~|" + QString::number(c.cuenta)});

    EXPECT_EQ(M()->cmbAduana1->Text(), kAduanaManzanillo);
    EXPECT_EQ(M()->cmbAduana2->isEnabled(), c.aduana2);
    EXPECT_EQ(Busca<QWidget>(M(), "frDirAduana2")->isEnabled(), c.aduana2);
    EXPECT_EQ(M()->cmbAduana3->isEnabled(), c.aduana3);
    EXPECT_EQ(Busca<QWidget>(M(), "frDirAduana3")->isEnabled(), c.aduana3);
    // A list that the count reaches keeps the office number chosen before: " 40" for Tijuana, "
    // 24" for Laredo. A list the count does not reach, and its street, are emptied.
    EXPECT_EQ(M()->cmbNoAduana2->Text(), c.aduana2 ? QString(" 40") : QString());
    EXPECT_EQ(Caja("txtV2Calle")->text(), c.aduana2 ? "DOS" : "");
    EXPECT_EQ(M()->cmbNoAduana3->Text(), c.aduana3 ? QString(" 24") : QString());
    EXPECT_EQ(Caja("txtV3Calle")->text(), c.aduana3 ? "TRES" : "");
}

// The cases are named Cuenta1 to Cuenta3 after their count.
INSTANTIATE_TEST_SUITE_P(Casos, PasosCuenta,
                         ::testing::Values(CasoCuenta{1, false, false}, CasoCuenta{2, true, false},
                                           CasoCuenta{3, true, true}),
                         [](const auto& info) { return "Cuenta" + std::to_string(info.param.cuenta); });

TEST_F(Pasos, Count0ClearsTheOfficesAndDeletesTheirStoredAddresses) {
    Inicia();
    // The earlier run stored kinds 4 to 6, which count 0 must delete.
    AgenteAnterior();
    Escoge("cmbAduana1", kAduanaManzanillo);
    Escoge("cmbAduana3", kAduanaLaredo);
    Domicilio("V1");
    Domicilio("V3");
    Paso1("0");
    Siguiente();
    EXPECT_EQ(M()->Paso, 3);
    // No additional office: no address of one stays stored to be sent.
    EXPECT_EQ(Tipos(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(Filas("select Aduana1, Aduana2, Aduana3, NoAduanasAut from AA"), QStringList{"~|~|~|0"});
    for (int i = 1; i <= 3; ++i) {
        // For every office: no office chosen, no number, no street, no state chosen, and an empty
        // municipality list.
        EXPECT_EQ(Lista(QStringLiteral("cmbAduana%1").arg(i))->ListIndex(), -1) << i;
        EXPECT_TRUE(Lista(QStringLiteral("cmbNoAduana%1").arg(i))->Text().isEmpty()) << i;
        EXPECT_TRUE(Caja(QStringLiteral("txtV%1Calle").arg(i))->text().isEmpty()) << i;
        EXPECT_EQ(Lista(QStringLiteral("cmbV%1EntFed").arg(i))->ListIndex(), -1) << i;
        EXPECT_EQ(Lista(QStringLiteral("cmbV%1MDeleg").arg(i))->ListCount(), 0) << i;
    }
}

TEST_F(Pasos, Step1WithOfficesKeepsTheirAddressesUntilStep2IsSaved) {
    Inicia();
    AgenteAnterior();
    // A count above 0 keeps the old office addresses for now. Only kinds 1 to 3 and the agent's
    // offices are rewritten by step 1.
    Paso1("2");
    Siguiente();
    EXPECT_EQ(M()->Paso, 2);
    EXPECT_EQ(Tipos(), (QList<int>{1, 2, 3, 4, 5, 6}));
    // Kind 1 already holds the new street, while kinds 4 to 6 are still the old rows.
    EXPECT_EQ(Filas("select Calle from Domicilios_AA where Tipo_Dom = 1"), QStringList{"AV JUAREZ 10"});
    EXPECT_EQ(Filas("select Patente, Aduana1, Aduana2, Aduana3 from AA"), QStringList{"1234|~|~|~"});
}

// ---------------------------------------------------------------- step 2

struct CasoPaso2 {
    int cuenta;
    const char* aduanas;      // Aduana1|Aduana2|Aduana3
    QList<int> tipos;         // kinds 4 to 6 stored
};

void PrintTo(const CasoPaso2& c, std::ostream* os) { *os << "cuenta " << c.cuenta; }

class PasosPaso2 : public Pasos, public ::testing::WithParamInterface<CasoPaso2> {};

TEST_P(PasosPaso2, Step2StoresTheOfficesAndAddressesTheCountAsks) {
    const CasoPaso2& c = GetParam();
    Inicia();
    Paso1(QString::number(c.cuenta));
    Siguiente();
    ASSERT_EQ(M()->Paso, 2);
    // Addresses left by an earlier save of this step.
    for (int tipo = 4; tipo <= 6; ++tipo)
        Db().Execute("insert into Domicilios_AA values (?, '14', 39, 'VIEJA', '1', '', 'COL', '44100', '1', '2')",
                     {tipo});
    const QString calles[] = {"UNO", "DOS", "TRES"};
    // Only the offices the count asks for are filled, each with its own street: UNO, DOS, TRES.
    for (int i = 1; i <= c.cuenta; ++i) {
        Escoge(QStringLiteral("cmbAduana%1").arg(i), kAduanasAdicionales[i - 1]);
        Domicilio(QStringLiteral("V%1").arg(i), calles[i - 1], kJalisco, kGuadalajara);
    }
    Siguiente();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    // The caption is the one step 1 left.
    EsPaso(3, "Siguiente >", true);
    EXPECT_EQ(Filas("select Aduana1, Aduana2, Aduana3, NoAduanasAut from AA"),
              QStringList{QString::fromUtf8(c.aduanas) + "|" + QString::number(c.cuenta)});
    // Step 2 stores one address per counted office and deletes the rest. For example, count 1
    // leaves kind 4 only, dropping the old 5 and 6.
    EXPECT_EQ(Tipos(), QList<int>({1, 2, 3}) + c.tipos);
    QStringList esperadas;
    for (int tipo : c.tipos)
        esperadas << QStringLiteral("%1|14|39|%2|10||CENTRO|06000|5551234567|5551234568").arg(tipo).arg(calles[tipo - 4]);
    EXPECT_EQ(Filas("select * from Domicilios_AA where Tipo_Dom > 3 order by Tipo_Dom"), esperadas);
}

TEST_F(Pasos, FailingStatementOfStep2IsShownAndTheWizardStays) {
    Inicia();
    Paso1("1");
    Siguiente();
    ASSERT_EQ(M()->Paso, 2);
    Escoge("cmbAduana1", kAduanaManzanillo);
    Domicilio("V1");
    // Addresses of an earlier save of this step, and an engine that refuses
    // the new one after the deletion and the office's update have run.
    Db().Execute("insert into Domicilios_AA values (4, '14', 39, 'VIEJA', '1', '', 'COL', '44100', '1', '2')");
    // The trigger aborts only the insertion of kind 4. It runs after the old rows were deleted and
    // the office was updated.
    Db().Execute("create trigger rechaza before insert on Domicilios_AA when new.Tipo_Dom = 4 "
                 "begin select raise(abort, 'rechazado'); end");
    const std::string antes = Foto();
    Siguiente();
    EsFallaEstandar();
    EsPaso(2, "Siguiente >", true);
    // The unchanged snapshot shows that the deletion and the update went back with the refused
    // insertion. The office is still empty.
    EXPECT_EQ(Foto(), antes);
    EXPECT_TRUE(Valor("select Aduana1 from AA").isNull());
}

INSTANTIATE_TEST_SUITE_P(Casos, PasosPaso2,
                         ::testing::Values(CasoPaso2{1, "16|~|~", {4}}, CasoPaso2{2, "16|40|~", {4, 5}},
                                           CasoPaso2{3, "16|40|24", {4, 5, 6}}),
                         [](const auto& info) { return "Cuenta" + std::to_string(info.param.cuenta); });

// ---------------------------------------------------------------- steps 3 to 5

TEST_F(Pasos, AfterStep2Step3GoesOnToStep4WhichFinishesWithoutAType2) {
    Inicia();
    Paso1("1");
    Siguiente();
    // Count 1 with one office makes step 2 pass, which leads to step 3.
    Escoge("cmbAduana1", kAduanaManzanillo);
    Domicilio("V1");
    Siguiente();
    EsPaso(3, "Siguiente >", true);

    // Step 3's check stops the press while the list is empty.
    Siguiente();
    EXPECT_EQ(Textos(), QStringList{"Debe existir por lo menos un o Representante o Mandatario"});
    EsPaso(3, "Siguiente >", true);
    // Clears the check message so the next press starts from an empty list.
    estado().shown.clear();

    // Any mandatary satisfies step 3's check. This one is type 1, so step 4 is the last step and
    // shows Finaliza.
    Mandatario("AAAA800101MDFZTN01", 1);
    Siguiente();
    EsPaso(4, "Finaliza", true);

    // Step 4's check: the agent's history must be defined.
    Siguiente();
    ASSERT_EQ(Mostrados().size(), 1u);
    EXPECT_TRUE(Mostrados()[0].text.startsWith("Debe definir si el Agente Aduanal tiene o no historico"));
    EsPaso(4, "Finaliza", true);
    estado().shown.clear();

    // Once the history is defined, step 4's press reaches the file question.
    M()->lblHistAA->setText("Con Historico");
    FinalizaSinArchivo();
    EsPaso(4, "Finaliza", true);
}

TEST_F(Pasos, WithAType2MandataryAllFiveStepsAreWalked) {
    Inicia();
    // A type 2 mandatary adds step 5, so steps 3 and 4 both show "Siguente >".
    Mandatario("AAAA800101MDFZTN01", 2);
    Paso1("0");
    Siguiente();
    EsPaso(3, "Siguente >", true);
    Siguiente();
    EsPaso(4, "Siguente >", true);
    M()->lblHistAA->setText("Sin Historico");
    Siguiente();
    EsPaso(5, "Finaliza", true);

    // A listed mandatary whose last column is "Sin Definir" stops the last step with a message
    // naming him.
    M()->fgMandatarios->AddItem("ANA\tRUIZ\tSOTO\tAAAA800101MDFZTN01\tSin Definir");
    Siguiente();
    ASSERT_EQ(Mostrados().size(), 1u);
    EXPECT_TRUE(Mostrados()[0].text.endsWith("actuó el Mandatario ANA RUIZ SOTO"));
    EsPaso(5, "Finaliza", true);
    estado().shown.clear();

    // The row is replaced by one marked "NO", which lets the press reach the file question.
    M()->fgMandatarios->RemoveItem(1);
    M()->fgMandatarios->AddItem("ANA\tRUIZ\tSOTO\tAAAA800101MDFZTN01\tNO");
    FinalizaSinArchivo();
    EsPaso(5, "Finaliza", true);
}

TEST_F(Pasos, FinalizaAtStep3UntilAType2IsSaved) {
    Inicia();
    Paso1("0");
    Siguiente();
    EsPaso(3, "Finaliza", true);
    Mandatario("AAAA800101MDFZTN01", 1);
    FinalizaSinArchivo();
    EsPaso(3, "Finaliza", true);

    // What the mandatary dialog does after saving a mandatary of type 2.
    Mandatario("BBBB800101MDFZTN01", 2);
    // After saving a type 2 mandatary, the caption is set by hand. Step 3 then moves on to step 4,
    // which shows "Siguente >" since step 5 follows.
    M()->cmdSiguiente->setText("Siguiente >");
    Siguiente();
    EsPaso(4, "Siguente >", true);
}

TEST_F(Pasos, DeletingTheLastType2AtStep3LeavesTheCaptionAndStep4Finishes) {
    Inicia();
    Mandatario("AAAA800101MDFZTN01", 2);
    Paso1("0");
    Siguiente();
    EsPaso(3, "Siguente >", true);
    // The type 2 is deleted from the table and from the list. Adding a type 3 afterwards does not
    // change the caption.
    Db().Execute("delete from Mandatarios where Mandato = 2");
    M()->fgAA->RemoveItem(1);
    Mandatario("BBBB800101MDFZTN01", 3);
    EXPECT_EQ(Caption(), "Siguente >");
    // With no type 2 left, step 4 is the last one and shows Finaliza, even though step 3 still
    // showed "Siguente >".
    Siguiente();
    EsPaso(4, "Finaliza", true);
}

// ---------------------------------------------------------------- back

TEST_F(Pasos, BackMovesOneStepAndSetsTheCaptionsOfTheTable) {
    Inicia();
    EXPECT_FALSE(M()->cmdAtras->isEnabled());
    Mandatario("AAAA800101MDFZTN01", 2);
    M()->lblHistAA->setText("Sin Historico");
    Paso1("2");
    Siguiente();
    Escoge("cmbAduana1", kAduanaManzanillo);
    Escoge("cmbAduana2", kAduanaTijuana);
    Domicilio("V1");
    Domicilio("V2");
    Siguiente();
    // Steps 3 and 4 pass because a type 2 mandatary exists and the history label is set, leading
    // to step 5.
    Siguiente();
    Siguiente();
    EsPaso(5, "Finaliza", true);

    const struct {
        int paso;
        const char* caption;
        bool atras;
    } tabla[] = {{4, "Siguiente >", true}, {3, "Siguente >", true}, {2, "Siguente >", true}, {1, "Siguente >", false}};
    for (const auto& fila : tabla) {
        Atras();
        EsPaso(fila.paso, fila.caption, fila.atras);
    }
    // Nothing checked or stored on the way back; step 2 keeps its lists.
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(M()->cmbAduana1->Text(), kAduanaManzanillo);
    EXPECT_EQ(M()->cmbAduana2->Text(), kAduanaTijuana);
    EXPECT_FALSE(M()->cmbAduana3->isEnabled());
    // The offices saved at step 2 stay stored after going back.
    EXPECT_EQ(Filas("select Aduana1, Aduana2, Aduana3 from AA"), QStringList{"16|40|~"});
}

TEST_F(Pasos, BackFromStep3WithNoOfficesLandsOnStep1) {
    Inicia();
    Paso1("0");
    Siguiente();
    EsPaso(3, "Finaliza", true);
    Atras();
    EsPaso(1, "Siguente >", false);
    // Step 1 may be saved again at once.
    Siguiente();
    EsPaso(3, "Finaliza", true);
    EXPECT_EQ(Cuenta("AA"), 1);
}

#else

// ---------------------------------------------------------------- edition 3.0

TEST_F(Pasos, Step1StoresEightColumnsAndReplacesEveryAddress) {
    Inicia();
    AgenteAnterior();
    // The edition 3.0 Paso1 call takes no count of offices.
    Paso1();
    Siguiente();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    // Without a type 2 mandatary, step 2 is the last step there.
    EsPaso(2, "Finaliza", true);
    EXPECT_EQ(M()->txtAutorizacion->text(), "0");
    EXPECT_EQ(Filas("select * from AA"), QStringList{"1234|JUAN|PEREZ|LOPEZ|" + kRFC + "|" + kCURP + "|0|20"});
    // The six old addresses are all replaced: only kinds 1 and 2 are left, both as typed.
    EXPECT_EQ(Filas("select * from Domicilios_AA order by Tipo_Dom"), (QStringList{"1|" + kFiscal, "2|" + kOirR}));
}

TEST_F(Pasos, FourStepsForwardAndBack) {
    Inicia();
    Paso1();
    // A type 2 makes all four steps run; the mandatary is added after step 1's fields are typed.
    Mandatario("AAAA800101MDFZTN01", 2);
    Siguiente();
    EsPaso(2, "Siguente >", true);
    Siguiente();
    EsPaso(3, "Siguente >", true);
    // The agent's history is not checked.
    Siguiente();
    EsPaso(4, "Finaliza", true);
    // The last step asks for one listed mandatary, silently.
    Siguiente();
    EXPECT_TRUE(Mostrados().empty());
    EsPaso(4, "Finaliza", true);
    M()->fgMandatarios->AddItem("ANA\tRUIZ\tSOTO\tAAAA800101MDFZTN01");
    FinalizaSinArchivo();
    EsPaso(4, "Finaliza", true);

    Atras();
    EsPaso(3, "Siguiente >", true);
    Atras();
    EsPaso(2, "Siguiente >", true);
    Atras();
    EsPaso(1, "Siguente >", false);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
}

// Without a type 2, step 2 checks only for one representative or mandatary, then asks about the
// file.
TEST_F(Pasos, FinalizaAtStep2WithoutAType2) {
    Inicia();
    Paso1();
    Siguiente();
    EsPaso(2, "Finaliza", true);
    Siguiente();
    EXPECT_EQ(Textos(), QStringList{"Debe existir por lo menos un o Representante o Mandatario"});
    estado().shown.clear();
    Mandatario("AAAA800101MDFZTN01", 1);
    FinalizaSinArchivo();
    EsPaso(2, "Finaliza", true);
}

#endif

}  // namespace
