// The temporary file of each file put in place whole, watched from the
// moment it is made: by the program (a written file, a copy) and by the
// signing library (the signed file). Until it has its permissions it is its
// owner's alone, and it has them before its first byte, so that no one whom
// the finished file keeps out can open it on the way and read what comes.
#include "Archivo.h"

#include "platform/Sistema.h"
#include "support/Archivos.h"
#include "support/Prueba.h"

#include <QDir>
#include <atomic>
#include <climits>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace prueba;

// ------------------------------------------------------------ the calls watched

// This test program's own open, fchmod and write stand before the C
// library's, for the program's code and for the signing library alike (the
// build exports them, so that the library, loaded later, binds to them too).
// Each passes the call on; while a Pasos is alive, those on a temporary file
// (".<file>.kuptol-…") are noted with the file's mode and size at that
// moment, and the object (this program or the library) that called.
namespace {

struct Paso {
    enum Que { Crea, DaModo, Escribe } que;
    std::string nombre;  // the temporary file's name
    mode_t modo;         // made with it, given it, or holding it when written to
    off_t tamano;        // its size then
    std::string objeto;  // the file of the object that called
};

std::atomic<bool> gVigila{false};
std::mutex gCandadoPasos;
std::vector<Paso>* gPasos = nullptr;

template <typename F>
F Real(const char* nombre) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nombre));
}

std::string Objeto(const void* direccion) {
    Dl_info info{};
    return ::dladdr(direccion, &info) && info.dli_fname ? info.dli_fname : "?";
}

// Notes a call on an open file, when it is a temporary file; `modo` is the
// mode given, or none for the mode the file has.
void Anota(Paso::Que que, int fd, const mode_t* modo, const void* llamador) {
    if (!gVigila || fd < 0) return;
    char ruta[PATH_MAX];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), ruta, sizeof ruta);
    if (n <= 0) return;
    const std::string camino(ruta, static_cast<size_t>(n));
    const std::string nombre = camino.substr(camino.rfind('/') + 1);
    if (nombre.empty() || nombre[0] != '.' || nombre.find(".kuptol-") == std::string::npos) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return;
    const std::lock_guard<std::mutex> candado(gCandadoPasos);
    if (gPasos)
        gPasos->push_back({que, nombre, modo ? *modo : st.st_mode & 07777, st.st_size, Objeto(llamador)});
}

// While it lives, the calls are noted in `pasos`.
class Pasos {
public:
    Pasos() {
        const std::lock_guard<std::mutex> candado(gCandadoPasos);
        gPasos = &pasos;
        gVigila = true;
    }
    ~Pasos() {
        const std::lock_guard<std::mutex> candado(gCandadoPasos);
        gVigila = false;
        gPasos = nullptr;
    }
    Pasos(const Pasos&) = delete;
    Pasos& operator=(const Pasos&) = delete;
    std::vector<Paso> pasos;
};

}  // namespace

extern "C" int open(const char* ruta, int flags, ...) {
    static const auto real = Real<int (*)(const char*, int, ...)>("open");
    mode_t modo = 0;
    if (flags & O_CREAT) {
        va_list resto;
        va_start(resto, flags);
        modo = static_cast<mode_t>(va_arg(resto, int));
        va_end(resto);
    }
    const int fd = real(ruta, flags, modo);
    if (flags & O_CREAT) Anota(Paso::Crea, fd, nullptr, __builtin_return_address(0));
    return fd;
}

extern "C" int mkostemp(char* plantilla, int flags) {
    static const auto real = Real<int (*)(char*, int)>("mkostemp");
    const int fd = real(plantilla, flags);
    Anota(Paso::Crea, fd, nullptr, __builtin_return_address(0));
    return fd;
}

extern "C" int fchmod(int fd, mode_t modo) noexcept {
    static const auto real = Real<int (*)(int, mode_t)>("fchmod");
    Anota(Paso::DaModo, fd, &modo, __builtin_return_address(0));
    return real(fd, modo);
}

extern "C" ssize_t write(int fd, const void* datos, size_t n) {
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    Anota(Paso::Escribe, fd, nullptr, __builtin_return_address(0));
    return real(fd, datos, n);
}

