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
    const int fd = ::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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

void cleanUp(const QString &programFolder)
{
    const QString handoff = handoffFilePath(programFolder);
    const std::optional<QString> target = readFirstLine(handoff);
    if (!target)
        return;

    // The hand-off file goes first; the file it names only when that worked.
    if (!QFile::remove(handoff))
        return;

    if (!target->isEmpty())
        QFile::remove(*target);
}

} // namespace zarpel
