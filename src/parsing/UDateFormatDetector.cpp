/*
 * Names the notation of a date or time text by trying an ordered table of regular expressions,
 * each written as a layout of named building blocks. The constructor expands every layout into its
 * pattern once, compiles it case-insensitively and stores it with its format name. Detect then
 * prepares the text (blank trim, upper case, one level of double and then single quotes), refuses
 * texts with a long run of blanks, and returns the format name of the first entry that matches, or
 * "Cannot Detect". BuildingBlocks and Notations expose the two static tables themselves.
 */
#include "parsing/UDateFormatDetector.h"

#include "platform/UExceptions.h"

#include <iterator>

namespace {

// The building blocks, with the group text each stands for.
constexpr TDateFormatDetector::TBlock Blocks[] = {
    {u"YEAR_4_REG", uR"((\d{4}))"},                   // four-digit year.
    {u"YEAR_2_REG", uR"((\d{2}))"},                   // two-digit year.
    {u"MONTH_D_REG", uR"((1[0-2]|0?[0-9]))"},         // month number, one or two digits.
    {u"MONTH_D_2_REG", uR"((1[0-2]|0[0-9]))"},        // month number, exactly two digits.
    {u"MONTH_W_REG", uR"(([^\d\s\-\\]*))"},           // month name: no digits, blanks, "-" or backslash.
    {u"DAY_REG", uR"(([1|2][0-9]|3[0-1]|0?[0-9]))"},  // day, one or two digits.
    {u"DAY_2_REG", uR"(([1|2][0-9]|3[0-1]|0[0-9]))"}, // day, exactly two digits.
    {u"HOUR_REG", uR"((2[0-4]|1[0-9]|0?[0-9]))"},     // hour 0 to 24.
    {u"MINUTE_REG", uR"(([0-5]?[0-9]))"},             // minute.
    {u"SECOND_REG", uR"((0?[0-9]|[1-5][0-9]))"},      // second.
    {u"F3_REG", uR"((\d{3}))"},                       // three fraction digits.
    {u"F6_REG", uR"((\d{6}))"},                       // six fraction digits.
    {u"F7_REG", uR"((\d{7}))"},                       // seven fraction digits.
    {u"F9_REG", uR"((\d{9}))"},                       // nine fraction digits.
};

// Group text of the AM/PM designator: any run, possibly empty, of characters that are neither
// digits nor blanks. Because it can match nothing, a layout ending in {DESIGNATOR} also accepts a
// time with no designator, so "JAN 5 2021 10:30" matches entry 2.
constexpr const char16_t *DesignatorText = uR"(([^\d\s]*))";

// The notation table. Order matters: the first pattern that matches decides
// (for example "mm/dd/yyyy" is tried before "dd/mm/yyyy", and "yymmdd" before
// "yyyymm"), and every whole number of up to five digits ends as "Excel Date".
// Detection matches the patterns against the upper-cased value, so their
// letters are capitals.
constexpr TDateFormatDetector::TNotation Table[] = {
    {u"dd/mon/yyyy:hh24:mi:ss TZR", // 1
     uR"(^{DAY_REG}/{MONTH_W_REG}/{YEAR_4_REG}:{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+[+|-]?{HOUR_REG}:?{MINUTE_REG}?$)"},
    {u"mon dd yyyy hh:miAM", // 2
     uR"(^{MONTH_W_REG}\s+{DAY_REG}\s+{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}{DESIGNATOR}$)"},
    {u"mm/dd/yyyy", // 3
     uR"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_4_REG}$)"},
    {u"yyyy.mm.dd", // 4
     uR"(^{YEAR_4_REG}\.{MONTH_D_REG}\.{DAY_REG}$)"},
    {u"dd/mm/yyyy", // 5
     uR"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_4_REG}$)"},
    {u"dd.mm.yyyy", // 6
     uR"(^{DAY_REG}\.{MONTH_D_REG}\.{YEAR_4_REG}$)"},
    {u"dd-mm-yyyy", // 7
     uR"(^{DAY_REG}-{MONTH_D_REG}-{YEAR_4_REG}$)"},
    {u"dd mon yyyy", // 8
     uR"(^{DAY_REG}\s+{MONTH_W_REG}\s+{YEAR_4_REG}$)"},
    {u"mon dd, yyyy", // 9
     uR"(^{MONTH_W_REG}\s+{DAY_REG},\s+{YEAR_4_REG}$)"},
    {u"hh24:mi:ss", // 10
     uR"(^{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {u"mon dd yyyy hh:mi:ss:fffAM", // 11
     uR"(^{MONTH_W_REG}\s+{DAY_REG}\s+{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}:{F3_REG}{DESIGNATOR}$)"},
    {u"mm-dd-yyyy", // 12
     uR"(^{MONTH_D_REG}-{DAY_REG}-{YEAR_4_REG}$)"},
    {u"yyyy/mm/dd", // 13
     uR"(^{YEAR_4_REG}/{MONTH_D_REG}/{DAY_REG}$)"},
    {u"yyyymmdd", // 14
     uR"(^{YEAR_4_REG}{MONTH_D_2_REG}{DAY_2_REG}$)"},
    {u"yyyymmddhh24miss", // 15
     uR"(^{YEAR_4_REG}{MONTH_D_2_REG}{DAY_2_REG}{HOUR_REG}{MINUTE_REG}{SECOND_REG}$)"},
    {u"dd mon yyyy hh24:mi:ss:fff", // 16
     uR"(^{DAY_REG}\s+{MONTH_W_REG}\s+{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}:{F3_REG}$)"},
    {u"hh24:mi:ss:fff", // 17
     uR"(^{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}:{F3_REG}$)"},
    {u"hh24:mi:ss AM", // 18
     uR"(^{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+{DESIGNATOR}$)"},
    {u"yyyy-mm-dd hh24:mi:ss", // 19
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {u"yyyy-mm-dd hh24:mi", // 20
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}$)"},
    {u"yyyymmdd hh24:mi:ss", // 21
     uR"(^{YEAR_4_REG}{MONTH_D_2_REG}{DAY_2_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {u"yyyy-mm-dd hh24:mi:ss.f", // 22
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.(\d)$)"},
    {u"yyyy-mm-dd hh24:mi:ss.ff", // 23
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{YEAR_2_REG}$)"},
    {u"yyyy-mm-dd hh24:mi:ss.fff", // 24
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F3_REG}$)"},
    {u"yyyy-mm-ddThh24:mi:ss.fff", // 25
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F3_REG}$)"},
    {u"yyyy.mm.dd hh24:mi:ss.fff", // 26
     uR"(^{YEAR_4_REG}.{MONTH_D_REG}.{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F3_REG}$)"},
    {u"yyyy mm dd hh24:mi:ss", // 27
     uR"(^{YEAR_4_REG}\s+{MONTH_D_REG}\s+{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {u"mm/dd/yy", // 28
     uR"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_2_REG}$)"},
    {u"yy.mm.dd", // 29
     uR"(^{YEAR_2_REG}\.{MONTH_D_REG}\.{DAY_REG}$)"},
    {u"dd/mm/yy", // 30
     uR"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_2_REG}$)"},
    {u"dd.mm.yy", // 31
     uR"(^{DAY_REG}\.{MONTH_D_REG}\.{YEAR_2_REG}$)"},
    {u"dd-mm-yy", // 32
     uR"(^{DAY_REG}-{MONTH_D_REG}-{YEAR_2_REG}$)"},
    {u"dd mon yy", // 33
     uR"(^{DAY_REG}\s+{MONTH_W_REG}\s+{YEAR_2_REG}$)"},
    {u"mon dd, yy", // 34
     uR"(^{MONTH_W_REG}\s+{DAY_REG},\s+{YEAR_2_REG}$)"},
    {u"mm-dd-yy", // 35
     uR"(^{MONTH_D_REG}-{DAY_REG}-{YEAR_2_REG}$)"},
    {u"yy/mm/dd", // 36
     uR"(^{YEAR_2_REG}/{MONTH_D_REG}/{DAY_REG}$)"},
    {u"yymmdd", // 37
     uR"(^{YEAR_2_REG}{MONTH_D_2_REG}{DAY_2_REG}$)"},
    {u"yyyymm", // 38
     uR"(^{YEAR_4_REG}{MONTH_D_2_REG}$)"},
    {u"yyyy-mm", // 39
     uR"(^{YEAR_4_REG}-{MONTH_D_2_REG}$)"},
    {u"mm/dd/yy hh:mi:ss AM", // 40
     uR"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_2_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+{DESIGNATOR}$)"},
    {u"yyyy-mm-dd", // 41
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}$)"},
    {u"dd/mm/yyyy hh24:mi:ss", // 42
     uR"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {u"mm.dd.yyyy hh24.mi.ss", // 43
     uR"(^{MONTH_D_REG}\.{DAY_REG}\.{YEAR_4_REG}\s+{HOUR_REG}\.{MINUTE_REG}\.{SECOND_REG}$)"},
    {u"yyyy/mm/dd hh24:mi", // 44
     uR"(^{YEAR_4_REG}/{MONTH_D_REG}/{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}$)"},
    {u"dd/mm/yyyy hh24:mi", // 45
     uR"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}$)"},
    {u"dd-mon-yy", // 46
     uR"(^{DAY_REG}-{MONTH_W_REG}-{YEAR_2_REG}$)"},
    {u"yyyy/mm/dd AM hh:mi:ss", // 47
     uR"(^{YEAR_4_REG}/{MONTH_D_REG}/{DAY_REG}\s+{DESIGNATOR}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {u"yyyy-mm-dd AM hh:mi:ss", // 48
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{DESIGNATOR}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {u"yyyy-mm-dd-hh24.mi.ss.ffffff", // 49
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}-{HOUR_REG}\.{MINUTE_REG}\.{SECOND_REG}\.{F6_REG}$)"},
    {u"yyyy-mm-dd hh24:mi:ss.ffffff", // 50
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F6_REG}$)"},
    {u"yyyy-mm-dd hh24:mi:ss.fffffff", // 51
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F7_REG}$)"},
    {u"yyyy-mm-dd hh24:mi:ss.fffffffff", // 52
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F9_REG}$)"},
    {u"yyyy-mm-dd hh24:mi:ss.fffffff TZR", // 53
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F7_REG}\s+[+|-]?{HOUR_REG}:?{MINUTE_REG}?$)"},
    {u"yyyy-mm-dd hh24:mi:ss.ffffffTZR", // 54
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F6_REG}[+|-]?{HOUR_REG}:?{MINUTE_REG}?$)"},
    {u"dy, dd mon yyyy", // 55
     uR"(^\w{3},\s+{DAY_REG}\s+{MONTH_W_REG}\s+{YEAR_4_REG}$)"},
    {u"dy, dd mon yyyy hh24:mi:ss TZR", // 56
     uR"(^\w{3},\s+{DAY_REG}\s+{MONTH_W_REG}\s+{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+[+|-]?{HOUR_REG}:?{MINUTE_REG}?$)"},
    {u"dy mon dd yyyy hh24:mi:ss GMTTZR", // 57
     uR"(^\w{3}\s+{MONTH_W_REG}\s+{DAY_REG}\s+{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+(GMT)[+|-]?{HOUR_REG}:?{MINUTE_REG}?$)"},
    {u"dy mon dd hh24:mi:ss TZR yyyy", // 58
     uR"(^\w{3}\s+{MONTH_W_REG}\s+{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+[+|-]?{HOUR_REG}:?{MINUTE_REG}?\s+{YEAR_4_REG}$)"},
    {u"ISODate", // 59
     uR"(^ISODATE)"},
    {u"yyyy-mm-dd hh24:mi:ssTZR", // 60
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}[+|-]?{HOUR_REG}:?{MINUTE_REG}?$)"},
    {u"yyyy-mm-dd hh24:mi:ssZ", // 61
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}Z$)"},
    {u"yyyy-mm-ddThh24:mi:ssZ", // 62
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}Z$)"},
    {u"yyyy-mm-ddThh24:mi:ss.fffZ", // 63
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F3_REG}Z$)"},
    {u"yyyy-mm-ddThh24:mi:ss.ffffffZ", // 64
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F6_REG}Z$)"},
    {u"yyyy-mm-ddThh24:mi:ss.ffffff", // 65
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F6_REG}$)"},
    {u"yyyy-mm-ddThh24:mi:ss", // 66
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {u"yyyy-mm-ddThh24:mi:ssTZR", // 67
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}[+|-]?{HOUR_REG}:?{MINUTE_REG}?$)"},
    {u"yyyy-mm-ddThh24:mi:ss.fffTZR", // 68
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F3_REG}[+|-]?{HOUR_REG}:?{MINUTE_REG}?$)"},
    {u"dd.mm.yyyy.", // 69
     uR"(^{DAY_REG}\.{MONTH_D_REG}\.{YEAR_4_REG}\.$)"},
    {u"dd.mm.yyyy. hh24:mi:ss", // 70
     uR"(^{DAY_REG}\.{MONTH_D_REG}\.{YEAR_4_REG}\.\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {u"dd.mm.yyyy hh24:mi:ss", // 71
     uR"(^{DAY_REG}\.{MONTH_D_REG}\.{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {u"yyyy/mm/dd hh24:mi:ss", // 72
     uR"(^{YEAR_4_REG}/{MONTH_D_REG}/{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {u"mm/dd/yy hh24:mi:ss", // 73
     uR"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_2_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {u"dd-mm-yy hh24:mi", // 74
     uR"(^{YEAR_2_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}$)"},
    {u"mm/dd/yyyy hh:mi:ss AM", // 75
     uR"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+{DESIGNATOR}$)"},
    {u"dd/mm/yyyy hh:mi:ss AM", // 76
     uR"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+{DESIGNATOR}$)"},
    {u"mm/dd/yy hh:mi AM", // 77
     uR"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_2_REG}\s+{HOUR_REG}:{MINUTE_REG}\s+{DESIGNATOR}$)"},
    {u"dd/mm/yyyy hh24.mi", // 78
     uR"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_4_REG}\s+{HOUR_REG}\.{MINUTE_REG}$)"},
    {u"yyyy_mm_dd_hh24:mi:ss", // 79
     uR"(^{YEAR_4_REG}_{MONTH_D_REG}_{DAY_REG}_{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {u"yyyy_mm_dd hh24:mi:ss", // 80
     uR"(^{YEAR_4_REG}_{MONTH_D_REG}_{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {u"yyyy_mm_dd hh24_mi_ss", // 81
     uR"(^{YEAR_4_REG}_{MONTH_D_REG}_{DAY_REG}\s+{HOUR_REG}_{MINUTE_REG}_{SECOND_REG}$)"},
    {u"yyyy:mm:dd", // 82
     uR"(^{YEAR_4_REG}:{MONTH_D_REG}:{DAY_REG}$)"},
    {u"yyyy:mm:dd hh24:mi:ss", // 83
     uR"(^{YEAR_4_REG}:{MONTH_D_REG}:{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)"},
    {u"yyyy:mm:dd hh24:mi:ssTZR", // 84
     uR"(^{YEAR_4_REG}:{MONTH_D_REG}:{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}[+|-]?{HOUR_REG}:?{MINUTE_REG}?$)"},
    {u"yyyy-mm-dd hh24:mi:ss UTC", // 85
     uR"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+(UTC)$)"},
    {u"Excel Time", // 86
     uR"(^0\.(\d*)$)"},
    {u"Excel Date", // 87
     uR"(^(\d{1,5})$)"},
    {u"Excel DateTime", // 88
     uR"(^(\d{1,5})\.(\d*)$)"},
};

