#pragma once

#include <QChar>
#include <QStringView>
#include <QtGlobal>

// The number forms a text may take without anything of it being lost, and
// their readings. Works on an ASCII copy of the text (decimal separator
// turned into ".") in a buffer of the caller's, so nothing is allocated.
class TNumberText {
public:
    enum class TShape {
        None,    // not a number as written
        Integer, // "-"? (0 | [1-9][0-9]*), "-0" excluded
        Decimal, // an integer part as above, then ".digits", an exponent, or both
    };

    // Copies text into out (capacity bytes, "\0" ended) with decimalPoint
    // written as "."; false when the text is longer or not ASCII.
    static bool ToAscii(QStringView text, QChar decimalPoint, char *out, int capacity, int &length);
    static TShape Shape(const char *text, int length);
    // Integer shape only; false when beyond the 64-bit range.
    static bool ToInt64(const char *text, int length, qint64 &value);
    // True when the double nearest to the text, written in its shortest
    // form, is the same number as the text.
    static bool ToExactDouble(const char *text, int length, double &value);
    // Any double the text denotes, "nan", "inf" and "-inf" included.
    static bool ToDouble(const char *text, int length, double &value);
    // Digits of the coefficient from the first non-zero one on (trailing
    // zeros count, as they do for a Decimal128).
    static int SignificantDigits(const char *text, int length);

    static constexpr int MaxDecimal128Digits = 34;
};
