#include "Sistema.h"

#include "Conversion.h"
#include "Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace plat {

namespace {
// A copy reads and writes in pieces of this size.
constexpr qint64 kPiezaCopia = 1 << 16;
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

void CopyFile(const QString& source, const QString& destFolder) {
    if (!QFileInfo(source).isFile()) throw Error(ErrFileNotFound, QStringLiteral("No se encontró el archivo"));
    if (!QFileInfo(destFolder).isDir()) throw Error(ErrPathNotFound, QStringLiteral("No se encontró la ruta de acceso"));
    const QString dest = QDir(destFolder).filePath(QFileInfo(source).fileName());
    if (QFileInfo(dest).canonicalFilePath() == QFileInfo(source).canonicalFilePath()) return;
    // The copy is made under a temporary name beside its place and replaces
    // an earlier file only when whole: a failure leaves that file as it was.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(ErrPathFileAccess, QStringLiteral("Error de acceso a la ruta o archivo"));
    QSaveFile out(dest);
    if (!out.open(QIODevice::WriteOnly)) throw Error(ErrPermissionDenied, QStringLiteral("Permiso denegado"));
    bool entero = true;
    for (;;) {
        const QByteArray pieza = in.read(kPiezaCopia);
        if (pieza.isEmpty()) {
            entero = in.error() == QFileDevice::NoError;
            break;
        }
        if (out.write(pieza) != pieza.size()) {
            entero = false;
            break;
        }
    }
    // The copy keeps the permissions of its source (a program stays one).
    if (!entero || !out.flush() || !out.setPermissions(in.permissions()) || !out.commit())
        throw Error(ErrPathFileAccess, QStringLiteral("Error de acceso a la ruta o archivo"));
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
        completa_ = std::make_unique<QSaveFile>(path);
        abierto = completa_->open(QIODevice::WriteOnly);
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
    // A complete-or-nothing file that was never closed is dropped whole.
    if (completa_) completa_->cancelWriting();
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
    // The write only fills the device's buffer; the flush is what reaches the
    // disk, and what a full disk or a file-size limit stops.
    if (completa_->write(data_) != data_.size() || !completa_->flush()) {
        completa_->cancelWriting();
        throw Error(ErrPathFileAccess, QStringLiteral("Error de acceso a la ruta o archivo"));
    }
    data_.resize(0);   // keeps its room for the next piece
}

void ArchivoSalida::Close() {
    if (!open_) return;
    open_ = false;
    if (completa_) {
        Vacia();
        const bool puesto = completa_->commit();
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