// These counts pin the size of both tables: adding, removing or merging an entry must change them
// too, otherwise the build stops here.
static_assert(std::size(Blocks) == 14);
// The three spreadsheet-number entries sit at the end, so every date and time layout is tried
// before a bare number can be taken as Excel Date or Excel Time.
static_assert(std::size(Table) == 88);

// Writes each {BLOCK_NAME} and {DESIGNATOR} of a layout as its group text.
QString ExpandLayout(const char16_t *layout) {
    // For example, "^{YEAR_4_REG}-{MONTH_D_2_REG}$" becomes "^(\d{4})-(1[0-2]|0[0-9])$", with one
    // capturing group per block.
    QString pattern = QString::fromUtf16(layout);
    // The braces are part of the searched text, so "{MONTH_D_REG}" never touches the longer
    // "{MONTH_D_2_REG}" and the order of Blocks does not matter. A name in braces that no block
    // carries stays in the pattern as typed.
    for (const TDateFormatDetector::TBlock &block : Blocks)
        pattern.replace(u'{' + QString::fromUtf16(block.Name) + u'}', QString::fromUtf16(block.GroupText));
    // Replaced after the blocks; DESIGNATOR is not in Blocks, so BuildingBlocks does not list it.
    pattern.replace(QStringLiteral("{DESIGNATOR}"), QString::fromUtf16(DesignatorText));
    return pattern;
}

} // namespace

