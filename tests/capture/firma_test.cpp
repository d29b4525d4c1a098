// The signing: each answer of the signing library as the user sees it, the
// signer table the library receives, the real library's signature verified
// with the openssl command line, and a whole capture ending in a signed file.
#include "Archivo.h"
#include "Asistente.h"
#include "Grabacion.h"
#include "support/NombresEnvio.h"
#include "Teclado.h"
#include "support/Usuario.h"

#include "capture/Ajustes.h"
#include "platform/Conversion.h"

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "melvix32.h"

using namespace prueba;

// ------------------------------------------------------------ the calls watched

// This test program's own fsync and rename stand before the C library's, for
// the program's code and for the signing library alike (the build exports
// them, so that the library, loaded later, binds to them too). Each passes
// the call on; while a Llamadas is alive it also notes the call, with the
// path of the file or folder synced, the names of a rename, and the object
// (this program or the library) that called.
namespace {

struct Llamada {
    enum Que { Sync, Rename } que;
    std::string ruta;     // the file or folder synced; the new name of a rename
    std::string desde;    // the old name of a rename
    std::string objeto;   // the file of the object that called
};

std::mutex gCandadoLlamadas;
std::vector<Llamada>* gLlamadas = nullptr;

std::string Objeto(const void* direccion) {
    Dl_info info{};
    return ::dladdr(direccion, &info) && info.dli_fname ? info.dli_fname : "?";
}

void Anota(Llamada llamada) {
    const std::lock_guard<std::mutex> candado(gCandadoLlamadas);
    if (gLlamadas) gLlamadas->push_back(std::move(llamada));
}

// While it lives, the calls are noted in `llamadas`.
class Llamadas {
public:
    Llamadas() {
        const std::lock_guard<std::mutex> candado(gCandadoLlamadas);
        gLlamadas = &llamadas;
    }
    ~Llamadas() {
        const std::lock_guard<std::mutex> candado(gCandadoLlamadas);
        gLlamadas = nullptr;
    }
    std::vector<Llamada> llamadas;
};

template <typename F>
F Real(const char* nombre) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nombre));
}

}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    char ruta[PATH_MAX];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), ruta, sizeof ruta);
    Anota({Llamada::Sync, n > 0 ? std::string(ruta, static_cast<size_t>(n)) : std::string(), {},
           Objeto(__builtin_return_address(0))});
    return real(fd);
}

extern "C" int rename(const char* desde, const char* hacia) noexcept {
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    Anota({Llamada::Rename, hacia, desde, Objeto(__builtin_return_address(0))});
    return real(desde, hacia);
}

namespace {

const char* const kSinFirma = " 75 El archivo se generó, pero no se pudo agregar la Firma Digital; quedó sin firma";

const QString kFirmado =
    "Se genero el archivo %1/ENVIO/1234.txt correctamente y se agrego Firma Digital, no olvide enviarlo y los "
    "requerimientos manualmente a %2";

class Firma : public ConArchivo {
protected:
    const Grabacion* Grabadas(int& n) {
        void* h = dlopen(QFile::encodeName(Falsa("firma_graba")).constData(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(h, nullptr);
        if (!h) return nullptr;
        auto f = reinterpret_cast<const Grabacion* (*)(int*)>(dlsym(h, "Grabaciones"));
        dlclose(h);
        return f(&n);
    }
};

// One UTF-16 field as the table holds it.
std::u16string Campo(const Grabacion& g, int registro, int inicio, int ancho) {
    const auto* p = reinterpret_cast<const char16_t*>(g.tabla + registro * 1062) + inicio;
    return std::u16string(p, p + ancho);
}
std::u16string Lleno(const QString& valor) {
    std::u16string out(reinterpret_cast<const char16_t*>(valor.utf16()), valor.size());
    out += u'\0';
    out.resize(256, u' ');
    return out;
}
constexpr int kLlave = 19;
constexpr int kContrasena = 19 + 256;

// ------------------------------------------------------------ the answers

TEST_F(Firma, EachAnswerOfTheLibrary) {
    struct Caso {
        const char* biblioteca;
        int antes;
        const char* mensaje;   // empty: nothing shown
        plat::Icono icono;
        int despues;
        int respuesta;
    };
    const QString correo = ajustes().buzonAutoridad;
    // The defaults of the build settings: edition 3.0 has its own mailbox.
    EXPECT_EQ(correo, kEdicion30 ? "kuptol3@aduanas.example.org" : "kuptol@aduanas.example.org");
    const Caso casos[] = {
        {"firma_0", 1, "*", plat::Icono::Informacion, 0, 1},
        {"firma_1", 1, "No se encontró el archivo a firmar digitalmente", plat::Icono::Exclamacion, 0, 1},
        {"firma_2", 0, "No se encontró la llave privada (*.key) o el archivo no es válido", plat::Icono::Exclamacion,
         1, 0},
        {"firma_3", 0, "Error en la contraseña", plat::Icono::Exclamacion, 1, 0},
        {"firma_7", 0, "", plat::Icono::Ninguno, 0, 1},
        {"firma_7", 1, "", plat::Icono::Ninguno, 1, 0},
        // The file is written but could not be signed: the standard failure,
        // the file unsigned as after a refusal, and the step stays to be
        // tried again.
        {"firma_5", 0, kSinFirma, plat::Icono::Informacion, 1, 0},
        {"firma_5", 1, kSinFirma, plat::Icono::Informacion, 1, 0},
    };
    IniciaAgente();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.biblioteca) + " from " + std::to_string(c.antes));
        FirmaLib::Reinicia();
        FirmaLib::Biblioteca() = Falsa(c.biblioteca);
        gEstadoFirma = c.antes;
        estado().shown.clear();
        Llave();
        EXPECT_EQ(Genera(), c.respuesta);
        EXPECT_EQ(gEstadoFirma, c.despues);
        const QString esperado = QString::fromUtf8(c.mensaje) == "*" ? kFirmado.arg(Carpeta(), correo)
                                                                      : QString::fromUtf8(c.mensaje);
        if (esperado.isEmpty()) {
            EXPECT_EQ(Mostrados().size(), 1u) << Textos().join(" | ").toStdString();
            continue;
        }
        ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
        EXPECT_EQ(Mostrados()[1].text, esperado);
        EXPECT_EQ(Mostrados()[1].title, "Mensaje");
        EXPECT_EQ(Mostrados()[1].icon, c.icono);
        EXPECT_EQ(Mostrados()[1].buttons, plat::Botones::Aceptar);
        // The file stays, whatever the answer.
        EXPECT_TRUE(QFile::exists(Info()));
    }

