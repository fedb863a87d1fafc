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
// Date-times come back in UTC carrying the date and time exactly as written:
// time-zone offsets, "Z", "GMT" and "UTC" in a text are never applied, and a
// written time that a local clock skips (a daylight-saving gap) is not moved.
// Whoever stores them takes the UTC value as the wall-clock time of the text
// (for a BSON date: toMSecsSinceEpoch, no conversion).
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
    };

    struct TFormat {
        qsizetype Index = -1; // row of the detector's table
        QVarLengthArray<TPart, 12> Parts;
    };

    struct TFields;

    TFormat BuildFormat(qsizetype index) const;
    const TFormat &FindFormat(const QString &formatName) const;
    void ReadGroup(TFields &fields, TPart part, QStringView captured) const;
    static QDateTime Compose(const TFields &fields, QStringView text, const QString &formatName);

    TDateFormatDetector FDetector;
    QHash<QString, QString> FBlockMap;       // group text -> block name
    std::vector<TFormat> FFormats;           // per row of the table: the meaning of its groups
    QHash<QString, qsizetype> FPatternMap;   // format name -> row
    QHash<const QChar *, qsizetype> FByText; // text of a format name handed out by detection -> row
    TDateLocaleTranslator FTranslator;
};