// Returned by Detect for an empty or unknown text and for a text with a long blank run.
const QString TDateFormatDetector::CannotDetect = QStringLiteral("Cannot Detect");
const QString TDateFormatDetector::DesignatorGroup = QString::fromUtf16(DesignatorText);
// These three names must equal the FormatName texts of the table exactly, because the constructor
// looks them up with IndexOf.
const QString TDateFormatDetector::ExcelTimeFormat = QStringLiteral("Excel Time");
const QString TDateFormatDetector::ExcelDateFormat = QStringLiteral("Excel Date");
const QString TDateFormatDetector::ExcelDateTimeFormat = QStringLiteral("Excel DateTime");

// A view of the static array, valid for the whole run of the program.
std::span<const TDateFormatDetector::TBlock> TDateFormatDetector::BuildingBlocks() {
    return Blocks;
}

std::span<const TDateFormatDetector::TNotation> TDateFormatDetector::Notations() {
    return Table;
}

TDateFormatDetector::TDateFormatDetector() {
    // One entry per notation, in table order, so an index means the same row in FEntries and in
    // Notations.
    FEntries.reserve(std::size(Table));
    for (const TNotation &notation : Table) {
        // The expanded text is kept in the entry next to its compiled form.
        QString pattern = ExpandLayout(notation.Layout);
        // Compiled case-insensitively on top of the upper-cased input, so letter case in a layout
        // plays no part either.
        TPcrePattern regex(pattern, TPcrePattern::TCase::Insensitive);
        FEntries.push_back({QString::fromUtf16(notation.FormatName), std::move(pattern), std::move(regex)});
    }
    // IndexOf throws EError when a name is missing, so a table without the three spreadsheet
    // entries fails here at construction instead of in Detect.
    FExcelDateTime = IndexOf(ExcelDateTimeFormat);
    FExcelDate = IndexOf(ExcelDateFormat);
    FExcelTime = IndexOf(ExcelTimeFormat);
}

