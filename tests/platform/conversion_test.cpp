/*
 * Checks the text and number conversion helpers against tables of inputs and expected results,
 * with each failure message naming the input that failed. The tests share no state and can run in
 * any order.
 */
#include "platform/Conversion.h"

#include <gtest/gtest.h>

using namespace plat;

// Val stops at the first character that cannot continue a number, so "1.2.3" gives 1.2 and "2E"
// gives 2. Spaces between digits are skipped, so "1 2" gives 12. Empty or non-numeric text gives
// 0.
TEST(Conversion, ValReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"4000", 4000}, {"12AB", 12}, {"1 2", 12}, {" 0012", 12}, {".5", 0.5}, {"-5", -5},
        {"", 0},        {"ABC", 0},   {"1.2.3", 1.2}, {"+7x", 7}, {"1E2", 100}, {"2E", 2},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

// The whole string must be one number, with spaces allowed only around it. The "&H" and "&O"
// prefixes take hex and octal digits.
TEST(Conversion, IsNumericAcceptsNumbersOnly) {
    for (const char* yes : {"0", "09", "1234", " 12 ", "-3", "+3", "1.5", ".5", "1E5", "&H1F", "&O17"})
        EXPECT_TRUE(IsNumeric(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"", " ", "ABCD", "AB12", "12AB", "1 2", "1.2.3", "E5", "1E", "&HZZ", "1-2"})
        EXPECT_FALSE(IsNumeric(QString::fromUtf8(no))) << no;
}

// Dates are day/month/year, so "12/31/99" fails on month 31. Years 00 and 04 are leap years, but
// 01 is not.
TEST(Conversion, IsDateKnowsTheCalendar) {
    for (const char* yes : {"31/12/99", "29/02/00", "29/02/04", "01/01/30", "1/1/2001", "28/02/1900"})
        EXPECT_TRUE(IsDate(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"30/02/99", "29/02/01", "31/04/99", "00/01/99", "13/13/99", "12/31/99", "3X/12/99",
                           "", "1/1", "01-01-99"})
        EXPECT_FALSE(IsDate(QString::fromUtf8(no))) << no;
}

// Two-digit years pivot at 30: "29" becomes 2029 and "30" becomes 1930.
TEST(Conversion, TwoDigitYearsLieIn1930To2029) {
    EXPECT_EQ(CDate("01/01/29").year(), 2029);
    EXPECT_EQ(CDate("01/01/30").year(), 1930);
    EXPECT_EQ(CDate("2004-03-09"), QDate(2004, 3, 9));
}

// Non-negative numbers get a leading space where the minus sign would go.
TEST(Conversion, StrKeepsThePlaceOfTheSign) {
    EXPECT_EQ(Str(5), " 5");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(-12), "-12");
}

TEST(Conversion, Windows1252RoundTrip) {
    const QString text = QString::fromUtf8("PEÑA Müller € „x“ – ÿ");
    const QByteArray bytes = ToAnsi(text);
    // Index 2 is the Ñ after "PE"; Windows-1252 stores it as 0xD1.
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0xD1);
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(bytes.indexOf('\x80'))), 0x80);
    EXPECT_EQ(FromAnsi(bytes), text);
    // One character the code page lacks is one "?", inside the basic plane or
    // outside it (an emoji is two UTF-16 units).
    const struct {
        const char* text;
        const char* ansi;
    } unmapped[] = {
        {"日", "?"}, {"😀", "?"}, {"A😀B", "A?B"}, {"😀😀", "??"}, {"𝄞Ñ", "?\xD1"},
    };
    for (const auto& c : unmapped) EXPECT_EQ(ToAnsi(QString::fromUtf8(c.text)), QByteArray(c.ansi)) << c.text;
    // A lone half of a pair is still one character.
    EXPECT_EQ(ToAnsi(QString(QChar(0xD83D)) + u'x'), QByteArray("?x"));
}

TEST(Conversion, UpperCaseOfTypedCodes) {
    const struct {
        int in, out;
    } cases[] = {
        {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {'/', '/'}, {' ', ' '}, {8, 8}, {13, 13},
        {0xF1, 0xD1},  // ñ
        {0xE1, 0xC1},  // á
        {0xFC, 0xDC},  // ü
        {0x9A, 0x8A},  // š
        {0xDF, 0xDF},  // ß has no single upper-case letter
    };
    // The codes are Windows-1252 bytes: lower-case letters above 0x7F map to their upper-case
    // bytes, and control codes pass through unchanged.
    for (const auto& c : cases) EXPECT_EQ(UCaseAnsi(c.in), c.out) << c.in;
}
