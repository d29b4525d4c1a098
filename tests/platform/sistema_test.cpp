#include "platform/Sistema.h"
#include "platform/Temporales.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plat;

namespace {

QByteArray Lee(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no existe)");
}

// A complete-or-nothing file replaces an earlier one only when closed; one
// that is never closed leaves nothing behind.
TEST(ArchivoCompleto, AppearsWholeOnCloseOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath("1234.txt");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ANTERIOR\r\n");
    }
    {
        ArchivoSalida a(path, Escritura::Completa);
        a.PrintLine(QString::fromUtf8("MÉXICO|1"));
        for (int i = 0; i < 40000; ++i) a.PrintLineAnsi("0123456789012345678901234567890123456789");
        EXPECT_EQ(Lee(path), "ANTERIOR\r\n");
    }
    EXPECT_EQ(Lee(path), "ANTERIOR\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"1234.txt"});

    QFile::remove(path);
    {
        ArchivoSalida a(path, Escritura::Completa);
        a.PrintLine("X");
    }
    EXPECT_FALSE(QFile::exists(path));

    ArchivoSalida a(path, Escritura::Completa);
    a.PrintLine(QString::fromUtf8("MÉXICO|1"));
    a.PrintLineAnsi("\xD1");
    a.Close();
    EXPECT_EQ(Lee(path), "M\xC9XICO|1\r\n\xD1\r\n");
    EXPECT_THROW(ArchivoSalida(dir.filePath("no/hay/carpeta.txt"), Escritura::Completa), Error);
}

// While it is written, a complete-or-nothing file is the one temporary file
// beside its place, named by the pattern that the clean-up of ENVIO knows.
TEST(ArchivoCompleto, IsWrittenUnderTheTemporaryNamePattern) {
    QTemporaryDir dir;
    ArchivoSalida a(dir.filePath("1234.txt"), Escritura::Completa);
    a.PrintLine("X");
    const QStringList durante = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(durante.size(), 1);
    EXPECT_TRUE(durante[0].startsWith(".1234.txt.kuptol-")) << durante[0].toStdString();
    EXPECT_TRUE(temporales::EsTemporal(QFile::encodeName(durante[0]).toStdString())) << durante[0].toStdString();
    a.Close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"1234.txt"});
}

}  // namespace