// For example, "  'Mar 5, 2021' " is trimmed, upper-cased to "'MAR 5, 2021'", left alone by the
// double-quote pass, unquoted to "MAR 5, 2021", and then matches entry 9, "mon dd, yyyy".
QString TDateFormatDetector::Detect(const QString &text) const {
    // Double quotes are stripped before single ones, so a single-quoted text wrapped in double
    // quotes loses both layers, while a double-quoted text inside single quotes keeps its double
    // quotes.
    const QString prepared = Unquote(Unquote(TrimBlanks(text).toString().toUpper(), u'"'), u'\'');
    // Checked before any pattern is tried, so such a text is refused even when a layout with "\s+"
    // would accept it.
    if (HasLongBlankRun(prepared))
        return CannotDetect;
    // The first match in table order wins. "03/15/2021" fits entry 3 (mm/dd/yyyy); "15/03/2021"
    // fails it because "15" is no month and goes on to entry 5 (dd/mm/yyyy); "05/03/2021" fits
    // both and is read as mm/dd/yyyy.
    for (qsizetype i = 0; i < Count(); ++i)
        if (Matches(i, prepared))
            return FEntries[i].FormatName;
    // The spreadsheet serial numbers once more, on the text exactly as given.
    for (const qsizetype i : {FExcelDateTime, FExcelDate, FExcelTime})
        if (Matches(i, text))
            return FEntries[i].FormatName;
    // Reached when neither the prepared text nor the untouched one fitted any entry.
    return CannotDetect;
}

