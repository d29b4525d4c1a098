#include "Envio.h"

#include "capture/startup/Globales.h"
#include "platform/Sistema.h"
#include "platform/Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace Envio {

namespace {

const QString kBorra = QStringLiteral("Borra.txt");

// A copy that would take the name of another file in ENVIO, as the standard
// failure message numbers it: a file of that name exists.
constexpr int kErrYaExiste = 58;

QString NombreInformacion(const QString& patente) { return patente + QStringLiteral(".txt"); }

// A file as the system knows it, whatever path or link reaches it: its
// device and inode. None when it cannot be reached.
using Identidad = std::pair<dev_t, ino_t>;
std::optional<Identidad> IdentidadDe(const QString& ruta) {
    struct stat st {};
    if (ruta.isEmpty() || ::stat(QFile::encodeName(ruta).constData(), &st) != 0) return std::nullopt;
    return Identidad{st.st_dev, st.st_ino};
}

// Two stored paths name one file: the same file on disk, or, where either
// cannot be reached, the same path.
bool MismoArchivo(const QString& a, const QString& b) {
    const auto ia = IdentidadDe(a), ib = IdentidadDe(b);
    if (ia && ib) return *ia == *ib;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

}  // namespace

QString Carpeta() { return QDir(plat::AppPath()).filePath(QStringLiteral("ENVIO")); }

QString Informacion(const QString& patente) { return QDir(Carpeta()).filePath(NombreInformacion(patente)); }

bool LlevaCopia(const plat::Fila& fila, int mandato) {
    if (fila.TipoDe(mandato) == plat::Fila::Tipo::Nulo) return false;
    const qlonglong tipo = fila.Entero(mandato);
    return tipo == 1 || tipo == 3;
}

void CompruebaCopias(const QString& patente) {
    // The requirement files that would be copied, in the order of the file.
    QStringList fuentes;
    gBaseDatos.Recorre(QStringLiteral("select Mandato, Requerimiento from Mandatarios"),
                       [&fuentes](const plat::Fila& f) {
                           if (LlevaCopia(f, 0)) fuentes << QString::fromUtf8(f.Utf8(1));
                       });
    const auto baseDatos = IdentidadDe(gBaseDatos.Path());
    const QString envio = QFileInfo(Carpeta()).canonicalFilePath();
    const QStringList propios = {NombreInformacion(patente), kBorra};
    QHash<QString, QString> copias;   // the name in ENVIO and its source
    for (const QString& fuente : fuentes) {
        // A row without a file stops the copy itself, as a file that was moved.
        if (fuente.isEmpty()) continue;
        const QString mostrada = QDir::toNativeSeparators(fuente);
        const auto identidad = IdentidadDe(fuente);
        if (identidad && identidad == baseDatos)
            throw plat::Error(plat::ErrPathFileAccess,
                              QStringLiteral("El archivo de requerimiento %1 es la base de datos del programa y no "
                                             "se copia a ENVIO. Elija el archivo de requerimiento del mandatario.")
                                  .arg(mostrada));
        const QString real = QFileInfo(fuente).canonicalFilePath();
        if (!envio.isEmpty() && !real.isEmpty() && real.startsWith(envio + u'/'))
            throw plat::Error(plat::ErrPathFileAccess,
                              QStringLiteral("El archivo de requerimiento %1 está dentro de la carpeta ENVIO. Elija "
                                             "el archivo original del mandatario, fuera de ENVIO.")
                                  .arg(mostrada));
        const QString nombre = QFileInfo(fuente).fileName();
        if (propios.contains(nombre))
            throw plat::Error(kErrYaExiste,
                              QStringLiteral("El archivo de requerimiento %1 se copiaría a ENVIO como %2, el nombre "
                                             "de un archivo del programa. Cambie el nombre del archivo de "
                                             "requerimiento y vuelva a elegirlo.")
                                  .arg(mostrada, nombre));
        const auto otra = copias.constFind(nombre);
        if (otra == copias.cend()) copias.insert(nombre, fuente);
        else if (!MismoArchivo(*otra, fuente))
            throw plat::Error(kErrYaExiste,
                              QStringLiteral("Los archivos de requerimiento %1 y %2 se copiarían a ENVIO con el "
                                             "mismo nombre, %3, y uno reemplazaría al otro. Dé a cada mandatario un "
                                             "archivo de requerimiento de nombre distinto.")
                                  .arg(QDir::toNativeSeparators(*otra), mostrada, nombre));
    }
}

void BorraTemporales(const QString& patente) {
    QStringList propios = {NombreInformacion(patente), kBorra};
    gBaseDatos.Recorre(QStringLiteral("select distinct Requerimiento from Mandatarios"),
                       [&propios](const plat::Fila& f) {
                           if (f.TipoDe(0) != plat::Fila::Tipo::Texto) return;
                           const QString nombre = QFileInfo(QString::fromUtf8(f.Utf8(0))).fileName();
                           if (!nombre.isEmpty()) propios << nombre;
                       });
    plat::BorraTemporales(Carpeta(), propios);
}

void EscribeBorra(const QString& patente) {
    plat::ArchivoSalida borra(QDir(Carpeta()).filePath(kBorra), plat::Escritura::Completa);
    borra.PrintLine(Informacion(patente));
    borra.Close();
}

}  // namespace Envio
