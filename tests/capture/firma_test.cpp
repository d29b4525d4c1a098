// The binding to the signing library: each answer of a library as the user
// sees it, a library that throws, cannot be loaded or lacks a function, the
// path and the signer table it receives, and the key dialog's close box.
#include "FirmaReal.h"
#include "support/SinEsperar.h"

#include "capture/Ajustes.h"
#include "platform/Conversion.h"
#include "platform/Temporales.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace prueba;

// This test program's own dlopen stands before the C library's for the
// program's code: a test may run something right before the signing library
// is loaded, as another program could do in that moment.
namespace {
std::function<void()> gAlCargar;
}  // namespace

extern "C" void* dlopen(const char* nombre, int modo) {
    static const auto real = reinterpret_cast<void* (*)(const char*, int)>(::dlsym(RTLD_NEXT, "dlopen"));
    if (gAlCargar && nombre && !(modo & RTLD_NOLOAD)) std::exchange(gAlCargar, nullptr)();
    return real(nombre, modo);
}

namespace {

using Firma = ConArchivo;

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

// The file is written under its temporary name and handed to the library
// there; by the answer it then takes the place of the information file
// signed (0), unsigned to be handed to the cleaner (2, 3, 5), or not at all
// (1, any other): a file signed earlier is replaced by a signed one, or by
// one that the exit hands to the cleaner, never by an unsigned one that
// stays. No temporary file is left.
TEST_F(Firma, EachAnswerOfTheLibrary) {
    enum class Queda { Nuevo, Anterior };
    struct Caso {
        const char* biblioteca;
        int antes;
        const char* mensaje;   // empty: nothing shown
        plat::Icono icono;
        int despues;
        int respuesta;
        Queda queda;           // what stands at ENVIO/1234.txt afterwards
    };
    const QString correo = ajustes().buzonAutoridad;
    // The defaults of the build settings: edition 3.0 has its own mailbox.
    EXPECT_EQ(correo, kEdicion30 ? "kuptol3@aduanas.example.org" : "kuptol@aduanas.example.org");
    const Caso casos[] = {
        {"firma_0", 1, "*", plat::Icono::Informacion, 0, 1, Queda::Nuevo},
        {"firma_1", 1, "No se encontró el archivo a firmar digitalmente", plat::Icono::Exclamacion, 0, 1,
         Queda::Anterior},
        {"firma_2", 0, "No se encontró la llave privada (*.key) o el archivo no es válido", plat::Icono::Exclamacion,
         1, 0, Queda::Nuevo},
        {"firma_3", 0, "Error en la contraseña", plat::Icono::Exclamacion, 1, 0, Queda::Nuevo},
        {"firma_7", 0, "", plat::Icono::Ninguno, 0, 1, Queda::Anterior},
        {"firma_7", 1, "", plat::Icono::Ninguno, 1, 0, Queda::Anterior},
        // The file is written but could not be signed: the standard failure,
        // the file unsigned as after a refusal, and the step stays to be
        // tried again.
        {"firma_5", 0, kSinFirma, plat::Icono::Informacion, 1, 0, Queda::Nuevo},
        {"firma_5", 1, kSinFirma, plat::Icono::Informacion, 1, 0, Queda::Nuevo},
    };
    IniciaAgente();
    QDir().mkpath(Ruta("ENVIO"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.biblioteca) + " from " + std::to_string(c.antes));
        FirmaLib::Reinicia();
        FirmaLib::Biblioteca() = Falsa(c.biblioteca);
        Guarda(Info(), "501|1234|firmado antes\r\nFIRMA|QUJD\r\n");
        gEstadoFirma = c.antes;
        estado().shown.clear();
        Llave();
        EXPECT_EQ(Genera(), c.respuesta);
        EXPECT_EQ(gEstadoFirma, c.despues);
        const QString esperado = QString::fromUtf8(c.mensaje) == "*" ? kFirmado.arg(Carpeta(), correo)
                                                                      : QString::fromUtf8(c.mensaje);
        if (esperado.isEmpty()) {
            EXPECT_EQ(Mostrados().size(), 1u) << Textos().join(" | ").toStdString();
        } else {
            ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
            EXPECT_EQ(Mostrados()[1].text, esperado);
            EXPECT_EQ(Mostrados()[1].title, "Mensaje");
            EXPECT_EQ(Mostrados()[1].icon, c.icono);
            EXPECT_EQ(Mostrados()[1].buttons, plat::Botones::Aceptar);
        }
        const QByteArray hay = Contenido(Info());
        if (c.queda == Queda::Anterior) EXPECT_EQ(hay, "501|1234|firmado antes\r\nFIRMA|QUJD\r\n");
        else EXPECT_TRUE(hay.startsWith("501|1234|1111111||||||||1234\r\n")) << hay.toStdString();
        EXPECT_EQ(Envio(), QStringList{"1234.txt"});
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
// the file it was given takes the place of the information file, unsigned,
// as after a refusal, and the message says so.
TEST_F(Firma, ALibraryThatThrowsShowsTheStandardFailure) {
    IniciaAgente();
    QDir().mkpath(Ruta("ENVIO"));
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
            Guarda(Info(), "501|1234|firmado antes\r\nFIRMA|QUJD\r\n");
            estado().shown.clear();
            gEstadoFirma = antes;
            Llave();
            EXPECT_EQ(Genera(), 0);
            EXPECT_EQ(gEstadoFirma, 1);
            ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
            EXPECT_EQ(Mostrados()[1].text.toStdString(),
                      std::string(c.mensaje) +
                          ": el archivo se generó, pero no se pudo agregar la Firma Digital; quedó sin firma");
            EXPECT_EQ(Mostrados()[1].title, "Mensaje");
            EXPECT_EQ(Mostrados()[1].icon, plat::Icono::Informacion);
            EXPECT_TRUE(Contenido(Info()).startsWith("501|1234|1111111||||||||1234\r\n"));
            EXPECT_EQ(Envio(), QStringList{"1234.txt"});
        }
    }
}

