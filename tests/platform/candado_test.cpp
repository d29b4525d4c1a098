// The one-copy lock: on a file that this process may only read, and on what
// is no plain file.
#include "platform/Candado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using plat::Candado;

namespace plat {
void PrintTo(Candado::Estado e, std::ostream* os) {
    *os << (e == Candado::Estado::Tomado       ? "Tomado"
            : e == Candado::Estado::DeOtro     ? "DeOtro"
            : e == Candado::Estado::NoBloquea  ? "NoBloquea"
                                               : "SinCandado");
}
}  // namespace plat

namespace {

constexpr auto kLectura = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr auto kCarpetaDeLectura = kLectura | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

// A lock file that may only be read (handed over read-only, in a folder that
// cannot be written) keeps a second holder out all the same, and is free
// again once its holder lets go. Where the file is missing and cannot be
// made there is no lock to be had, for anyone.
TEST(Candado, AFileThatMayOnlyBeReadStillKeepsASecondHolderOut) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root opens any file for writing whatever its mode; "
                        "UnaCopia.AUserWhoMayNotWriteTheLockFileStillHoldsTheFolder runs the program as another "
                        "user instead";
    const struct {
        const char* que;
        bool hayArchivo;
        bool carpetaDeLectura;
        Candado::Estado primero, segundo;
    } casos[] = {
        {"a read-only file", true, false, Candado::Estado::Tomado, Candado::Estado::DeOtro},
        {"a read-only file in a read-only folder", true, true, Candado::Estado::Tomado, Candado::Estado::DeOtro},
        {"no file in a read-only folder", false, true, Candado::Estado::SinCandado, Candado::Estado::SinCandado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString ruta = dir.filePath("kuptol.lock");
        if (c.hayArchivo) {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.close();
            ASSERT_TRUE(QFile::setPermissions(ruta, kLectura));
        }
        if (c.carpetaDeLectura) {
            ASSERT_TRUE(QFile::setPermissions(dir.path(), kCarpetaDeLectura));
        }
        {
            Candado uno, otro;
            EXPECT_EQ(uno.Toma(ruta), c.primero);
            EXPECT_EQ(otro.Toma(ruta), c.segundo);
            if (c.primero == Candado::Estado::Tomado) {
                uno.Suelta();
                EXPECT_EQ(otro.Toma(ruta), Candado::Estado::Tomado);
                EXPECT_EQ(uno.Toma(ruta), Candado::Estado::DeOtro);
            }
        }
        QFile::setPermissions(dir.path(), kCarpetaDeLectura | QFile::WriteOwner);
    }
}

// Only a plain file of that name is a lock: a link is not followed (its
// target is neither locked nor made), and a FIFO or a folder is no lock, the
// FIFO not waited on. Another holder of the linked file is not kept out.
TEST(Candado, ALinkAFifoOrAFolderIsNoLock) {
    QTemporaryDir dir, fuera;
    ASSERT_TRUE(dir.isValid() && fuera.isValid());
    const QString ruta = dir.filePath("kuptol.lock");
    const QString ajeno = fuera.filePath("ajeno.lock");
    const QString nuevo = fuera.filePath("nuevo.lock");
    {
        QFile f(ajeno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("AJENO");
    }
    const QByteArray nombre = QFile::encodeName(ruta);
    const struct {
        const char* que;
        std::function<int()> pon;  // 0 when done
    } casos[] = {
        {"a link to another file", [&] { return ::symlink(QFile::encodeName(ajeno).constData(), nombre.constData()); }},
        {"a link to a missing file", [&] { return ::symlink(QFile::encodeName(nuevo).constData(), nombre.constData()); }},
        {"a link to itself", [&] { return ::symlink("kuptol.lock", nombre.constData()); }},
        {"a FIFO", [&] { return ::mkfifo(nombre.constData(), 0644); }},
        {"a folder", [&] { return ::mkdir(nombre.constData(), 0755); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        QFile::remove(nuevo);
        ASSERT_EQ(c.pon(), 0);
        {
            Candado uno;
            EXPECT_EQ(uno.Toma(ruta), Candado::Estado::SinCandado);
            Candado otro;
            EXPECT_EQ(otro.Toma(ajeno), Candado::Estado::Tomado);
        }
        EXPECT_FALSE(QFileInfo::exists(nuevo));
        QFile f(ajeno);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "AJENO");
        if (::unlink(nombre.constData()) != 0) ::rmdir(nombre.constData());
    }
}

}  // namespace
