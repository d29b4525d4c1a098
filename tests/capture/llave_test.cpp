// The key dialog: its controls, the checks of the key file's path against the
// agent's RFC in each edition, and its three ways of closing.
#include "VentanaPrincipal.h"

#include "capture/infofile/frmKey.h"

using namespace prueba;

namespace {

class Llave : public VentanaPrincipal {
protected:
    // Starts the program with the agent and pins his RFC to PELJ700101AB1, the value the path
    // cases compare against. It then clears the recorded messages and the key answer so each test
    // sees only what its own dialog does, and opens a fresh dialog over the main window.
    void SetUp() override {
        VentanaPrincipal::SetUp();
        Agente();
        ASSERT_TRUE(Arranca());
        ASSERT_EQ(M()->txtAARFC->text(), "PELJ700101AB1");
        estado().shown.clear();
        gRespLlave.clear();
        key_ = std::make_unique<frmKey>(M());
        key_->show();
    }
    void TearDown() override {
        // Resetting key_ first destroys the dialog while the main window passed to its constructor
        // still exists.
        key_.reset();
        VentanaPrincipal::TearDown();
    }
    // Chooses a file through Buscar (an empty path cancels the file dialog).
    void Busca(const QString& path) {
        // The path is queued before the click because the file dialog opens during the click and
        // takes the queued answer.
        EligeArchivo(path);
        Clic(key_->cmdBuscar);
    }
    // The dialog under test; tests replace it to start over with empty fields.
    std::unique_ptr<frmKey> key_;
};

TEST_F(Llave, ControlsAsDesigned) {
    EXPECT_EQ(key_->objectName(), "frmKey");
    EXPECT_EQ(key_->windowTitle(), "Datos de la Firma");
    EXPECT_EQ(prueba::Busca<QLabel>(key_.get(), "Label1")->text(), "Archivo llave:");
    EXPECT_EQ(prueba::Busca<QLabel>(key_.get(), "Label2")->text(), QString::fromUtf8("Contraseña:"));
    EXPECT_EQ(prueba::Busca<QPushButton>(key_.get(), "cmdBuscar")->text(), "&Buscar..");
    EXPECT_EQ(prueba::Busca<QPushButton>(key_.get(), "cmdAceptar")->text(), "&Aceptar");
    EXPECT_EQ(prueba::Busca<QPushButton>(key_.get(), "cmdCancelar")->text(), "&Cancelar");
    auto* llave = prueba::Busca<plat::TextBox>(key_.get(), "txtLlave");
    auto* password = prueba::Busca<plat::TextBox>(key_.get(), "txtPassword");
    ASSERT_TRUE(llave && password);
    // The path box is disabled, so the path can only come from Buscar.
    EXPECT_FALSE(llave->isEnabled());
    EXPECT_TRUE(llave->text().isEmpty());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(password->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(password->maxLength(), 32767);
    // The search button comes first, then the password, Aceptar and Cancelar.
    EXPECT_EQ(key_->focusWidget(), key_->cmdBuscar);
    // Steps along the focus chain, skipping widgets that take no Tab focus or are disabled, such
    // as the disabled path box, the way Tab moves.
    auto siguiente = [](QWidget* w) {
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled());
        return w;
    };
    EXPECT_EQ(siguiente(key_->cmdBuscar), password);
    EXPECT_EQ(siguiente(password), key_->cmdAceptar);
    EXPECT_EQ(siguiente(key_->cmdAceptar), key_->cmdCancelar);
    // After Cancelar the chain wraps back to Buscar.
    EXPECT_EQ(siguiente(key_->cmdCancelar), key_->cmdBuscar);
}

// The file dialog opens at the user's home folder, where a user's own
// files start (and where the README makes the key).
TEST_F(Llave, SearchStartsAtTheHomeFolderFillsThePathAndACancelledSearchKeepsIt) {
    const CasaEn casa(Ruta("casa"));
    Busca("/llaves/pelj700101ab1.key");
    // fileDirs records the folder each file dialog opened at; one search gives one entry.
    EXPECT_EQ(estado().fileDirs, std::vector<QString>{Ruta("casa")});
    EXPECT_EQ(key_->txtLlave->text(), "/llaves/pelj700101ab1.key");
    EXPECT_EQ(key_->CommonDialog1.Filter, "Archivo_llave (*.key)|*.key");
    // An empty queued path cancels the dialog. The earlier path stays and no message is shown.
    Busca("");
    EXPECT_EQ(key_->txtLlave->text(), "/llaves/pelj700101ab1.key");
    EXPECT_TRUE(Mostrados().empty());
}

// Which paths pass, by edition: edition 4 wants ".KEY" at the end and the RFC
// anywhere; 3.5 and 3.0 want the RFC right before ".KEY", anywhere.
TEST_F(Llave, ThePathMustBeTheAgentsKeyFile) {
    struct Caso {
        QString rfc, path;
        bool ed4, ed3;
    };
    // The RFC and ".KEY" are matched without regard to case. For example, ".key.bak" fails edition
    // 4 because the path does not end in ".KEY". It passes 3.x because "PELJ700101AB1.key" stands
    // inside it. An empty RFC lets any ".key" path pass.
    const Caso casos[] = {
        {"PELJ700101AB1", "/llaves/PELJ700101AB1.key", true, true},
        {"PELJ700101AB1", "/llaves/pelj700101ab1.KEY", true, true},
        {"PELJ700101AB1", "/llaves/PELJ700101AB1/firma.key", true, false},
        {"PELJ700101AB1", "/llaves/PELJ700101AB1.key.bak", false, true},
        {"PELJ700101AB1", "/llaves/PELJ700101AB1.cer", false, false},
        {"PELJ700101AB1", "/llaves/XXXX700101AB1.key", false, false},
        {"", "/llaves/cualquiera.key", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.rfc + " " + c.path).toStdString());
        // Each case gets its own RFC, cleared answer, messages and focus record, and a new dialog,
        // so one case cannot pass on what an earlier one left.
        M()->txtAARFC->setText(c.rfc);
        gRespLlave.clear();
        estado().shown.clear();
        estado().focus.clear();
        key_ = std::make_unique<frmKey>(M());
        key_->show();
        Busca(c.path);
        Clic(key_->cmdAceptar);
        // Edition 40 uses the ed4 column; every other edition uses ed3.
        const bool pasa = kEdicion == 40 ? c.ed4 : c.ed3;
        if (pasa) {
            EXPECT_TRUE(Mostrados().empty());
            EXPECT_EQ(gRespLlave, "A");
            EXPECT_EQ(gArchivoLlave, c.path);
            EXPECT_FALSE(key_->isVisible());
        } else {
            ASSERT_EQ(Mostrados().size(), 1u);
            EXPECT_EQ(Mostrados()[0].text, "Debe usar el archivo llave del AGENTE ADUANAL");
            EXPECT_EQ(Mostrados()[0].title, "Mensaje");
            EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Informacion);
            // After the refusal the focus goes back to Buscar, so only a new search can change the
            // path.
            EXPECT_EQ(estado().focus, std::vector<QString>{"cmdBuscar"});
            EXPECT_EQ(gRespLlave, "");
            EXPECT_TRUE(key_->isVisible());
        }
    }
}

