/*
 * Runs part of a test under an unprivileged user and group. The constructor hands the folder and
 * its contents to kNadie, except the names in deRoot, then drops the real and effective ids while
 * root stays the saved id. The destructor uses that saved id to return to root. Under a non-root
 * run the constructor returns at once, and the destructor then does nothing.
 */
#include "Usuario.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace prueba {

namespace {

constexpr uid_t kNadie = 65534;

// Gives a file, a folder or a link itself to an owner.
void Entrega(const QString& ruta, uid_t uid) {
    EXPECT_EQ(::lchown(QFile::encodeName(ruta).constData(), uid, uid), 0) << ruta.toStdString();
}

}  // namespace

ComoUsuario::ComoUsuario(const QString& carpeta, const QStringList& deRoot) {
    if (::getuid() != 0) return;
    biblioteca_ = dlopen(KUPTOL_BIN_DIR "/libmelvix32.so", RTLD_NOW);
    EXPECT_NE(biblioteca_, nullptr);
    Entrega(carpeta, kNadie);
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        Entrega(ruta, deRoot.contains(QDir(carpeta).relativeFilePath(ruta)) ? 0 : kNadie);
    }
    // The group is changed while still root, since afterwards it could no longer be.
    activo_ = ::setresgid(kNadie, kNadie, 0) == 0 && ::setresuid(kNadie, kNadie, 0) == 0;
    EXPECT_TRUE(activo_);
    EXPECT_TRUE(QFileInfo(carpeta).isWritable()) << "the program folder is out of the user's reach";
}

ComoUsuario::~ComoUsuario() {
    if (activo_) {
        EXPECT_EQ(::setresuid(0, 0, 0), 0);
        EXPECT_EQ(::setresgid(0, 0, 0), 0);
    }
    if (biblioteca_) dlclose(biblioteca_);
}

}  // namespace prueba