// Drops leading and trailing characters whose code is at most that of a space, which takes in tab,
// line breaks and other control characters but not a no-break space. The result is a view into the
// caller's text and must not outlive it; Detect copies it at once with toString.
QStringView TDateFormatDetector::TrimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    // A text of nothing but blanks gives an empty view, since begin then equals end.
    return text.sliced(begin, end - begin);
}

// Removes one opening quote and its matching close, turning each doubled quote inside into one.
// For example, with single quotes "'it''s'" gives "it's".
QString TDateFormatDetector::Unquote(const QString &text, QChar quote) {
    // A text that does not start with this quote is returned as is; a quote anywhere else is never
    // touched.
    if (text.isEmpty() || text.front() != quote)
        return text;
    QString inner;
    inner.reserve(text.size());
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] != quote) {
            inner += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == quote) {
            inner += quote;
            ++i;
        } else {
            // The first lone quote closes the text and whatever follows it is dropped, so "'12'34"
            // gives "12".
            return inner;
        }
    }
    // With no closing quote the text comes back unchanged, opening quote included, so
    // "'2021-01-01" stays quoted and no pattern matches it.
    return text;
}

// True for either quote character in the very first position; leading blanks are not skipped.
bool TDateFormatDetector::StartsWithQuote(QStringView text) {
    return !text.isEmpty() && (text.front() == u'"' || text.front() == u'\'');
}