    // The message names the file by the patente box; the file is named by
    // the stored patente.
    FirmaLib::Reinicia();
    FirmaLib::Biblioteca() = Falsa("firma_0");
    M()->txtPatente->setText("0099");
    QFile::remove(Info());
    estado().shown.clear();
    Llave();
    EXPECT_EQ(Genera(), 1);
    ASSERT_EQ(Mostrados().size(), 2u);
    EXPECT_EQ(Mostrados()[1].text, kFirmado.arg(Carpeta(), correo).replace("1234.txt", "0099.txt"));
    EXPECT_TRUE(QFile::exists(Info()));
}

// Whatever a faulty library throws stops at the program's side of the call;
// the file it was given stays, unsigned, as after a refusal.
TEST_F(Firma, ALibraryThatThrowsShowsTheStandardFailure) {
    IniciaAgente();
    const struct {
        const char* biblioteca;
        const char* mensaje;
    } casos[] = {
        {"firma_lanza_memoria", " 7 Memoria insuficiente"},
        {"firma_lanza_otra", " 51 Error interno de la biblioteca de firma"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.biblioteca);
        FirmaLib::Reinicia();
        FirmaLib::Biblioteca() = Falsa(c.biblioteca);
        for (const int antes : {0, 1}) {
            estado().shown.clear();
            gEstadoFirma = antes;
            Llave();
            EXPECT_EQ(Genera(), 0);
            EXPECT_EQ(gEstadoFirma, 1);
            ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
            EXPECT_EQ(Mostrados()[1].text, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(Mostrados()[1].title, "Mensaje");
            EXPECT_EQ(Mostrados()[1].icon, plat::Icono::Informacion);
        }
    }
}

// A library that cannot be loaded or called leaves the file just written
// unsigned, as a refusal does.
TEST_F(Firma, ALibraryThatCannotBeUsedShowsTheStandardFailure) {
    IniciaAgente();
    Guarda(Ruta("librota.so"), "esto no es una biblioteca");
    const QString casos[] = {Ruta("librota.so"), Ruta("libnoexiste.so"), Falsa("firma_sin_genera")};
    for (const QString& biblioteca : casos) {
        SCOPED_TRACE(biblioteca.toStdString());
        FirmaLib::Reinicia();
        FirmaLib::Biblioteca() = biblioteca;
        estado().shown.clear();
        gEstadoFirma = 0;
        Llave();
        EXPECT_EQ(Genera(), 0);
        EXPECT_EQ(gEstadoFirma, 1);
        ASSERT_EQ(Mostrados().size(), 2u);
        const bool sinFuncion = biblioteca.contains("sin_genera");
        EXPECT_TRUE(Mostrados()[1].text.startsWith(sinFuncion ? " 453 " : " 48 ")) << Mostrados()[1].text.toStdString();
        if (sinFuncion) {
            EXPECT_TRUE(Mostrados()[1].text.contains("GeneraFirmaDigital"));
        }
        EXPECT_EQ(Mostrados()[1].title, "Mensaje");
        EXPECT_EQ(Mostrados()[1].icon, plat::Icono::Informacion);
        EXPECT_TRUE(QFile::exists(Info()));
    }
}

// ------------------------------------------------------------ the table

TEST_F(Firma, TheLibraryReceivesThePathAndTheSignerTable) {
    IniciaAgente();
    FirmaLib::Biblioteca() = Falsa("firma_graba");
    const QByteArray ruta = QFile::encodeName(Info());

    // First signing: a key with an empty password.
    Llave("/llaves/PELJ700101AB1.key", "");
    EXPECT_EQ(Genera(), 1);
    int n = 0;
    const Grabacion* g = Grabadas(n);
    ASSERT_EQ(n, 2);
    EXPECT_STREQ(g[0].funcion, "BuscaCurps");
    EXPECT_EQ(QByteArray(g[0].path), ruta);
    EXPECT_EQ(g[0].cDims, 1);
    EXPECT_EQ(g[0].cbElements, 1062u);
    EXPECT_EQ(g[0].cElements, 5u);
    EXPECT_EQ(g[0].lLbound, 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(g[0].tabla), sizeof g[0].tabla),
              QByteArray(5 * 1062, '\0'));
    // What the library wrote into the path is what the second function gets.
    EXPECT_STREQ(g[1].funcion, "GeneraFirmaDigital");
    EXPECT_EQ(QByteArray(g[1].path), ruta.chopped(1) + "X");
    EXPECT_EQ(Campo(g[1], 0, kLlave, 256), Lleno("/llaves/PELJ700101AB1.key"));
    EXPECT_EQ(Campo(g[1], 0, kContrasena, 256), Lleno(""));
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(Campo(g[1], i, kLlave, 256), Lleno("c:\\llave.key"));
        EXPECT_EQ(Campo(g[1], i, kContrasena, 256), Lleno(ajustes().contrasenaFirma));
    }
    EXPECT_EQ(ajustes().contrasenaFirma, "mintaclo");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Campo(g[1], i, 0, 19), std::u16string(19, u'\0'));

    // Second signing in the run: the table as the first signing and the
    // library left it; a password longer than its field is cut, with no NUL.
    const QString larga = QString(260, u'k');
    Llave("/llaves/PELJ700101AB1.key", larga);
    estado().shown.clear();
    EXPECT_EQ(Genera(), 1);
    g = Grabadas(n);
    ASSERT_EQ(n, 4);
    std::vector<unsigned char> dejada(g[1].tabla, g[1].tabla + sizeof g[1].tabla);
    const char16_t marca[] = u"MARCA";
    std::memcpy(dejada.data() + 2 * 1062, marca, 10);   // what the library wrote at its first call
    EXPECT_EQ(std::vector<unsigned char>(g[2].tabla, g[2].tabla + sizeof g[2].tabla), dejada);
    EXPECT_EQ(Campo(g[3], 0, kLlave, 256), Lleno("/llaves/PELJ700101AB1.key"));
    EXPECT_EQ(Campo(g[3], 0, kContrasena, 256), std::u16string(256, u'k'));
    EXPECT_EQ(Campo(g[3], 2, 0, 5), u"MARCA");

    // Third: the close box again keeps the key and password last accepted.
    CierraLlave();
    estado().shown.clear();
    EXPECT_EQ(Genera(), 1);
    g = Grabadas(n);
    ASSERT_EQ(n, 6);
    EXPECT_EQ(Campo(g[5], 0, kLlave, 256), Lleno("/llaves/PELJ700101AB1.key"));
    EXPECT_EQ(Campo(g[5], 0, kContrasena, 256), std::u16string(256, u'k'));
}

