#pragma once
// The calls watched: fsync and rename, as the program and the signing library
// make them, and a process cut short right before one of them. It defines
// the test program's own fsync and rename: include it in one source file of
// a test program only, one whose build exports them (tests/CMakeLists.txt).
#include <climits>
#include <csignal>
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
// (this program or the library) that called; and once CortaAntesDe was
// called, it names the call on a pipe and may end the process before it.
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

// A call as one line of text: what, the path, the old name of a rename and
// the object, separated by tabs.
std::string EnLinea(const Llamada& l) {
    return (l.que == Llamada::Sync ? "fsync" : "rename") + ("\t" + l.ruta) + "\t" + l.desde + "\t" + l.objeto + "\n";
}
inline Llamada DeLinea(const std::string& linea) {
    std::vector<std::string> campos(1);
    for (const char c : linea) {
        if (c == '\t') campos.emplace_back();
        else if (c != '\n') campos.back() += c;
    }
    campos.resize(4);
    return {campos[0] == "fsync" ? Llamada::Sync : Llamada::Rename, campos[1], campos[2], campos[3]};
}

// The cut: the descriptor the calls are named on (none while it is -1), and
// the call, counted from 1, before which the process ends (0: none).
int gCorteFd = -1;
int gCorteAntesDe = 0;
int gCorteVistas = 0;

// From now on each call watched is named on `fd`, a line each (EnLinea), and
// right before the n-th one, once its line is written, the process kills
// itself with SIGKILL, as kill -9 or a power cut stops it there: that call
// and whatever would come after it are never made. With n = 0 the calls are
// only named. For a child process of a test: nothing of it is left to tidy.
inline void CortaAntesDe(int n, int fd) {
    gCorteFd = fd;
    gCorteAntesDe = n;
    gCorteVistas = 0;
}

void Corta(const Llamada& llamada) {
    if (gCorteFd < 0) return;
    const std::string linea = EnLinea(llamada);
    for (size_t hecho = 0; hecho < linea.size();) {
        const ssize_t n = ::write(gCorteFd, linea.data() + hecho, linea.size() - hecho);
        if (n <= 0) break;
        hecho += static_cast<size_t>(n);
    }
    if (++gCorteVistas != gCorteAntesDe) return;
    ::kill(::getpid(), SIGKILL);
    for (;;) ::pause();
}

void Anota(Llamada llamada) {
    Corta(llamada);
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
