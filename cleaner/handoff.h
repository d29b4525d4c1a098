#pragma once

#include <optional>

#include <QString>

namespace zarpel {

// Where the capture program leaves the hand-off file, under the folder that
// both programs are installed in.
QString handoffFilePath(const QString &programFolder);

// The longest first line taken, in bytes. A path is never longer than a few
// thousand bytes; a longer line is no path.
constexpr int kLongestLine = 32 * 1024;

// The first line of a text file in code page 1252, without its line end (a
// CR, an LF or both). The line is taken whole: blanks and commas belong to
// it. Nothing when the file is missing, cannot be read, is no regular file
// (a FIFO, a device, a folder), holds no line at all (zero bytes) or when its
// first line is longer than kLongestLine: reading never waits and never runs
// on without end.
std::optional<QString> readFirstLine(const QString &filePath);

// The cleaner's whole job: read the path named in the hand-off file, delete
// the hand-off file and, only when that worked, delete the one file at the
// path read. Failures end the job quietly; nothing is reported.
void cleanUp(const QString &programFolder);

} // namespace zarpel