// The key dialog's close box answers neither Aceptar nor Cancelar. Before
// any key was accepted in this run, and after Cancelar gave the last one up,
// there is nothing to sign with: it stops as Cancelar does, and the file that
// an earlier run signed stays byte for byte. After a key was accepted, the
// close box signs again with it.
TEST_F(Firma, TheCloseBoxSignsOnlyWithAKeyAcceptedInThisRun) {
    IniciaAgente();
    FirmaLib::Biblioteca() = Falsa("firma_graba");
    QDir().mkpath(Ruta("ENVIO"));
    Guarda(Info(), "501|1234|firmado antes\r\nFIRMA|QUJD\r\n");
    Guarda(Ruta("ENVIO/AAAA800101AB1.REQ"), "REQ de antes");
    auto envio = [this] {
        QStringList out;
        for (const QString& f : Envio()) out << f + "=" + QString::fromLatin1(Contenido(Ruta("ENVIO/" + f)));
        return out;
    };
    const QStringList antes = envio();

    auto sinFirmar = [&](const char* cuando) {
        SCOPED_TRACE(cuando);
        estado().shown.clear();
        CierraLlave();
        EXPECT_EQ(Genera(), 0);
        EXPECT_EQ(Textos().size(), 1) << Textos().join(" | ").toStdString();  // the question alone
        EXPECT_EQ(envio(), antes);
        EXPECT_EQ(gArchivoLlave, "");
        EXPECT_EQ(gContrasena, "");
        EXPECT_EQ(gEstadoFirma, 0);
        EXPECT_FALSE(Cargada(Falsa("firma_graba")));  // the library was never called
    };
    sinFirmar("no key accepted yet");
    Modal([this](QDialog* d) {
        EligeArchivo("/llaves/PELJ700101AB1.key");
        Clic(Busca<QPushButton>(d, "cmdBuscar"));
        Teclea(Busca<QWidget>(d, "txtPassword"), "secreto");
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    });
    EXPECT_EQ(Genera(), 0);
    sinFirmar("the key given up by Cancelar");

    Llave("/llaves/PELJ700101AB1.key", "secreto");
    estado().shown.clear();
    EXPECT_EQ(Genera(), 1);
    CierraLlave();
    estado().shown.clear();
    EXPECT_EQ(Genera(), 1);
    EXPECT_TRUE(Textos().value(1).startsWith("Se genero")) << Textos().join(" | ").toStdString();
    int n = 0;
    const Grabacion* g = Grabadas(n);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(Campo(g[3], 0, kLlave, 256), Lleno("/llaves/PELJ700101AB1.key"));
    EXPECT_EQ(Campo(g[3], 0, kContrasena, 256), Lleno("secreto"));
    EXPECT_NE(envio(), antes);
}

// ------------------------------------------------------------ the real library

class FirmaReal : public Asistente {
protected:
    void SetUp() override {
        Asistente::SetUp();
        FirmaLib::Reinicia();
        ASSERT_EQ(FirmaLib::Biblioteca(), "libmelvix32.so");
    }
    void TearDown() override {
        Asistente::TearDown();
        FirmaLib::Reinicia();
    }

    // The agent's keys, his data typed into step 1 and one mandatary of type
    // 1 with his requirement file: the wizard stands on "Finaliza".
    void HastaFinaliza() {
        Inicia();
        Llaves(Carpeta(), "PELJ700101AB1.key", "secreto");
        QDir().mkpath(Ruta("req"));
        Guarda(Ruta("req/AAAA800101AB1.REQ"), "REQ");
        Paso1("0");
        Siguiente();
        ASSERT_EQ(Caption(), "Finaliza");
        Mandatario("AAAA800101MDFZTN01", 1);
        Db().Execute("update Mandatarios set Requerimiento = ?", {Ruta("req/AAAA800101AB1.REQ")});
    }

