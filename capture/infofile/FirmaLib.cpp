#include "FirmaLib.h"

#include "capture/Ajustes.h"
#include "capture/infofile/Envio.h"
#include "capture/startup/Globales.h"
#include "capture/wizard/frmMain.h"
#include "platform/Temporales.h"
#include "platform/Ui.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <new>
#include <set>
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

// What keeps a file from being loaded that the loader itself does not refuse
// with a reason: it would wait for good on a FIFO, and die on a file cut
// short (it maps what the file declares it holds, past its end).
enum class Defecto { Ninguno, NoEsArchivo, Vacia, Incompleta };

// `n` bytes from `desde`, all of them.
bool Lee(int fd, void* destino, size_t n, off_t desde) {
    return temporales::Reintenta([&] { return ::pread(fd, destino, n, desde); }) == static_cast<ssize_t>(n);
}

// The ELF header of this program: the loader refuses a library of another
// class, byte order or machine, and says why.
const ElfW(Ehdr) * Propio() {
    static const ElfW(Ehdr)* propio = [] {
        Dl_info info{};
        return ::dladdr(reinterpret_cast<const void*>(&Propio), &info) != 0
                   ? static_cast<const ElfW(Ehdr)*>(info.dli_fbase)
                   : nullptr;
    }();
    return propio;
}

// An open library as the loader would load it: a regular file whose program
// headers and loaded segments lie within it. A file that is no ELF library of
// this machine (`ajena`) is left to the loader, which refuses it.
Defecto Revisa(int fd, bool& ajena) {
    ajena = false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return Defecto::NoEsArchivo;
    if (st.st_size == 0) return Defecto::Vacia;
    const auto tamano = static_cast<uint64_t>(st.st_size);
    ElfW(Ehdr) e{};
    const size_t leidos = static_cast<size_t>(std::min<uint64_t>(tamano, sizeof e));
    if (!Lee(fd, &e, leidos, 0)) return Defecto::Incompleta;
    const ElfW(Ehdr)* propio = Propio();
    const size_t identidad = std::min<size_t>(leidos, EI_DATA + 1);
    // A start that is not the start of a library of this machine.
    if (!propio || std::memcmp(e.e_ident, propio->e_ident, identidad) != 0 ||
        (leidos == sizeof e && e.e_machine != propio->e_machine)) {
        ajena = true;
        return Defecto::Ninguno;
    }
    if (leidos < sizeof e) return Defecto::Incompleta;
    if (e.e_phentsize != sizeof(ElfW(Phdr))) return Defecto::Ninguno;
    const uint64_t cabeceras = uint64_t(e.e_phnum) * e.e_phentsize;
    if (e.e_phoff > tamano || cabeceras > tamano - e.e_phoff) return Defecto::Incompleta;
    std::vector<ElfW(Phdr)> ph(e.e_phnum);
    if (cabeceras > 0 && !Lee(fd, ph.data(), cabeceras, static_cast<off_t>(e.e_phoff))) return Defecto::Incompleta;
    for (const ElfW(Phdr)& p : ph)
        if (p.p_type == PT_LOAD && (p.p_offset > tamano || p.p_filesz > tamano - p.p_offset))
            return Defecto::Incompleta;
    return Defecto::Ninguno;
}

// The folders in which the loader looks for a library that this program
// loads by its bare name, in its order: LD_LIBRARY_PATH, the program's run
// path, the system's folders. Only the system's cache of libraries, which
// its administrator keeps, is not among them.
QStringList CarpetasDelCargador() {
    QStringList carpetas;
    void* programa = ::dlopen(nullptr, RTLD_LAZY);
    if (!programa) return carpetas;
    Dl_serinfo tamano{};
    if (::dlinfo(programa, RTLD_DI_SERINFOSIZE, &tamano) == 0 && tamano.dls_size >= sizeof(Dl_serinfo)) {
        std::vector<std::max_align_t> espacio(tamano.dls_size / sizeof(std::max_align_t) + 1);
        auto* lista = reinterpret_cast<Dl_serinfo*>(espacio.data());
        *lista = tamano;
        if (::dlinfo(programa, RTLD_DI_SERINFOSIZE, lista) == 0 && ::dlinfo(programa, RTLD_DI_SERINFO, lista) == 0)
            for (unsigned i = 0; i < lista->dls_cnt; ++i)
                carpetas << QFile::decodeName(lista->dls_serpath[i].dls_name);
    }
    ::dlclose(programa);
    return carpetas;
}