TEST_F(Llave, AceptarWithoutAFileAsksForIt) {
    Clic(key_->cmdAceptar);
    ASSERT_EQ(Mostrados().size(), 1u);
    EXPECT_EQ(Mostrados()[0].text, "El archivo llave no puede estar vacio");
    EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Informacion);
    EXPECT_EQ(estado().focus, std::vector<QString>{"cmdBuscar"});
    EXPECT_TRUE(key_->isVisible());
    EXPECT_EQ(gRespLlave, "");
}

TEST_F(Llave, AceptarAnswersThePathAsChosenAndThePasswordAsTyped) {
    Busca("/llaves/pelj700101ab1.key");
    Teclea(key_->txtPassword, QString::fromUtf8("Clave Ñ1"));
    // A vowel with its accent, typed with a dead key on a Spanish keyboard.
    Compone(key_->txtPassword, QString::fromUtf8("´"), QString::fromUtf8("á"));
    // Nine asterisks: the eight typed characters plus the composed "á", which counts as one
    // character.
    EXPECT_EQ(key_->txtPassword->displayText(), "*********");
    Clic(key_->cmdAceptar);
    EXPECT_EQ(gRespLlave, "A");
    EXPECT_EQ(gArchivoLlave, "/llaves/pelj700101ab1.key");
    // The password is answered exactly as typed, with the "Ñ" and the composed accent.
    EXPECT_EQ(gContrasena, QString::fromUtf8("Clave Ñ1á"));

    // An empty password is accepted too: only the signing judges it.
    key_ = std::make_unique<frmKey>(M());
    key_->show();
    // The new dialog does not bring back the path chosen in the previous one.
    EXPECT_TRUE(key_->txtLlave->text().isEmpty());
    Busca("/llaves/PELJ700101AB1.key");
    Clic(key_->cmdAceptar);
    EXPECT_EQ(gRespLlave, "A");
    EXPECT_EQ(gContrasena, "");
}

TEST_F(Llave, CancelarEmptiesTheAnswersAndTheCloseBoxLeavesThem) {
    gArchivoLlave = "/llaves/PELJ700101AB1.key";
    gContrasena = "antes";
    // close() acts like the close box. The answer stays empty and the earlier file and password
    // are left untouched.
    key_->close();
    EXPECT_EQ(gRespLlave, "");
    EXPECT_EQ(gArchivoLlave, "/llaves/PELJ700101AB1.key");
    EXPECT_EQ(gContrasena, "antes");

    key_ = std::make_unique<frmKey>(M());
    key_->show();
    Busca("/llaves/PELJ700101AB1.key");
    Clic(key_->cmdCancelar);
    EXPECT_FALSE(key_->isVisible());
    // Unlike the close box, Cancelar answers "C" and empties both the file and the password.
    EXPECT_EQ(gRespLlave, "C");
    EXPECT_EQ(gArchivoLlave, "");
    EXPECT_EQ(gContrasena, "");
    EXPECT_TRUE(Mostrados().empty());
}

}  // namespace