    // "Finaliza": the question accepted, the key file chosen and a password
    // typed; `enLlave` runs in the key dialog after its Aceptar. What was
    // shown before is put aside.
    void Finaliza(const QString& contrasena, const std::function<void()>& enLlave = {}) {
        Responde(plat::Respuesta::Aceptar);
        Modal([this, contrasena, enLlave](QDialog* d) {
            EligeArchivo(Ruta("PELJ700101AB1.key"));
            Clic(Busca<QPushButton>(d, "cmdBuscar"));
            Teclea(Busca<QWidget>(d, "txtPassword"), contrasena);
            Clic(Busca<QPushButton>(d, "cmdAceptar"));
            if (enLlave) enLlave();
        });
        estado().shown.clear();
        Siguiente();
    }

    // The files of ENVIO with their contents, hidden ones included.
    QMap<QString, QByteArray> Envio() {
        QMap<QString, QByteArray> out;
        const QDir envio(Ruta("ENVIO"));
        for (const QString& f : envio.entryList(QDir::Files | QDir::Hidden | QDir::System))
            out.insert(f, Contenido(envio.filePath(f)));
        return out;
    }

    // A signed file holds its body and one signature line.
    static QByteArray Cuerpo(const QByteArray& firmado) {
        return firmado.left(firmado.lastIndexOf("FIRMA|"));
    }


    // "Finaliza" with the right password ends in a signed file that openssl
    // verifies.
    void FinalizaFirmado() {
        Finaliza("secreto");
        ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
        EXPECT_TRUE(Mostrados()[1].text.startsWith("Se genero")) << Mostrados()[1].text.toStdString();
        EXPECT_EQ(gEstadoFirma, 0);
        Verifica(Ruta("ENVIO/1234.txt"), Carpeta());
    }
};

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
        EXPECT_TRUE(FirmaLib::Firma_archivo(archivo, llave, contrasena));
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
        EXPECT_TRUE(FirmaLib::Firma_archivo(archivo, ruta, contrasena));
        ASSERT_EQ(Mostrados().size(), 1u);
        EXPECT_EQ(Mostrados()[0].text,
                  QString::fromUtf8("No se encontró la llave privada (*.key) o el archivo no es válido"));
        EXPECT_EQ(gEstadoFirma, 1);
        EXPECT_EQ(Contenido(Ruta("datos.txt")), cuerpo);
    }

    ASSERT_TRUE(QFile::link(Ruta("PELJ700101AB1.key"), Ruta("enlace.key")));
    estado().shown.clear();
    QString archivo = Ruta("datos.txt"), ruta = Ruta("enlace.key"), contrasena = "secreto";
    EXPECT_TRUE(FirmaLib::Firma_archivo(archivo, ruta, contrasena));
    ASSERT_EQ(Mostrados().size(), 1u);
    EXPECT_TRUE(Mostrados()[0].text.startsWith("Se genero")) << Mostrados()[0].text.toStdString();
    Verifica(Ruta("datos.txt"), Carpeta());
    EXPECT_EQ(Contenido(Ruta("cuerpo.txt")), cuerpo);
}

// ------------------------------------------------------------ one run at a time

// Clicks that arrive while the file is written and signed (the pause lets
// them run) find the run going on and do nothing: one question, one key
// dialog, one file with one signature.
TEST_F(FirmaReal, ASecondFinalizaDuringThePauseChangesNothing) {
    HastaFinaliza();
    // The pause as the program has it (tests otherwise skip the wait).
    ajustes().pausaFirmaMs = kEdicion30 ? 0 : 1;
    const int paso = M()->Paso;
    Finaliza("secreto", [this] {
        QMetaObject::invokeMethod(
            M(),
            [this] {
                M()->cmdSiguiente->click();
                M()->cmdAtras->click();
                // Edition 3.0 signs without a pause: its clicks come after
                // the outcome, when the exit is a new action of its own.
                if (!kEdicion30) M()->cmdSalir->click();
            },
            Qt::QueuedConnection);
    });
    QCoreApplication::processEvents();

    ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
    EXPECT_TRUE(Mostrados()[1].text.startsWith("Se genero")) << Mostrados()[1].text.toStdString();
    EXPECT_EQ(std::count(estado().modalShown.begin(), estado().modalShown.end(), QStringLiteral("frmKey")), 1);
    EXPECT_EQ(estado().ended, 0);
    EXPECT_EQ(M()->Paso, paso);
    EXPECT_FALSE(M()->cmdSiguiente->isEnabled());
    EXPECT_FALSE(M()->cmdAtras->isEnabled());
    const QByteArray firmado = Contenido(Ruta("ENVIO/1234.txt"));
    EXPECT_EQ(firmado.count("FIRMA|"), 1);
    Verifica(Ruta("ENVIO/1234.txt"), Carpeta());
    EXPECT_EQ(Contenido(Ruta("cuerpo.txt")), Cuerpo(firmado));
}

// ------------------------------------------------------------ the window holds still

// The mandataries' history step, where "Finaliza" stands: two mandataries of
// type 2, the first with two periods and the second with one, the first and
// his first period chosen with the mouse, so that the step's Borrar would
// delete that period.
class VentanaQuieta : public FirmaReal {
protected:
    void SetUp() override {
        FirmaReal::SetUp();
        if (kEdicion30) GTEST_SKIP() << "edition 3.0 signs at once: no event runs between the question and the outcome";
        // The pause as the program has it (tests otherwise skip the wait).
        ajustes().pausaFirmaMs = 1;
    }