// A library file opened to be looked at and loaded.
struct Abierta {
    int fd = -1;
    QString ruta;
    ~Abierta() {
        if (fd >= 0) ::close(fd);
    }
};

// Why an open failed, as the message tells it.
QString PorQueNoAbre(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("permiso denegado");
    case ELOOP:
        return QStringLiteral("demasiados enlaces");
    default:
        return QStringLiteral("error %1 del sistema").arg(error);
    }
}

plat::Error NoCarga(const QString& ruta, const QString& por = {}) {
    return plat::Error(kErrCargaBiblioteca, QStringLiteral("No se puede cargar la biblioteca de firma ") +
                                                QDir::toNativeSeparators(ruta) +
                                                (por.isEmpty() ? QString() : QStringLiteral(" (") + por + u')'));
}

// Opens the file that the loader would load for the library's name, without
// waiting on it: the one beside the program, or the first of its name in the
// loader's folders; a name with a folder is that file. Throws 48 when one is
// there but cannot be opened. With none, `fd` stays -1 and `ruta` is the
// path beside the program.
void Abre(const QString& nombre, Abierta& a) {
    QStringList candidatas;
    if (nombre.contains(u'/')) {
        candidatas << nombre;
    } else {
        candidatas << QDir(plat::AppPath()).filePath(nombre);
        for (const QString& carpeta : CarpetasDelCargador()) candidatas << QDir(carpeta).filePath(nombre);
    }
    a.ruta = candidatas.front();
    for (const QString& ruta : candidatas) {
        const QByteArray bytes = QFile::encodeName(ruta);
        const int fd = temporales::Reintenta(
            [&bytes] { return ::open(bytes.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
        if (fd >= 0) {
            a.fd = fd;
            a.ruta = ruta;
            return;
        }
        if (errno != ENOENT && errno != ENOTDIR) throw NoCarga(ruta, PorQueNoAbre(errno));
    }
}

// The names under which this process loaded a library through its
// descriptor. The loader knows a library by the name it was loaded as, and
// answers a later load of that name with it whatever file the name then
// leads to: each load takes a name not used before.
std::set<int>& NumerosUsados() {
    static std::set<int> usados;
    return usados;
}

// Loads the open library through its descriptor, so that the file looked at
// is the file loaded, whatever took its path in between. Without /proc the
// library is loaded by its path.
void* CargaAbierta(const Abierta& a, QString& motivo) {
    int numero = a.fd;
    while (NumerosUsados().count(numero)) {
        const int otro = ::fcntl(a.fd, F_DUPFD_CLOEXEC, numero + 1);
        if (numero != a.fd) ::close(numero);
        if (otro < 0) {
            numero = -1;
            break;
        }
        numero = otro;
    }
    const QString porDescriptor = QStringLiteral("/proc/self/fd/%1").arg(numero);
    const bool hayProc = numero >= 0 && ::access(QFile::encodeName(porDescriptor).constData(), F_OK) == 0;
    const QString cargada = hayProc ? porDescriptor : a.ruta;
    if (hayProc) NumerosUsados().insert(numero);
    void* handle = ::dlopen(QFile::encodeName(cargada).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // The loader names the file by the name it was given; the message
        // names it by its path, once.
        motivo = QString::fromLocal8Bit(::dlerror());
        motivo.replace(cargada + QStringLiteral(": "), QString()).replace(cargada, a.ruta);
    }
    if (numero >= 0 && numero != a.fd) ::close(numero);
    return handle;
}

// Loads the library and finds both functions, once. A library that lacks
// one is let go: the next try loads it again, mended or not.
void Carga() {
    Enlace& e = enlace();
    if (e.BuscaCurps && e.GeneraFirmaDigital) return;
    if (!e.handle) {
        const QString nombre = Biblioteca();
        Abierta a;
        Abre(nombre, a);
        if (a.fd < 0) {
            // Nowhere the program can look: the loader's own cache of the
            // system's libraries is the last place.
            if (!nombre.contains(u'/'))
                e.handle = ::dlopen(QFile::encodeName(nombre).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!e.handle) throw NoCarga(a.ruta);
            e.ruta = nombre;
        } else {
            bool ajena = false;
            switch (Revisa(a.fd, ajena)) {
            case Defecto::NoEsArchivo:
                throw NoCarga(a.ruta, QStringLiteral("no es un archivo normal"));
            case Defecto::Vacia:
                throw NoCarga(a.ruta, QStringLiteral("está vacía"));
            case Defecto::Incompleta:
                throw NoCarga(a.ruta, QStringLiteral("está incompleta"));
            case Defecto::Ninguno:
                break;
            }
            QString motivo;
            e.handle = CargaAbierta(a, motivo);
            if (!e.handle && ajena)
                throw NoCarga(a.ruta, QStringLiteral("no es una biblioteca para este equipo: ") + motivo);
            if (!e.handle) throw NoCarga(a.ruta, motivo);
            e.ruta = a.ruta;
        }
    }
    for (auto [funcion, simbolo] :
         {std::pair{&e.BuscaCurps, "BuscaCurps"}, std::pair{&e.GeneraFirmaDigital, "GeneraFirmaDigital"}}) {
        if (!*funcion) *funcion = reinterpret_cast<Funcion>(::dlsym(e.handle, simbolo));
        if (!*funcion) {
            const QString ruta = e.ruta;
            ::dlclose(e.handle);
            e = Enlace{};
            throw plat::Error(kErrPuntoEntrada, QStringLiteral("No se encuentra el punto de entrada ") +
                                                    QString::fromLatin1(simbolo) + QStringLiteral(" en ") +
                                                    QDir::toNativeSeparators(ruta));
        }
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
// unsigned: it takes the place of the information file and counts as a
// refused one, so that the exit hands it to the cleaner. The failure is
// shown, after its cause when there is one, and the step may be tried again.
bool Fallida(const std::function<void(Destino)>& coloca, int numero, const QString& causa = {}) {
    try {
        coloca(Destino::SinFirma);
    } catch (const plat::Error& e) {
        plat::MuestraError(e);
        return false;
    }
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

void Prepara() { Carga(); }

void Reinicia() {
    Enlace& e = enlace();
    if (e.handle) dlclose(e.handle);
    e = Enlace{};
    std::memset(tabla().firmantes, 0, sizeof(tabla().firmantes));
}

bool Firma_archivo(QString& Archivo, QString& ArchivoLlave, QString& Contrasena,
                   const std::function<void(Destino)>& coloca) {
    Enlace& e = enlace();
    Firmante* t = gFirmantes();
    int32_t answer = 0;
    try {
        Carga();
        Llama(e.BuscaCurps, Archivo);
        Llena(t[0].ArchivoLlave, ArchivoLlave);
        for (int i = 1; i < kFirmantes; ++i) Llena(t[i].ArchivoLlave, QStringLiteral("c:\\llave.key"));
        Llena(t[0].Contrasena, Contrasena);
        for (int i = 1; i < kFirmantes; ++i) Llena(t[i].Contrasena, ajustes().contrasenaFirma);
        answer = Llama(e.GeneraFirmaDigital, Archivo);
    } catch (const plat::Error& err) {
        return Fallida(coloca, err.Number, err.Description);
    } catch (const std::bad_alloc&) {
        return Fallida(coloca, kErrMemoria, QStringLiteral("Memoria insuficiente"));
    } catch (...) {
        // Whatever else the library lets out.
        return Fallida(coloca, kErrInterno, QStringLiteral("Error interno de la biblioteca de firma"));
    }
    // The file is written but unsigned: answered like a call that failed,
    // for no other cause.
    if (answer == kSinFirma) return Fallida(coloca, plat::ErrPathFileAccess);

    // Only a signed file takes the place of the information file; a refused
    // one takes it unsigned, to be handed to the cleaner. After any other
    // answer nothing signed is there to put in place.
    try {
        coloca(answer == 0                 ? Destino::Firmado
               : answer == 2 || answer == 3 ? Destino::SinFirma
                                            : Destino::Ninguno);
    } catch (const plat::Error& err) {
        plat::MuestraError(err);
        return false;
    }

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
    default:
        break;
    }
    return true;
}

}  // namespace FirmaLib
