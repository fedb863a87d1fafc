#pragma once

#include "parsing/UPcrePattern.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <span>
#include <vector>

// Recognises from the text of one value which of the known date, time and
// date-time notations it is written in, and names it by a format name such as
// "yyyy-mm-dd hh24:mi:ss". The notations form an ordered table: the first
// pattern that matches decides, so the order is part of the behaviour.
class TDateFormatDetector {
public:
    // A named group text; every pattern of the table is composed of these, and
    // parsing recognises a group by its exact text.
    struct TBlock {
        const char16_t *Name;
        const char16_t *GroupText;
    };

    // One row of the table. The layout is the pattern with each building block
    // written as {BLOCK_NAME} and the AM/PM group as {DESIGNATOR}.
    struct TNotation {
        const char16_t *FormatName;
        const char16_t *Layout;
    };

    static const QString CannotDetect;        // "Cannot Detect"
    static const QString DesignatorGroup;     // "([^\d\s]*)", the AM/PM designator
    static const QString ExcelTimeFormat;     // "Excel Time"
    static const QString ExcelDateFormat;     // "Excel Date"
    static const QString ExcelDateTimeFormat; // "Excel DateTime"

    // The fourteen building blocks.
    static std::span<const TBlock> BuildingBlocks();
    // The notation table, in detection order.
    static std::span<const TNotation> Notations();

    // Compiles every pattern of the table once, for the life of the detector.
    // Matching reuses per-pattern match data: a detector serves one thread at a time.
    TDateFormatDetector();

    // The format name of the first notation the value matches, or "Cannot Detect".
    QString Detect(const QString &text) const;

    qsizetype Count() const { return static_cast<qsizetype>(FEntries.size()); }
    const QString &FormatName(qsizetype index) const { return FEntries[index].FormatName; }
    // The full regular-expression text of a notation, blocks expanded.
    const QString &Pattern(qsizetype index) const { return FEntries[index].Pattern; }
    // The compiled pattern. Letters of a notation ("T", "Z", "GMT", "UTC")
    // match without regard to case, so the same pattern serves detection (on
    // the upper-cased text) and parsing (on the text as written).
    const TPcrePattern &Regex(qsizetype index) const { return FEntries[index].Regex; }

    // Blanks and control characters removed from both ends.
    static QStringView TrimBlanks(QStringView text);
    // The text between a leading quote character and its closing quote, with
    // doubled quotes inside reduced to one; a text that does not begin with the
    // quote, or whose quote is never closed, is returned unchanged.
    static QString Unquote(const QString &text, QChar quote);
    static bool StartsWithQuote(QStringView text);

    // The longest run of blanks a date may hold inside. Some notations put a
    // part that may be empty between two runs of blanks ("dd mon yyyy", the
    // designator of "yyyy-mm-dd AM hh:mi:ss"), and the engine tries every
    // split of a run between them, at a cost that grows with the square of its
    // length: a text with a longer run is no date, and is not matched at all.
    static constexpr qsizetype MaxBlankRun = 256;
    static bool HasLongBlankRun(QStringView text);

private:
    struct TEntry {
        QString FormatName;
        QString Pattern;
        TPcrePattern Regex;
    };

    bool Matches(qsizetype index, QStringView text) const;
    qsizetype IndexOf(const QString &formatName) const;

    std::vector<TEntry> FEntries;
    qsizetype FExcelDateTime = -1;
    qsizetype FExcelDate = -1;
    qsizetype FExcelTime = -1;
};
