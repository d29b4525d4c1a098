// Signing with the shipped library: its answers, a whole capture ending in a
// signed file that the openssl command line verifies, key files that are no
// keys, and a program folder whose name the file's code page cannot write.
#include "FirmaReal.h"

#include "capture/Ajustes.h"
#include "platform/Conversion.h"

#include <QTemporaryDir>
#include <memory>
#include <sys/stat.h>

#include "melvix32.h"

using namespace prueba;

namespace {

TEST_F(FirmaReal, AnswersOfTheShippedLibrary) {
    Llaves(Carpeta(), "PELJ700101AB1.key", "secreto");
    Sh("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -outform DER -out clara.key 2>/dev/null", Carpeta());
    Guarda(Ruta("datos.txt"), "501|1234|1111111||||||||1234\r\n800|1111111|1|\r\n");
    struct Caso {
        QString archivo, llave, contrasena;
        QString mensaje;
        int estado;
    };
    const Caso casos[] = {
        {"datos.txt", "PELJ700101AB1.key", QString::fromUtf8("secreto"), "Se genero", 0},
        {"datos.txt", "PELJ700101AB1.key", "otra", QString::fromUtf8("Error en la contraseña"), 1},
        {"datos.txt", "PELJ700101AB1.key", "", QString::fromUtf8("Error en la contraseña"), 1},
        {"datos.txt", "noexiste.key", "secreto",
         QString::fromUtf8("No se encontró la llave privada (*.key) o el archivo no es válido"), 1},
        {"datos.txt", "clara.key", "secreto",
         QString::fromUtf8("No se encontró la llave privada (*.key) o el archivo no es válido"), 1},
        {"datos.txt", "agente.pub.pem", "secreto",
         QString::fromUtf8("No se encontró la llave privada (*.key) o el archivo no es válido"), 1},
        {"noexiste.txt", "PELJ700101AB1.key", "secreto",
         QString::fromUtf8("No se encontró el archivo a firmar digitalmente"), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.archivo + " " + c.llave + " " + c.contrasena).toStdString());
        estado().shown.clear();
        gEstadoFirma = 1 - c.estado;
        QString archivo = Ruta(c.archivo), llave = Ruta(c.llave), contrasena = c.contrasena;
        EXPECT_TRUE(FirmaEnSuLugar(archivo, llave, contrasena));
        ASSERT_EQ(Mostrados().size(), 1u);
        EXPECT_TRUE(Mostrados()[0].text.startsWith(c.mensaje)) << Mostrados()[0].text.toStdString();
        EXPECT_EQ(gEstadoFirma, c.estado);
    }
    // Signed once, by the first case.
    Verifica(Ruta("datos.txt"), Carpeta());
    EXPECT_EQ(Contenido(Ruta("cuerpo.txt")), "501|1234|1111111||||||||1234\r\n800|1111111|1|\r\n");
}

// A whole capture, typed into the wizard, ends in a signed file whose body is
// the format and whose signature openssl verifies; the wizard is over.
TEST_F(FirmaReal, AFullCaptureEndsInASignedFile) {
    HastaFinaliza();
    // A wrong password: the wizard stays on its last step to try again.
    Finaliza("otra");
    ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Mostrados()[1].text, QString::fromUtf8("Error en la contraseña"));
    EXPECT_EQ(gEstadoFirma, 1);
    EXPECT_TRUE(M()->cmdSiguiente->isEnabled());
    EXPECT_TRUE(M()->cmdAtras->isEnabled());

    Finaliza("secreto");
    ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Mostrados()[1].text, kFirmado.arg(Carpeta(), ajustes().buzonAutoridad));
    EXPECT_EQ(gEstadoFirma, 0);
    EXPECT_FALSE(M()->cmdSiguiente->isEnabled());
    EXPECT_FALSE(M()->cmdAtras->isEnabled());

    Verifica(Ruta("ENVIO/1234.txt"), Carpeta());
    const QString version = kEdicion == 40 ? "Paq_Version|KUPTOL|4\r\n"
                            : kEdicion == 35 ? "Paq_Version|KUPTOL|3.5.0\r\n"
                                             : "";
    const QString aa = kEdicion30 ? "AA|1234|JUAN|PEREZ|LOPEZ|PELJ700101AB1|PELJ700101HDFRPN01|20\r\n"
                                  : "AA|1234|JUAN|PEREZ|LOPEZ|PELJ700101AB1|PELJ700101HDFRPN01|20||||0\r\n";
    QString domicilios = "Domicilios_AA|1234|1|09|15|AV JUAREZ 10|10||CENTRO|06000|5551234567|5551234568\r\n"
                         "Domicilios_AA|1234|2|14|39|CALLE 5 DE MAYO|10||CENTRO|06000|5551234567|5551234568\r\n";
    if (!kEdicion30)
        domicilios += "Domicilios_AA|1234|3|09|15|AEROPUERTO|10||CENTRO|06000|5551234567|5551234568\r\n";
    const QString esperado = "501|1234|1111111||||||||1234\r\n" + version + aa + domicilios +
                             "Mandatarios|1234|AAAA800101MDFZTN01|AAAA800101MDF|ANA|RUIZ|SOTO|1|1|1\r\n"
                             "Domicilios_MM|1234|AAAA800101MDFZTN01|09|15|C|1||COL|06000|1|2|1\r\n"
                             "Domicilios_MM|1234|AAAA800101MDFZTN01|09|15|C|1||COL|06000|1|2|2\r\n"
                             "Aduanas_MM|1234|AAAA800101MDFZTN01|20\r\n"
                             "800|1111111|1|\r\n";
    EXPECT_EQ(Contenido(Ruta("cuerpo.txt")), plat::ToAnsi(esperado));
    EXPECT_EQ(Contenido(Ruta("ENVIO/AAAA800101AB1.REQ")), "REQ");

    // The password is nowhere on disk.
    const QString hallado = Sh("grep -rl --binary-files=text secreto . | grep -v '\\.key$' || true", Carpeta());
    EXPECT_TRUE(hallado.trimmed().isEmpty()) << hallado.toStdString();
}