    void HastaPaso5() {
        Inicia();
        Llaves(Carpeta(), "PELJ700101AB1.key", "secreto");
        Mandatario(kM1, 2, "MAND1");
        Mandatario(kM2, 2, "MAND2");
        for (const auto& [curp, patente] : {std::pair{kM1, 300}, {kM1, 301}, {kM2, 400}})
            Db().Execute("insert into Periodos_H_MM values (?, 20, ?, ?, ?)",
                         {curp, patente, plat::Fecha("01/02/2000"), plat::Fecha("28/02/2000")});
        Db().Execute("update Mandatarios set SinHistorico = 0");
        // What the mandatary dialog does after saving.
        M()->Llena_Hist_Mandatarios();
        Paso1("0");
        Siguiente();
        Siguiente();
        Modal([](QDialog* d) { Clic(Busca<QPushButton>(d, "cmdAceptar")); });
        Clic(M()->cmdSinHistAA);
        Siguiente();
        ASSERT_EQ(Caption(), "Finaliza") << Textos().join(" | ").toStdString();
        M()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(M()));
        ClicEnFila(M()->fgMandatarios, 1);
        ClicEnFila(M()->fgPeriodosMandatario, 1);
        ASSERT_TRUE(M()->cmdMandBorrar->isEnabled());
        ASSERT_EQ(QApplication::focusWidget(), M()->fgPeriodosMandatario);
    }

    static QStringList Celdas(const plat::FlexGrid* g) {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, 0) + u'|' + g->TextMatrix(r, 1);
        return out;
    }
    static void ClicEnFila(plat::FlexGrid* g, int fila) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(fila - 1, 0)).center());
    }
    // A key pressed where the keyboard stands: the control with the focus,
    // else the window.
    void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : M(), tecla, mods);
    }

    // "Finaliza", signed, with `durante` run in the pause before signing.
    // Borrar is answered OK beforehand, should its question come. Then
    // nothing may have acted: the data, the step and its lists are as they
    // were, and the signed file lists what the database holds.
    void FinalizaSinQueNadaActue(const std::function<void()>& durante) {
        const std::string antes = Foto();
        const int paso = M()->Paso;
        const int mandatario = M()->fgMandatarios->Row();
        const QStringList periodos = Celdas(M()->fgPeriodosMandatario);
        const int periodo = M()->fgPeriodosMandatario->Row();
        const auto modales = estado().modalShown.size();
        Finaliza("secreto", [this, durante] {
            Responde(plat::Respuesta::Aceptar);  // for Borrar
            QMetaObject::invokeMethod(
                M(),
                [this, durante] {
                    // The key dialog has closed: the main window is the
                    // active one again, as on screen.
                    M()->activateWindow();
                    EXPECT_TRUE(QTest::qWaitForWindowActive(M()));
                    durante();
                },
                Qt::QueuedConnection);
        });
        QCoreApplication::processEvents();

        EXPECT_EQ(Foto(), antes);
        const QByteArray firmado = Contenido(Ruta("ENVIO/1234.txt"));
        Verifica(Ruta("ENVIO/1234.txt"), Carpeta());
        QStringList enArchivo;
        for (const QByteArray& linea : Cuerpo(firmado).split('\n'))
            if (linea.startsWith("Periodos_H_MM|")) enArchivo << QString::fromLatin1(linea.trimmed());
        QStringList guardados;
        plat::Recordset rs = Db().OpenRecordset("select CURP, NoAduana, Patente_MM, FechaIni, FechaFin from Periodos_H_MM");
        for (; !rs.EOF_(); rs.MoveNext())
            guardados << QStringLiteral("Periodos_H_MM|1234|%1|%2|%3|%4|%5")
                             .arg(rs.Fields(0).toString(), rs.Fields(1).toString(), rs.Fields(2).toString(),
                                  rs.Fields(3).toDate().toString(Qt::ISODate),
                                  rs.Fields(4).toDate().toString(Qt::ISODate));
        EXPECT_EQ(enArchivo, guardados);

        // The question and the outcome, nothing else; the OK for Borrar's
        // question was never asked for.
        EXPECT_EQ(Textos().size(), 2) << Textos().join(" | ").toStdString();
        EXPECT_TRUE(Textos().value(1).startsWith("Se genero")) << Textos().join(" | ").toStdString();
        EXPECT_EQ(estado().modalShown.size(), modales + 1);
        EXPECT_EQ(estado().modalShown.back(), "frmKey");
        EXPECT_EQ(estado().answers.size(), 1u);
        estado().answers.clear();
        EXPECT_EQ(estado().ended, 0);
        EXPECT_TRUE(M()->isVisible());
        EXPECT_EQ(M()->Paso, paso);
        EXPECT_EQ(M()->fgMandatarios->Row(), mandatario);
        EXPECT_EQ(Celdas(M()->fgPeriodosMandatario), periodos);
        EXPECT_EQ(M()->fgPeriodosMandatario->Row(), periodo);
        EXPECT_FALSE(M()->cmdSiguiente->isEnabled());
    }

    const QString kM1 = QStringLiteral("MAAA800101MDFZTN01");
    const QString kM2 = QStringLiteral("MBAA800101MDFZTN01");
};

// Clicks in the pause, on the step's own buttons and lists and on the
// buttons below, and the window's close box: none of them acts.
TEST_F(VentanaQuieta, ClicksDuringThePauseDoNothing) {
    HastaPaso5();
    FinalizaSinQueNadaActue([this] {
        for (QPushButton* b : {M()->cmdMandBorrar, M()->cmdMandNuevo, M()->cmdSinHistMM})
            QTest::mouseClick(b, Qt::LeftButton);
        ClicEnFila(M()->fgPeriodosMandatario, 2);
        ClicEnFila(M()->fgMandatarios, 2);
        for (QPushButton* b : {M()->cmdAtras, M()->cmdSiguiente, M()->cmdSalir, M()->cmdDudas})
            QTest::mouseClick(b, Qt::LeftButton);
        M()->windowHandle()->close();
    });
    // The keyboard is back where it was.
    EXPECT_EQ(M()->focusWidget(), M()->fgPeriodosMandatario);
}

