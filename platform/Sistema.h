#pragma once
// Files, folders and other programs.
#include "Error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>
#include <sys/stat.h>

namespace temporales {
class Reemplazo;
}

namespace plat {

bool FolderExists(const QString& path);
bool FileExists(const QString& path);
void MkDir(const QString& path);                        // throws 75/76
void Kill(const QString& path);                         // throws 53/75
// The permissions of a copy that replaces an earlier regular file: its
// source's (a program stays one), or the earlier file's (a file whose owner
// may have kept it from others). A new copy always has its source's.
enum class PermisosCopia { DeLaFuente, DelAnterior };

// A file opened once for reading, to be checked and used through that one
// descriptor: whatever happens to its path afterwards (a link put there, the
// file replaced), what is checked is what is read. The open never waits (a
// FIFO opens at once and is then no regular file), and a path that names no
// regular file is not opened at all.
class Fuente {
public:
    explicit Fuente(const QString& ruta);
    ~Fuente();
    Fuente(Fuente&& otra) noexcept;
    Fuente& operator=(Fuente&&) = delete;
    Fuente(const Fuente&) = delete;
    Fuente& operator=(const Fuente&) = delete;

    // Open, and a regular file.
    bool Abierta() const { return fd_ >= 0; }
    // Why it is not: errno of the open, or EINVAL for a file that is no
    // regular file.
    int Falla() const { return falla_; }
    const QString& Ruta() const { return ruta_; }
    const struct stat& Estado() const { return estado_; }
    // Where the file open is, every link and ".." resolved; empty when the
    // system does not tell.
    QString RutaReal() const;
    // Whether it is the file `otro` (device and inode).
    bool EsElArchivo(const struct stat& otro) const;
    // Copies the whole file into `destino`, replacing a file of that name
    // whatever its mode, only when the copy is whole (throws 75/70). Whatever
    // its permissions, its owner may read and write it: it is the program's
    // own, and the next copy replaces it.
    void CopiaEn(const QString& destino, PermisosCopia permisos) const;

private:
    QString ruta_;
    int fd_ = -1;
    int falla_ = 0;
    struct stat estado_ {};
};

// Copies a file into a folder under its own name (Fuente::CopiaEn): throws 53
// when it is missing or no regular file, 76 without the folder.
void CopyFile(const QString& source, const QString& destFolder,
              PermisosCopia permisos = PermisosCopia::DeLaFuente);
// Removes from a folder the temporary files that a write cut short left
// there (platform/Temporales.h), only of the files named in `propios` (names
// without folder: the files the program writes there), and only regular
// files. Every other name stays, however much it looks like one; so do links,
// folders, and what cannot be removed.
void BorraTemporales(const QString& folder, const QStringList& propios);
void ChDir(const QString& path);                        // throws 76
QString CurDir();

enum class Ventana { NormalConFoco, MinimizadaConFoco };
// Starts another program by its path or by its bare file name in the current
// folder. With wait, returns when it has ended. Throws 53 when it cannot start.
void Shell(const QString& program, Ventana style, bool wait = false);

// How a written file reaches its name. Completa writes under a temporary
// name beside it (platform/Temporales.h) and puts the file in place only when
// Close succeeds, replacing an earlier file of that name whatever its mode:
// until then that file stays as it was, and a file never closed (a failure on
// the way) leaves nothing behind. A file that replaces an earlier regular
// file keeps that file's permissions, with read and write for its owner; a
// new one gets the mode of any new file.
enum class Escritura { Directa, Completa };

// A text file written in Windows-1252, each line ended by CR LF.
class ArchivoSalida {
public:
    // Creates or replaces; throws.
    explicit ArchivoSalida(const QString& path, Escritura modo = Escritura::Directa);
    ~ArchivoSalida();
    void PrintLine(const QString& line);
    // A line already in the code page.
    void PrintLineAnsi(QByteArrayView line);
    void Close();                                  // throws when the data could not be written
    // Completa only: writes the rest and syncs the file under its temporary
    // name, which it answers, without putting it in place (throws). Close
    // then puts it in place as it is, and a file never closed is removed.
    QString Termina();
private:
    void Vacia();                                  // hands what is gathered to the temporary file
    QString path_;
    QByteArray data_;
    bool open_ = true;
    std::unique_ptr<temporales::Reemplazo> completa_;
};

// A text file read in Windows-1252, by lines or by items.
class ArchivoEntrada {
public:
    explicit ArchivoEntrada(const QString& path);  // throws 53 when missing
    bool EOF_() const;
    // One line without its end (CR LF, LF or CR).
    QString LineInput();
    // One item of a comma-separated sequence: items end at a comma or a line
    // end; blanks before an item are skipped; an item that begins with a
    // double quote runs to the closing quote and may hold commas. Throws 62
    // when nothing is left.
    QString Input();
    void Close() {}
private:
    QString text_;
    int pos_ = 0;
};

}  // namespace plat
