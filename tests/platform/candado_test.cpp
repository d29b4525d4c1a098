// The one-copy lock on a file that this process may only read.
#include "platform/Candado.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

using plat::Candado;

namespace plat {
void PrintTo(Candado::Estado e, std::ostream* os) {
    *os << (e == Candado::Estado::Tomado ? "Tomado" : e == Candado::Estado::DeOtro ? "DeOtro" : "SinCandado");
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

}  // namespace
