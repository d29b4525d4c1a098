#pragma once
// A lock that one process at a time holds on a file. The system frees it when
// the process ends, however it ends (a crash, a kill), so a lock left by a
// dead program never blocks the next one.
#include <QString>

namespace plat {

class Candado {
public:
    // What Toma found.
    enum class Estado {
        Tomado,      // this process holds the lock (it held it already, or took it now)
        DeOtro,      // another process holds it
        SinCandado,  // no lock can be had: the file can be neither made nor opened, or is no plain file
        NoBloquea,   // the file is there, but its folder's file system locks no file (NFS without its lock
                     // service answers so)
    };

    Candado() = default;
    ~Candado() { Suelta(); }
    Candado(const Candado&) = delete;
    Candado& operator=(const Candado&) = delete;

    // Takes the lock on the file (created when missing), without waiting. A
    // file that this process may read but not write (a read-only file or
    // folder, another user's file) is locked all the same. Only a plain file
    // is taken: a link of that name is not followed (nor its target made),
    // and a FIFO is no lock and is not waited on.
    Estado Toma(const QString& path);
    void Suelta();

private:
    int fd_ = -1;
    QString path_;
};

}  // namespace plat
