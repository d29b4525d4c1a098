#include "Temporales.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <initializer_list>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace temporales {

namespace {

// Tries before giving up when every name drawn is taken.
constexpr int kIntentos = 100;

// Six letters or digits at random. The name need not be unguessable (the
// file is created only where no file of that name is, links included), only
// unlikely to be taken; without the system's random bytes the clock serves.
std::string Azar() {
    unsigned char bytes[kAzar];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        timespec t{};
        ::clock_gettime(CLOCK_REALTIME, &t);
        static std::uint64_t cuenta = 0;
        std::uint64_t x = static_cast<std::uint64_t>(t.tv_nsec) ^ (static_cast<std::uint64_t>(::getpid()) << 32) ^
                          (++cuenta * 0x9E3779B97F4A7C15ull);
        for (unsigned char& b : bytes) {
            x ^= x >> 31;
            x *= 0xBF58476D1CE4E5B9ull;
            b = static_cast<unsigned char>(x >> 56);
        }
    }
    std::string out;
    for (unsigned char b : bytes) out += kAlfabeto[b % kAlfabeto.size()];
    return out;
}

// The process's umask. It is read where the system shows it (Linux 4.7 on),
// so that it is never changed, not even for a moment in which another thread
// makes a file; only without /proc is it set and put back.
mode_t Mascara() {
    const int fd = Reintenta([] { return ::open("/proc/self/status", O_RDONLY | O_CLOEXEC); });
    if (fd >= 0) {
        char texto[4096];
        const ssize_t n = Reintenta([&] { return ::read(fd, texto, sizeof texto - 1); });
        ::close(fd);
        if (n > 0) {
            texto[n] = '\0';
            constexpr std::string_view kCampo = "\nUmask:";
            const std::string_view leido(texto, static_cast<std::size_t>(n));
            const std::size_t i = leido.find(kCampo);
            if (i != std::string_view::npos) {
                char* fin = nullptr;
                const long mascara = std::strtol(texto + i + kCampo.size(), &fin, 8);
                if (fin != texto + i + kCampo.size() && mascara >= 0 && mascara <= 0777)
                    return static_cast<mode_t>(mascara);
            }
        }
    }
    const mode_t mascara = ::umask(022);
    ::umask(mascara);
    return mascara;
}

// Makes a rename in the folder last. A folder that cannot be synced (a file
// system without it) leaves the file in place all the same: nothing is
// undone.
void SincronizaCarpeta(const std::string& carpeta) {
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool EsTemporalDe(std::string_view nombre, std::string_view archivo) {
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

Reemplazo::Reemplazo(std::string destino, Permisos permisos) : destino_(std::move(destino)) {
    // With no folder in the path, barra + 1 is 0: the current folder.
    const std::size_t barra = destino_.rfind('/');
    carpeta_ = barra == std::string::npos ? "." : barra == 0 ? "/" : destino_.substr(0, barra);
    const std::string inicio = destino_.substr(0, barra + 1) + "." + destino_.substr(barra + 1) + std::string(kMarca);
    for (int i = 0; i < kIntentos; ++i) {
        temporal_ = inicio + Azar();
        fd_ = Reintenta([this] {
            return ::open(temporal_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        });
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) {
        error_ = errno;
        temporal_.clear();
        return;
    }
    // Its own permissions, before the first byte: a file written over an
    // earlier one keeps the permissions its owner gave that one, and stays
    // his to write.
    struct stat anterior {};
    mode_t modo;
    if (permisos.delAnterior && ::lstat(destino_.c_str(), &anterior) == 0 && S_ISREG(anterior.st_mode))
        modo = (anterior.st_mode & 0777) | S_IRUSR | S_IWUSR;
    else if (permisos.propios)
        modo = *permisos.propios;
    else
        modo = 0666 & ~Mascara();
    if (::fchmod(fd_, modo) != 0) {
        error_ = errno;
        Descarta();
    }
}

Reemplazo::~Reemplazo() { Descarta(); }

void Reemplazo::Descarta() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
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

bool Reemplazo::Pon() {
    if (fd_ < 0) return false;
    bool hecho = ::fsync(fd_) == 0;
    hecho = ::close(fd_) == 0 && hecho;
    fd_ = -1;
    if (!hecho || ::rename(temporal_.c_str(), destino_.c_str()) != 0) {
        Descarta();
        return false;
    }
    temporal_.clear();
    SincronizaCarpeta(carpeta_);
    return true;
}

}  // namespace temporales
