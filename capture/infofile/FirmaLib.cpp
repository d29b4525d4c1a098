#include "FirmaLib.h"

#include "capture/Ajustes.h"
#include "capture/infofile/Envio.h"
#include "capture/startup/Globales.h"
#include "capture/wizard/frmMain.h"
#include "platform/Ui.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace FirmaLib {

namespace {

// Failures of the loading and of the call, as the standard failure message
// shows them.
constexpr int kErrMemoria = 7;
constexpr int kErrCargaBiblioteca = 48;
constexpr int kErrInterno = 51;
constexpr int kErrPuntoEntrada = 453;

// The library's answer when the file could not be signed (a full disk, a
// file-size limit, no memory): the file just written stays, unsigned.
constexpr int32_t kSinFirma = 5;

struct Tabla {
    Firmante firmantes[kFirmantes]{};
    Descriptor descriptor{1, 0, sizeof(Firmante), 0, firmantes, {{kFirmantes, 0}}};
    Descriptor* referencia = &descriptor;
};

Tabla& tabla() {
    static Tabla t;
    return t;
}

struct Enlace {
    void* handle = nullptr;
    QString ruta;   // the library as it was loaded: its path, or its bare name
    Funcion BuscaCurps = nullptr;
    Funcion GeneraFirmaDigital = nullptr;
};

Enlace& enlace() {
    static Enlace e;
    return e;
}

// What keeps a file from being loaded. The loader itself would wait for good
// on a FIFO, and die on a file cut short: it maps what the file declares it
// holds, past its end.
enum class Defecto { Ninguno, NoHay, NoEsArchivo, Incompleta, Ajena };

// The ELF header of this program: a library loads only of its class, byte
// order and machine.
const ElfW(Ehdr) * Propio() {
    static const ElfW(Ehdr)* propio = [] {
        Dl_info info{};
        return ::dladdr(reinterpret_cast<const void*>(&Propio), &info) != 0
                   ? static_cast<const ElfW(Ehdr)*>(info.dli_fbase)
                   : nullptr;
    }();
    return propio;
}

// `n` bytes from `desde`, all of them.
bool Lee(int fd, void* destino, size_t n, off_t desde) {
    return ::pread(fd, destino, n, desde) == static_cast<ssize_t>(n);
}

// An open file that the loader could load: a regular file, an ELF library of
// this machine whose program headers and loaded segments lie within it.
Defecto RevisaAbierto(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return Defecto::NoEsArchivo;
    const auto tamano = static_cast<uint64_t>(st.st_size);
    ElfW(Ehdr) e{};
    if (!Lee(fd, &e, std::min<uint64_t>(tamano, sizeof e), 0)) return Defecto::Incompleta;
    if (tamano < SELFMAG || std::memcmp(e.e_ident, ELFMAG, SELFMAG) != 0) return Defecto::Ajena;
    if (tamano < sizeof e) return Defecto::Incompleta;
    const ElfW(Ehdr)* propio = Propio();
    if ((propio && (e.e_ident[EI_CLASS] != propio->e_ident[EI_CLASS] ||
                    e.e_ident[EI_DATA] != propio->e_ident[EI_DATA] || e.e_machine != propio->e_machine)) ||
        e.e_phentsize != sizeof(ElfW(Phdr)))
        return Defecto::Ajena;
    const uint64_t cabeceras = uint64_t(e.e_phnum) * e.e_phentsize;
    if (e.e_phoff > tamano || cabeceras > tamano - e.e_phoff) return Defecto::Incompleta;
    std::vector<ElfW(Phdr)> ph(e.e_phnum);
    if (cabeceras > 0 && !Lee(fd, ph.data(), cabeceras, static_cast<off_t>(e.e_phoff))) return Defecto::Incompleta;
    for (const ElfW(Phdr)& p : ph)
        if (p.p_type == PT_LOAD && (p.p_offset > tamano || p.p_filesz > tamano - p.p_offset))
            return Defecto::Incompleta;
    return Defecto::Ninguno;
}

// Looks at the file without waiting on it and without loading it. A file
// that cannot be opened otherwise (no permission) is left to the loader,
// which then cannot load it either.
Defecto Revisa(const QByteArray& ruta) {
    const int fd = ::open(ruta.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Defecto::NoHay : Defecto::Ninguno;
    const Defecto defecto = RevisaAbierto(fd);
    ::close(fd);
    return defecto;
}

// Loads the library and finds both functions, once. The library is the file
// of its name beside the program (the program's run path), looked at first
// and loaded by its path; with none there, the loader looks for it by name as
// usual. A name with a folder is that file.
void Carga() {
    Enlace& e = enlace();
    if (e.BuscaCurps && e.GeneraFirmaDigital) return;
    if (!e.handle) {
        const QString nombre = Biblioteca();
        const QString ruta = nombre.contains(u'/') ? nombre : QDir(plat::AppPath()).filePath(nombre);
        const Defecto defecto = Revisa(QFile::encodeName(ruta));
        const auto noCarga = [&ruta](const QString& por) {
            return plat::Error(kErrCargaBiblioteca, QStringLiteral("No se puede cargar la biblioteca de firma ") +
                                                        QDir::toNativeSeparators(ruta) + por);
        };
        switch (defecto) {
        case Defecto::NoEsArchivo:
            throw noCarga(QStringLiteral(" (no es un archivo normal)"));
        case Defecto::Incompleta:
            throw noCarga(QStringLiteral(" (está incompleta)"));
        case Defecto::Ajena:
            throw noCarga(QStringLiteral(" (no es una biblioteca para este equipo)"));
        case Defecto::Ninguno:
        case Defecto::NoHay:
            break;
        }
        const QString cargada = defecto == Defecto::NoHay ? nombre : ruta;
        e.handle = ::dlopen(QFile::encodeName(cargada).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!e.handle) throw noCarga({});
        e.ruta = cargada;
    }
    for (auto [funcion, simbolo] :
         {std::pair{&e.BuscaCurps, "BuscaCurps"}, std::pair{&e.GeneraFirmaDigital, "GeneraFirmaDigital"}}) {
        if (!*funcion) *funcion = reinterpret_cast<Funcion>(::dlsym(e.handle, simbolo));
        if (!*funcion)
            throw plat::Error(kErrPuntoEntrada, QStringLiteral("No se encuentra el punto de entrada ") +
                                                    QString::fromLatin1(simbolo) + QStringLiteral(" en ") +
                                                    QDir::toNativeSeparators(e.ruta));
    }
}

// Calls one function with a copy of the path that the library may write
// into; what the buffer holds afterwards is the path from then on. The path
// goes as the file system names the file (UTF-8 here), whatever the code page
// of the file's content.
int32_t Llama(Funcion funcion, QString& Archivo) {
    QByteArray buffer = QFile::encodeName(Archivo);
    const int32_t answer = funcion(buffer.data(), &tabla().referencia);
    Archivo = QFile::decodeName(QByteArray(buffer.constData(), static_cast<qsizetype>(qstrnlen(buffer.constData(),
                                                                                                 buffer.size()))));
    return answer;
}

// A signing that failed, whatever stopped it, leaves the file just written
// unsigned in ENVIO: it counts as a refused one, so that the exit hands the
// file to the cleaner. The failure is shown, after its cause when there is
// one, and the step may be tried again.
bool Fallida(int numero, const QString& causa = {}) {
    const QString sinFirma =
        QStringLiteral("el archivo se generó, pero no se pudo agregar la Firma Digital; quedó sin firma");
    gEstadoFirma = 1;
    plat::MuestraError(numero, causa.isEmpty() ? sinFirma.front().toUpper() + sinFirma.mid(1)
                                               : causa + QStringLiteral(": ") + sinFirma);
    return false;
}

// A value, one NUL, then blanks up to the width; a longer value is cut.
void Llena(char16_t* campo, const QString& valor) {
    constexpr int ancho = 256;
    const int n = std::min<int>(valor.size(), ancho);
    std::memcpy(campo, valor.utf16(), n * sizeof(char16_t));
    if (n < ancho) campo[n] = u'\0';
    for (int i = n + 1; i < ancho; ++i) campo[i] = u' ';
}

}  // namespace

Firmante* gFirmantes() { return tabla().firmantes; }

QString& Biblioteca() {
    static QString nombre = QStringLiteral("libmelvix32.so");
    return nombre;
}

void Prepara() {
    try {
        Carga();
    } catch (const plat::Error& e) {
        throw plat::Error(e.Number, e.Description + QStringLiteral(". No se generó ningún archivo y ENVIO quedó como "
                                                                   "estaba"));
    }
}

void Reinicia() {
    Enlace& e = enlace();
    if (e.handle) dlclose(e.handle);
    e = Enlace{};
    std::memset(tabla().firmantes, 0, sizeof(tabla().firmantes));
}

bool Firma_archivo(QString& Archivo, QString& ArchivoLlave, QString& Contrasena) {
    Enlace& e = enlace();
    Firmante* t = gFirmantes();
    try {
        Carga();
        Llama(e.BuscaCurps, Archivo);
        Llena(t[0].ArchivoLlave, ArchivoLlave);
        for (int i = 1; i < kFirmantes; ++i) Llena(t[i].ArchivoLlave, QStringLiteral("c:\\llave.key"));
        Llena(t[0].Contrasena, Contrasena);
        for (int i = 1; i < kFirmantes; ++i) Llena(t[i].Contrasena, ajustes().contrasenaFirma);
        const int32_t answer = Llama(e.GeneraFirmaDigital, Archivo);

        const QString aviso = QStringLiteral("Mensaje");
        switch (answer) {
        case 0: {
            frmMain* m = frmMain::Instancia();
            const QString patente = m && m->txtPatente ? m->txtPatente->text() : gPatente;
            plat::MsgBox(QStringLiteral("Se genero el archivo ") + Envio::Carpeta() + u'/' + patente +
                             QStringLiteral(".txt correctamente y se agrego Firma Digital, no olvide enviarlo y los "
                                            "requerimientos manualmente a ") +
                             ajustes().buzonAutoridad,
                         plat::Botones::Aceptar, plat::Icono::Informacion, aviso);
            gEstadoFirma = 0;
            break;
        }
        case 1:
            plat::MsgBox(QStringLiteral("No se encontró el archivo a firmar digitalmente"), plat::Botones::Aceptar,
                         plat::Icono::Exclamacion, aviso);
            gEstadoFirma = 0;
            break;
        case 2:
            plat::MsgBox(QStringLiteral("No se encontró la llave privada (*.key) o el archivo no es válido"),
                         plat::Botones::Aceptar, plat::Icono::Exclamacion, aviso);
            gEstadoFirma = 1;
            break;
        case 3:
            plat::MsgBox(QStringLiteral("Error en la contraseña"), plat::Botones::Aceptar, plat::Icono::Exclamacion,
                         aviso);
            gEstadoFirma = 1;
            break;
        case kSinFirma:
            // The file is written but unsigned: answered like a call that
            // failed, for no other cause.
            return Fallida(plat::ErrPathFileAccess);
        default:
            break;
        }
    } catch (const plat::Error& err) {
        return Fallida(err.Number, err.Description);
    } catch (const std::bad_alloc&) {
        return Fallida(kErrMemoria, QStringLiteral("Memoria insuficiente"));
    } catch (...) {
        // Whatever else the library lets out.
        return Fallida(kErrInterno, QStringLiteral("Error interno de la biblioteca de firma"));
    }
    return true;
}

}  // namespace FirmaLib