// A library that cannot be loaded, or lacks a function, is found out before
// anything is written: the standard failure says that nothing was, ENVIO is
// not even made, and the outcome of the last signing stays what it was.
TEST_F(Firma, ALibraryThatCannotBeUsedWritesNothing) {
    IniciaAgente();
    Guarda(Ruta("librota.so"), "esto no es una biblioteca");
    const struct {
        QString biblioteca;
        QString mensaje;
    } casos[] = {
        {Ruta("librota.so"), " 48 No se puede cargar la biblioteca de firma " + Ruta("librota.so") +
                                 " (no es una biblioteca para este equipo: file too short)"},
        {Ruta("libnoexiste.so"), " 48 No se puede cargar la biblioteca de firma " + Ruta("libnoexiste.so")},
        {Falsa("firma_sin_genera"),
         " 453 No se encuentra el punto de entrada GeneraFirmaDigital en " + Falsa("firma_sin_genera")},
    };
    for (const auto& c : casos) {
        for (const int antes : {0, 1}) {
            SCOPED_TRACE(c.biblioteca.toStdString() + " from " + std::to_string(antes));
            FirmaLib::Reinicia();
            FirmaLib::Biblioteca() = c.biblioteca;
            estado().shown.clear();
            gEstadoFirma = antes;
            Llave();
            EXPECT_EQ(Genera(), 0);
            EXPECT_EQ(gEstadoFirma, antes);
            ASSERT_EQ(Mostrados().size(), 2u);
            EXPECT_EQ(Mostrados()[1].text, c.mensaje + ". No se generó ningún archivo y ENVIO quedó como estaba");
            EXPECT_EQ(Mostrados()[1].title, "Mensaje");
            EXPECT_EQ(Mostrados()[1].icon, plat::Icono::Informacion);
            EXPECT_FALSE(QFileInfo::exists(Ruta("ENVIO")));
        }
    }
}

// ------------------------------------------------------------ the table

TEST_F(Firma, TheLibraryReceivesThePathAndTheSignerTable) {
    IniciaAgente();
    FirmaLib::Biblioteca() = Falsa("firma_graba");

    // First signing: a key with an empty password. The file is handed over
    // under its temporary name beside its place.
    Llave("/llaves/PELJ700101AB1.key", "");
    EXPECT_EQ(Genera(), 1);
    int n = 0;
    const Grabacion* g = Grabadas(n);
    ASSERT_EQ(n, 2);
    EXPECT_STREQ(g[0].funcion, "BuscaCurps");
    const QByteArray temporal(g[0].path);
    EXPECT_EQ(QFileInfo(QFile::decodeName(temporal)).path(), QFileInfo(Info()).path());
    EXPECT_TRUE(temporales::EsTemporalDe(QFileInfo(QFile::decodeName(temporal)).fileName().toStdString(), "1234.txt"))
        << temporal.toStdString();
    EXPECT_EQ(g[0].cDims, 1);
    EXPECT_EQ(g[0].cbElements, 1062u);
    EXPECT_EQ(g[0].cElements, 5u);
    EXPECT_EQ(g[0].lLbound, 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(g[0].tabla), sizeof g[0].tabla),
              QByteArray(5 * 1062, '\0'));
    // What the library wrote into the path is what the second function gets.
    EXPECT_STREQ(g[1].funcion, "GeneraFirmaDigital");
    EXPECT_EQ(QByteArray(g[1].path), temporal.chopped(1) + "X");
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
    const std::string antes = FotoDe(Ruta("ENVIO"));

    auto sinFirmar = [&](const char* cuando) {
        SCOPED_TRACE(cuando);
        estado().shown.clear();
        CierraLlave();
        EXPECT_EQ(Genera(), 0);
        EXPECT_EQ(Textos().size(), 1) << Textos().join(" | ").toStdString();  // the question alone
        EXPECT_EQ(FotoDe(Ruta("ENVIO")), antes);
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
    EXPECT_NE(FotoDe(Ruta("ENVIO")), antes);
}

