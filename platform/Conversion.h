#pragma once
// Recognition of numbers and dates the way the checks expect it, the text
// form of whole numbers, and the Windows-1252 code page of the text files.
#include <QByteArray>
#include <QDate>
#include <QString>

namespace plat {

// The number with which a text begins: blanks are skipped wherever they stand,
// then an optional sign, digits with at most one decimal point and an optional
// exponent (E or D), up to the first character that cannot continue the
// number. No digit read gives 0.
double Val(const QString& text);

// Whether the whole text reads as a number: leading and trailing blanks, one
// sign, digits with at most one decimal point, an optional exponent; or a
// radix prefix &H (hex) / &O (octal) followed by its digits. A letter outside
// an exponent or a radix prefix never reads as a number.
bool IsNumeric(const QString& text);

// Whether "d/m/y" (day, month, year separated by "/") is a calendar date.
// A two-digit year lies in the window 1930 to 2029; day and month are never
// swapped to make a date.
bool IsDate(const QString& text);
// The date read from "d/m/y" or "yyyy-mm-dd"; an invalid QDate when neither.
QDate CDate(const QString& text);

// A whole number as text with the place of its sign: " 5", "-5".
QString Str(long long number);

// A text quoted in a message: at most a short excerpt, clearly cut (with the
// whole text's length), and no control character, which the message could
// not show ("?" in its place).
QString Extracto(const QString& text);

// The two forms in which dates leave the program.
QString FormatoDMA(const QDate& date);   // dd/mm/yyyy
QString FormatoAMD(const QDate& date);   // yyyy-mm-dd

// Windows-1252.
QByteArray ToAnsi(const QString& text);      // each unmappable character becomes one '?'
QString FromAnsi(const QByteArray& bytes);
// The upper-case form of one typed character code of the code page, by the
// rules of the Spanish locale (á -> Á, ñ -> Ñ, ü -> Ü); other codes unchanged.
int UCaseAnsi(int code);
// The code page's code of one character, or -1 when it has none.
int AnsiCode(QChar c);
QChar AnsiChar(int code);

}  // namespace plat