// ------------------------------------------------------------ hostile key files

// A key file that is no regular file of a key's size is refused at once with
// answer 2, and the file to sign stays as it was. A regular key reached
// through a link still signs.
TEST_F(FirmaReal, KeyFilesThatAreNoKeysAreRefusedAtOnce) {
    Llaves(Carpeta(), "PELJ700101AB1.key", "secreto");
    const QByteArray cuerpo = "501|1234|1111111||||||||1234\r\n800|1111111|1|\r\n";
    Guarda(Ruta("datos.txt"), cuerpo);
    const QByteArray llave = Contenido(Ruta("PELJ700101AB1.key"));
    ASSERT_FALSE(llave.isEmpty());

    ASSERT_EQ(::mkfifo(QFile::encodeName(Ruta("fifo.key")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", Ruta("cero.key")));
    ASSERT_TRUE(QDir().mkdir(Ruta("carpeta.key")));
    // A real key with more after it than a key file ever holds: the key
    // alone would open.
    Guarda(Ruta("rellena.key"), llave + QByteArray(MELVIX_LLAVE_MAXIMA, '\0'));
    {
        // Six GiB, without the room on disk.
        QFile enorme(Ruta("enorme.key"));
        ASSERT_TRUE(enorme.open(QIODevice::WriteOnly));
        ASSERT_TRUE(enorme.resize(qint64(6) << 30));
    }
    for (const char* nombre : {"fifo.key", "cero.key", "carpeta.key", "rellena.key", "enorme.key"}) {
        SCOPED_TRACE(nombre);
        estado().shown.clear();
        gEstadoFirma = 0;
        QString archivo = Ruta("datos.txt"), ruta = Ruta(nombre), contrasena = "secreto";
        EXPECT_TRUE(FirmaEnSuLugar(archivo, ruta, contrasena));
        ASSERT_EQ(Mostrados().size(), 1u);
        EXPECT_EQ(Mostrados()[0].text,
                  QString::fromUtf8("No se encontró la llave privada (*.key) o el archivo no es válido"));
        EXPECT_EQ(gEstadoFirma, 1);
        EXPECT_EQ(Contenido(Ruta("datos.txt")), cuerpo);
    }

    ASSERT_TRUE(QFile::link(Ruta("PELJ700101AB1.key"), Ruta("enlace.key")));
    estado().shown.clear();
    QString archivo = Ruta("datos.txt"), ruta = Ruta("enlace.key"), contrasena = "secreto";
    EXPECT_TRUE(FirmaEnSuLugar(archivo, ruta, contrasena));
    ASSERT_EQ(Mostrados().size(), 1u);
    EXPECT_TRUE(Mostrados()[0].text.startsWith("Se genero")) << Mostrados()[0].text.toStdString();
    Verifica(Ruta("datos.txt"), Carpeta());
    EXPECT_EQ(Contenido(Ruta("cuerpo.txt")), cuerpo);
}

// ------------------------------------------------------------ the program's folder

// A program folder whose name the file's code page cannot write: the library
// gets the path as the file system names it and signs.
class FirmaRealCarpeta : public FirmaReal {
protected:
    void SetUp() override {
        FirmaReal::SetUp();
        auto carpeta = std::make_unique<QTemporaryDir>(QDir::tempPath() + QString::fromUtf8("/运行4-XXXXXX"));
        ASSERT_TRUE(carpeta->isValid());
        ASSERT_TRUE(QFile::copy(Ruta("kuptol.mdb"), carpeta->filePath("kuptol.mdb")));
        QFile::setPermissions(carpeta->filePath("kuptol.mdb"), QFile::ReadOwner | QFile::WriteOwner);
        dir_ = std::move(carpeta);
        estado().appPath = dir_->path();
    }
};

TEST_F(FirmaRealCarpeta, AFolderNameOutsideTheCodePageIsSigned) {
    ASSERT_TRUE(Carpeta().contains(QString::fromUtf8("运行4")));
    ASSERT_TRUE(plat::ToAnsi(Carpeta()).contains('?'));
    HastaFinaliza();
    Finaliza("secreto");
    ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Mostrados()[1].text, kFirmado.arg(Carpeta(), ajustes().buzonAutoridad));
    EXPECT_EQ(gEstadoFirma, 0);
    EXPECT_FALSE(M()->cmdSiguiente->isEnabled());
    Verifica(Ruta("ENVIO/1234.txt"), Carpeta());
    EXPECT_EQ(Contenido(Ruta("ENVIO/AAAA800101AB1.REQ")), "REQ");
}

}  // namespace
