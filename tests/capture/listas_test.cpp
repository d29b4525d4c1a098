// The paired lists of the main window and the upper-casing filter of its boxes.
#include "VentanaPrincipal.h"

#include "platform/Conversion.h"

#include <QClipboard>
#include <QSet>

using namespace prueba;

namespace {

class Listas : public VentanaPrincipal {
protected:
    void SetUp() override {
        VentanaPrincipal::SetUp();
        // An agent is stored but no address, so that every list starts empty.
        Agente();
        if (!kEdicion30) Actualiza();
    }
    void Inicia() {
        ASSERT_TRUE(Arranca());
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
        // The stored adscription office is chosen; nothing else is.
        M()->cmbAAAduanaA->SetListIndex(-1);
    }

    // The municipalities of a state as the lists hold them.
    QStringList Municipios(const QString& estado, int columna) {
        QStringList out;
        plat::Recordset rs = Db().OpenRecordset("select * from MpioDeleg where cveEntFed = ?", {estado});
        for (; !rs.EOF_(); rs.MoveNext())
            out << (columna == 1 ? plat::Str(rs.Fields(1).toLongLong()) : rs.Fields(2).toString());
        return out;
    }
    static QStringList Entradas(const plat::ComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->ListCount(); ++i) out << c->List(i);
        return out;
    }
};

TEST_F(Listas, ChoosingAStateRefillsTheBlocksMunicipalitiesWithNoneChosen) {
    Inicia();
    for (const QString& p : Editables()) {
        SCOPED_TRACE(p.toStdString());
        plat::ComboBox* estado = Lista("cmb" + p + "EntFed");
        plat::ComboBox* clave = Lista(ClaveEstado(p));
        plat::ComboBox* municipio = Lista("cmb" + p + "MDeleg");
        plat::ComboBox* numero = Lista("cmb" + p + "NoMDeleg");

        Elige(estado, kCdMx);
        EXPECT_EQ(clave->Text(), "09");
        EXPECT_EQ(clave->ListIndex(), estado->ListIndex());
        EXPECT_EQ(Entradas(municipio), Municipios("09", 2));
        EXPECT_EQ(Entradas(numero), Municipios("09", 1));
        EXPECT_EQ(municipio->ListIndex(), -1);
        EXPECT_EQ(numero->Text(), "");

        // A municipality: its number follows, the state stays.
        Elige(municipio, kCuauhtemoc);
        EXPECT_EQ(numero->Text(), " 15");
        EXPECT_EQ(numero->ListIndex(), municipio->ListIndex());
        EXPECT_EQ(estado->Text(), kCdMx);
        EXPECT_EQ(clave->Text(), "09");

        // Another state discards the municipality chosen.
        Elige(estado, kJalisco);
        EXPECT_EQ(clave->Text(), "14");
        EXPECT_EQ(Entradas(municipio), Municipios("14", 2));
        EXPECT_EQ(Entradas(numero), Municipios("14", 1));
        EXPECT_EQ(municipio->ListIndex(), -1);
        EXPECT_EQ(numero->ListIndex(), -1);
        EXPECT_EQ(numero->Text(), "");
        Elige(municipio, kGuadalajara);
        EXPECT_EQ(numero->Text(), " 39");

        // No state: no municipality either.
        estado->SetListIndex(-1);
        EXPECT_EQ(clave->Text(), "");
        EXPECT_EQ(municipio->ListCount(), 0);
        EXPECT_EQ(numero->ListCount(), 0);
    }
    // Each block keeps to itself.
    Elige(Lista("cmbFiscalEntFed"), kJalisco);
    EXPECT_EQ(Lista("cmbOirRMDeleg")->ListCount(), 0);
    EXPECT_EQ(Lista("cmbApRMDeleg")->ListCount(), 0);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
}

