#include "Temporales.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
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

bool EsTemporal(std::string_view nombre) {
    if (nombre.size() < 2 + kMarca.size() + kAzar || nombre.front() != '.') return false;
    const std::string_view marca = nombre.substr(nombre.size() - kAzar - kMarca.size(), kMarca.size());
    return marca == kMarca && nombre.substr(nombre.size() - kAzar).find_first_not_of(kAlfabeto) == std::string_view::npos;
}

bool EsTemporalAnterior(std::string_view nombre) {
    auto azar = [](std::string_view cola) {
        return cola.size() == kAzar && cola.find_first_not_of(kAlfabeto) == std::string_view::npos;
    };
    if (nombre.size() <= kAzar + 1 || !azar(nombre.substr(nombre.size() - kAzar))) return false;
    const std::string_view resto = nombre.substr(0, nombre.size() - kAzar);
    // The signing library's: ".1234.txt.firma-a8Zk3Q".
    constexpr std::string_view kFirma = ".firma-";
    if (nombre.front() == '.' && resto.size() > 1 + kFirma.size() && resto.substr(resto.size() - kFirma.size()) == kFirma)
        return true;
    // A copy's or the information file's: "AAAA800101AB1.REQ.a8Zk3Q", "1234.txt.a8Zk3Q".
    if (resto.back() != '.') return false;
    const std::string_view archivo = resto.substr(0, resto.size() - 1);
    auto termina = [&archivo](std::string_view ext) {
        if (archivo.size() <= ext.size()) return false;
        const std::string_view cola = archivo.substr(archivo.size() - ext.size());
        for (std::size_t i = 0; i < ext.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(cola[i])) != ext[i]) return false;
        return true;
    };
    if (termina(".req")) return archivo.front() != '.';
    return termina(".txt") &&
           archivo.substr(0, archivo.size() - 4).find_first_not_of("0123456789") == std::string_view::npos;
}

Reemplazo::Reemplazo(std::string destino) : destino_(std::move(destino)) {
    // With no folder in the path, barra + 1 is 0: the current folder.
    const std::size_t barra = destino_.rfind('/');
    carpeta_ = barra == std::string::npos ? "." : barra == 0 ? "/" : destino_.substr(0, barra);
    const std::string inicio = destino_.substr(0, barra + 1) + "." + destino_.substr(barra + 1) + std::string(kMarca);
    for (int i = 0; i < kIntentos; ++i) {
        temporal_ = inicio + Azar();
        do fd_ = ::open(temporal_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        while (fd_ < 0 && errno == EINTR);
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) {
        error_ = errno;
        temporal_.clear();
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
        const ssize_t hecho = ::write(fd_, datos, n);
        if (hecho < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        datos += hecho;
        n -= static_cast<std::size_t>(hecho);
    }
    return true;
}

bool Reemplazo::Pon(std::optional<mode_t> modo) {
    if (fd_ < 0) return false;
    bool hecho = (!modo || ::fchmod(fd_, *modo) == 0) && ::fsync(fd_) == 0;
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