// ------------------------------------------------------------ a library that cannot be used

// What stands at the library's name in a copied program folder, instead of
// the library.
enum class Rota {
    Cortada,     // the shipped library cut short at 8 KiB, as a copy cut short leaves it
    Fifo,        // a FIFO
    Carpeta,     // a folder
    Vacia,       // an empty file, as a copy that never began leaves it
    OtraClase,   // the shipped library marked as one of 32 bits
    OtroOrden,   // the shipped library marked as one of the other byte order
    NoHay,       // nothing
    SinFuncion,  // a library without GeneraFirmaDigital
};

struct CasoRota {
    const char* nombre;
    Rota rota;
    bool alLado;          // beside the program, looked for by its bare name; else given by a path
    const char* mensaje;  // after the library's path
};

const CasoRota kCasosRota[] = {
    {"CutShortBesideTheProgram", Rota::Cortada, true, " 48 No se puede cargar la biblioteca de firma %1 (está incompleta)"},
    {"CutShortAtAPath", Rota::Cortada, false, " 48 No se puede cargar la biblioteca de firma %1 (está incompleta)"},
    {"FifoBesideTheProgram", Rota::Fifo, true, " 48 No se puede cargar la biblioteca de firma %1 (no es un archivo normal)"},
    {"FifoAtAPath", Rota::Fifo, false, " 48 No se puede cargar la biblioteca de firma %1 (no es un archivo normal)"},
    {"FolderBesideTheProgram", Rota::Carpeta, true,
     " 48 No se puede cargar la biblioteca de firma %1 (no es un archivo normal)"},
    {"EmptyBesideTheProgram", Rota::Vacia, true, " 48 No se puede cargar la biblioteca de firma %1 (está vacía)"},
    {"EmptyAtAPath", Rota::Vacia, false, " 48 No se puede cargar la biblioteca de firma %1 (está vacía)"},
    // Refused by the loader, which says why.
    {"AnotherClassBesideTheProgram", Rota::OtraClase, true,
     " 48 No se puede cargar la biblioteca de firma %1 (no es una biblioteca para este equipo: wrong ELF class: "
     "ELFCLASS32)"},
    {"BigEndianBesideTheProgram", Rota::OtroOrden, true,
     " 48 No se puede cargar la biblioteca de firma %1 (no es una biblioteca para este equipo: ELF file data "
     "encoding not little-endian)"},
    {"MissingAtAPath", Rota::NoHay, false, " 48 No se puede cargar la biblioteca de firma %1"},
    {"WithoutAFunction", Rota::SinFuncion, false, " 453 No se encuentra el punto de entrada GeneraFirmaDigital en %1"},
};

void PrintTo(const CasoRota& c, std::ostream* os) { *os << c.nombre; }

class BibliotecaRota : public FirmaReal, public ::testing::WithParamInterface<CasoRota> {
protected:
    void TearDown() override {
        FirmaReal::TearDown();
        FirmaLib::Biblioteca() = QStringLiteral("libmelvix32.so");
    }

    // Puts at `ruta` what the case stands there instead of the library.
    void Pon(Rota rota, const QString& ruta) {
        const QString enviada = QStringLiteral(KUPTOL_BIN_DIR "/libmelvix32.so");
        switch (rota) {
        case Rota::Cortada:
            ASSERT_TRUE(QFile::copy(enviada, ruta));
            ASSERT_TRUE(QFile::resize(ruta, 8192));
            break;
        case Rota::Fifo:
            ASSERT_EQ(::mkfifo(QFile::encodeName(ruta).constData(), 0644), 0);
            break;
        case Rota::Carpeta:
            ASSERT_TRUE(QDir().mkdir(ruta));
            break;
        case Rota::Vacia:
            Guarda(ruta, {});
            break;
        case Rota::OtraClase:
        case Rota::OtroOrden: {
            QByteArray bytes = Contenido(enviada);
            ASSERT_GT(bytes.size(), 64);
            if (rota == Rota::OtraClase) bytes[4] = 1;   // ELFCLASS32
            else bytes[5] = 2;                          // ELFDATA2MSB
            Guarda(ruta, bytes);
            break;
        }
        case Rota::NoHay:
        case Rota::SinFuncion:
            break;
        }
    }
};

