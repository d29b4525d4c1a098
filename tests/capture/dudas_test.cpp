// The help window.
#include "VentanaPrincipal.h"

#include "capture/Ajustes.h"

using namespace prueba;

namespace {

// Each test starts after the base set-up with an agent stored through Agente(), so that Arranca()
// loads a filled wizard.
class Dudas : public VentanaPrincipal {
protected:
    void SetUp() override {
        VentanaPrincipal::SetUp();
        Agente();
    }
};

#if KUPTOL_EDICION != 30

TEST_F(Dudas, ShowsTheSupportContactEachTimeItIsOpened) {
    ASSERT_TRUE(Arranca());
    // The wizard over: both step buttons disabled, on the last step.
    M()->frAA->setVisible(false);
    M()->frMandatarios->setVisible(true);
    M()->cmdSiguiente->setText("Finaliza");
    M()->cmdSiguiente->setEnabled(false);
    M()->cmdAtras->setEnabled(false);

    QStringList vistos;
    // Checks one opened help window: its name, title, heading and the three texts in Frame1
    // against the support settings. It records those texts joined by '|', then shuts the window
    // either through Aceptar or through close(), so that both ways of closing are tried.
    auto revisa = [&vistos](QDialog* d, bool conAceptar) {
        EXPECT_EQ(d->objectName(), "frmDudas");
        EXPECT_EQ(d->windowTitle(), "Dudas o competarios");
        EXPECT_EQ(Busca<QLabel>(d, "Label1")->text(), "Para cualquier duda o comentario favor de comunicarse con:");
        auto* marco = Busca<QGroupBox>(d, "Frame1");
        ASSERT_NE(marco, nullptr);
        EXPECT_EQ(marco->title(), "");
        QStringList textos;
        for (const char* n : {"Label2", "Label3", "Label4"}) {
            auto* l = Busca<QLabel>(marco, n);
            ASSERT_NE(l, nullptr);
            textos << l->text();
        }
        EXPECT_EQ(textos, QStringList({ajustes().soporteNombre, "Telefono: " + ajustes().soporteTelefono,
                                       "Correo electronico:  " + ajustes().soporteCorreo}));
        vistos << textos.join(u'|');
        auto* aceptar = Busca<QPushButton>(d, "cmdAceptar");
        ASSERT_NE(aceptar, nullptr);
        EXPECT_EQ(aceptar->text(), "Aceptar");
        if (conAceptar) Clic(aceptar);
        else d->close();
    };
    Modal([&](QDialog* d) { revisa(d, true); });
    Clic(M()->cmdDudas);
    Modal([&](QDialog* d) { revisa(d, false); });
    Clic(M()->cmdDudas);

    // frmInicio comes from the start-up; then one frmDudas for each click.
    EXPECT_EQ(estado().modalShown, std::vector<QString>({"frmInicio", "frmDudas", "frmDudas"}));
    ASSERT_EQ(vistos.size(), 2);
    // Both openings showed the same support texts.
    EXPECT_EQ(vistos[0], vistos[1]);
    // A non-empty name keeps the comparison above from passing on empty settings.
    EXPECT_FALSE(ajustes().soporteNombre.isEmpty());
    // Nothing of the wizard changed; nothing was said.
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_TRUE(M()->frMandatarios->isVisibleTo(M()));
    EXPECT_EQ(M()->cmdSiguiente->text(), "Finaliza");
    EXPECT_FALSE(M()->cmdSiguiente->isEnabled());
    EXPECT_FALSE(M()->cmdAtras->isEnabled());
    EXPECT_TRUE(M()->cmdDudas->isEnabled());
    // No help window is left behind.
    EXPECT_TRUE(M()->findChildren<QDialog*>("frmDudas").isEmpty());
}

#else

// In edition 3.0 there is neither a child named cmdDudas nor a member pointer to it.
TEST_F(Dudas, Edition30HasNoHelpButton) {
    ASSERT_TRUE(Arranca());
    EXPECT_FALSE(Existe(M(), "cmdDudas"));
    EXPECT_EQ(M()->cmdDudas, nullptr);
}

#endif

}  // namespace
