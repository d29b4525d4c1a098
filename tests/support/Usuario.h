#pragma once
// An ordinary user's rights for a part of a test: root opens, replaces and
// locks any file whatever its mode, where a user may not.
#include <QString>
#include <QStringList>

namespace prueba {

// While it lasts, the process runs as the ordinary user "nobody", to whom
// the program's folder is handed: the folder and everything in it, links
// themselves and not what they name, but for the names in `deRoot`, which
// stay root's. The file functions ask for the real user's rights. The tests
// run as root (as CI runs them); run by another user, this does nothing. The
// signing library is loaded first, as a user may not reach the build folder.
class ComoUsuario {
public:
    explicit ComoUsuario(const QString& carpeta, const QStringList& deRoot = {});
    ~ComoUsuario();
    ComoUsuario(const ComoUsuario&) = delete;
    ComoUsuario& operator=(const ComoUsuario&) = delete;

private:
    bool activo_ = false;
    void* biblioteca_ = nullptr;
};

}  // namespace prueba