TEST_F(Listas, ChoosingAnOfficePutsItsNumberBesideIt) {
    Inicia();
    const QStringList pares = ParesAduana();
    for (int i = 0; i < pares.size(); i += 2) {
        SCOPED_TRACE(pares[i].toStdString());
        plat::ComboBox* nombre = Lista(pares[i]);
        plat::ComboBox* numero = Lista(pares[i + 1]);
        Elige(nombre, kAduanaMexico);
        EXPECT_EQ(numero->Text(), " 20");
        Elige(nombre, kAduanaTijuana);
        EXPECT_EQ(numero->Text(), " 40");
        EXPECT_EQ(numero->ListIndex(), nombre->ListIndex());
    }
    if (!kEdicion30) {
        // The other offices keep their choice.
        EXPECT_EQ(Lista("cmbNoAduana1")->Text(), " 40");
        Elige(Lista("cmbAduana2"), kAduanaManzanillo);
        EXPECT_EQ(Lista("cmbNoAduana1")->Text(), " 40");
        EXPECT_EQ(Lista("cmbNoAduana2")->Text(), " 16");
        // The program clears an office list: its number list follows.
        M()->cmbAduana2->SetListIndex(-1);
        EXPECT_EQ(M()->cmbNoAduana2->ListIndex(), -1);
        EXPECT_EQ(M()->cmbNoAduana2->Text(), "");
    }
}

TEST_F(Listas, DisplayOnlyBlocksHaveNoHandler) {
    Inicia();
    // The program alone positions the lists of step 3's panes; nothing follows.
    M()->ApR->cmbEntFed->SetListIndex(8);
    EXPECT_EQ(M()->ApR->cmbcveEntFed->ListIndex(), -1);
    EXPECT_EQ(M()->ApR->cmbMDeleg->ListCount(), 0);
    M()->FiscalApR->cmbEntFed->SetListIndex(3);
    EXPECT_EQ(M()->FiscalApR->cmbcveEntFed->ListIndex(), -1);
}

TEST_F(Listas, StateWithoutMunicipalitiesIsToldAndStaysChosen) {
    Db().Execute("insert into EntFed values ('33', 'Estado sin municipios')");
    Inicia();
    Elige(Lista("cmbFiscalEntFed"), kCdMx);
    Elige(Lista("cmbFiscalMDeleg"), kCuauhtemoc);

    Elige(Lista("cmbFiscalEntFed"), "Estado sin municipios");
    ASSERT_EQ(Mostrados().size(), 1u);
    EXPECT_TRUE(Mostrados()[0].text.startsWith(" 3021 ")) << Mostrados()[0].text.toStdString();
    EXPECT_EQ(Mostrados()[0].title, "Mensaje");
    EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Informacion);
    EXPECT_EQ(M()->Fiscal->cmbEntFed->Text(), "Estado sin municipios");
    EXPECT_EQ(M()->Fiscal->cmbcveEntFed->Text(), "33");
    EXPECT_EQ(M()->Fiscal->cmbMDeleg->ListCount(), 0);
    EXPECT_EQ(M()->Fiscal->cmbNoMDeleg->ListCount(), 0);
    EXPECT_TRUE(M()->isVisible());

    // The next state works as ever.
    Elige(Lista("cmbFiscalEntFed"), kJalisco);
    EXPECT_EQ(M()->Fiscal->cmbMDeleg->ListCount(), Municipios("14", 2).size());
    EXPECT_EQ(Mostrados().size(), 1u);
}

struct Tecleo {
    const char* caja;
    const char* tecleado;
    const char* mostrado;
};

TEST_F(Listas, TypedLettersTurnIntoUpperCase) {
    Inicia();
    std::vector<Tecleo> casos = {
        {"txtAANombre", "peña", "PEÑA"},
        {"txtFiscalNoExt", "s/n", "S/N"},
        {"txtFiscalCP", "06000", "06000"},
        {"txtOirRCalle", "av. juárez 10-b, güemes", "AV. JUÁREZ 10-B, GÜEMES"},
        {"txtAACURP", "pelj700101hdfrpn01", "PELJ700101HDFRPN01"},
        {"txtPatente", "12ab", "12AB"},
        {"txtAARFC", "pelj700101ab1x", "PELJ700101AB1"},   // 13 at most
    };
    if (!kEdicion30) {
        casos.push_back({"txtNoAduanasAut", "23", "2"});   // one character at most
        casos.push_back({"txtV3Telefono", "55 1234 ext. 5", "55 1234 EXT. 5"});
    }
    for (const Tecleo& c : casos) {
        plat::TextBox* t = Caja(QString::fromUtf8(c.caja));
        ASSERT_NE(t, nullptr);
        t->clear();
        Teclea(t, QString::fromUtf8(c.tecleado));
        EXPECT_EQ(t->text(), QString::fromUtf8(c.mostrado)) << c.caja;
    }
}

