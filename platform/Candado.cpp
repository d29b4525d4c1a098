#include "Candado.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

bool Candado::Toma(const QString& path) {
    if (fd_ >= 0 && path_ == path) return true;
    Suelta();
    // Not inherited by the programs this one starts, so that a cleaner still
    // running after the exit does not keep the folder locked.
    int fd;
    do fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return true;
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool otro = errno == EWOULDBLOCK;
        ::close(fd);
        return !otro;
    }
    fd_ = fd;
    path_ = path;
    return true;
}

void Candado::Suelta() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor frees the lock
    fd_ = -1;
    path_.clear();
}

}  // namespace plat
