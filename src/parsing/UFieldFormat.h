#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The "Date/Number Format" of one field: how the field's text values are to
// be read, when the user knows better than the typing's guess.
//   - a date notation name ("dd.mm.yyyy", "mm/dd/yyyy hh:mi:ss AM", ...; see
//     DateNames): every non-empty text is read in that notation and stored as
//     a date-time; a text in another notation fails its row;
//   - a number picture of "#", "0", "," and "." ("#,##0.00", "#.##0,00",
//     "0.###"): "," is the group separator and "." the decimal separator, the
//     later one being the decimal separator when both appear; every non-empty
//     text is read as a number with those separators and stored as a number;
//     a text that is no number fails its row;
//   - empty: the typing decides by itself.
// A format holds neither ";" nor "|" (the stored field maps separate with them).
class TFieldFormat {
public:
    enum class TKind { None, Date, Number };

    TFieldFormat() = default;
    // Raises EConvertError for a text that is neither.
    static TFieldFormat Parse(const QString &text);
    // The reason a text is no format, empty when it is one.
    static QString Problem(const QString &text);
    // The date notation names, in the order the typing tries them.
    static QStringList DateNames();

    TKind Kind() const { return FKind; }
    const QString &Text() const { return FText; }

    // A number text in the picture's notation written with decimalPoint as
    // its decimal separator and without group separators ("1.234,50" with
    // "#.##0,00" and "." gives "1234.50"); no value when the text does not
    // fit the picture.
    std::optional<QString> PlainNumber(QStringView text, QChar decimalPoint) const;

private:
    TKind FKind = TKind::None;
    QString FText;
    QChar FGroup;
    QChar FDecimal;
};
