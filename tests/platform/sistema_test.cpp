#include "platform/Sistema.h"
#include "platform/Temporales.h"
#include "support/Archivos.h"
#include "support/NombresEnvio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <sys/stat.h>
#include <vector>

using namespace plat;
using prueba::Mascara;
using prueba::Modo;
using prueba::PonModo;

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
    EXPECT_TRUE(temporales::EsTemporalDe(QFile::encodeName(durante[0]).toStdString(), "1234.txt"))
        << durante[0].toStdString();
    a.Close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"1234.txt"});
}

// The clean-up of a folder removes the hidden temporary files of the files
// named to it, and no other name.
TEST(BorraTemporales, RemovesOnlyTheTemporaryFilesOfTheProgramsOwnFiles) {
    QTemporaryDir dir;
    QStringList quedan;
    for (const prueba::NombreEnEnvio& n : prueba::kNombresEnEnvio) {
        QFile f(dir.filePath(n.nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(n.nombre);
        if (n.queda) quedan << n.nombre;
    }
    QStringList propios;
    for (const char* p : prueba::kPropiosEnEnvio) propios << p;
    BorraTemporales(dir.path(), propios);
    quedan.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(' ').toStdString(),
              quedan.join(' ').toStdString());
}

// A system call cut short by a signal is made again; any other failure is
// answered at once.
TEST(Reintenta, MakesACallAgainOnlyWhenASignalCutItShort) {
    const struct {
        const char* que;
        std::vector<int> errores;  // errno of each failed try, in turn; then the call succeeds
        int llamadas;
        int respuesta;
    } casos[] = {
        {"done at once", {}, 1, 7},
        {"cut short once", {EINTR}, 2, 7},
        {"cut short three times", {EINTR, EINTR, EINTR}, 4, 7},
        {"refused", {EBADF}, 1, -1},
        {"cut short, then refused", {EINTR, EACCES}, 2, -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        int llamadas = 0;
        const int respuesta = temporales::Reintenta([&] {
            const size_t i = static_cast<size_t>(llamadas++);
            if (i < c.errores.size()) {
                errno = c.errores[i];
                return -1;
            }
            return 7;
        });
        EXPECT_EQ(llamadas, c.llamadas);
        EXPECT_EQ(respuesta, c.respuesta);
    }
}

// A file written over an earlier regular file keeps that file's permission
// bits, with read and write for its owner, already while it is written; with
// none there (or a link, which is replaced and never followed) it gets the
// mode of any new file. A copy that is new keeps its source's, and so does a
// program's copy over an earlier file.
TEST(ArchivoCompleto, AReplacedFileKeepsItsPermissions) {
    // Written; copied as a requirement file (over an earlier file, with its
    // permissions); copied as a program (with its source's).
    enum class Como { Escrito, Copia, Programa };
    enum class Antes { Nada, Archivo, Enlace };
    struct Caso {
        const char* nombre;
        Como como;
        Antes antes;
        mode_t modo;       // the earlier file's, or the mode of the file a link leads to
        mode_t despues;
    };
    const mode_t mascara = 027;
    const mode_t fuente = 0705;   // the mode of the file copied
    const Caso casos[] = {
        {"written over 0600", Como::Escrito, Antes::Archivo, 0600, 0600},
        {"written over 0640", Como::Escrito, Antes::Archivo, 0640, 0640},
        {"written over 0444", Como::Escrito, Antes::Archivo, 0444, 0644},
        {"written over 0006", Como::Escrito, Antes::Archivo, 0006, 0606},
        {"written new", Como::Escrito, Antes::Nada, 0, 0666 & ~mascara},
        {"written over a link", Como::Escrito, Antes::Enlace, 0600, 0666 & ~mascara},
        {"copied over 0600", Como::Copia, Antes::Archivo, 0600, 0600},
        {"copied over 0444", Como::Copia, Antes::Archivo, 0444, 0644},
        {"copied new", Como::Copia, Antes::Nada, 0, fuente},
        {"copied over a link", Como::Copia, Antes::Enlace, 0600, fuente},
        {"a program copied over 0600", Como::Programa, Antes::Archivo, 0600, fuente},
        {"a program copied new", Como::Programa, Antes::Nada, 0, fuente},
    };
    const Mascara conMascara(mascara);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("ENVIO"));
        const QString fuera = dir.filePath("fuera.txt");
        const QString destino = dir.filePath("ENVIO/1234.txt");
        const QString anterior = c.antes == Antes::Enlace ? fuera : destino;
        if (c.antes != Antes::Nada) {
            QFile f(anterior);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("ANTERIOR");
            f.close();
            PonModo(anterior, c.modo);
        }
        if (c.antes == Antes::Enlace) {
            ASSERT_TRUE(QFile::link(fuera, destino));
        }
        if (c.como != Como::Escrito) {
            const QString origen = dir.filePath("1234.txt");
            QFile f(origen);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("NUEVO");
            f.close();
            PonModo(origen, fuente);
            CopyFile(origen, dir.filePath("ENVIO"),
                     c.como == Como::Copia ? PermisosCopia::DelAnterior : PermisosCopia::DeLaFuente);
        } else {
            ArchivoSalida a(destino, Escritura::Completa);
            a.PrintLineAnsi("NUEVO");
            const QStringList durante =
                QDir(dir.filePath("ENVIO")).entryList({".1234.txt.kuptol-*"}, QDir::Files | QDir::Hidden);
            ASSERT_EQ(durante.size(), 1);
            const QString temporal = dir.filePath("ENVIO/" + durante[0]);
            EXPECT_EQ(Modo(temporal), c.despues) << std::oct << Modo(temporal);
            a.Close();
        }
        EXPECT_FALSE(QFileInfo(destino).isSymLink());
        EXPECT_EQ(Lee(destino), c.como == Como::Escrito ? "NUEVO\r\n" : "NUEVO");
        EXPECT_EQ(Modo(destino), c.despues) << std::oct << Modo(destino);
        if (c.antes == Antes::Enlace) {
            EXPECT_EQ(Modo(fuera), c.modo);
            EXPECT_EQ(Lee(fuera), "ANTERIOR");
        }
    }
}

}  // namespace