// Counts consecutive blanks and resets on any other character; returns true as soon as a run
// exceeds MaxBlankRun, so a run of exactly MaxBlankRun blanks passes.
bool TDateFormatDetector::HasLongBlankRun(QStringView text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        // The blanks of the patterns' "\s": space, tab, line feed, vertical tab, form feed, carriage return.
        const char16_t u = c.unicode();
        // Any other character, including other Unicode spaces, resets the run to zero.
        run = u == u' ' || (u >= u'\t' && u <= u'\r') ? run + 1 : 0;
        if (run > MaxBlankRun)
            return true;
    }
    return false;
}

// A positive result from Match counts as a match. index is not range-checked, so only values below
// Count() are valid.
bool TDateFormatDetector::Matches(qsizetype index, QStringView text) const {
    return FEntries[index].Regex.Match(text) > 0;
}

// Linear search with an exact, case-sensitive comparison of format names; if a name appeared
// twice, the first entry would win.
qsizetype TDateFormatDetector::IndexOf(const QString &formatName) const {
    for (qsizetype i = 0; i < Count(); ++i)
        if (FEntries[i].FormatName == formatName)
            return i;
    // Thrown for a name absent from the table; the constructor calls this for the three
    // spreadsheet names.
    throw EError(QStringLiteral("Date notation missing from the table: ") + formatName);
}