// Keys in the pause, where the keyboard stood on the step's Borrar (reached
// with Tab from its list of periods): Space and Enter on it, then back to
// Nuevo and to both lists, pressing and moving in each.
TEST_F(VentanaQuieta, KeysDuringThePauseDoNothing) {
    HastaPaso5();
    for (int i = 0; i < 10 && ConFoco(M()) != M()->cmdMandBorrar; ++i) Tecla(Qt::Key_Tab);
    ASSERT_EQ(ConFoco(M()), M()->cmdMandBorrar);
    FinalizaSinQueNadaActue([this] {
        Tecla(Qt::Key_Space);
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Tab, Qt::ShiftModifier);  // Nuevo
        Tecla(Qt::Key_Space);
        Tecla(Qt::Key_Tab, Qt::ShiftModifier);  // the periods
        Tecla(Qt::Key_Down);
        Tecla(Qt::Key_Tab, Qt::ShiftModifier);  // the mandataries
        Tecla(Qt::Key_Down);
    });
    EXPECT_EQ(M()->focusWidget(), M()->cmdMandBorrar);
}

// ------------------------------------------------------------ the unsigned file at the exit

// The soft limit on the size of the files this process writes, for a while.
class LimiteDeArchivo {
public:
    explicit LimiteDeArchivo(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &antes_);
        rlimit limite = antes_;
        limite.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~LimiteDeArchivo() { ::setrlimit(RLIMIT_FSIZE, &antes_); }
    bool ok() const { return ok_; }

private:
    rlimit antes_{};
    bool ok_ = false;
};

// What left the information file in ENVIO unsigned.
enum class SinFirmar {
    ContrasenaRechazada,  // the library refused the password
    LimiteDeArchivo,      // a file-size limit let the file be written, not signed
    SinBiblioteca,        // the signing library could not be loaded
};

void PrintTo(SinFirmar c, std::ostream* os) {
    *os << (c == SinFirmar::ContrasenaRechazada ? "ContrasenaRechazada"
            : c == SinFirmar::LimiteDeArchivo   ? "LimiteDeArchivo"
                                                : "SinBiblioteca");
}

class SalidaSinFirma : public FirmaReal, public ::testing::WithParamInterface<SinFirmar> {
protected:
    // The program ended and started again on its folder, as a user does the
    // next day: the stored agent loads, and the wizard goes on to its last
    // step.
    void OtraVez() {
        main_.reset();
        ReiniciaGlobales();
        FirmaLib::Reinicia();
        ASSERT_TRUE(Arranca());
        estado().shown.clear();
        Siguiente();
        ASSERT_EQ(Caption(), "Finaliza");
    }
};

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
    case SinFirmar::SinBiblioteca: {
        const QString biblioteca = FirmaLib::Biblioteca();
        FirmaLib::Biblioteca() = Ruta("libnoexiste.so");
        Finaliza("secreto");
        FirmaLib::Reinicia();
        FirmaLib::Biblioteca() = biblioteca;
        ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
        EXPECT_TRUE(Mostrados()[1].text.startsWith(" 48 ")) << Mostrados()[1].text.toStdString();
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
                                           SinFirmar::SinBiblioteca),
                         [](const auto& info) {
                             std::ostringstream os;
                             PrintTo(info.param, &os);
                             return os.str();
                         });

// ------------------------------------------------------------ writes in ENVIO

