// A whole session as the agent lives it: steps 1 and 2 typed into the real
// window and stored, the program left and started again, and everything back.
#include "Asistente.h"

using namespace prueba;

namespace {

// Fixture over Asistente that adds a full restart on the same database and a check of one address
// block against the values the session stored.
class Recorrido : public Asistente {
protected:
    // Leaves the program and starts it again on the same database.
    void Reinicia() {
        // The window goes first, then the globals are reset and the message record cleared, so
        // whatever comes back after Arranca comes from the database and not from the first run.
        main_.reset();
        ReiniciaGlobales();
        estado().shown.clear();
        ASSERT_TRUE(Arranca());
        // A clean start shows no message; on failure the texts shown are printed joined by bars.
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    }
    // Every stored address carries number 10, colonia CENTRO, CP 06000 and the same two phones, so
    // only street, state and municipality vary; ASSERT_NE leaves just this helper on a null block.
    void EsDomicilio(const BloqueDomicilio* b, const QString& calle, const QString& estado, const QString& municipio) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->txtCalle->text(), calle) << b->objectName().toStdString();
        EXPECT_EQ(b->txtNoExt->text(), "10");
        EXPECT_EQ(b->txtNoInt->text(), "");
        EXPECT_EQ(b->txtColonia->text(), "CENTRO");
        EXPECT_EQ(b->txtCP->text(), "06000");
        EXPECT_EQ(b->txtTelefono->text(), "5551234567");
        EXPECT_EQ(b->txtFax->text(), "5551234568");
        EXPECT_EQ(b->cmbEntFed->Text(), estado);
        EXPECT_EQ(b->cmbMDeleg->Text(), municipio);
        // Each key list must stand at the same index as its name list, or the stored key would not
        // match the shown name.
        EXPECT_EQ(b->cmbcveEntFed->ListIndex(), b->cmbEntFed->ListIndex());
        EXPECT_EQ(b->cmbNoMDeleg->ListIndex(), b->cmbMDeleg->ListIndex());
    }
};

TEST_F(Recorrido, StoredStepsComeBackAtTheNextStart) {
    Inicia();
    Paso1(QStringLiteral("2"), {{"txtAANombre", QString::fromUtf8("josé ñuñez")}});
    EXPECT_EQ(Caja("txtAANombre")->text(), QString::fromUtf8("JOSÉ ÑUÑEZ"));
    Siguiente();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    // Under kEdicion30 the test skips step 2, and the fewer addresses are counted at the end.
    if (!kEdicion30) {
        ASSERT_EQ(M()->Paso, 2);
        Escoge("cmbAduana1", kAduanaManzanillo);
        Domicilio("V1", "PUERTO 1", kJalisco, kGuadalajara);
        Escoge("cmbAduana2", kAduanaTijuana);
        // No state or municipality is given here, and after the restart this block is expected
        // with kCdMx and kCuauhtemoc.
        Domicilio("V2", "GARITA 2");
        Siguiente();
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    }
    EXPECT_TRUE(M()->frApoderado->isVisibleTo(M()));

    Reinicia();
    // The restart opens at step 1 with every stored field filled, not at the step last reached.
    EXPECT_EQ(M()->Paso, 1);
    EXPECT_EQ(gPatente, "1234");
    EXPECT_EQ(Caja("txtPatente")->text(), "1234");
    EXPECT_EQ(Caja("txtAANombre")->text(), QString::fromUtf8("JOSÉ ÑUÑEZ"));
    EXPECT_EQ(Caja("txtAAApPat")->text(), "PEREZ");
    EXPECT_EQ(Caja("txtAAApMat")->text(), "LOPEZ");
    EXPECT_EQ(Caja("txtAARFC")->text(), kRFC);
    EXPECT_EQ(Caja("txtAACURP")->text(), kCURP);
    EXPECT_EQ(Lista("cmbAAAduanaA")->Text(), kAduanaMexico);
    EXPECT_EQ(Lista("cmbAANoAduanaA")->Text(), " 20");
    EsDomicilio(M()->Fiscal, "AV JUAREZ 10", kCdMx, kCuauhtemoc);
    EsDomicilio(M()->OirR, "CALLE 5 DE MAYO", kJalisco, kGuadalajara);
    if (!kEdicion30) {
        EXPECT_EQ(Caja("txtNoAduanasAut")->text(), "2");
        EsDomicilio(M()->V0, "AEROPUERTO", kCdMx, kCuauhtemoc);
        EXPECT_EQ(Lista("cmbAduana1")->Text(), kAduanaManzanillo);
        EXPECT_EQ(Lista("cmbAduana2")->Text(), kAduanaTijuana);
        // An index of -1 means no office was chosen in the third list.
        EXPECT_EQ(Lista("cmbAduana3")->ListIndex(), -1);
        EsDomicilio(M()->V1, "PUERTO 1", kJalisco, kGuadalajara);
        EsDomicilio(M()->V2, "GARITA 2", kCdMx, kCuauhtemoc);
        EXPECT_EQ(M()->V3->txtCalle->text(), "");
        EXPECT_EQ(M()->lblHistAA->text(), "No Definido");
    }

    // Stored again unchanged, the agent stays one row with the same addresses.
    Siguiente();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Cuenta("AA"), 1);
    // Storing again adds no row: 2 addresses (Fiscal, OirR) under kEdicion30, else 2 + V0, V1, V2
    // = 5, with V3 left empty.
    EXPECT_EQ(Cuenta("Domicilios_AA"), kEdicion30 ? 2 : 5);
}

}  // namespace