namespace {

class Temporales : public Prueba {
protected:
    void SetUp() override {
        Prueba::SetUp();
        FirmaLib::Reinicia();
        biblioteca_ = FirmaLib::Biblioteca();
        FirmaLib::Biblioteca() = QStringLiteral(KUPTOL_BIN_DIR "/libmelvix32.so");
    }
    void TearDown() override {
        FirmaLib::Reinicia();
        FirmaLib::Biblioteca() = biblioteca_;
        Prueba::TearDown();
    }
    QString biblioteca_;
};

// Each way a file is put in place, over an earlier file or as a new one: the
// temporary file is made readable and writable by its owner alone (a new
// file's is then made again, empty, with the mode the kernel gives a new
// file), is never open to anyone whom the finished file keeps out, has the
// finished file's mode when its first byte is written, and the file ends with
// the mode it always had.
TEST_F(Temporales, AreTheirOwnersAloneUntilTheyHaveTheirPermissions) {
    enum class Como { Escrito, Copia, Programa, Firmado };
    const struct {
        const char* que;
        Como como;
        mode_t mascara;  // the umask of the run
        int antes;       // the earlier file's mode; -1: none
        mode_t fuente;   // the mode of the file copied
        mode_t despues;
    } casos[] = {
        {"a file written over a 0600 one", Como::Escrito, 022, 0600, 0, 0600},
        {"a file written over a 0640 one", Como::Escrito, 022, 0640, 0, 0640},
        {"a file written over a 0444 one", Como::Escrito, 022, 0444, 0, 0644},
        {"a new file written", Como::Escrito, 022, -1, 0, 0644},
        {"a new file written under a strict umask", Como::Escrito, 077, -1, 0, 0600},
        {"a copy over a 0600 one", Como::Copia, 022, 0600, 0644, 0600},
        {"a new copy of a 0600 source", Como::Copia, 002, -1, 0600, 0600},
        {"a new copy of a 0640 source", Como::Copia, 077, -1, 0640, 0640},
        {"a program copied over a 0600 file", Como::Programa, 022, 0600, 0750, 0750},
        {"the signed file of a 0600 file", Como::Firmado, 022, 0600, 0, 0600},
        {"the signed file of a 0640 file under an open umask", Como::Firmado, 0, 0640, 0, 0640},
        {"the signed file of a 0644 file under a strict umask", Como::Firmado, 077, 0644, 0, 0644},
    };
    Llaves(Carpeta(), "PELJ700101AB1.key", "secreto");
    QDir().mkpath(Ruta("ENVIO"));
    const std::string programa = Objeto(reinterpret_cast<const void*>(&Objeto));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const QString destino = Ruta("ENVIO/1234.txt");
        QFile::remove(destino);
        if (c.antes >= 0) {
            Guarda(destino, "501|1234|ANTERIOR\r\n");
            PonModo(destino, static_cast<mode_t>(c.antes));
        }
        const QString origen = Ruta("1234.txt");
        if (c.como == Como::Copia || c.como == Como::Programa) {
            Guarda(origen, "501|1234|COPIA\r\n");
            PonModo(origen, c.fuente);
        }
        std::vector<Paso> pasos;
        {
            const Mascara mascara(c.mascara);
            Pasos vigia;
            switch (c.como) {
            case Como::Escrito: {
                plat::ArchivoSalida archivo(destino, plat::Escritura::Completa);
                archivo.PrintLineAnsi("501|1234|NUEVO");
                archivo.Close();
                break;
            }
            case Como::Copia:
            case Como::Programa:
                plat::CopyFile(origen, Ruta("ENVIO"),
                               c.como == Como::Copia ? plat::PermisosCopia::DelAnterior
                                                     : plat::PermisosCopia::DeLaFuente);
                break;
            case Como::Firmado: {
                QString archivo = destino, llave = Ruta("PELJ700101AB1.key"), contrasena = "secreto";
                estado().shown.clear();
                EXPECT_TRUE(FirmaEnSuLugar(archivo, llave, contrasena));
                EXPECT_TRUE(Textos().value(0).startsWith("Se genero")) << Textos().join(" | ").toStdString();
                break;
            }
            }
            pasos = vigia.pasos;
        }
        EXPECT_EQ(Modo(destino), c.despues) << std::oct << Modo(destino);
        EXPECT_TRUE(QDir(Ruta("ENVIO")).entryList(QDir::Files | QDir::Hidden).size() == 1);

        std::vector<mode_t> hechos;
        bool escrito = false;
        for (const Paso& p : pasos) {
            SCOPED_TRACE(p.nombre);
            EXPECT_EQ(p.nombre.rfind(".1234.txt.kuptol-", 0), 0u);
            if (c.como == Como::Firmado) {
                EXPECT_TRUE(EsLaBiblioteca(p.objeto)) << p.objeto;
            } else {
                EXPECT_EQ(p.objeto, programa);
            }
            EXPECT_EQ(p.modo & 077 & ~c.despues, 0u) << "open to more than the file is: " << std::oct << p.modo;
            switch (p.que) {
            case Paso::Crea:
                EXPECT_FALSE(escrito);
                hechos.push_back(p.modo);
                break;
            case Paso::DaModo:
                break;
            case Paso::Escribe:
                if (!escrito) {
                    EXPECT_EQ(p.modo, c.despues) << "its first byte written at " << std::oct << p.modo;
                    EXPECT_EQ(p.tamano, 0);
                }
                escrito = true;
                break;
            }
        }
        const bool nuevo = c.como == Como::Escrito && c.antes < 0;
        ASSERT_EQ(hechos.size(), nuevo ? 2u : 1u);
        EXPECT_EQ(hechos[0], mode_t(0600)) << "made open to others: " << std::oct << hechos[0];
        if (nuevo) EXPECT_EQ(hechos[1], c.despues) << "made again with " << std::oct << hechos[1];
        EXPECT_TRUE(escrito);
    }
}

}  // namespace
