#pragma once

#include "parsing/UTypedValue.h"
#include "rows/UColumnType.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <memory>

class TDateFormatParser;
class TFieldFormat;

// Decides what one value becomes in a document, from its text and what its
// source column is known to hold. Nothing is stored that differs from what
// the source held: a text becomes a number only when the number gives back
// the same text, a date only in the notation its column settled on.
//
// Typed columns: integers become 64-bit integers, floating columns doubles
// (NaN and infinities included), DECIMAL/NUMERIC/DECFLOAT Decimal128 with
// their scale, dates and timestamps date-times from their fixed shape,
// binary columns bytes. Other columns are typed by their text, the first
// rule that fits deciding:
//   1. "{...}" an embedded document, "[...]" an array (JSON);
//   2. "NumberInt(n)" a 32-bit integer, "NumberLong(n)" a 64-bit integer;
//   3. "ISODate(\"...\")" a date-time, its offset applied;
//   4. a text in the date notation of the column's first non-empty value
//      (year-month-day order with "-") a date-time;
//   5. "-"? digits without leading zeros: a 64-bit integer, beyond that
//      range a Decimal128 (at most 34 digits);
//   6. a decimal or exponent form: a double when the double gives back the
//      same number, else a Decimal128 (at most 34 significant digits);
//   7. "true" / "false" in any letter case a Boolean;
//   8. everything else, the empty text included, the text itself.
class TValueTyper {
public:
    // The date notation a column's text values settled on; one per column of
    // one item, empty until the column's first non-empty text.
    struct TDateNotation {
        bool Resolved = false;
        QString Format; // empty when the column is not a date column
    };

    // The decimal separator numbers are written with (the user's locale).
    explicit TValueTyper(QChar decimalPoint = u'.');
    ~TValueTyper();
    TValueTyper(const TValueTyper &) = delete;
    TValueTyper &operator=(const TValueTyper &) = delete;

    QChar DecimalPoint() const { return FDecimalPoint; }
    void SetDecimalPoint(QChar decimalPoint) { FDecimalPoint = decimalPoint; }

    // Types text into out. Raises EConvertError when a text claims a form it
    // does not hold: a NumberInt or NumberLong that is not an integer in its
    // range, an ISODate that is not a valid date-time.
    void Type(QStringView text, TColumnType type, TDateNotation &notation, TTypedValue &out) const;

    // The same for a field with a "Date/Number Format": a non-empty text of a
    // text column is read by that format alone, and raises EConvertError when
    // it does not fit; typed columns and empty texts are typed as by Type.
    void TypeFormatted(QStringView text, TColumnType type, const TFieldFormat &format,
                       TDateNotation &notation, TTypedValue &out) const;

    // Whether a detected notation is trusted as a date column's: year, day
    // and "-" separators ("yyyy-mm-dd", "yyyy-mm-dd hh24:mi:ss", ...).
    static bool IsDateColumnFormat(const QString &format);

private:
    bool TypeByColumn(QStringView text, TColumnType type, TTypedValue &out) const;
    void TypeByText(QStringView text, TDateNotation &notation, TTypedValue &out) const;
    bool TypeShellNumber(QStringView text, TTypedValue &out) const;
    bool TypeTextDate(QStringView text, TDateNotation &notation, TTypedValue &out) const;
    bool TypeNumber(QStringView text, TTypedValue &out) const;
    bool TypeDecimalColumn(QStringView text, TTypedValue &out) const;
    bool TypeFloatColumn(QStringView text, TTypedValue &out) const;

    QChar FDecimalPoint;
    std::unique_ptr<TDateFormatParser> FDateParser;
    // The number a formatted text was read as, which a typed value may view.
    mutable QString FPlainNumber;
};
