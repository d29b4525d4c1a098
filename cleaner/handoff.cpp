#include "handoff.h"

#include <algorithm>

#include <QFile>

#include "cp1252.h"

namespace zarpel {

QString handoffFilePath(const QString &programFolder)
{
    return programFolder + QStringLiteral("/ENVIO/Borra.txt");
}

std::optional<QString> readFirstLine(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;

    QByteArray line;
    bool anyByte = false;
    char chunk[512];
    for (;;) {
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
        if (lineEnd != end)
            break;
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
