#include "handoff.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "cp1252.h"

namespace zarpel {

QString handoffFilePath(const QString &programFolder)
{
    return programFolder + QStringLiteral("/ENVIO/Borra.txt");
}

std::optional<QString> readFirstLine(const QString &filePath)
{
    // Opened without waiting (a FIFO would wait for a writer), then read only
    // when it is a regular file.
    const int fd = ::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }

    QByteArray line;
    bool anyByte = false;
    bool lineEnded = false;
    char chunk[512];
    while (!lineEnded) {
        const qint64 count = file.read(chunk, sizeof chunk);
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        anyByte = true;
        const char *const begin = chunk;
        const char *const end = chunk + count;
        const char *const lineEnd =
            std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
        line.append(begin, lineEnd - begin);
        lineEnded = lineEnd != end;
        if (line.size() > kLongestLine)
            return std::nullopt;
    }
    file.close();

    if (!anyByte)
        return std::nullopt;
    return fromWindows1252(line);
}

namespace {

// A folder opened for looking into; closed when it goes.
struct Folder {
    int fd = -1;
    explicit Folder(const QByteArray &path)
        : fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~Folder()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
};

// The capture program writes the hand-off in the code page, where each
// character of its folder's name that the code page lacks becomes one "?".
// A line that names a file of the program's own ENVIO folder so is taken as
// naming that file; a "?" in place of a character the code page has, or in
// the file's own name, matches nothing.
QString inOwnEnvio(const QString &programFolder, const QString &path)
{
    const QList<uint> envio = (programFolder + QStringLiteral("/ENVIO/")).toUcs4();
    const QList<uint> line = path.toUcs4();
    if (line.size() <= envio.size())
        return path;
    for (qsizetype i = 0; i < envio.size(); ++i) {
        const bool same = line[i] == envio[i];
        const bool lost = line[i] == u'?' && !inWindows1252(envio[i]);
        if (!same && !lost)
            return path;
    }
    const QString name = QString::fromUcs4(reinterpret_cast<const char32_t*>(line.constData()) + envio.size(), line.size() - envio.size());
    if (name.contains(u'/') || name.contains(u'?'))
        return path;
    return programFolder + QStringLiteral("/ENVIO/") + name;
}

} // namespace

bool removeInformationFile(const QString &programFolder, const QString &written)
{
    const QString path = inOwnEnvio(programFolder, written);
    // The named file's folder and its own name; a relative path counts from
    // the working folder, as the system reads it.
    const QByteArray encoded = QFile::encodeName(path);
    const int slash = encoded.lastIndexOf('/');
    const QByteArray parent = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : encoded.left(slash);
    const QByteArray name = encoded.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..")
        return false;

    // Its folder, with every link and ".." resolved, must be the program's
    // own ENVIO folder itself.
    const Folder envio(QFile::encodeName(programFolder + QStringLiteral("/ENVIO")));
    const Folder folder(parent);
    struct stat envioInfo;
    struct stat folderInfo;
    if (envio.fd < 0 || folder.fd < 0 || ::fstat(envio.fd, &envioInfo) != 0
        || ::fstat(folder.fd, &folderInfo) != 0 || envioInfo.st_dev != folderInfo.st_dev
        || envioInfo.st_ino != folderInfo.st_ino)
        return false;

    // And the name there a regular file, not a link. It is removed through
    // the folder just checked, so the path is not looked up a second time.
    struct stat info;
    return ::fstatat(folder.fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
        && ::unlinkat(folder.fd, name.constData(), 0) == 0;
}

void cleanUp(const QString &programFolder)
{
    const QString handoff = handoffFilePath(programFolder);
    const QByteArray handoffName = QFile::encodeName(handoff);

    // A hand-off that is a link is not followed: the link goes, nothing else.
    struct stat info;
    if (::lstat(handoffName.constData(), &info) != 0)
        return;
    if (S_ISLNK(info.st_mode)) {
        ::unlink(handoffName.constData());
        return;
    }

    const std::optional<QString> target = readFirstLine(handoff);
    if (!target)
        return;

    // The hand-off file goes first; the file it names only when that worked,
    // and only when it is an information file in the program's own ENVIO.
    if (::unlink(handoffName.constData()) != 0)
        return;

    removeInformationFile(programFolder, *target);
}

} // namespace zarpel
