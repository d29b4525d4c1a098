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
// (a FIFO, a device, a folder, a link), holds no line at all (zero bytes) or
// when its first line is longer than kLongestLine: reading never waits and
// never runs on without end.
std::optional<QString> readFirstLine(const QString &filePath);

// Deletes the file at `path` only when it is an information file of the
// program: a regular file (not a link) directly inside the program's own ENVIO
// folder, once every link and ".." of its folder is resolved (a relative path
// counts from the working folder). A path whose program folder lost, in the
// code page, the characters that the code page lacks (each one a "?") names
// the file of that name in the program's own ENVIO. Anything else stays;
// answers whether the file was deleted.
bool removeInformationFile(const QString &programFolder, const QString &path);

// The cleaner's whole job: read the path named in the hand-off file, delete
// the hand-off file and, only when that worked, the information file at the
// path read (removeInformationFile). A hand-off file that is a link is not
// followed: the link is deleted and nothing else. Failures end the job
// quietly; nothing is reported.
void cleanUp(const QString &programFolder);

} // namespace zarpel