// A library that cannot be used ends in the message that it cannot be
// loaded, never in a crash or a wait, and before anything is written: the
// file signed the day before, the requirement copy, the user's file and the
// temporary file of a run cut short stay byte for byte, the wizard stays on
// its last step, and the exit hands nothing to the cleaner.
TEST_P(BibliotecaRota, LeavesTheSignedFileAndEnvioAsTheyWere) {
    const CasoRota& c = GetParam();
    HastaFinaliza();
    FinalizaFirmado();
    Guarda(Ruta("ENVIO/notas.txt"), "NOTAS");
    Guarda(Ruta("ENVIO/.1234.txt.kuptol-a8Zk3Q"), "A MEDIAS");
    const std::string antes = FotoDe(Ruta("ENVIO"));
    ASSERT_EQ(Envio().keys().join(' ').toStdString(), ".1234.txt.kuptol-a8Zk3Q 1234.txt AAAA800101AB1.REQ notas.txt");
    ASSERT_TRUE(QFile::copy("/bin/true", Ruta("Zarpel")));
    QFile::setPermissions(Ruta("Zarpel"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    OtraVez();
    QString ruta = Ruta("libmelvix32.so");
    if (c.rota == Rota::SinFuncion) {
        ruta = Falsa("firma_sin_genera");
    } else if (!c.alLado) {
        ASSERT_TRUE(QDir().mkdir(Ruta("otra")));
        ruta = Ruta("otra/libmelvix32.so");
    }
    if (!c.alLado) FirmaLib::Biblioteca() = ruta;
    ASSERT_NO_FATAL_FAILURE(Pon(c.rota, ruta));
    SinEsperarEn(ruta, [this] { Finaliza("secreto"); });

    ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Mostrados()[1].text.toStdString(),
              QString::fromUtf8(c.mensaje).arg(ruta).toStdString() +
                  ". No se generó ningún archivo y ENVIO quedó como estaba");
    EXPECT_EQ(Mostrados()[1].title, "Mensaje");
    EXPECT_EQ(Mostrados()[1].icon, plat::Icono::Informacion);
    EXPECT_EQ(gEstadoFirma, 0);
    EXPECT_TRUE(M()->cmdSiguiente->isEnabled());
    EXPECT_EQ(Caption(), "Finaliza");
    EXPECT_EQ(FotoDe(Ruta("ENVIO")), antes);

    estado().shown.clear();
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdSalir);
    EXPECT_EQ(estado().ended, 1);
    EXPECT_TRUE(estado().started.empty());
    EXPECT_EQ(FotoDe(Ruta("ENVIO")), antes);
}

