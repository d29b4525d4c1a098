// The exit of the main window: its question, and the hand-off of an unsigned
// information file to the cleaner, whatever left it unsigned.
#include "FirmaReal.h"
#include "capture/startup/Globales.h"
#include "platform/Conversion.h"
#include "support/Archivos.h"
#include "support/SinEsperar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace prueba;
using plat::Respuesta;

namespace {

class Salida : public Prueba {
protected:
    void SetUp() override {
        Prueba::SetUp();
        Db().Execute("insert into AA (Patente, Nombre) values (12, 'JUAN')");
        ASSERT_TRUE(Arranca());
        estado().shown.clear();
    }
    QString Borra() { return Ruta("ENVIO/Borra.txt"); }
    // The wizard has ended: both step buttons are disabled.
    void WizardTerminado() {
        Main()->cmdSiguiente->setEnabled(false);
        Main()->cmdAtras->setEnabled(false);
    }
    // A stand-in for the cleaner beside the program.
    void LimpiadorPresente() {
        QFile::remove(Ruta("Zarpel"));
        ASSERT_TRUE(QFile::copy("/bin/true", Ruta("Zarpel")));
        QFile::setPermissions(Ruta("Zarpel"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The cleaner that ships, beside the program in place of the stand-in,
    // run to its end.
    void CorreElLimpiador() {
        QFile::remove(Ruta("Zarpel"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KUPTOL_BIN_DIR "/Zarpel"), Ruta("Zarpel")));
        QFile::setPermissions(Ruta("Zarpel"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess zarpel;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        zarpel.setProcessEnvironment(env);
        zarpel.start(Ruta("Zarpel"), {});
        ASSERT_TRUE(zarpel.waitForStarted());
        ASSERT_TRUE(zarpel.waitForFinished(30000)) << "the cleaner did not end";
        EXPECT_EQ(zarpel.exitStatus(), QProcess::NormalExit);
    }
};

TEST_F(Salida, AsksWhileTheWizardGoesOnOnEveryStep) {
    QDir().mkdir(Ruta("ENVIO"));
    gEstadoFirma = 1;
    for (int paso = 1; paso <= 5; ++paso) {
        Main()->Paso = paso;
        Main()->cmdAtras->setEnabled(paso > 1);
        Responde(Respuesta::Cancelar);
        Clic(Main()->cmdSalir);
        EXPECT_EQ(estado().ended, 0);
        EXPECT_EQ(Main()->Paso, paso);
        EXPECT_TRUE(Main()->cmdSiguiente->isEnabled());
        EXPECT_EQ(Main()->cmdAtras->isEnabled(), paso > 1);
    }
    ASSERT_EQ(Mostrados().size(), 5u);
    for (const auto& m : Mostrados()) {
        EXPECT_EQ(m.text, QString::fromUtf8("¿Desea salir de la aplicación?, aun no a generado el archivo de información"));
        EXPECT_EQ(m.title, "Mendaje");
        EXPECT_EQ(m.icon, plat::Icono::Exclamacion);
        EXPECT_EQ(m.buttons, plat::Botones::AceptarCancelar);
    }
    // With no refused signing, OK ends without writing any file.
    gEstadoFirma = 0;
    Responde(Respuesta::Aceptar);
    Clic(Main()->cmdSalir);
    EXPECT_EQ(estado().ended, 1);
    EXPECT_FALSE(QFile::exists(Borra()));
    EXPECT_TRUE(estado().started.empty());
}

TEST_F(Salida, EndedWizardWithSignatureAcceptedLeavesNothingBehind) {
    QDir().mkdir(Ruta("ENVIO"));
    LimpiadorPresente();
    WizardTerminado();
    gEstadoFirma = 0;
    Clic(Main()->cmdSalir);
    EXPECT_EQ(estado().ended, 1);
    EXPECT_TRUE(Mostrados().empty());
    EXPECT_FALSE(QFile::exists(Borra()));
    EXPECT_TRUE(estado().started.empty());
}

TEST_F(Salida, HandOffWritesOneLineAndStartsTheCleaner) {
    QDir().mkdir(Ruta("ENVIO"));
    LimpiadorPresente();
    {
        QFile old(Borra());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("una linea vieja\r\notra linea mas larga que la nueva\r\ny otra\r\n");
    }
    WizardTerminado();
    gEstadoFirma = 1;
    gPatente = "0012";
    Clic(Main()->cmdSalir);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(estado().ended, 1);
    QFile f(Borra());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray expected = plat::ToAnsi(QDir(Carpeta()).filePath("ENVIO/0012.txt")) + "\r\n";
    EXPECT_EQ(f.readAll(), expected);
    ASSERT_EQ(estado().started.size(), 1u);
    EXPECT_EQ(estado().started[0].program, Ruta("Zarpel"));
    EXPECT_FALSE(estado().started[0].wait);
}

// A hand-off that cannot be made (no ENVIO, a folder named Borra.txt, no
// cleaner to start) is shown, naming the unsigned file that then stays in
// ENVIO, and the program ends all the same.
TEST_F(Salida, FailureOfTheHandOffIsShownAndTheProgramEndsAllTheSame) {
    WizardTerminado();
    gEstadoFirma = 1;
    gPatente = "12";
    const QString sinFirma = ". El archivo sin firma " + Ruta("ENVIO/12.txt") + " queda en ENVIO: bórrelo, no lo envíe";
    const struct {
        const char* que;
        std::function<void()> pon;
        QString mensaje;
        bool borra;   // Borra.txt is written
    } casos[] = {
        {"no ENVIO", [] {}, " 76 No se encontró la ruta de acceso" + sinFirma, false},
        {"a folder named Borra.txt", [this] { ASSERT_TRUE(QDir().mkpath(Borra())); },
         " 75 No se puede escribir " + Borra() + ": es una carpeta" + sinFirma, false},
        {"no cleaner", [this] { ASSERT_TRUE(QDir(Borra()).removeRecursively()); },
         " 53 No se encontró el archivo" + sinFirma, true},
    };
    int terminado = estado().ended;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_NO_FATAL_FAILURE(c.pon());
        estado().shown.clear();
        Clic(Main()->cmdSalir);
        ASSERT_EQ(Mostrados().size(), 1u);
        EXPECT_EQ(Mostrados()[0].title, "Mensaje");
        EXPECT_EQ(Mostrados()[0].text.toStdString(), c.mensaje.toStdString());
        EXPECT_EQ(QFileInfo(Borra()).isFile(), c.borra);
        EXPECT_EQ(estado().ended, ++terminado);
    }
}

// Whatever holds the name Borra.txt (a link to the database, a link to a file
// outside the folder, a FIFO that nobody reads) is replaced by the hand-off,
// never written through nor waited on: the database and the outside file stay
// byte for byte, and the cleaner then deletes Borra.txt and the file it names.
TEST_F(Salida, TheHandOffReplacesALinkOrAFifoInItsPlace) {
    QTemporaryDir fuera;
    ASSERT_TRUE(fuera.isValid());
    const QString ajeno = fuera.filePath("ajeno.txt");
    {
        QFile f(ajeno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("DATOS DE OTRO PROGRAMA\n");
    }
    QDir().mkdir(Ruta("ENVIO"));
    LimpiadorPresente();
    WizardTerminado();
    gPatente = "0012";
    const QByteArray borra = QFile::encodeName(Borra());
    const struct {
        const char* que;
        std::function<int()> pon;  // 0 when done
    } casos[] = {
        {"a link to the database", [&] { return ::symlink("../kuptol.mdb", borra.constData()); }},
        {"a link to a file outside the folder",
         [&] { return ::symlink(QFile::encodeName(ajeno).constData(), borra.constData()); }},
        {"a FIFO", [&] { return ::mkfifo(borra.constData(), 0644); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_EQ(c.pon(), 0) << std::strerror(errno);
        {
            QFile info(Ruta("ENVIO/0012.txt"));
            ASSERT_TRUE(info.open(QIODevice::WriteOnly));
            info.write("501|0012|sin firma\r\n");
        }
        const QByteArray baseDatos = Contenido(Ruta("kuptol.mdb"));
        const QByteArray otro = Contenido(ajeno);
        estado().shown.clear();
        estado().started.clear();
        const int terminado = estado().ended;
        gEstadoFirma = 1;
        SinEsperarEn(Borra(), [this] { Clic(Main()->cmdSalir); });
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
        EXPECT_EQ(estado().ended, terminado + 1);
        EXPECT_TRUE(QFileInfo(Borra()).isFile() && !QFileInfo(Borra()).isSymLink());
        EXPECT_EQ(Contenido(Borra()), plat::ToAnsi(Ruta("ENVIO/0012.txt")) + "\r\n");
        EXPECT_EQ(Contenido(Ruta("kuptol.mdb")), baseDatos);
        EXPECT_EQ(Contenido(ajeno), otro);
        ASSERT_EQ(estado().started.size(), 1u);

        CorreElLimpiador();
        EXPECT_FALSE(QFileInfo(Borra()).exists() || QFileInfo(Borra()).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(Ruta("ENVIO/0012.txt")));
        EXPECT_EQ(Contenido(Ruta("kuptol.mdb")), baseDatos);
        EXPECT_EQ(Contenido(ajeno), otro);
        ::unlink(borra.constData());
        LimpiadorPresente();
    }
}

TEST_F(Salida, CloseBoxEndsWithoutQuestionOrHandOff) {
    QDir().mkdir(Ruta("ENVIO"));
    gEstadoFirma = 1;
    Main()->close();
    EXPECT_TRUE(Mostrados().empty());
    EXPECT_FALSE(QFile::exists(Borra()));
}

// ------------------------------------------------------------ after a signing that left the file unsigned

// What left the information file in ENVIO unsigned.
enum class SinFirmar {
    ContrasenaRechazada,  // the library refused the password
    LimiteDeArchivo,      // a file-size limit let the file be written, not signed
    FallaLaBiblioteca,    // the signing library failed during the call
};

void PrintTo(SinFirmar c, std::ostream* os) {
    *os << (c == SinFirmar::ContrasenaRechazada ? "ContrasenaRechazada"
            : c == SinFirmar::LimiteDeArchivo   ? "LimiteDeArchivo"
                                                : "FallaLaBiblioteca");
}

class SalidaSinFirma : public FirmaReal, public ::testing::WithParamInterface<SinFirmar> {};

// After a signing that left the file unsigned, whatever stopped it, the exit,
// once confirmed, hands the file to the cleaner: Borra.txt names it and the
// cleaner starts, minimized and without waiting. A file-size limit that lets
// the file of a new run be written but not signed turns the earlier signed
// file into an unsigned one, and says so.
TEST_P(SalidaSinFirma, TheConfirmedExitHandsTheFileToTheCleaner) {
    HastaFinaliza();
    ASSERT_TRUE(QFile::copy("/bin/true", Ruta("Zarpel")));
    QFile::setPermissions(Ruta("Zarpel"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    switch (GetParam()) {
    case SinFirmar::ContrasenaRechazada:
        Finaliza("otra");
        ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
        EXPECT_EQ(Mostrados()[1].text, QString::fromUtf8("Error en la contraseña"));
        break;
    case SinFirmar::LimiteDeArchivo: {
        Finaliza("secreto");
        ASSERT_FALSE(M()->cmdSiguiente->isEnabled());
        const QByteArray cuerpo = Cuerpo(Contenido(Ruta("ENVIO/1234.txt")));
        OtraVez();
        {
            LimiteDeArchivo limite(rlim_t(cuerpo.size()));
            ASSERT_TRUE(limite.ok());
            Finaliza("secreto");
        }
        ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
        EXPECT_EQ(Mostrados()[1].text, QString::fromUtf8(kSinFirma));
        EXPECT_EQ(Contenido(Ruta("ENVIO/1234.txt")), cuerpo);
        break;
    }
    case SinFirmar::FallaLaBiblioteca: {
        const QString biblioteca = FirmaLib::Biblioteca();
        FirmaLib::Biblioteca() = Falsa("firma_lanza_otra");
        Finaliza("secreto");
        FirmaLib::Reinicia();
        FirmaLib::Biblioteca() = biblioteca;
        ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
        EXPECT_EQ(Mostrados()[1].text.toStdString(),
                  " 51 Error interno de la biblioteca de firma: el archivo se generó, pero no se pudo agregar la "
                  "Firma Digital; quedó sin firma");
        break;
    }
    }
    ASSERT_TRUE(M()->cmdSiguiente->isEnabled());
    ASSERT_TRUE(QFile::exists(Ruta("ENVIO/1234.txt")));

    // Cancel keeps the program and hands nothing over.
    estado().shown.clear();
    Responde(plat::Respuesta::Cancelar);
    Clic(M()->cmdSalir);
    EXPECT_EQ(estado().ended, 0);
    EXPECT_FALSE(QFile::exists(Ruta("ENVIO/Borra.txt")));
    EXPECT_TRUE(estado().started.empty());

    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdSalir);
    ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Mostrados()[1].text,
              QString::fromUtf8("¿Desea salir de la aplicación?, aun no a generado el archivo de información"));
    EXPECT_EQ(estado().ended, 1);
    EXPECT_EQ(Contenido(Ruta("ENVIO/Borra.txt")), plat::ToAnsi(Ruta("ENVIO/1234.txt")) + "\r\n");
    ASSERT_EQ(estado().started.size(), 1u);
    EXPECT_EQ(estado().started[0].program, Ruta("Zarpel"));
    EXPECT_FALSE(estado().started[0].wait);
}

INSTANTIATE_TEST_SUITE_P(Casos, SalidaSinFirma,
                         ::testing::Values(SinFirmar::ContrasenaRechazada, SinFirmar::LimiteDeArchivo,
                                           SinFirmar::FallaLaBiblioteca),
                         [](const auto& info) {
                             std::ostringstream os;
                             PrintTo(info.param, &os);
                             return os.str();
                         });

}  // namespace
