#include "parsing/UNumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number as sign, significant digits (no leading or trailing zeros) and the
// power of ten of the first of them; zero has no digits.
struct TNormalized {
    bool Negative = false;
    // At most 64 significant digits are kept; more sets Valid to false, and an invalid value never
    // compares equal.
    char Digits[64];
    int Count = 0;
    int Exponent = 0;
    bool Valid = true;
};

// Leading zeros are skipped and trailing zeros dropped, so "12.50", "1.25e1" and "0012.5" all give
// the digits "125" with Exponent 1.
TNormalized Normalize(const char *text, int length) {
    TNormalized n;
    int i = 0;
    if (i < length && (text[i] == '-' || text[i] == '+'))
        n.Negative = text[i++] == '-';
    int pointPosition = -1; // digits before the point
    int digitsSeen = 0;
    int firstSignificant = -1; // index among all digits
    for (; i < length && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            pointPosition = digitsSeen;
            continue;
        }
        // Zeros before the first non-zero digit count in digitsSeen but are not stored; that is
        // how "0.05" gets Exponent 1 - 2 - 1 = -2.
        if (text[i] != '0' && firstSignificant < 0)
            firstSignificant = digitsSeen;
        if (firstSignificant >= 0) {
            if (n.Count >= int(sizeof n.Digits)) {
                n.Valid = false;
                return n;
            }
            n.Digits[n.Count++] = text[i];
        }
        ++digitsSeen;
    }
    // With no point, every digit belongs to the integer part.
    if (pointPosition < 0)
        pointPosition = digitsSeen;
    int exponent = 0;
    if (i < length) {
        int value = 0;
        // The exponent starts after the 'e', with a '+' skipped because from_chars does not accept
        // it; a '-' is read by from_chars itself.
        std::from_chars(text + i + 1 + (text[i + 1] == '+'), text + length, value);
        exponent = value;
    }
    while (n.Count > 0 && n.Digits[n.Count - 1] == '0')
        --n.Count;
    // Zero in any spelling has no digits and Exponent 0, so "0.0" and "0e5" compare equal.
    if (n.Count == 0) {
        n.Exponent = 0;
        return n;
    }
    n.Exponent = pointPosition - firstSignificant - 1 + exponent;
    return n;
}

// Equal when sign, digit count, digits and, for non-zero values, exponent all match.
bool SameNumber(const TNormalized &a, const TNormalized &b) {
    return a.Valid && b.Valid && a.Negative == b.Negative && a.Count == b.Count &&
           (a.Count == 0 || a.Exponent == b.Exponent) &&
           std::memcmp(a.Digits, b.Digits, size_t(a.Count)) == 0;
}

} // namespace

bool TNumberText::ToAscii(QStringView text, QChar decimalPoint, char *out, int capacity, int &length) {
    // One byte is kept for the '\0', so a text of capacity characters or more is refused.
    if (text.size() >= capacity)
        return false;
    const char16_t point = decimalPoint.unicode();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The decimalPoint test comes first: with ',' as separator "1,5" becomes "1.5" and a
        // literal '.' is refused, while with '.' as separator the '.' is kept.
        if (c == point)
            out[i] = '.';
        else if (c < 0x80 && c != '.')
            out[i] = char(c);
        else
            return false; // a "." where the locale writes another separator is no number
    }
    length = int(text.size());
    out[length] = '\0';
    return true;
}

// Only '-' is taken as a sign, so "+1" is None.
TNumberText::TShape TNumberText::Shape(const char *text, int length) {
    int i = 0;
    if (i < length && text[i] == '-')
        ++i;
    const int integerStart = i;
    while (i < length && IsDigit(text[i]))
        ++i;
    const int integerDigits = i - integerStart;
    // An integer part is required, and a leading zero is allowed only when it is the whole integer
    // part: "0.5" passes, while "05" and ".5" do not.
    if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == '0'))
        return TShape::None;
    if (i == length) {
        // "-0" would come back as 0: the sign would be lost.
        if (integerDigits == 1 && text[integerStart] == '0' && integerStart > 0)
            return TShape::None;
        return TShape::Integer;
    }
    if (text[i] == '.') {
        const int fractionStart = ++i;
        while (i < length && IsDigit(text[i]))
            ++i;
        if (i == fractionStart)
            return TShape::None;
    }
    // "1e" and "1e+" are None, since the exponent needs at least one digit.
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < length && (text[i] == '-' || text[i] == '+'))
            ++i;
        const int exponentStart = i;
        while (i < length && IsDigit(text[i]))
            ++i;
        // An exponent of more than four digits is beyond every number type.
        if (i == exponentStart || i - exponentStart > 4)
            return TShape::None;
    }
    // Anything left over, such as a second '.' or a suffix, makes the text None.
    return i == length ? TShape::Decimal : TShape::None;
}

bool TNumberText::ToInt64(const char *text, int length, qint64 &value) {
    // from_chars reports out of range beyond 64 bits, so "9223372036854775808" fails here.
    const auto result = std::from_chars(text, text + length, value);
    return result.ec == std::errc() && result.ptr == text + length;
}

bool TNumberText::ToDouble(const char *text, int length, double &value) {
    // std::from_chars does not take a leading '+', so it is skipped; the reading must still reach
    // the end of the text. The general format also reads "inf" and "nan" spellings.
    const char *begin = text + (length > 0 && text[0] == '+');
    const auto result = std::from_chars(begin, text + length, value);
    return result.ec == std::errc() && result.ptr == text + length;
}

bool TNumberText::ToExactDouble(const char *text, int length, double &value) {
    // Infinite and NaN results are refused before the comparison.
    if (!ToDouble(text, length, value) || !std::isfinite(value))
        return false;
    char shortest[64];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value);
    if (written.ec != std::errc())
        return false;
    // "2.50" reads as 2.5, whose shortest form "2.5" normalizes to the same digits "25", so it
    // passes. "0.10000000000000000001" reads as the double written "0.1", whose digits differ, so
    // it fails.
    return SameNumber(Normalize(text, length), Normalize(shortest, int(written.ptr - shortest)));
}

// Counts digits before any exponent, skipping the sign, the point and leading zeros; trailing
// zeros count, so "0.00120" and "100" both give 3.
int TNumberText::SignificantDigits(const char *text, int length) {
    int count = 0;
    bool started = false;
    for (int i = 0; i < length && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (!IsDigit(text[i]))
            continue;
        started = started || text[i] != '0';
        if (started)
            ++count;
    }
    return count;
}
