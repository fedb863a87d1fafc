#pragma once

#include "parsing/UDateFormatDetector.h"
#include "parsing/UDateLocaleTranslator.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <optional>

#include <vector>

// Detects the notation of a date text and turns texts written in a known
// notation into date-times.
//
// Date-times come back in UTC. A text that carries an offset ("+08:00",
// "GMT-0500") names an instant: the offset is applied, so
// "2020-01-02 10:00:00+08:00" is 02:00 UTC. A text without one, or with "Z",
// is taken as UTC wall-clock time; a written time that a local clock skips (a
// daylight-saving gap) is not moved. Two-digit years fall in the window of the
// hundred years that ends 20 years after the current year ("65" is 1965 and
// "05" is 2005 in 2026).
//
// Every pattern is compiled once, when the parser is made; matching reuses
// per-pattern match data, so a parser serves one thread at a time.
class TDateFormatParser {
public:
    explicit TDateFormatParser(const QLocale &locale = QLocale::system());
    virtual ~TDateFormatParser();

    TDateFormatParser(const TDateFormatParser &) = delete;
    TDateFormatParser &operator=(const TDateFormatParser &) = delete;

    // The format name of the text's notation, or "Cannot Detect".
    QString DetectFormat(const QString &text) const;

    // Reads the text by the groups of the named format's pattern. A text that
    // does not fit the pattern (an empty one included) gives 1900-01-01
    // 00:00:00.000; parts that do not compose a valid date-time raise
    // EConvertError, as does an unknown format name. The text is compared as
    // detection compares it: without surrounding blanks or quotes, letters
    // without regard to case.
    QDateTime ParseByFormat(QStringView text, const QString &formatName) const;
    // The same, telling a text that does not fit the pattern (no value) apart
    // from one that reads as 1900-01-01.
    std::optional<QDateTime> TryParseByFormat(QStringView text, const QString &formatName) const;

    // 1900-01-01 00:00:00.000, the date of a text that fits no pattern.
    static QDateTime NoDate();

    const TDateFormatDetector &Detector() const { return FDetector; }
    const TDateLocaleTranslator &Translator() const { return FTranslator; }

private:
    // What a group of a pattern holds, known once per format.
    enum class TPart : quint8 {
        Ignored,
        Year4,
        Year2,
        Month,
        MonthName,
        Day,
        Hour,
        Minute,
        Second,
        Fraction,
        Designator,
        OffsetHour, // a second hour: the offset's, its sign written before it
        OffsetMinute,
    };

    struct TFormat {
        qsizetype Index = -1; // row of the detector's table
        QVarLengthArray<TPart, 12> Parts;
    };

    struct TFields;

    TFormat BuildFormat(qsizetype index) const;
    const TFormat &FindFormat(const QString &formatName) const;
    void ReadGroup(TFields &fields, TPart part, QStringView subject, QStringView captured) const;
    static QDateTime Compose(const TFields &fields, QStringView text, const QString &formatName);

    TDateFormatDetector FDetector;
    QHash<QString, QString> FBlockMap;       // group text -> block name
    std::vector<TFormat> FFormats;           // per row of the table: the meaning of its groups
    QHash<QString, qsizetype> FPatternMap;   // format name -> row
    QHash<const QChar *, qsizetype> FByText; // text of a format name handed out by detection -> row
    TDateLocaleTranslator FTranslator;
};
