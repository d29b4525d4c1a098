// Loading the stored agent at start-up, and filling and clearing address blocks.
#include "VentanaPrincipal.h"

using namespace prueba;

namespace {

const QString kAviso = QString::fromUtf8("No se encontó información de la vesión anterior de KUPTOL");

class Datos : public VentanaPrincipal {
protected:
    void SetUp() override {
        VentanaPrincipal::SetUp();
        if (!kEdicion30) Actualiza();
    }
    void Inicia() {
        ASSERT_TRUE(Arranca());
    }
    // An empty block as the set-up leaves it, its state list filled.
    static QStringList Vacio() { return QStringList(11, QString()); }
    // A block that holds an address of Cuauhtémoc, Ciudad de México.
    static QStringList EnCuauhtemoc(const QString& calle, const QString& noInt = "B", const QString& fax = "5550002") {
        return {calle, "10", noInt, "CENTRO", "06000", "5550001", fax, "09", kCdMx, " 15", kCuauhtemoc};
    }
    void MandatarioDom(const QString& curp, int tipo, const QString& calle, const QVariant& noInt,
                       const QVariant& fax) {
        Db().Execute("insert into Domicilios_MM values (?, '14', 39, ?, '7', ?, 'AMERICANA', '44100', '3330001', ?, ?)",
                     {curp, calle, noInt, fax, tipo});
    }
};

TEST_F(Datos, StoredAgentIsPutBackOnTheWizard) {
    Agente(12, 20);
    DomicilioAA(1, "09", 15, "AV JUAREZ", QVariant());
    DomicilioAA(2, "14", 39, "AV VALLARTA", "3", QVariant());
    if (!kEdicion30) {
        Db().Execute("update AA set Aduana1 = 16, Aduana2 = null, Aduana3 = 40, NoAduanasAut = 3, SinHistorico = null");
        DomicilioAA(3, "09", 15, "AEROPUERTO");
        DomicilioAA(4, "09", 15, "MANZANILLO 4");
        DomicilioAA(5, "09", 15, "NO SE MUESTRA");
        DomicilioAA(6, "09", 15, "TIJUANA 6");
    }
    Inicia();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(M()->txtPatente->text(), "12");
    EXPECT_EQ(gPatente, "12");
    EXPECT_EQ(M()->txtAANombre->text(), "JUAN");
    EXPECT_EQ(M()->txtAAApPat->text(), "PEREZ");
    EXPECT_EQ(M()->txtAAApMat->text(), "LOPEZ");
    EXPECT_EQ(M()->txtAARFC->text(), "PELJ700101AB1");
    EXPECT_EQ(M()->txtAACURP->text(), "PELJ700101HDFRPN01");
    EXPECT_EQ(M()->txtAutorizacion->text(), "0");
    EXPECT_EQ(M()->cmbAAAduanaA->Text(), kAduanaMexico);
    EXPECT_EQ(M()->cmbAANoAduanaA->Text(), " 20");
    // A Null interior number and a Null fax show empty boxes.
    EXPECT_EQ(Bloque(M()->Fiscal), EnCuauhtemoc("AV JUAREZ", ""));
    EXPECT_EQ(Bloque(M()->OirR),
              QStringList({"AV VALLARTA", "10", "3", "CENTRO", "06000", "5550001", "", "14", kJalisco, " 39",
                           kGuadalajara}));
    // The municipality lists hold the chosen state's municipalities.
    EXPECT_EQ(M()->Fiscal->cmbMDeleg->ListCount(), Valor("select count(*) from MpioDeleg where cveEntFed = '09'").toInt());
    if (kEdicion30) return;

    EXPECT_EQ(M()->txtNoAduanasAut->text(), "3");
    EXPECT_EQ(M()->lblHistAA->text(), "No Definido");
    EXPECT_EQ(Bloque(M()->V0), EnCuauhtemoc("AEROPUERTO"));
    EXPECT_EQ(M()->cmbAduana1->Text(), kAduanaManzanillo);
    EXPECT_EQ(M()->cmbNoAduana1->Text(), " 16");
    EXPECT_EQ(Bloque(M()->V1), EnCuauhtemoc("MANZANILLO 4"));
    // Office 2 is Null: no choice and no address, though one is stored.
    EXPECT_EQ(M()->cmbAduana2->ListIndex(), -1);
    EXPECT_EQ(M()->cmbNoAduana2->Text(), "");
    EXPECT_EQ(Bloque(M()->V2), Vacio());
    EXPECT_EQ(M()->V2->cmbEntFed->ListCount(), 32);
    EXPECT_EQ(M()->cmbAduana3->Text(), kAduanaTijuana);
    EXPECT_EQ(M()->cmbNoAduana3->Text(), " 40");
    EXPECT_EQ(Bloque(M()->V3), EnCuauhtemoc("TIJUANA 6"));
    EXPECT_FALSE(gRegistros.IsOpen());
}

TEST_F(Datos, EmptyAgentTableIsToldOnceAndNothingIsLoaded) {
    Db().Execute("insert into Mandatarios (CURP, RFC, Nombre, ApPaterno, ApMaterno, Mandato, Requerimiento, "
                 "Acreditacion, Operando) values ('RUSA800101MDFZTN09', 'RUSA800101AB1', 'ANA', 'RUIZ', 'SOTO', 2, "
                 "'', 1, 1)");
    DomicilioAA(1, "09", 15, "HUERFANO");
    Db().Execute("insert into Historico_AA values ('RFCX800101AB1', 'CURPX', 'LUIS', 'MORA', 'DIAZ')");
    Inicia();
    ASSERT_EQ(Textos().count(kAviso), 1) << Textos().join(" | ").toStdString();
    for (const auto& m : Mostrados()) {
        if (m.text != kAviso) continue;
        EXPECT_EQ(m.title, "Mensaje");
        EXPECT_EQ(m.icon, plat::Icono::Exclamacion);
        EXPECT_EQ(m.buttons, plat::Botones::Aceptar);
    }
    EXPECT_EQ(M()->txtPatente->text(), "");
    EXPECT_EQ(gPatente, "");
    EXPECT_EQ(M()->txtAANombre->text(), "");
    EXPECT_EQ(M()->cmbAAAduanaA->ListIndex(), -1);
    EXPECT_EQ(Bloque(M()->Fiscal), Vacio());
    for (plat::FlexGrid* fg : {M()->fgAA, M()->fgMandatarios, M()->fgDatosAA}) EXPECT_EQ(fg->Rows(), 1);
    if (!kEdicion30) {
        EXPECT_EQ(M()->txtNoAduanasAut->text(), "");
        EXPECT_EQ(M()->lblHistAA->text(), "No Definido");
        EXPECT_EQ(M()->cmbAduana1->ListIndex(), -1);
    }
    EXPECT_FALSE(gRegistros.IsOpen());
}

#if KUPTOL_EDICION != 30

TEST_F(Datos, HistoryStateCaptionFollowsTheStoredValue) {
    Agente();
    Inicia();
    const std::pair<QVariant, const char*> casos[] = {
        {QVariant(), "No Definido"}, {1, "Sin Historico"}, {0, "Con Historico"}, {2, "Con Historico"}};
    for (const auto& [valor, texto] : casos) {
        Db().Execute("update AA set SinHistorico = ?", {valor});
        M()->Inicializa_datos();
        EXPECT_EQ(M()->lblHistAA->text(), texto) << valor.toString().toStdString();
    }
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
}

TEST_F(Datos, NullCountShowsEmptyAndStoredKeysMissingFromTheCataloguesChooseNothing) {
    Agente(1234, 99);   // no such adscription office
    Db().Execute("update AA set Aduana1 = 98, Aduana3 = 16, NoAduanasAut = null");
    DomicilioAA(1, "ZZ", 15, "ESTADO PERDIDO");
    DomicilioAA(2, "14", 999, "MUNICIPIO PERDIDO");
    DomicilioAA(3, "09", 15, "SIN ADSCRIPCION");
    DomicilioAA(4, "09", 15, "SIN OFICINA 1");
    DomicilioAA(6, "09", 15, "OFICINA 3");
    Inicia();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(M()->txtNoAduanasAut->text(), "");
    EXPECT_EQ(M()->cmbAAAduanaA->ListIndex(), -1);
    EXPECT_EQ(M()->cmbAANoAduanaA->Text(), "");
    // A state that is not listed: texts filled, no state and no municipality.
    EXPECT_EQ(Bloque(M()->Fiscal), QStringList({"ESTADO PERDIDO", "10", "B", "CENTRO", "06000", "5550001", "5550002", "",
                                                "", "", ""}));
    EXPECT_EQ(M()->Fiscal->cmbMDeleg->ListCount(), 0);
    // A municipality that is not listed: the state's list, none chosen.
    EXPECT_EQ(Bloque(M()->OirR), QStringList({"MUNICIPIO PERDIDO", "10", "B", "CENTRO", "06000", "5550001", "5550002",
                                              "14", kJalisco, "", ""}));
    EXPECT_GT(M()->OirR->cmbMDeleg->ListCount(), 0);
    // No office chosen, no address loaded for it.
    EXPECT_EQ(Bloque(M()->V0), Vacio());
    EXPECT_EQ(M()->cmbAduana1->ListIndex(), -1);
    EXPECT_EQ(Bloque(M()->V1), Vacio());
    EXPECT_EQ(M()->cmbAduana2->ListIndex(), -1);
    EXPECT_EQ(M()->cmbNoAduana3->Text(), " 16");
    EXPECT_EQ(Bloque(M()->V3), EnCuauhtemoc("OFICINA 3"));
}

// A database of edition 3.0 read by this edition before its upgrade: the
// first part loads, and the missing column ends the loading quietly.
TEST_F(Datos, MissingUpgradeColumnEndsTheLoadingQuietly) {
    UsaBaseDatos(KUPTOL_DB_PATH);
    Agente(77, 20);
    DomicilioAA(1, "09", 15, "AV JUAREZ");
    DomicilioAA(2, "14", 39, "AV VALLARTA");
    DomicilioAA(3, "09", 15, "AEROPUERTO");
    main_ = std::make_unique<frmMain>();
    gBaseDatos.Open(Ruta("kuptol.mdb"));
    M()->Inicializa_0();
    M()->Inicializa_Combos();
    M()->Inicializa_datos();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(M()->txtPatente->text(), "77");
    EXPECT_EQ(gPatente, "77");
    EXPECT_EQ(M()->cmbAANoAduanaA->Text(), " 20");
    EXPECT_EQ(Bloque(M()->Fiscal), EnCuauhtemoc("AV JUAREZ"));
    EXPECT_EQ(Bloque(M()->OirR).first(), "AV VALLARTA");
    EXPECT_EQ(M()->txtNoAduanasAut->text(), "");
    EXPECT_EQ(M()->lblHistAA->text(), "No Definido");
    EXPECT_EQ(Bloque(M()->V0), Vacio());
    EXPECT_FALSE(gRegistros.IsOpen());
}

#endif

// A page of the municipalities' catalogue that cannot be read: the loading
// of the agent stops half-way, so the program does not go on (a step saved
// over the half-loaded window would store blanks over his addresses); the
// user is told, and every stored row stays.
TEST_F(Datos, ReadFailureWhileLoadingEndsTheStartAndLeavesEveryRow) {
    Agente(55, 20);
    DomicilioAA(1, "09", 15, "AV JUAREZ");
    DomicilioAA(2, "14", 39, "AV VALLARTA");
    const int pagina = Valor("pragma page_size").toInt();
    const int raiz = Valor("select rootpage from sqlite_master where name = 'MpioDeleg'").toInt();
    ASSERT_GT(pagina, 0);
    ASSERT_GT(raiz, 1);
    db_.reset();
    {
        QFile f(Ruta("kuptol.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(qint64(raiz - 1) * pagina));
        f.write(QByteArray(pagina, '\xff'));
    }
    EXPECT_FALSE(Arranca());
    ASSERT_EQ(Mostrados().size(), 1u) << Textos().join(" | ").toStdString();
    EXPECT_TRUE(Mostrados()[0].text.startsWith("No se pudieron leer los datos guardados en la base de datos"))
        << Mostrados()[0].text.toStdString();
    EXPECT_TRUE(Mostrados()[0].text.contains("kuptol.mdb"));
    EXPECT_EQ(Mostrados()[0].title, "Mensaje");
    EXPECT_FALSE(M()->isVisible());
    EXPECT_FALSE(gBaseDatos.IsOpen());
    EXPECT_EQ(Valor("select Patente from AA").toInt(), 55);
    EXPECT_EQ(Valor("select group_concat(Calle, ',') from (select Calle from Domicilios_AA order by Tipo_Dom)")
                  .toString(),
              "AV JUAREZ,AV VALLARTA");
}

// An agent stored without his first addresses (a save of step 1 cut short)
// loads what there is, in every edition, without a failure.
TEST_F(Datos, MissingAddressKindLeavesItsBlockAsSetUp) {
    Agente();
    DomicilioAA(2, "14", 39, "AV VALLARTA");
    Inicia();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Bloque(M()->Fiscal), Vacio());
    EXPECT_EQ(M()->Fiscal->cmbEntFed->ListCount(), 32);
    EXPECT_EQ(Bloque(M()->OirR).first(), "AV VALLARTA");
}

TEST_F(Datos, MandatarysAddressFillsABlockOrClearsIt) {
    Agente();
    const QString curp = QStringLiteral("RUSA800101MDFZTN09");
    MandatarioDom(curp, 1, "PARTICULAR", QVariant(), "3330002");
    MandatarioDom(curp, 2, "FISCAL", "4", QVariant());
    MandatarioDom(QStringLiteral("OTRO800101MDFZTN09"), 1, "DE OTRO", "1", "1");
    Inicia();
    frmMain* m = M();
    m->Llena_Domicilio_M(*m->ApR, gPatente, curp, "1");
    EXPECT_EQ(Bloque(m->ApR), QStringList({"PARTICULAR", "7", "", "AMERICANA", "44100", "3330001", "3330002", "14",
                                           kJalisco, " 39", kGuadalajara}));
    m->Llena_Domicilio_M(*m->FiscalApR, gPatente, curp, "2");
    EXPECT_EQ(Bloque(m->FiscalApR), QStringList({"FISCAL", "7", "4", "AMERICANA", "44100", "3330001", "", "14",
                                                 kJalisco, " 39", kGuadalajara}));

    // No such address (a CURP with a quote finds nothing and breaks nothing).
    for (const QString& otra : {QStringLiteral("NADIE800101MDFZTN09"), QStringLiteral("X' OR '1'='1")}) {
        m->Llena_Domicilio_M(*m->ApR, gPatente, otra, "1");
        EXPECT_EQ(Bloque(m->ApR), Vacio()) << otra.toStdString();
        EXPECT_EQ(m->ApR->cmbMDeleg->ListCount(), 0);
        EXPECT_EQ(m->ApR->cmbNoMDeleg->ListCount(), 0);
        EXPECT_EQ(m->ApR->cmbEntFed->ListCount(), 32);
    }
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();

    // Clearing an editable block that the user filled.
    BloqueDomicilio* b = m->Fiscal;
    Teclea(b->txtCalle, "calle");
    Teclea(b->txtFax, "1");
    Elige(b->cmbEntFed, kJalisco);
    Elige(b->cmbMDeleg, kGuadalajara);
    m->Limpia_Domicilio_M(*b);
    EXPECT_EQ(Bloque(b), Vacio());
    EXPECT_EQ(b->cmbMDeleg->ListCount(), 0);
    EXPECT_EQ(b->cmbNoMDeleg->ListCount(), 0);
}

}  // namespace
