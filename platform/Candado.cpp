#include "Candado.h"

#include "Temporales.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// Opens the lock file itself: a link there is not followed (nor is the file
// it names made), and a FIFO is opened without waiting for a writer.
int Abre(const QByteArray& path, int flags) {
    return temporales::Reintenta(
        [&] { return ::open(path.constData(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644); });
}

}  // namespace

Candado::Estado Candado::Toma(const QString& path) {
    if (fd_ >= 0 && path_ == path) return Estado::Tomado;
    Suelta();
    // Not inherited by the programs this one starts, so that a cleaner still
    // running after the exit does not keep the folder locked. The lock needs
    // no writing: a file that may only be read is opened for reading, so
    // that a user who cannot write it is kept out like any other.
    const QByteArray nombre = QFile::encodeName(path);
    int fd = Abre(nombre, O_RDWR | O_CREAT);
    if (fd < 0) fd = Abre(nombre, O_RDONLY);
    if (fd < 0) return Estado::SinCandado;
    // Only a plain file is a lock: a FIFO, a device or a folder of that name
    // is none.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Estado::SinCandado;
    }
    if (temporales::Reintenta([fd] { return ::flock(fd, LOCK_EX | LOCK_NB); }) != 0) {
        const Estado estado = errno == EWOULDBLOCK ? Estado::DeOtro
                              : errno == ENOLCK    ? Estado::NoBloquea
                                                   : Estado::SinCandado;
        ::close(fd);
        return estado;
    }
    fd_ = fd;
    path_ = path;
    return Estado::Tomado;
}

void Candado::Suelta() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor frees the lock
    fd_ = -1;
    path_.clear();
}

}  // namespace plat
