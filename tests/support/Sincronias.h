#pragma once
// The calls watched: fsync and rename, as the program and the signing library
// make them. It defines the test program's own fsync and rename: include it
// in one source file of a test program only, one whose build exports them
// (tests/CMakeLists.txt).
#include <climits>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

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
