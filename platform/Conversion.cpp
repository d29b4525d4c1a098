/*
 * Converts between Unicode text and the single-byte Windows-1252 code page, and reads and writes
 * numbers and dates as text. Codes below 0x80 and from 0xA0 to 0xFF are the same code points;
 * codes 0x80 to 0x9F go through kAlto in both directions. Val reads the leading number of a text,
 * while IsNumeric requires the whole trimmed text to be one number. CDate reads two layouts, and
 * the formatting functions write numbers, dates and excerpts of text.
 */
#include "Conversion.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Windows-1252 codes 0x80 to 0x9F; 0 where the code page has no character.
constexpr char16_t kAlto[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Only ASCII digits count; digits of other scripts do not.
bool EsDigito(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

QChar AnsiChar(int code) {
    // Only the low byte is used: 0x141 is read as 0x41.
    code &= 0xFF;
    if (code >= 0x80 && code <= 0x9F) return kAlto[code - 0x80] ? QChar(kAlto[code - 0x80]) : QChar(u'?');
    return QChar(static_cast<char16_t>(code));
}

int AnsiCode(QChar c) {
    const char16_t u = c.unicode();
    // Any other character, such as U+0100, has no code and gives -1.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kAlto[i] && kAlto[i] == u) return 0x80 + i;
    return -1;
}

QByteArray ToAnsi(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is two UTF-16 units and one
        // character: one "?".
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // A surrogate pair becomes a single '?', and so does any character with no code.
            out.append('?');
            ++i;
            continue;
        }
        const int code = AnsiCode(text[i]);
        out.append(static_cast<char>(code < 0 ? '?' : code));
    }
    return out;
}

QString FromAnsi(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) out.append(AnsiChar(static_cast<unsigned char>(b)));
    return out;
}

int UCaseAnsi(int code) {
    if (code < 0 || code > 0xFF) return code;
    const QString upper = QString(AnsiChar(code)).toUpper();
    // A code whose uppercase form is not one character, or has no code in the code page, is
    // returned unchanged. Code 0x61 gives 0x41.
    if (upper.size() != 1) return code;  // ß stays as it is
    const int up = AnsiCode(upper.at(0));
    return up < 0 ? code : up;
}

double Val(const QString& text) {
    QString s;
    // Blanks are removed anywhere in the text, so " 1 2" reads as 12.
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') s.append(c);
    int i = 0;
    QString num;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) num.append(s[i++]);
    bool punto = false, digitos = false;
    // Reading stops at the first character that does not fit: "12.5.3" gives 12.5.
    for (; i < s.size(); ++i) {
        if (EsDigito(s[i])) {
            num.append(s[i]);
            digitos = true;
        } else if (s[i] == u'.' && !punto) {
            num.append(s[i]);
            punto = true;
        } else {
            break;
        }
    }
    // A text with no digit, such as "-" or ".", gives 0.
    if (!digitos) return 0;
    if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
        int j = i + 1;
        QString exp = "e";
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) exp.append(s[j++]);
        const int inicio = j;
        while (j < s.size() && EsDigito(s[j])) exp.append(s[j++]);
        // D is taken as E, so "1D3" gives 1000. An exponent with no digits is ignored: "2E" gives
        // 2.
        if (j > inicio) num.append(exp);
    }
    return num.toDouble();
}

bool IsNumeric(const QString& text) {
    const QString s = text.trimmed();
    if (s.isEmpty()) return false;
    if (s.size() > 2 && s[0] == u'&') {
        const QChar radix = s[1].toUpper();
        const QString digits = s.mid(2);
        bool ok = false;
        // &H and &O read hexadecimal and octal. toLongLong fails on overflow, so too many digits
        // give false, and a sign after the prefix is refused.
        if (radix == u'H') digits.toLongLong(&ok, 16);
        else if (radix == u'O') digits.toLongLong(&ok, 8);
        return ok && !digits.startsWith(u'-') && !digits.startsWith(u'+');
    }
    int i = 0;
    if (s[i] == u'+' || s[i] == u'-') ++i;
    bool punto = false, digitos = false;
    for (; i < s.size(); ++i) {
        if (EsDigito(s[i])) digitos = true;
        else if (s[i] == u'.' && !punto) punto = true;
        else break;
    }
    if (!digitos) return false;
    if (i == s.size()) return true;
    if (s[i].toUpper() != u'E' && s[i].toUpper() != u'D') return false;
    ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    const int inicio = i;
    while (i < s.size() && EsDigito(s[i])) ++i;
    // The exponent needs digits and must end the text: "1e5" is numeric, "1e" is not.
    return i > inicio && i == s.size();
}

namespace {
bool SoloDigitos(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!EsDigito(c)) return false;
    return true;
}
}  // namespace

QDate CDate(const QString& text) {
    const QString s = text.trimmed();
    // Exactly two dashes mean year-month-day with a four-digit year. Out-of-range parts give an
    // invalid QDate.
    if (s.count(u'-') == 2) {
        const QStringList p = s.split(u'-');
        if (p[0].size() == 4 && SoloDigitos(p[0]) && SoloDigitos(p[1]) && SoloDigitos(p[2]))
            return QDate(p[0].toInt(), p[1].toInt(), p[2].toInt());
        return {};
    }
    const QStringList p = s.split(u'/');
    if (p.size() != 3) return {};
    for (const QString& x : p)
        if (!SoloDigitos(x) || x.size() > 4) return {};
    int year = p[2].toInt();
    // Slashes mean day/month/year. A year of one or two digits below 30 becomes 2000 plus it, and
    // any other becomes 1900 plus it (29 gives 2029, 30 gives 1930). A three-digit year is
    // refused.
    if (p[2].size() <= 2) year += year < 30 ? 2000 : 1900;
    else if (p[2].size() != 4) return {};
    return QDate(year, p[1].toInt(), p[0].toInt());
}

bool IsDate(const QString& text) { return CDate(text).isValid(); }

QString Str(long long number) {
    // A number that is not negative starts with a blank: 5 gives " 5", -5 gives "-5".
    return number < 0 ? QString::number(number) : u' ' + QString::number(number);
}

QString Extracto(const QString& text) {
    constexpr qsizetype kMaximo = 60;
    qsizetype corte = std::min(text.size(), kMaximo);
    // The cut never splits a surrogate pair. Control characters show as '?'.
    if (corte < text.size() && text[corte - 1].isHighSurrogate()) --corte;
    QString out = text.left(corte);
    for (QChar& c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u'?';
    if (corte == text.size()) return u'"' + out + u'"';
    // A 100-unit text shows its first 60 units, an ellipsis and a total of 100, counted in UTF-16
    // units.
    return QStringLiteral("\"%1…\" (%2 caracteres en total)").arg(out, QString::number(text.size()));
}

QString FormatoDMA(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }
QString FormatoAMD(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace plat
