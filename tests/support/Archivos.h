#pragma once
// A file's bytes and permissions as the tests read and set them, a folder's
// files, and the process's umask for a while.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace prueba {

// The whole file; empty when it cannot be read.
inline QByteArray Contenido(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A folder's files, hidden ones included, each with its bytes, as one text
// to compare.
inline std::string FotoDe(const QString& carpeta) {
    std::string out;
    const QDir dir(carpeta);
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        out += f.toStdString() + "=" + Contenido(dir.filePath(f)).toHex().toStdString() + "\n";
    return out;
}

// The permission bits of the name itself (a link is not followed); 0 when
// there is none.
inline mode_t Modo(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

inline void PonModo(const QString& path, mode_t modo) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), modo), 0);
}

// The process's umask, while it lives.
class Mascara {
public:
    explicit Mascara(mode_t mascara) : antes_(::umask(mascara)) {}
    ~Mascara() { ::umask(antes_); }
    Mascara(const Mascara&) = delete;
    Mascara& operator=(const Mascara&) = delete;

private:
    mode_t antes_;
};

}  // namespace prueba
