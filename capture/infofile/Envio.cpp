/*
 * Names and checks the files of the ENVIO folder under the application path: the information file
 * named after the patente, Borra.txt, and copies of the mandataries' requirement files. Copias is
 * built first. It opens and checks every requirement file that a mandatary of type 1 or 3 points
 * to before anything is copied. Copia then copies one row's file when asked, once per source.
 * BorraTemporales clears ENVIO except the names the program writes, and EscribeBorra writes
 * Borra.txt with the information file's path.
 */
#include "Envio.h"

#include "capture/startup/Globales.h"
#include "platform/Sistema.h"
#include "platform/Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>

namespace Envio {

namespace {

// Written by EscribeBorra and kept by BorraTemporales; no copy may take this name.
const QString kBorra = QStringLiteral("Borra.txt");

// A copy that would take the name of another file in ENVIO, as the standard
// failure message numbers it: a file of that name exists.
constexpr int kErrYaExiste = 58;

QString NombreInformacion(const QString& patente) { return patente + QStringLiteral(".txt"); }

// A name in ENVIO as a file system that folds case sees it: "A.REQ" and
// "a.req" are one file there.
QString Plegado(const QString& nombre) { return nombre.toCaseFolded(); }

// A mandatary as the messages name him: his names and his CURP.
QString Mandatario(const plat::Fila& f) {
    // Columns 1 to 3 are the three names and 0 is the CURP, as in the query of Copias. Blank names
    // are left out, so "Ana", "" and "Ruiz" with CURP X read "Ana Ruiz (CURP X)".
    QStringList nombres;
    for (int i = 1; i <= 3; ++i) {
        const QString parte = QString::fromUtf8(f.Utf8(i)).trimmed();
        if (!parte.isEmpty()) nombres << parte;
    }
    return nombres.join(u' ') + QStringLiteral(" (CURP ") + QString::fromUtf8(f.Utf8(0)) + u')';
}

// Why a requirement file could not be opened, naming it and its mandatary.
plat::Error NoSeAbre(const plat::Fuente& fuente, const QString& mandatario) {
    const QString ruta = QDir::toNativeSeparators(fuente.Ruta());
    // An empty path means no file was chosen, and it is told apart from a path that fails to open.
    if (fuente.Ruta().isEmpty())
        return plat::Error(plat::ErrFileNotFound,
                           QStringLiteral("No se encontró el archivo de requerimiento del mandatario %1: no tiene "
                                          "uno. Elíjalo en los datos del mandatario.")
                               .arg(mandatario));
    // Falla holds the errno of the failed open; each case picks the error number and the advice
    // shown.
    switch (fuente.Falla()) {
    case ENOENT:
    case ENOTDIR:
        return plat::Error(plat::ErrFileNotFound,
                           QStringLiteral("No se encontró el archivo de requerimiento %1 del mandatario %2. Vuelva a "
                                          "elegirlo en los datos del mandatario.")
                               .arg(ruta, mandatario));
    case EACCES:
    case EPERM:
        return plat::Error(plat::ErrPermissionDenied,
                           QStringLiteral("Permiso denegado: no se puede leer el archivo de requerimiento %1 del "
                                          "mandatario %2.")
                               .arg(ruta, mandatario));
    case EINVAL:
        return plat::Error(plat::ErrPathFileAccess,
                           QStringLiteral("El archivo de requerimiento %1 del mandatario %2 no es un archivo normal. "
                                          "Elija el archivo de requerimiento del mandatario.")
                               .arg(ruta, mandatario));
    default:
        return plat::Error(plat::ErrPathFileAccess,
                           QStringLiteral("No se puede leer el archivo de requerimiento %1 del mandatario %2.")
                               .arg(ruta, mandatario));
    }
}

}  // namespace

QString Carpeta() { return QDir(plat::AppPath()).filePath(QStringLiteral("ENVIO")); }

QString Informacion(const QString& patente) { return QDir(Carpeta()).filePath(NombreInformacion(patente)); }

QString NombreCopia(const QString& requerimiento) { return QFileInfo(requerimiento).fileName(); }

// The mandate column is passed in because the callers' queries place it differently; it is 4 in
// the select of Copias. A null type, or any type but 1 or 3, takes no copy.
bool LlevaCopia(const plat::Fila& fila, int mandato) {
    if (fila.TipoDe(mandato) == plat::Fila::Tipo::Nulo) return false;
    const qlonglong tipo = fila.Entero(mandato);
    return tipo == 1 || tipo == 3;
}

Copias::Copias(const QString& patente) {
    struct stat baseDatos {};
    // The database file's identity is read once. If stat fails, the check that a requirement file
    // is the database is skipped.
    const bool hayBaseDatos = ::stat(QFile::encodeName(gBaseDatos.Path()).constData(), &baseDatos) == 0;
    // canonicalFilePath is empty when ENVIO does not exist, and then the inside-ENVIO check below
    // is skipped.
    const QString envio = QFileInfo(Carpeta()).canonicalFilePath();
    const QSet<QString> propios = {Plegado(NombreInformacion(patente)), Plegado(kBorra)};
    QHash<QString, int> porNombre;   // a copy's name in ENVIO, folded, and the file copied there

    // The requirement files that would be copied, in the order of the file.
    gBaseDatos.Recorre(
        QStringLiteral("select CURP, Nombre, ApPaterno, ApMaterno, Mandato, Requerimiento from Mandatarios"),
        [&](const plat::Fila& f) {
            if (!LlevaCopia(f, 4)) return;
            const QString ruta = QString::fromUtf8(f.Utf8(5));
            // A path already met maps to a source already checked, so it is not opened again.
            if (porRuta_.contains(ruta)) return;
            plat::Fuente fuente(ruta);
            // A throw leaves Recorre and the constructor, so the first file that fails stops the
            // whole scan.
            if (!fuente.Abierta()) throw NoSeAbre(fuente, Mandatario(f));
            const QString mostrada = QDir::toNativeSeparators(ruta);
            if (hayBaseDatos && fuente.EsElArchivo(baseDatos))
                throw plat::Error(plat::ErrPathFileAccess,
                                  QStringLiteral("El archivo de requerimiento %1 es la base de datos del programa y no "
                                                 "se copia a ENVIO. Elija el archivo de requerimiento del mandatario.")
                                      .arg(mostrada));
            QString real = fuente.RutaReal();
            if (real.isEmpty()) real = QFileInfo(ruta).canonicalFilePath();
            // The added '/' keeps a sibling folder such as ENVIO2 from counting as inside ENVIO.
            if (!envio.isEmpty() && real.startsWith(envio + u'/'))
                throw plat::Error(plat::ErrPathFileAccess,
                                  QStringLiteral("El archivo de requerimiento %1 está dentro de la carpeta ENVIO. "
                                                 "Elija el archivo original del mandatario, fuera de ENVIO.")
                                      .arg(mostrada));
            const QString nombre = NombreCopia(ruta);
            // A copy with the information file's name or Borra.txt would overwrite a file the
            // program writes.
            if (propios.contains(Plegado(nombre)))
                throw plat::Error(kErrYaExiste,
                                  QStringLiteral("El archivo de requerimiento %1 se copiaría a ENVIO como %2, el "
                                                 "nombre de un archivo del programa. Cambie el nombre del archivo de "
                                                 "requerimiento y vuelva a elegirlo.")
                                      .arg(mostrada, nombre));
            const auto otra = porNombre.constFind(Plegado(nombre));
            if (otra != porNombre.cend()) {
                const plat::Fuente& anterior = fuentes_[static_cast<size_t>(*otra)];
                // Two paths with one folded name pass only when EsElArchivo finds they are the
                // same file. The second path then shares the first's index and is copied once.
                if (!fuente.EsElArchivo(anterior.Estado()))
                    throw plat::Error(kErrYaExiste,
                                      QStringLiteral("Los archivos de requerimiento %1 y %2 se copiarían a ENVIO con "
                                                     "el mismo nombre, %3, y uno reemplazaría al otro. Dé a cada "
                                                     "mandatario un archivo de requerimiento de nombre distinto.")
                                          .arg(QDir::toNativeSeparators(anterior.Ruta()), mostrada, nombre));
                porRuta_.insert(ruta, *otra);
                return;
            }
            // The index is the position the source takes in fuentes_ on the next line, and both
            // maps share it.
            porNombre.insert(Plegado(nombre), static_cast<int>(fuentes_.size()));
            porRuta_.insert(ruta, static_cast<int>(fuentes_.size()));
            fuentes_.push_back(std::move(fuente));
        });
}

void Copias::Copia(const plat::Fila& fila, int mandato, int requerimiento) {
    if (!LlevaCopia(fila, mandato)) return;
    const auto i = porRuta_.constFind(QString::fromUtf8(fila.Utf8(requerimiento)));
    // Every file to copy was opened and checked; a row that was not there
    // then is not copied unchecked.
    if (i == porRuta_.cend())
        throw plat::Error(plat::ErrFileNotFound, QStringLiteral("No se encontró el archivo"));
    // Several mandataries may share one source; copiadas_ makes each copy happen once.
    if (copiadas_.contains(*i)) return;
    const plat::Fuente& fuente = fuentes_[static_cast<size_t>(*i)];
    // The copy keeps the source's file name, which the constructor made unique in ENVIO.
    fuente.CopiaEn(QDir(Carpeta()).filePath(NombreCopia(fuente.Ruta())), plat::PermisosCopia::DelAnterior);
    copiadas_.insert(*i);
}

void BorraTemporales(const QString& patente) {
    QStringList propios = {NombreInformacion(patente), kBorra};
    gBaseDatos.Recorre(QStringLiteral("select distinct Requerimiento from Mandatarios"),
                       [&propios](const plat::Fila& f) {
                           // A null or non-text requirement gives no name, and distinct reads each
                           // path once.
                           if (f.TipoDe(0) != plat::Fila::Tipo::Texto) return;
                           const QString nombre = NombreCopia(QString::fromUtf8(f.Utf8(0)));
                           // Every mandatary's file name is kept, whatever his mandate type, not
                           // only the names of files that are copied.
                           if (!nombre.isEmpty()) propios << nombre;
                       });
    plat::BorraTemporales(Carpeta(), propios);
}

void EscribeBorra(const QString& patente) {
    const QString ruta = QDir(Carpeta()).filePath(kBorra);
    // A rename cannot put a file in the place of a folder.
    struct stat st {};
    // lstat does not follow a link, so only a real folder named Borra.txt is refused here.
    if (::lstat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        throw plat::Error(plat::ErrPathFileAccess, QStringLiteral("No se puede escribir %1: es una carpeta")
                                                       .arg(QDir::toNativeSeparators(ruta)));
    plat::ArchivoSalida borra(ruta, plat::Escritura::Completa);
    // The file holds one line: the full path of the information file.
    borra.PrintLine(Informacion(patente));
    borra.Close();
}

}  // namespace Envio