INSTANTIATE_TEST_SUITE_P(Casos, BibliotecaRota, ::testing::ValuesIn(kCasosRota),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A library copied beside the program is the one looked at and the one that
// signs.
TEST_F(FirmaReal, TheLibraryBesideTheProgramIsTheOneLoaded) {
    HastaFinaliza();
    ASSERT_TRUE(QFile::copy(QStringLiteral(KUPTOL_BIN_DIR "/libmelvix32.so"), Ruta("libmelvix32.so")));
    FinalizaFirmado();
    EXPECT_TRUE(Cargada(Ruta("libmelvix32.so")));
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


// The file looked at is the file loaded and the file copied: a library cut
// short put in the place of the one looked at, or a requirement file turned
// into a link to the program's database, while the library is loaded, is
// neither loaded nor copied. What was looked at signs, and the copy is the
// requirement.
TEST_F(FirmaReal, WhatIsLookedAtIsWhatIsLoadedAndCopied) {
    HastaFinaliza();
    const QString enviada = QStringLiteral(KUPTOL_BIN_DIR "/libmelvix32.so");
    ASSERT_TRUE(QFile::copy(enviada, Ruta("libmelvix32.so")));
    ASSERT_TRUE(QFile::copy(enviada, Ruta("cortada.so")));
    ASSERT_TRUE(QFile::resize(Ruta("cortada.so"), 8192));
    const QByteArray requerimiento = QFile::encodeName(Ruta("req/AAAA800101AB1.REQ"));
    gAlCargar = [&] {
        ::rename(QFile::encodeName(Ruta("cortada.so")).constData(),
                 QFile::encodeName(Ruta("libmelvix32.so")).constData());
        ::unlink(requerimiento.constData());
        ::symlink("../kuptol.mdb", requerimiento.constData());
    };
    FinalizaFirmado();
    EXPECT_FALSE(gAlCargar);
    EXPECT_EQ(Contenido(Ruta("ENVIO/AAAA800101AB1.REQ")), "REQ");
}

// A library that lacks a function is let go: mended on disk, it signs at the
// next "Finaliza" of the same run.
TEST_F(FirmaReal, ALibraryMendedAfterAMissingFunctionSignsWithoutARestart) {
    HastaFinaliza();
    const QString ruta = Ruta("libmelvix32.so");
    ASSERT_TRUE(QFile::copy(Falsa("firma_sin_genera"), ruta));
    Finaliza("secreto");
    ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Mostrados()[1].text, " 453 No se encuentra el punto de entrada GeneraFirmaDigital en " + ruta +
                                       ". No se generó ningún archivo y ENVIO quedó como estaba");
    EXPECT_FALSE(Cargada(ruta));

    ASSERT_TRUE(QFile::copy(QStringLiteral(KUPTOL_BIN_DIR "/libmelvix32.so"), ruta + ".nueva"));
    ASSERT_EQ(::rename(QFile::encodeName(ruta + ".nueva").constData(), QFile::encodeName(ruta).constData()), 0);
    FinalizaFirmado();
    EXPECT_TRUE(Cargada(ruta));
}

// ------------------------------------------------------------ the loader's own search

// With no library beside the program, the one the loader finds in its own
// folders (LD_LIBRARY_PATH first) is looked at as the one beside the program
// is, and that one is loaded. This runs in a program of its own, started by
// the test below with the folder in its environment; it is told what to
// expect of "Finaliza".
TEST_F(FirmaReal, DISABLED_LaBibliotecaDelCargador) {
    const QByteArray esperado = qgetenv("KUPTOL_PRUEBA_ESPERADO");
    const QString carpeta = QFile::decodeName(qgetenv("LD_LIBRARY_PATH"));
    ASSERT_FALSE(esperado.isEmpty());
    HastaFinaliza();
    const QString biblioteca = QDir(carpeta).filePath("libmelvix32.so");
    SinEsperarEn(biblioteca, [this] { Finaliza("secreto"); });
    ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
    if (esperado.startsWith("Se genero")) {
        EXPECT_TRUE(Mostrados()[1].text.startsWith("Se genero")) << Mostrados()[1].text.toStdString();
        EXPECT_TRUE(Cargada(biblioteca));
    } else {
        EXPECT_EQ(Mostrados()[1].text.toStdString(), QString::fromUtf8(esperado).arg(biblioteca).toStdString());
    }
}

TEST(BibliotecaDelCargador, IsLookedAtAsTheOneBesideTheProgram) {
    const QString enviada = QStringLiteral(KUPTOL_BIN_DIR "/libmelvix32.so");
    const struct {
        const char* nombre;
        std::function<void(const QString&)> pon;
        const char* esperado;   // %1: the library's path
    } casos[] = {
        {"a FIFO", [](const QString& r) { ASSERT_EQ(::mkfifo(QFile::encodeName(r).constData(), 0644), 0); },
         " 48 No se puede cargar la biblioteca de firma %1 (no es un archivo normal). No se generó ningún archivo y "
         "ENVIO quedó como estaba"},
        {"a copy cut short",
         [&enviada](const QString& r) {
             ASSERT_TRUE(QFile::copy(enviada, r));
             ASSERT_TRUE(QFile::resize(r, 8192));
         },
         " 48 No se puede cargar la biblioteca de firma %1 (está incompleta). No se generó ningún archivo y ENVIO "
         "quedó como estaba"},
        {"the library", [&enviada](const QString& r) { ASSERT_TRUE(QFile::copy(enviada, r)); }, "Se genero"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir carpeta;
        ASSERT_TRUE(carpeta.isValid());
        ASSERT_NO_FATAL_FAILURE(c.pon(carpeta.filePath("libmelvix32.so")));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LD_LIBRARY_PATH", carpeta.path());
        env.insert("KUPTOL_PRUEBA_ESPERADO", QString::fromUtf8(c.esperado));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=FirmaReal.DISABLED_LaBibliotecaDelCargador", "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(p.waitForFinished(50000));
        const QString salida = QString::fromLocal8Bit(p.readAll());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << salida.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << salida.toStdString();
        EXPECT_TRUE(salida.contains("[  PASSED  ] 1 test")) << salida.toStdString();
    }
}

}  // namespace
