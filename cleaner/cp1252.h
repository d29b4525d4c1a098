#pragma once

#include <QByteArray>
#include <QString>

namespace zarpel {

// Turns text written in the Windows ANSI code page 1252 into a QString.
// Bytes 0x00-0x7F and 0xA0-0xFF are the Latin-1 characters of the same
// value; the bytes 0x80-0x9F carry the typographic characters of the code
// page, and the five of them that it leaves unassigned keep their own value,
// as Windows itself converts them.
QString fromWindows1252(const QByteArray &bytes);

// Whether the code page has a byte for the character: the capture program
// writes every other character as one "?".
bool inWindows1252(char32_t character);

} // namespace zarpel
