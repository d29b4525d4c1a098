#include "Temporales.h"

#include <cstdlib>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

namespace temporales {

namespace {

// Tries before giving up when the name of a new file is taken between its
// two makings.
constexpr int kIntentos = 100;

// The name ends in six letters or digits, which mkostemp chooses.
constexpr std::string_view kPlantilla = "XXXXXX";

// Makes a rename in the folder last. A folder that cannot be synced (a file
// system without it) leaves the file in place all the same: nothing is
// undone.
void SincronizaCarpeta(const std::string& carpeta) {
    const int fd = Reintenta([&carpeta] { return ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Syncs the regular file at `ruta` (a link is not followed): false when it
// is none or cannot be synced.
bool SincronizaArchivo(const std::string& ruta) {
    const int fd = Reintenta(
        [&ruta] { return ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
    if (fd < 0) return false;
    struct stat st {};
    const bool hecho = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fsync(fd) == 0;
    ::close(fd);
    return hecho;
}

// Whether `nombre` is "." + `archivo` + a mark + six letters or digits.
bool EsTemporalDirecto(std::string_view nombre, std::string_view archivo) {
    if (archivo.empty() || nombre.size() <= 1 + archivo.size() || nombre.front() != '.' ||
        nombre.substr(1, archivo.size()) != archivo)
        return false;
    const std::string_view cola = nombre.substr(1 + archivo.size());
    for (const std::string_view marca : {kMarca, kMarcaFirma})
        if (cola.size() == marca.size() + kAzar && cola.substr(0, marca.size()) == marca &&
            cola.substr(marca.size()).find_first_not_of(kAlfabeto) == std::string_view::npos)
            return true;
    return false;
}

}  // namespace

bool EsTemporalDe(std::string_view nombre, std::string_view archivo) {
    if (EsTemporalDirecto(nombre, archivo)) return true;
    // The signed file of a temporary file: "." + that file's name + ".kuptol-"
    // + six letters or digits.
    const std::size_t cola = kMarca.size() + kAzar;
    if (nombre.size() <= 1 + cola || nombre.front() != '.') return false;
    const std::string_view firmado = nombre.substr(1, nombre.size() - 1 - cola);
    return nombre.substr(nombre.size() - cola, kMarca.size()) == kMarca && EsTemporalDirecto(nombre, firmado) &&
           EsTemporalDirecto(firmado, archivo);
}

Reemplazo::Reemplazo(std::string destino, Permisos permisos) : destino_(std::move(destino)) {
    // With no folder in the path, barra + 1 is 0: the current folder.
    const std::size_t barra = destino_.rfind('/');
    carpeta_ = barra == std::string::npos ? "." : barra == 0 ? "/" : destino_.substr(0, barra);
    const std::string plantilla = destino_.substr(0, barra + 1) + "." + destino_.substr(barra + 1) +
                                  std::string(kMarca) + std::string(kPlantilla);

    // Its own permissions: a file written over an earlier regular file keeps
    // the permissions its owner gave that one, and stays his to write.
    struct stat anterior {};
    std::optional<mode_t> modo = permisos.propios;
    if (permisos.delAnterior && ::lstat(destino_.c_str(), &anterior) == 0 && S_ISREG(anterior.st_mode))
        modo = (anterior.st_mode & 0777) | S_IRUSR | S_IWUSR;

    for (int i = 0; i < kIntentos && fd_ < 0; ++i) {
        fd_ = Reintenta([&] {
            temporal_ = plantilla;
            return ::mkostemp(temporal_.data(), O_CLOEXEC);
        });
        if (fd_ < 0) break;
        if (modo) break;
        // A new file: the name mkostemp chose is made again, empty, with the
        // mode the kernel gives a new file under the process's umask.
        ::close(fd_);
        ::unlink(temporal_.c_str());
        fd_ = Reintenta([this] {
            return ::open(temporal_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        });
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        error_ = errno;
        temporal_.clear();
        return;
    }
    // The permissions it keeps, before the first byte.
    if (modo && ::fchmod(fd_, *modo) != 0) {
        error_ = errno;
        Descarta();
    }
}

Reemplazo::~Reemplazo() { Descarta(); }

void Reemplazo::Descarta() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    terminado_ = false;
    if (!temporal_.empty()) ::unlink(temporal_.c_str());
    temporal_.clear();
}

bool Reemplazo::Escribe(const char* datos, std::size_t n) {
    if (fd_ < 0) return false;
    while (n > 0) {
        const ssize_t hecho = Reintenta([&] { return ::write(fd_, datos, n); });
        if (hecho < 0) return false;
        datos += hecho;
        n -= static_cast<std::size_t>(hecho);
    }
    return true;
}

bool Reemplazo::Termina() {
    if (terminado_) return true;
    if (fd_ < 0) return false;
    bool hecho = ::fsync(fd_) == 0;
    hecho = ::close(fd_) == 0 && hecho;
    fd_ = -1;
    if (!hecho) {
        Descarta();
        return false;
    }
    terminado_ = true;
    return true;
}

bool Reemplazo::Pon() {
    if (terminado_) {
        // Finished earlier and handed to another program, which may have put
        // a file of its own under the name: that one is synced as well.
        if (!SincronizaArchivo(temporal_)) {
            Descarta();
            return false;
        }
    } else if (!Termina()) {
        return false;
    }
    if (::rename(temporal_.c_str(), destino_.c_str()) != 0) {
        Descarta();
        return false;
    }
    temporal_.clear();
    terminado_ = false;
    SincronizaCarpeta(carpeta_);
    return true;
}

}  // namespace temporales
