#pragma once
// A lock that one process at a time holds on a file. The system frees it when
// the process ends, however it ends (a crash, a kill), so a lock left by a
// dead program never blocks the next one.
#include <QString>

namespace plat {

class Candado {
public:
    Candado() = default;
    ~Candado() { Suelta(); }
    Candado(const Candado&) = delete;
    Candado& operator=(const Candado&) = delete;

    // Takes the lock on the file (created when missing); answers false at once
    // when another process holds it. One the process holds already answers
    // true. A file that cannot be created or locked at all (a folder that
    // cannot be written) is no reason to stop: answers true.
    bool Toma(const QString& path);
    void Suelta();

private:
    int fd_ = -1;
    QString path_;
};

}  // namespace plat
