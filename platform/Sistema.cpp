#include "Sistema.h"

#include "Conversion.h"
#include "Seams.h"
#include "Temporales.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat {

namespace {
// A copy reads and writes in pieces of this size.
constexpr size_t kPiezaCopia = 1 << 16;
}  // namespace

bool FolderExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }
bool FileExists(const QString& path) { return QFileInfo(path).isFile(); }

void MkDir(const QString& path) {
    if (!QDir().mkdir(path)) {
        if (QFileInfo(path).exists()) throw Error(ErrPathFileAccess, QStringLiteral("Error de acceso a la ruta o archivo"));
        throw Error(ErrPathNotFound, QStringLiteral("No se encontró la ruta de acceso"));
    }
}

void Kill(const QString& path) {
    if (!QFileInfo::exists(path)) throw Error(ErrFileNotFound, QStringLiteral("No se encontró el archivo"));
    if (!QFile::remove(path)) throw Error(ErrPathFileAccess, QStringLiteral("Error de acceso a la ruta o archivo"));
}

Fuente::Fuente(const QString& ruta) : ruta_(ruta) {
    const QByteArray nombre = QFile::encodeName(ruta);
    struct stat antes {};
    if (ruta.isEmpty() || ::stat(nombre.constData(), &antes) != 0) {
        falla_ = ruta.isEmpty() ? ENOENT : errno;
        return;
    }
    // A device, a FIFO or a folder is never opened.
    if (!S_ISREG(antes.st_mode)) {
        falla_ = EINVAL;
        return;
    }
    fd_ = temporales::Reintenta(
        [&nombre] { return ::open(nombre.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
    if (fd_ < 0) {
        falla_ = errno;
        return;
    }
    // What was opened is what counts: a FIFO put in place in between opened
    // at once and is refused here.
    if (::fstat(fd_, &estado_) != 0 || !S_ISREG(estado_.st_mode)) {
        falla_ = EINVAL;
        ::close(fd_);
        fd_ = -1;
    }
}

Fuente::~Fuente() {
    if (fd_ >= 0) ::close(fd_);
}

Fuente::Fuente(Fuente&& otra) noexcept
    : ruta_(std::move(otra.ruta_)), fd_(otra.fd_), falla_(otra.falla_), estado_(otra.estado_) {
    otra.fd_ = -1;
}

QString Fuente::RutaReal() const {
    if (fd_ < 0) return {};
    const QString enlace = QStringLiteral("/proc/self/fd/%1").arg(fd_);
    const QString real = QFile::symLinkTarget(enlace);
    return real.startsWith(u'/') ? real : QString();
}

bool Fuente::EsElArchivo(const struct stat& otro) const {
    return fd_ >= 0 && estado_.st_dev == otro.st_dev && estado_.st_ino == otro.st_ino;
}

void Fuente::CopiaEn(const QString& destino, PermisosCopia permisos) const {
    if (fd_ < 0) throw Error(ErrFileNotFound, QStringLiteral("No se encontró el archivo"));
    // The copy is made under a temporary name beside its place and replaces
    // an earlier file only when whole: a failure leaves that file as it was.
    // It has its source's permissions, with read and write for its owner, so
    // that a read-only source (a file handed over on a medium) gives a copy
    // that the next one can replace; or, over an earlier file whose
    // permissions it keeps, that file's.
    const temporales::Permisos modo{permisos == PermisosCopia::DelAnterior,
                                    (estado_.st_mode & 0777) | S_IRUSR | S_IWUSR};
    temporales::Reemplazo out(QFile::encodeName(destino).toStdString(), modo);
    if (!out.Abierto()) throw Error(ErrPermissionDenied, QStringLiteral("Permiso denegado"));
    std::vector<char> pieza(kPiezaCopia);
    for (off_t desde = 0;;) {
        const ssize_t n = temporales::Reintenta([&] { return ::pread(fd_, pieza.data(), pieza.size(), desde); });
        if (n == 0) break;
        if (n < 0 || !out.Escribe(pieza.data(), static_cast<size_t>(n)))
            throw Error(ErrPathFileAccess, QStringLiteral("Error de acceso a la ruta o archivo"));
        desde += n;
    }
    if (!out.Pon()) throw Error(ErrPathFileAccess, QStringLiteral("Error de acceso a la ruta o archivo"));
}

void CopyFile(const QString& source, const QString& destFolder, PermisosCopia permisos) {
    const Fuente fuente(source);
    if (!fuente.Abierta()) throw Error(ErrFileNotFound, QStringLiteral("No se encontró el archivo"));
    if (!QFileInfo(destFolder).isDir()) throw Error(ErrPathNotFound, QStringLiteral("No se encontró la ruta de acceso"));
    fuente.CopiaEn(QDir(destFolder).filePath(QFileInfo(source).fileName()), permisos);
}

void BorraTemporales(const QString& folder, const QStringList& propios) {
    std::vector<std::string> archivos;
    for (const QString& p : propios) archivos.push_back(QFile::encodeName(p).toStdString());
    const int carpeta = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta < 0) return;
    DIR* d = ::fdopendir(carpeta);
    if (!d) {
        ::close(carpeta);
        return;
    }
    std::vector<std::string> nombres;
    while (const dirent* e = ::readdir(d))
        for (const std::string& archivo : archivos)
            if (temporales::EsTemporalDe(e->d_name, archivo)) {
                nombres.emplace_back(e->d_name);
                break;
            }
    // Each name is looked at without following a link: a link stays, and so
    // does whatever it leads to.
    for (const std::string& nombre : nombres) {
        struct stat st {};
        if (::fstatat(carpeta, nombre.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(carpeta, nombre.c_str(), 0);
    }
    ::closedir(d);
}

void ChDir(const QString& path) {
    if (!QDir::setCurrent(path)) throw Error(ErrPathNotFound, QStringLiteral("No se encontró la ruta de acceso"));
}

QString CurDir() { return QDir::currentPath(); }

void Shell(const QString& program, Ventana /*style*/, bool wait) {
    // A bare file name is looked for in the current folder, not on the search path.
    const QString path = QFileInfo(program).isAbsolute() ? program : QDir::current().absoluteFilePath(program);
    auto& t = test::Actual();
    if (t.active) t.started.push_back({path, QDir::currentPath(), wait});
    if (!QFileInfo(path).isFile() || !QFileInfo(path).isExecutable())
        throw Error(ErrFileNotFound, QStringLiteral("No se encontró el archivo"));
    if (!wait) {
        if (!QProcess::startDetached(path, {}, QDir::currentPath()))
            throw Error(ErrFileNotFound, QStringLiteral("No se encontró el archivo"));
        return;
    }
    QProcess p;
    p.setWorkingDirectory(QDir::currentPath());
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(path, {});
    if (!p.waitForStarted()) throw Error(ErrFileNotFound, QStringLiteral("No se encontró el archivo"));
    p.waitForFinished(-1);
}

namespace {
// Gathered lines go to a temporary file in pieces of about this size.
constexpr qsizetype kPieza = 1 << 20;
}  // namespace

ArchivoSalida::ArchivoSalida(const QString& path, Escritura modo) : path_(path) {
    bool abierto;
    if (modo == Escritura::Completa) {
        completa_ = std::make_unique<temporales::Reemplazo>(QFile::encodeName(path).toStdString());
        abierto = completa_->Abierto();
    } else {
        QFile f(path);
        abierto = f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    if (!abierto) {
        completa_.reset();
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
            throw Error(ErrPathNotFound, QStringLiteral("No se encontró la ruta de acceso"));
        throw Error(ErrPathFileAccess, QStringLiteral("Error de acceso a la ruta o archivo"));
    }
}

ArchivoSalida::~ArchivoSalida() {
    // A complete-or-nothing file that was never closed goes with completa_,
    // which removes its temporary file.
    if (open_ && !completa_) {
        try {
            Close();
        } catch (const Error&) {
        }
    }
}

void ArchivoSalida::PrintLine(const QString& line) { PrintLineAnsi(ToAnsi(line)); }

void ArchivoSalida::PrintLineAnsi(QByteArrayView line) {
    data_.append(line);
    data_.append("\r\n");
    if (completa_ && data_.size() >= kPieza) Vacia();
}

void ArchivoSalida::Vacia() {
    // What a full disk or a file-size limit stops gives up the whole file.
    if (data_.isEmpty()) return;
    if (!completa_->Escribe(data_.constData(), static_cast<size_t>(data_.size()))) {
        completa_->Descarta();
        throw Error(ErrPathFileAccess, QStringLiteral("Error de acceso a la ruta o archivo"));
    }
    data_.resize(0);   // keeps its room for the next piece
}

QString ArchivoSalida::Termina() {
    Vacia();
    if (!completa_->Termina()) throw Error(ErrPathFileAccess, QStringLiteral("Error de acceso a la ruta o archivo"));
    return QFile::decodeName(QByteArray::fromStdString(completa_->Temporal()));
}

void ArchivoSalida::Close() {
    if (!open_) return;
    open_ = false;
    if (completa_) {
        Vacia();
        const bool puesto = completa_->Pon();
        completa_.reset();
        if (!puesto) throw Error(ErrPathFileAccess, QStringLiteral("Error de acceso a la ruta o archivo"));
        return;
    }
    QFile f(path_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data_) != data_.size() || !f.flush())
        throw Error(ErrPathFileAccess, QStringLiteral("Error de acceso a la ruta o archivo"));
}

ArchivoEntrada::ArchivoEntrada(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(path)) throw Error(ErrFileNotFound, QStringLiteral("No se encontró el archivo"));
        throw Error(ErrPathFileAccess, QStringLiteral("Error de acceso a la ruta o archivo"));
    }
    text_ = FromAnsi(f.readAll());
    // Text after an end-of-file mark (Ctrl-Z) is no part of the file.
    const int eof = text_.indexOf(QChar(0x1A));
    if (eof >= 0) text_.truncate(eof);
}

bool ArchivoEntrada::EOF_() const { return pos_ >= text_.size(); }

QString ArchivoEntrada::LineInput() {
    if (EOF_()) throw Error(ErrInputPastEnd, QStringLiteral("Se ha sobrepasado el final del archivo"));
    int end = pos_;
    while (end < text_.size() && text_[end] != u'\r' && text_[end] != u'\n') ++end;
    const QString line = text_.mid(pos_, end - pos_);
    pos_ = end;
    if (pos_ < text_.size() && text_[pos_] == u'\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == u'\n') ++pos_;
    return line;
}

QString ArchivoEntrada::Input() {
    auto finDeLinea = [this](int i) { return text_[i] == u'\r' || text_[i] == u'\n'; };
    while (pos_ < text_.size() && (text_[pos_] == u' ' || text_[pos_] == u'\t')) ++pos_;
    if (EOF_()) throw Error(ErrInputPastEnd, QStringLiteral("Se ha sobrepasado el final del archivo"));
    QString item;
    if (text_[pos_] == u'"') {
        const int close = text_.indexOf(u'"', pos_ + 1);
        const int end = close < 0 ? text_.size() : close;
        item = text_.mid(pos_ + 1, end - pos_ - 1);
        pos_ = close < 0 ? text_.size() : close + 1;
        // Whatever stands between the closing quote and the separator is dropped.
        while (pos_ < text_.size() && text_[pos_] != u',' && !finDeLinea(pos_)) ++pos_;
    } else {
        const int start = pos_;
        while (pos_ < text_.size() && text_[pos_] != u',' && !finDeLinea(pos_)) ++pos_;
        item = text_.mid(start, pos_ - start);
    }
    // Consume the separator: a comma, or one line end (CR LF, CR or LF).
    if (pos_ < text_.size()) {
        if (text_[pos_] == u',') {
            ++pos_;
        } else {
            if (text_[pos_] == u'\r') ++pos_;
            if (pos_ < text_.size() && text_[pos_] == u'\n') ++pos_;
        }
    }
    return item;
}

}  // namespace plat