// On a Spanish keyboard an accented vowel is the dead key (´) and then the
// vowel: the input method commits the finished letter, which the filter turns
// into upper case like a key press.
TEST_F(Listas, AccentsTypedWithDeadKeysTurnIntoUpperCase) {
    Inicia();
    // Each piece: keys typed one by one, or a dead-key composition.
    struct Pieza {
        bool muerta;
        const char* texto;
    };
    const std::vector<Pieza> joseNunez = {{false, "jos"}, {true, "é"}, {false, " n"}, {true, "ú"}, {false, "ñez"}};
    for (const char* acento : {"", "´"}) {  // with and without the accent shown while composing
        SCOPED_TRACE(acento);
        for (plat::TextBox* t : {M()->txtAANombre, M()->Fiscal->txtColonia}) {
            t->clear();
            for (const Pieza& p : joseNunez) {
                if (p.muerta) Compone(t, QString::fromUtf8(acento), QString::fromUtf8(p.texto));
                else Teclea(t, QString::fromUtf8(p.texto));
            }
            EXPECT_EQ(t->text(), QString::fromUtf8("JOSÉ NÚÑEZ")) << t->objectName().toStdString();
        }
    }
    // The same letters through a box without the filter keep their case.
    M()->txtAutorizacion->clear();
    Compone(M()->txtAutorizacion, QString::fromUtf8("´"), QString::fromUtf8("é"));
    EXPECT_EQ(M()->txtAutorizacion->text(), QString::fromUtf8("é"));
}

TEST_F(Listas, EditingKeysWorkAndPastedTextKeepsItsCase) {
    Inicia();
    for (plat::TextBox* t : {M()->txtAANombre, M()->txtPatente, M()->txtAACURP}) t->clear();
    plat::TextBox* nombre = M()->txtAANombre;
    Teclea(nombre, "juan");
    QTest::keyClick(nombre, Qt::Key_Backspace);
    EXPECT_EQ(nombre->text(), "JUA");
    QTest::keyClick(nombre, Qt::Key_Return);
    QTest::keyClick(nombre, Qt::Key_Home);
    Teclea(nombre, "x");
    EXPECT_EQ(nombre->text(), "XJUA");

    plat::TextBox* patente = M()->txtPatente;
    Teclea(patente, "12345");
    EXPECT_EQ(patente->text(), "1234");

    QApplication::clipboard()->setText("pelj700101hdfrpn01");
    if (QApplication::clipboard()->text() != "pelj700101hdfrpn01") GTEST_SKIP() << "no clipboard here";
    QTest::keyClick(M()->txtAACURP, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(M()->txtAACURP->text(), "pelj700101hdfrpn01");
}

// Typing into every text box of the window: exactly the boxes of the agent
// and of the editable addresses turn letters into upper case.
TEST_F(Listas, ExactlyTheAgentsAndEditableAddressBoxesCarryTheFilter) {
    Inicia();
    QStringList esperadas = {"txtPatente", "txtAANombre", "txtAAApPat", "txtAAApMat", "txtAARFC", "txtAACURP"};
    if (!kEdicion30) esperadas << "txtNoAduanasAut";
    for (const QString& p : Editables())
        for (const char* campo : {"Calle", "NoExt", "NoInt", "Colonia", "CP", "Telefono", "Fax"})
            esperadas << "txt" + p + QString::fromUtf8(campo);
    EXPECT_EQ(esperadas.size(), kEdicion30 ? 20 : 49);

    QStringList conFiltro, sinFiltro;
    for (plat::TextBox* t : M()->findChildren<plat::TextBox*>()) {
        const bool habilitada = t->isEnabled();
        t->setEnabled(true);   // a disabled box takes no key at all
        t->clear();
        Teclea(t, "a");
        (t->text() == "A" ? conFiltro : sinFiltro) << t->objectName();
        EXPECT_TRUE(t->text() == "A" || t->text() == "a") << t->objectName().toStdString();
        t->setEnabled(habilitada);
    }
    EXPECT_EQ(QSet<QString>(conFiltro.begin(), conFiltro.end()), QSet<QString>(esperadas.begin(), esperadas.end()));
    EXPECT_EQ(conFiltro.size(), kEdicion30 ? 20 : 49);
    for (const char* sin : {"txtAutorizacion", "txtRequerimiento", "txtApRCalle", "txtFiscalAprFax"})
        EXPECT_TRUE(sinFiltro.contains(QString::fromUtf8(sin))) << sin;
}

}  // namespace
