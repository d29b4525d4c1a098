#include "Candado.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

namespace {

int Abre(const QByteArray& path, int flags) {
    int fd;
    do fd = ::open(path.constData(), flags, 0644);
    while (fd < 0 && errno == EINTR);
    return fd;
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
    int fd = Abre(nombre, O_RDWR | O_CREAT | O_CLOEXEC);
    if (fd < 0) fd = Abre(nombre, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Estado::SinCandado;
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool otro = errno == EWOULDBLOCK;
        ::close(fd);
        return otro ? Estado::DeOtro : Estado::SinCandado;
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