// A write that a full disk or a file-size limit stops (the file, a
// requirement copy, the signed file) is the standard failure: the program
// goes on, the wizard stays on its last step, and ENVIO holds what it held
// (the unsigned file, when only its signature could not be added: the exit
// then hands it to the cleaner). Without the limit the next try signs.
TEST_F(FirmaReal, AWriteStoppedByAFileSizeLimitLeavesEnvioAsItWas) {
    HastaFinaliza();
    Finaliza("secreto");
    ASSERT_FALSE(M()->cmdSiguiente->isEnabled());
    const QMap<QString, QByteArray> firmado = Envio();
    ASSERT_EQ(firmado.keys(), (QStringList{"1234.txt", "AAAA800101AB1.REQ"}));
    const QByteArray cuerpo = Cuerpo(firmado["1234.txt"]);
    ASSERT_GT(cuerpo.size(), 200);

    struct Caso {
        const char* que;
        rlim_t limite;
        QByteArray requerimiento;   // the requirement file's content for the run
        bool sinFirma;              // the file is written, only unsigned
    };
    const Caso casos[] = {
        {"the information file", 200, "REQ", false},
        {"a requirement copy", rlim_t(firmado["1234.txt"].size() + 100), QByteArray(64 * 1024, 'R'), false},
        {"the signed file", rlim_t(cuerpo.size()), "REQ", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The wizard open again on its last step, as after a refusal.
        M()->cmdSiguiente->setEnabled(true);
        M()->cmdAtras->setEnabled(true);
        Guarda(Ruta("req/AAAA800101AB1.REQ"), c.requerimiento);
        {
            LimiteDeArchivo limite(c.limite);
            ASSERT_TRUE(limite.ok());
            Finaliza("secreto");
        }
        ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
        EXPECT_TRUE(Mostrados()[1].text.startsWith(" 75 ")) << Mostrados()[1].text.toStdString();
        EXPECT_EQ(Mostrados()[1].icon, plat::Icono::Informacion);
        EXPECT_EQ(gEstadoFirma, c.sinFirma ? 1 : 0);
        EXPECT_TRUE(M()->cmdSiguiente->isEnabled());
        EXPECT_TRUE(M()->cmdAtras->isEnabled());
        QMap<QString, QByteArray> esperado = firmado;
        if (c.sinFirma) esperado["1234.txt"] = cuerpo;
        const QMap<QString, QByteArray> hay = Envio();
        EXPECT_EQ(hay.keys(), esperado.keys());
        for (const QString& f : esperado.keys())
            EXPECT_EQ(hay.value(f).toStdString(), esperado[f].toStdString()) << f.toStdString();
    }

    Guarda(Ruta("req/AAAA800101AB1.REQ"), "REQ");
    Finaliza("secreto");
    ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
    EXPECT_TRUE(Mostrados()[1].text.startsWith("Se genero")) << Mostrados()[1].text.toStdString();
    EXPECT_FALSE(M()->cmdSiguiente->isEnabled());
    EXPECT_EQ(Envio().keys(), firmado.keys());
    Verifica(Ruta("ENVIO/1234.txt"), Carpeta());
    EXPECT_EQ(Contenido(Ruta("cuerpo.txt")), cuerpo);
}

// ------------------------------------------------------------ read-only files

// A read-only requirement file (handed over on a medium), or a read-only file
// left in ENVIO by an earlier run or by the user: the refused signing and its
// retry both put whole, current files in ENVIO. The files there are the
// program's own: each is replaced whatever its mode and takes a mode its owner
// may write, so that the next run can replace it again.
struct CasoSoloLectura {
    const char* nombre;
    bool requerimiento;    // the requirement file is read-only
    const char* enEnvio;   // a read-only file of this name waits in ENVIO, or none
};

const CasoSoloLectura kCasosSoloLectura[] = {
    {"ReadOnlyRequirementFile", true, nullptr},
    {"ReadOnlyCopyInEnvio", false, "AAAA800101AB1.REQ"},
    {"ReadOnlyInformationFile", false, "1234.txt"},
    {"ReadOnlyRequirementAndCopy", true, "AAAA800101AB1.REQ"},
};

void PrintTo(const CasoSoloLectura& c, std::ostream* os) { *os << c.nombre; }

class FirmaRealSoloLectura : public FirmaReal, public ::testing::WithParamInterface<CasoSoloLectura> {
protected:
    static void SoloLectura(const QString& path) { PonModo(path, 0444); }
};

TEST_P(FirmaRealSoloLectura, ARetryReplacesTheCopiesInEnvio) {
    const CasoSoloLectura& c = GetParam();
    HastaFinaliza();
    const QString req = Ruta("req/AAAA800101AB1.REQ");
    if (c.requerimiento) SoloLectura(req);
    if (c.enEnvio) {
        QDir().mkpath(Ruta("ENVIO"));
        const QString anterior = Ruta("ENVIO/" + QString::fromUtf8(c.enEnvio));
        Guarda(anterior, "ANTERIOR");
        SoloLectura(anterior);
    }

    {
        ComoUsuario usuario(Carpeta());
        Finaliza("otra");
        ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
        EXPECT_EQ(Mostrados()[1].text.toStdString(), "Error en la contraseña");
        ASSERT_TRUE(M()->cmdSiguiente->isEnabled());
        EXPECT_EQ(Contenido(Ruta("ENVIO/AAAA800101AB1.REQ")), "REQ");

        // The requirement file changes before the retry; its mode stays.
        ASSERT_EQ(::chmod(QFile::encodeName(req).constData(), 0644), 0);
        Guarda(req, "REQ 2");
        if (c.requerimiento) SoloLectura(req);

        Finaliza("secreto");
    }
    ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
    EXPECT_TRUE(Mostrados()[1].text.startsWith("Se genero")) << Mostrados()[1].text.toStdString();
    EXPECT_EQ(gEstadoFirma, 0);
    EXPECT_FALSE(M()->cmdSiguiente->isEnabled());
    EXPECT_EQ(Envio().keys().join(' ').toStdString(), "1234.txt AAAA800101AB1.REQ");
    EXPECT_EQ(Contenido(Ruta("ENVIO/AAAA800101AB1.REQ")), "REQ 2");
    Verifica(Ruta("ENVIO/1234.txt"), Carpeta());
    EXPECT_TRUE(Contenido(Ruta("cuerpo.txt")).startsWith("501|1234|"));
    // Writable by their owner: a user's retry needs that even where root's
    // does not.
    for (const char* f : {"ENVIO/1234.txt", "ENVIO/AAAA800101AB1.REQ"})
        EXPECT_TRUE(Modo(Ruta(f)) & S_IWUSR) << f << " " << std::oct << Modo(Ruta(f));
    EXPECT_EQ(Modo(req), c.requerimiento ? 0444u : 0644u);
}

INSTANTIATE_TEST_SUITE_P(Casos, FirmaRealSoloLectura, ::testing::ValuesIn(kCasosSoloLectura),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ------------------------------------------------------------ the other files of ENVIO

// The user's files in ENVIO stay through a signed run, however much their
// names look like temporary files; the hidden temporary files of the
// program's own files, which a run cut short left, go.
TEST_F(FirmaReal, ASignedRunKeepsTheUsersFilesInEnvio) {
    HastaFinaliza();
    QDir().mkpath(Ruta("ENVIO"));
    QStringList quedan = {"1234.txt", "AAAA800101AB1.REQ"};
    for (const NombreEnEnvio& n : kNombresEnEnvio) {
        Guarda(Ruta("ENVIO/") + n.nombre, n.nombre);
        if (n.queda) quedan << n.nombre;
    }
    FinalizaFirmado();
    quedan.sort();
    const QMap<QString, QByteArray> hay = Envio();
    EXPECT_EQ(hay.keys().join(' ').toStdString(), quedan.join(' ').toStdString());
    for (const NombreEnEnvio& n : kNombresEnEnvio) {
        if (n.queda) {
            EXPECT_EQ(hay.value(n.nombre).toStdString(), n.nombre);
        }
    }
}

// A file of ENVIO written over an earlier one keeps the permissions that its
// owner gave that one, with read and write for him, through the signing; a
// new one gets the mode of any new file (the information file) or its
// source's (a requirement copy). Neither depends on the other.
struct CasoModo {
    const char* nombre;
    mode_t mascara;              // the umask of the run
    int info, copia;             // the earlier files' modes in ENVIO; -1: none
    mode_t fuente;               // the requirement file's mode
    mode_t infoDespues, copiaDespues;
};

const CasoModo kCasosModo[] = {
    {"Private", 022, 0600, 0600, 0644, 0600, 0600},
    {"ForTheGroup", 022, 0640, 0640, 0644, 0640, 0640},
    {"ReadOnlyForTheOwner", 022, 0400, 0440, 0644, 0600, 0640},
    {"OpenUnderAStrictUmask", 077, 0644, 0664, 0600, 0644, 0664},
    {"PrivateFileNewCopy", 022, 0600, -1, 0640, 0600, 0640},
    {"NewFilePrivateCopy", 022, -1, 0600, 0644, 0644, 0600},
    {"NewFileUnderAStrictUmask", 077, -1, 0640, 0604, 0600, 0640},
    {"NewCopyUnderAStrictUmask", 077, 0640, -1, 0604, 0640, 0604},
};

void PrintTo(const CasoModo& c, std::ostream* os) { *os << c.nombre; }

class FirmaRealModo : public FirmaReal, public ::testing::WithParamInterface<CasoModo> {};

TEST_P(FirmaRealModo, AReplacedFileKeepsItsPermissions) {
    const CasoModo& c = GetParam();
    HastaFinaliza();
    PonModo(Ruta("req/AAAA800101AB1.REQ"), c.fuente);
    QDir().mkpath(Ruta("ENVIO"));
    const QString info = Ruta("ENVIO/1234.txt"), copia = Ruta("ENVIO/AAAA800101AB1.REQ");
    for (const auto& [archivo, modo] : {std::pair{info, c.info}, std::pair{copia, c.copia}}) {
        if (modo < 0) continue;
        Guarda(archivo, "ANTERIOR");
        PonModo(archivo, static_cast<mode_t>(modo));
    }
    {
        const Mascara mascara(c.mascara);
        FinalizaFirmado();
    }
    EXPECT_EQ(Contenido(copia), "REQ");
    EXPECT_EQ(Modo(info), c.infoDespues) << std::oct << Modo(info);
    EXPECT_EQ(Modo(copia), c.copiaDespues) << std::oct << Modo(copia);
    EXPECT_EQ(Modo(Ruta("req/AAAA800101AB1.REQ")), c.fuente);
}

INSTANTIATE_TEST_SUITE_P(Casos, FirmaRealModo, ::testing::ValuesIn(kCasosModo),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Each file put in ENVIO, by the program (the information file, the
// requirement copy) and by the signing library (the signed file), is synced
// to the disk right before the rename that puts it in place, and the folder
// right after it, so that after a power cut the name holds the earlier file
// or the new one whole.
TEST_F(FirmaReal, EachFileIsSyncedBeforeItsRenameAndTheFolderAfter) {
    HastaFinaliza();
    const std::string programa = Objeto(reinterpret_cast<const void*>(&Objeto));
    std::vector<Llamada> llamadas;
    {
        Llamadas vigia;
        FinalizaFirmado();
        llamadas = vigia.llamadas;
    }
    const std::string envio = QFile::encodeName(QDir(Ruta("ENVIO")).canonicalPath()).toStdString();
    auto carpeta = [](const std::string& ruta) {
        return QFile::encodeName(QFileInfo(QFile::decodeName(ruta.c_str())).dir().canonicalPath()).toStdString();
    };
    auto nombre = [](const std::string& ruta) { return ruta.substr(ruta.rfind('/') + 1); };
    auto quien = [&programa](const std::string& objeto) {
        const std::string biblioteca = "/libmelvix32.so";
        if (objeto == programa) return std::string("program");
        if (objeto.size() > biblioteca.size() && objeto.compare(objeto.size() - biblioteca.size(), biblioteca.size(),
                                                                biblioteca) == 0)
            return std::string("library");
        return objeto;
    };
    const Llamada ninguna{Llamada::Rename, "(none)", {}, {}};
    auto texto = [](const Llamada& l) { return (l.que == Llamada::Sync ? "fsync " : "rename ") + l.ruta; };
    std::vector<std::string> puestos;
    for (size_t i = 0; i < llamadas.size(); ++i) {
        const Llamada& r = llamadas[i];
        if (r.que != Llamada::Rename || carpeta(r.ruta) != envio) continue;
        const std::string que = quien(r.objeto) + " " + nombre(r.ruta);
        SCOPED_TRACE(que);
        puestos.push_back(que);
        const std::string temporal = nombre(r.desde);
        EXPECT_EQ(temporal.rfind("." + nombre(r.ruta) + ".kuptol-", 0), 0u) << temporal;
        const Llamada& antes = i > 0 ? llamadas[i - 1] : ninguna;
        EXPECT_TRUE(antes.que == Llamada::Sync && antes.ruta == envio + "/" + temporal && antes.objeto == r.objeto)
            << "the call before the rename: " << texto(antes);
        const Llamada& despues = i + 1 < llamadas.size() ? llamadas[i + 1] : ninguna;
        EXPECT_TRUE(despues.que == Llamada::Sync && despues.ruta == envio && despues.objeto == r.objeto)
            << "the call after the rename: " << texto(despues);
    }
    EXPECT_EQ(puestos, (std::vector<std::string>{"program AAAA800101AB1.REQ", "program 1234.txt", "library 1234.txt"}));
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

// The program looks for the library beside itself, wherever bin/ is copied.
TEST(Biblioteca, TheProgramFindsTheLibraryBesideItself) {
    QProcess p;
    p.start("readelf", {"-d", QStringLiteral(KUPTOL_BIN_DIR "/Kuptol4")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString salida = QString::fromLocal8Bit(p.readAllStandardOutput());
    EXPECT_TRUE(salida.contains("(RUNPATH)") && salida.contains("[$ORIGIN]")) << salida.toStdString();
    EXPECT_TRUE(QFile::exists(QStringLiteral(KUPTOL_BIN_DIR "/libmelvix32.so")));
}

}  // namespace
