// Starts a program on the X display and watches its windows:
//   sonda PROGRAM [windows]
// Times from the start of the process to the mapping of its first window (or
// of the frame a window manager puts around it).
// With windows = 2 it then presses Return in that window (the start window's
// "Continuar") and waits for the next window, the main one. Half a second
// after the last window appeared it reads the peak memory of the process and
// ends it. Prints "milliseconds-to-first-window peak-kilobytes".
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

double Ahora() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// The next top-level window mapped, within the time left; 0 when none came.
Window EsperaMapa(Display* d, Window excepto, double hasta) {
    for (;;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && !e.xmap.override_redirect && e.xmap.window != excepto) {
                if (std::getenv("SONDA_NOMBRES")) {
                    char* nombre = nullptr;
                    XFetchName(d, e.xmap.window, &nombre);
                    XWindowAttributes a;
                    XGetWindowAttributes(d, e.xmap.window, &a);
                    std::fprintf(stderr, "sonda: %.1f ms '%s' %dx%d\n", Ahora(), nombre ? nombre : "", a.width, a.height);
                    if (nombre) XFree(nombre);
                }
                return e.xmap.window;
            }
        }
        const double falta = hasta - Ahora();
        if (falta <= 0) return 0;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, static_cast<int>(falta) + 1);
    }
}

// The program's own window inside what was mapped: a window manager maps a
// frame of its own around it.
Window Cliente(Display* d, Window w) {
    const Atom estado = XInternAtom(d, "WM_STATE", True);
    if (estado == None) return w;
    Atom tipo;
    int formato;
    unsigned long n, resto;
    unsigned char* datos = nullptr;
    if (XGetWindowProperty(d, w, estado, 0, 0, False, AnyPropertyType, &tipo, &formato, &n, &resto, &datos) ==
            Success &&
        datos)
        XFree(datos);
    if (tipo != None) return w;
    Window raiz, padre, *hijos = nullptr;
    unsigned int cuantos = 0;
    Window encontrada = 0;
    if (XQueryTree(d, w, &raiz, &padre, &hijos, &cuantos)) {
        for (unsigned int i = 0; i < cuantos && !encontrada; ++i) encontrada = Cliente(d, hijos[i]);
        if (hijos) XFree(hijos);
    }
    return encontrada;
}

void Tecla(Display* d, Window w, KeySym sym) {
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    for (int tipo : {KeyPress, KeyRelease}) {
        XKeyEvent k{};
        k.type = tipo;
        k.display = d;
        k.window = w;
        k.root = DefaultRootWindow(d);
        k.subwindow = None;
        k.time = CurrentTime;
        k.same_screen = True;
        k.keycode = XKeysymToKeycode(d, sym);
        XSendEvent(d, w, True, KeyPressMask | KeyReleaseMask, reinterpret_cast<XEvent*>(&k));
    }
    XFlush(d);
}

long PicoKb(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string linea;
    while (std::getline(f, linea))
        if (linea.rfind("VmHWM:", 0) == 0) return std::atol(linea.c_str() + 6);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: sonda PROGRAMA [ventanas]\n");
        return 2;
    }
    const int ventanas = argc > 2 ? std::atoi(argv[2]) : 1;
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "sonda: no X display\n");
        return 2;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);

    char* args[] = {argv[1], nullptr};
    pid_t pid;
    const double t0 = Ahora();
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, args, environ) != 0) {
        std::fprintf(stderr, "sonda: cannot start %s: %s\n", argv[1], std::strerror(errno));
        return 2;
    }
    int status = 0;
    Window w = EsperaMapa(d, 0, t0 + 20000);
    const double arranque = Ahora() - t0;
    for (int i = 1; w && i < ventanas; ++i) {
        // Give the window time to take input before the key comes.
        const Window anterior = w;
        const double pausa = Ahora() + 200;
        while (Ahora() < pausa) EsperaMapa(d, anterior, pausa);
        const Window cliente = Cliente(d, anterior);
        Tecla(d, cliente ? cliente : anterior, XK_Return);
        w = EsperaMapa(d, anterior, Ahora() + 20000);
    }
    if (!w) {
        std::fprintf(stderr, "sonda: %s showed no window in time\n", argv[1]);
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return 1;
    }
    usleep(500 * 1000);
    const long pico = PicoKb(pid);
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    XCloseDisplay(d);
    std::printf("%.1f %ld\n", arranque, pico);
    return 0;
}
