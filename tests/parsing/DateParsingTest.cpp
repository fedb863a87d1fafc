// Reading a value by the groups of its notation's pattern.
#include "parsing/UDB2DateFormatParser.h"
#include "parsing/UDateFormatParser.h"
#include "platform/UExceptions.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every parsed result is printed in this Qt pattern before it is compared. Expected strings
// therefore carry exactly three fraction digits, and finer fractions are compared only down to
// milliseconds.
constexpr auto Shape = "yyyy-MM-dd HH:mm:ss.zzz";
// Fails is a null pointer. ExpectParsed compares the Expected pointer itself against it, not its
// characters, so a case whose Expected is Fails asserts that EConvertError is raised instead of
// checking a printed result.
constexpr const char16_t *Fails = nullptr;

// One parsing case: the text, the notation name to read it by, and the expected result printed in
// Shape, or Fails.
struct TParseCase {
    const char16_t *Text;
    const char16_t *Format;
    const char16_t *Expected; // Fails when the value must raise a conversion error
};

// All tests of the suite share one parser. It is built once in SetUpTestSuite with the en_US
// locale, so month and weekday names are read in English whatever the machine's locale is.
class DateParsing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Parser = new TDateFormatParser(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    static void TearDownTestSuite() {
        delete Parser;
        Parser = nullptr;
    }

    // For each case, either expects EConvertError or parses and checks both the printed instant
    // and that the result's time spec is UTC. The parser is a parameter, so any TDateFormatParser
    // can be run through the same table.
    static void ExpectParsed(const TDateFormatParser &parser, std::initializer_list<TParseCase> cases) {
        for (const TParseCase &c : cases) {
            const QString text = QString::fromUtf16(c.Text);
            const QString format = QString::fromUtf16(c.Format);
            // Many cases share one loop, so each failure is labelled with its text and notation.
            SCOPED_TRACE((text + QStringLiteral(" as ") + format).toStdString());
            if (c.Expected == Fails) {
                EXPECT_THROW(parser.ParseByFormat(text, format), EConvertError);
                // Skips the parsing branch, so a case that must raise is not parsed a second time.
                continue;
            }
            // An unexpected EError becomes a single failure for this case instead of ending the
            // loop, so the remaining cases still run.
            try {
                const QDateTime result = parser.ParseByFormat(text, format);
                EXPECT_EQ(result.toString(QString::fromLatin1(Shape)).toStdString(),
                          QString::fromUtf16(c.Expected).toStdString());
                // Results must be in UTC: an offset in the text is folded into the instant rather
                // than kept as a time spec.
                EXPECT_EQ(result.timeSpec(), Qt::UTC);
            } catch (const EError &e) {
                ADD_FAILURE() << "raised: " << e.what();
            }
        }
    }

    static inline TDateFormatParser *Parser = nullptr;
};

// One value in every notation of the table: it must be detected in that
// notation (nothing earlier in the table may take it) and read by it.
const TParseCase EveryNotation[] = {
    {u"02/Jan/2020:03:04:05 +0800", u"dd/mon/yyyy:hh24:mi:ss TZR", u"2020-01-01 19:04:05.000"},
    {u"Jan 2 2020 3:04PM", u"mon dd yyyy hh:miAM", u"2020-01-02 15:04:00.000"},
    {u"01/02/2020", u"mm/dd/yyyy", u"2020-01-02 00:00:00.000"},
    {u"2020.01.02", u"yyyy.mm.dd", u"2020-01-02 00:00:00.000"},
    {u"13/02/2020", u"dd/mm/yyyy", u"2020-02-13 00:00:00.000"},
    {u"02.01.2020", u"dd.mm.yyyy", u"2020-01-02 00:00:00.000"},
    {u"02-01-2020", u"dd-mm-yyyy", u"2020-01-02 00:00:00.000"},
    {u"02 Jan 2020", u"dd mon yyyy", u"2020-01-02 00:00:00.000"},
    {u"Jan 02, 2020", u"mon dd, yyyy", u"2020-01-02 00:00:00.000"},
    {u"03:04:05", u"hh24:mi:ss", u"1900-01-01 03:04:05.000"},
    {u"Jan 2 2020 3:04:05:123PM", u"mon dd yyyy hh:mi:ss:fffAM", u"2020-01-02 15:04:05.123"},
    {u"01-13-2020", u"mm-dd-yyyy", u"2020-01-13 00:00:00.000"},
    {u"2020/01/02", u"yyyy/mm/dd", u"2020-01-02 00:00:00.000"},
    {u"20200102", u"yyyymmdd", u"2020-01-02 00:00:00.000"},
    {u"20200102030405", u"yyyymmddhh24miss", u"2020-01-02 03:04:05.000"},
    {u"02 Jan 2020 03:04:05:123", u"dd mon yyyy hh24:mi:ss:fff", u"2020-01-02 03:04:05.123"},
    {u"03:04:05:123", u"hh24:mi:ss:fff", u"1900-01-01 03:04:05.123"},
    {u"03:04:05 PM", u"hh24:mi:ss AM", u"1900-01-01 15:04:05.000"},
    {u"2020-01-02 03:04:05", u"yyyy-mm-dd hh24:mi:ss", u"2020-01-02 03:04:05.000"},
    {u"2020-01-02 03:04", u"yyyy-mm-dd hh24:mi", u"2020-01-02 03:04:00.000"},
    {u"20200102 03:04:05", u"yyyymmdd hh24:mi:ss", u"2020-01-02 03:04:05.000"},
    {u"2020-01-02 03:04:05.5", u"yyyy-mm-dd hh24:mi:ss.f", u"2020-01-02 03:04:05.500"},
    {u"2020-01-02 03:04:05.12", u"yyyy-mm-dd hh24:mi:ss.ff", u"2020-01-02 03:04:05.120"},
    {u"2020-01-02 03:04:05.123", u"yyyy-mm-dd hh24:mi:ss.fff", u"2020-01-02 03:04:05.123"},
    {u"2020-01-02T03:04:05.123", u"yyyy-mm-ddThh24:mi:ss.fff", u"2020-01-02 03:04:05.123"},
    {u"2020.01.02 03:04:05.123", u"yyyy.mm.dd hh24:mi:ss.fff", u"2020-01-02 03:04:05.123"},
    {u"2020 01 02 03:04:05", u"yyyy mm dd hh24:mi:ss", u"2020-01-02 03:04:05.000"},
    {u"01/02/20", u"mm/dd/yy", u"2020-01-02 00:00:00.000"},
    {u"20.01.02", u"yy.mm.dd", u"2020-01-02 00:00:00.000"},
    {u"13/01/20", u"dd/mm/yy", u"2020-01-13 00:00:00.000"},
    {u"02.01.45", u"dd.mm.yy", u"2045-01-02 00:00:00.000"},
    {u"02-01-20", u"dd-mm-yy", u"2020-01-02 00:00:00.000"},
    {u"02 Jan 20", u"dd mon yy", u"2020-01-02 00:00:00.000"},
    {u"Jan 02, 20", u"mon dd, yy", u"2020-01-02 00:00:00.000"},
    {u"01-13-20", u"mm-dd-yy", u"2020-01-13 00:00:00.000"},
    {u"45/01/02", u"yy/mm/dd", u"2045-01-02 00:00:00.000"},
    {u"200102", u"yymmdd", u"2020-01-02 00:00:00.000"},
    {u"202001", u"yyyymm", u"2020-01-01 00:00:00.000"},
    {u"2020-01", u"yyyy-mm", u"2020-01-01 00:00:00.000"},
    {u"01/02/20 03:04:05 PM", u"mm/dd/yy hh:mi:ss AM", u"2020-01-02 15:04:05.000"},
    {u"2020-01-02", u"yyyy-mm-dd", u"2020-01-02 00:00:00.000"},
    {u"02/01/2020 03:04:05", u"dd/mm/yyyy hh24:mi:ss", u"2020-01-02 03:04:05.000"},
    {u"01.02.2020 03.04.05", u"mm.dd.yyyy hh24.mi.ss", u"2020-01-02 03:04:05.000"},
    {u"2020/01/02 03:04", u"yyyy/mm/dd hh24:mi", u"2020-01-02 03:04:00.000"},
    {u"02/01/2020 03:04", u"dd/mm/yyyy hh24:mi", u"2020-01-02 03:04:00.000"},
    {u"15-Jan-20", u"dd-mon-yy", u"2020-01-15 00:00:00.000"},
    {u"2020/01/02 PM 03:04:05", u"yyyy/mm/dd AM hh:mi:ss", u"2020-01-02 15:04:05.000"},
    {u"2020-01-02 AM 05:06:07", u"yyyy-mm-dd AM hh:mi:ss", u"2020-01-02 05:06:07.000"},
    {u"2020-01-02-03.04.05.123456", u"yyyy-mm-dd-hh24.mi.ss.ffffff", u"2020-01-02 03:04:05.123"},
    {u"2020-01-02 03:04:05.123456", u"yyyy-mm-dd hh24:mi:ss.ffffff", u"2020-01-02 03:04:05.123"},
    {u"2020-01-02 03:04:05.1234567", u"yyyy-mm-dd hh24:mi:ss.fffffff", u"2020-01-02 03:04:05.123"},
    {u"2020-01-02 03:04:05.123456789", u"yyyy-mm-dd hh24:mi:ss.fffffffff", u"2020-01-02 03:04:05.123"},
    {u"2020-01-02 03:04:05.1234567 +08:00", u"yyyy-mm-dd hh24:mi:ss.fffffff TZR", u"2020-01-01 19:04:05.123"},
    {u"2020-01-02 03:04:05.123456+08:00", u"yyyy-mm-dd hh24:mi:ss.ffffffTZR", u"2020-01-01 19:04:05.123"},
    {u"Thu, 02 Jan 2020", u"dy, dd mon yyyy", u"2020-01-02 00:00:00.000"},
    {u"Thu, 02 Jan 2020 03:04:05 +0800", u"dy, dd mon yyyy hh24:mi:ss TZR", u"2020-01-01 19:04:05.000"},
    {u"Thu Jan 02 2020 03:04:05 GMT-0500", u"dy mon dd yyyy hh24:mi:ss GMTTZR", u"2020-01-02 08:04:05.000"},
    {u"Thu Jan 02 03:04:05 +0800 2020", u"dy mon dd hh24:mi:ss TZR yyyy", u"2020-01-01 19:04:05.000"},
    {u"ISODate(\"2020-01-02T03:04:05Z\")", u"ISODate", u"1900-01-01 00:00:00.000"}, // no groups to read
    {u"2020-01-02 10:00:00+08:00", u"yyyy-mm-dd hh24:mi:ssTZR", u"2020-01-02 02:00:00.000"},
    {u"2020-01-02 03:04:05Z", u"yyyy-mm-dd hh24:mi:ssZ", u"2020-01-02 03:04:05.000"},
    {u"2020-01-02T03:04:05Z", u"yyyy-mm-ddThh24:mi:ssZ", u"2020-01-02 03:04:05.000"},
    {u"2020-01-02T03:04:05.123Z", u"yyyy-mm-ddThh24:mi:ss.fffZ", u"2020-01-02 03:04:05.123"},
    {u"2020-01-02T03:04:05.123456Z", u"yyyy-mm-ddThh24:mi:ss.ffffffZ", u"2020-01-02 03:04:05.123"},
    {u"2020-01-02T03:04:05.123456", u"yyyy-mm-ddThh24:mi:ss.ffffff", u"2020-01-02 03:04:05.123"},
    {u"2020-01-02T03:04:05", u"yyyy-mm-ddThh24:mi:ss", u"2020-01-02 03:04:05.000"},
    {u"2020-01-02T03:04:05+08:00", u"yyyy-mm-ddThh24:mi:ssTZR", u"2020-01-01 19:04:05.000"},
    {u"2020-01-02T03:04:05.123-0130", u"yyyy-mm-ddThh24:mi:ss.fffTZR", u"2020-01-02 04:34:05.123"},
    {u"02.01.2020.", u"dd.mm.yyyy.", u"2020-01-02 00:00:00.000"},
    {u"02.01.2020. 03:04:05", u"dd.mm.yyyy. hh24:mi:ss", u"2020-01-02 03:04:05.000"},
    {u"02.01.2020 03:04:05", u"dd.mm.yyyy hh24:mi:ss", u"2020-01-02 03:04:05.000"},
    {u"2020/01/02 03:04:05", u"yyyy/mm/dd hh24:mi:ss", u"2020-01-02 03:04:05.000"},
    {u"01/02/20 03:04:05", u"mm/dd/yy hh24:mi:ss", u"2020-01-02 03:04:05.000"},
    {u"20-01-02 03:04", u"dd-mm-yy hh24:mi", u"2020-01-02 03:04:00.000"}, // read year first
    {u"01/02/2020 03:04:05 PM", u"mm/dd/yyyy hh:mi:ss AM", u"2020-01-02 15:04:05.000"},
    {u"13/01/2020 03:04:05 PM", u"dd/mm/yyyy hh:mi:ss AM", u"2020-01-13 15:04:05.000"},
    {u"01/02/20 03:04 PM", u"mm/dd/yy hh:mi AM", u"2020-01-02 15:04:00.000"},
    {u"02/01/2020 03.04", u"dd/mm/yyyy hh24.mi", u"2020-01-02 03:04:00.000"},
    {u"2020_01_02_03:04:05", u"yyyy_mm_dd_hh24:mi:ss", u"2020-01-02 03:04:05.000"},
    {u"2020_01_02 03:04:05", u"yyyy_mm_dd hh24:mi:ss", u"2020-01-02 03:04:05.000"},
    {u"2020_01_02 03_04_05", u"yyyy_mm_dd hh24_mi_ss", u"2020-01-02 03:04:05.000"},
    {u"2020:01:02", u"yyyy:mm:dd", u"2020-01-02 00:00:00.000"},
    {u"2020:01:02 03:04:05", u"yyyy:mm:dd hh24:mi:ss", u"2020-01-02 03:04:05.000"},
    {u"2020:01:02 03:04:05+08:00", u"yyyy:mm:dd hh24:mi:ssTZR", u"2020-01-01 19:04:05.000"},
    {u"2020-01-02 03:04:05 UTC", u"yyyy-mm-dd hh24:mi:ss UTC", u"2020-01-02 03:04:05.000"},
    {u"0.5", u"Excel Time", u"1900-01-01 00:00:00.000"}, // serial numbers carry no date parts
    {u"42", u"Excel Date", u"1900-01-01 00:00:00.000"},
    {u"1.5", u"Excel DateTime", u"1900-01-01 00:00:00.000"},
};

// Pairs the detector's table entry i with EveryNotation[i], so the array must list the notations
// in exactly the table's order.
TEST_F(DateParsing, EveryNotationIsDetectedAndReadByItsOwnPattern) {
    const TDateFormatDetector &detector = Parser->Detector();
    // Checked before the loop and fatal on mismatch, because the loop indexes EveryNotation by the
    // detector's count and would otherwise read past the array.
    ASSERT_EQ(detector.Count(), std::ssize(EveryNotation));
    std::set<QString> names;
    for (qsizetype i = 0; i < detector.Count(); ++i) {
        const TParseCase &c = EveryNotation[i];
        const QString text = QString::fromUtf16(c.Text);
        SCOPED_TRACE(text.toStdString());
        // The table's name at this index must be the case's notation, which keeps the array and
        // the table in step.
        EXPECT_EQ(detector.FormatName(i).toStdString(), QString::fromUtf16(c.Format).toStdString());
        // The sample must be detected as its own notation, so no earlier entry in the table may
        // claim it.
        EXPECT_EQ(Parser->DetectFormat(text).toStdString(), QString::fromUtf16(c.Format).toStdString());
        // std::set::insert reports false in .second when the name is already present, which
        // catches a duplicated notation name.
        EXPECT_TRUE(names.insert(detector.FormatName(i)).second) << "format name twice in the table";
        // The single case is wrapped in a braced list so it runs through the same checks as the
        // tables.
        ExpectParsed(*Parser, {c});
    }
}

// Month and day may have one digit ("2020-1-2"). An offset is subtracted to reach UTC: 10:00 at
// -11:30 gives 10:00 + 11:30 = 21:30, and 23:04:05 at -0800 crosses midnight to 07:04:05 the next
// day.
TEST_F(DateParsing, PartsAreReadByTheirGroups) {
    ExpectParsed(
        *Parser,
        {
            {u"2020-1-2", u"yyyy-mm-dd", u"2020-01-02 00:00:00.000"},
            {u"02.01.20", u"dd.mm.yy", u"2020-01-02 00:00:00.000"},
            {u"31.12.99", u"dd.mm.yy", u"1999-12-31 00:00:00.000"},
            {u"01.01.00", u"dd.mm.yy", u"2000-01-01 00:00:00.000"},
            {u"15-Jan-65", u"dd-mon-yy", u"1965-01-15 00:00:00.000"},
            {u"01-Feb-05", u"dd-mon-yy", u"2005-02-01 00:00:00.000"},
            {u"2020-01-02 23:59:59", u"yyyy-mm-dd hh24:mi:ss", u"2020-01-02 23:59:59.000"},
            {u"2020-02-29", u"yyyy-mm-dd", u"2020-02-29 00:00:00.000"},
            // an offset names the instant: it is applied
            {u"2020-01-02 10:00:00-11:30", u"yyyy-mm-dd hh24:mi:ssTZR", u"2020-01-02 21:30:00.000"},
            {u"02/Jan/2020:23:04:05 -0800", u"dd/mon/yyyy:hh24:mi:ss TZR", u"2020-01-03 07:04:05.000"},
            {u"2020-01-02 03:04:05.5", u"yyyy-mm-dd hh24:mi:ss.f", u"2020-01-02 03:04:05.500"},
            // a daylight-saving gap of local clocks is no gap here
            {u"2021-03-28 02:30:00", u"yyyy-mm-dd hh24:mi:ss", u"2021-03-28 02:30:00.000"},
        });
}

// Two-digit years fall in the hundred years that end 20 years after this one.
TEST_F(DateParsing, TwoDigitYearsNeverLandMoreThanTwentyYearsAhead) {
    // The year is read from the clock at run time, so the window moves with it, and the expected
    // years are derived from the same value.
    const int year = QDate::currentDate().year();
    // Offsets probe both edges of the window [year-79, year+20]. In 2024, +20 writes 44 and reads
    // as 2044, +21 writes 45 and reads as 1945, and -79 also writes 45 and reads as 1945.
    for (int ahead : {-79, -1, 0, 1, 20, 21}) {
        // For a positive year, % 100 keeps its last two digits. The arg call pads them to two
        // characters with '0', so a year ending in 05 is written "05".
        const int written = (year + ahead) % 100;
        const QString text = QStringLiteral("01.02.%1").arg(written, 2, 10, QLatin1Char('0'));
        const QDateTime parsed = Parser->ParseByFormat(text, QStringLiteral("dd.mm.yy"));
        EXPECT_EQ(parsed.date().year(), ahead > 20 ? year + ahead - 100 : year + ahead) << text.toStdString();
    }
}

// Text that does not fit the pattern reads as 1900-01-01 without raising. Month 13 counts as not
// fitting here, while "2020-00-01" in a later test fits the pattern and raises.
TEST_F(DateParsing, TextsThatDoNotFitThePatternGiveTheYear1900) {
    ExpectParsed(*Parser,
                 {
                     {u"", u"yyyy-mm-dd", u"1900-01-01 00:00:00.000"},
                     {u"", u"yyyy-mm-dd hh24:mi:ss", u"1900-01-01 00:00:00.000"},
                     {u"hello", u"yyyy-mm-dd", u"1900-01-01 00:00:00.000"},
                     {u"2020-01-02", u"yyyy-mm-dd hh24:mi:ss", u"1900-01-01 00:00:00.000"},
                     {u"2020-13-02", u"yyyy-mm-dd", u"1900-01-01 00:00:00.000"},
                     {u"2020-01-02x", u"yyyy-mm-dd", u"1900-01-01 00:00:00.000"},
                     {u"2020-01-02\xD800", u"yyyy-mm-dd", u"1900-01-01 00:00:00.000"}, // broken UTF-16
                 });
}

// The collection writer keeps a value that does not fit its field's notation
// as it was written, so it must be told apart from one that reads as 1900.
TEST_F(DateParsing, TryParseTellsATextThatDoesNotFitApart) {
    const QString format = QStringLiteral("yyyy-mm-dd");
    // An empty text and one of another shape both give no value at all.
    EXPECT_EQ(Parser->TryParseByFormat(u"", format), std::nullopt);
    EXPECT_EQ(Parser->TryParseByFormat(u"n/a", format), std::nullopt);
    // Text after a long blank run makes the value not fit, even though a date comes first.
    EXPECT_EQ(Parser->TryParseByFormat(QStringLiteral("2020-01-02") + QString(300, u' ') + u'x', format),
              std::nullopt);
    // A text that really is 1900-01-01 comes back as a value equal to NoDate(). Only the presence
    // of the optional tells it apart from a text that does not fit.
    EXPECT_EQ(Parser->TryParseByFormat(u"1900-01-01", format), TDateFormatParser::NoDate());
    // Blanks around the value are trimmed, and single-digit parts are accepted.
    EXPECT_EQ(Parser->TryParseByFormat(u" 2020-1-2 ", format),
              QDateTime(QDate(2020, 1, 2), QTime(0, 0), Qt::UTC));
    // A value that fits the pattern but names no real day still raises rather than giving nullopt.
    EXPECT_THROW(Parser->TryParseByFormat(u"2020-02-30", format), EConvertError);
}

// A value is read as detection saw it, so that every value of a column
// detected in a notation is read by it rather than lost to 1900-01-01.
TEST_F(DateParsing, TextIsComparedAsDetectionComparesIt) {
    // Case, trailing padding and surrounding quotes are handled the same way detection handles
    // them: a lower-case 't', 'z' or "utc" is accepted, and quotes are stripped.
    ExpectParsed(*Parser,
                 {
                     {u"2020-01-02t03:04:05", u"yyyy-mm-ddThh24:mi:ss", u"2020-01-02 03:04:05.000"},
                     {u"2020-01-02t03:04:05.123z", u"yyyy-mm-ddThh24:mi:ss.fffZ", u"2020-01-02 03:04:05.123"},
                     {u"2020-01-02 03:04:05 utc", u"yyyy-mm-dd hh24:mi:ss UTC", u"2020-01-02 03:04:05.000"},
                     {u"2020-01-02    ", u"yyyy-mm-dd", u"2020-01-02 00:00:00.000"}, // fixed-width column
                     {u"  '2020-01-02'  ", u"yyyy-mm-dd", u"2020-01-02 00:00:00.000"},
                     {u"\"2020-01-02 03:04:05\"", u"yyyy-mm-dd hh24:mi:ss", u"2020-01-02 03:04:05.000"},
                 });
}

// A fraction is scaled by its digit count: .5 gives 500 ms and .05 gives 50 ms. Digits past the
// third are dropped, not rounded: .999999 stays at 999 ms instead of carrying into the next
// second, and .000123 gives 0.
TEST_F(DateParsing, EveryFractionIsReadAsAFractionOfASecond) {
    ExpectParsed(
        *Parser,
        {
            {u"2020-01-02 03:04:05.5", u"yyyy-mm-dd hh24:mi:ss.f", u"2020-01-02 03:04:05.500"},
            {u"2020-01-02 03:04:05.0", u"yyyy-mm-dd hh24:mi:ss.f", u"2020-01-02 03:04:05.000"},
            {u"2020-01-02 03:04:05.12", u"yyyy-mm-dd hh24:mi:ss.ff", u"2020-01-02 03:04:05.120"},
            {u"2020-01-02 03:04:05.05", u"yyyy-mm-dd hh24:mi:ss.ff", u"2020-01-02 03:04:05.050"},
            {u"2020-01-02 03:04:05.007", u"yyyy-mm-dd hh24:mi:ss.fff", u"2020-01-02 03:04:05.007"},
            {u"2020-01-02 03:04:05.999", u"yyyy-mm-dd hh24:mi:ss.fff", u"2020-01-02 03:04:05.999"},
            {u"2020-01-02 03:04:05.123456", u"yyyy-mm-dd hh24:mi:ss.ffffff", u"2020-01-02 03:04:05.123"},
            {u"2020-01-02 03:04:05.000123", u"yyyy-mm-dd hh24:mi:ss.ffffff", u"2020-01-02 03:04:05.000"},
            {u"2020-01-02 03:04:05.999999", u"yyyy-mm-dd hh24:mi:ss.ffffff", u"2020-01-02 03:04:05.999"},
            {u"2020-01-02-23.59.59.999999", u"yyyy-mm-dd-hh24.mi.ss.ffffff", u"2020-01-02 23:59:59.999"},
            {u"2020-01-02 03:04:05.9876543", u"yyyy-mm-dd hh24:mi:ss.fffffff", u"2020-01-02 03:04:05.987"},
            {u"2020-01-02 03:04:05.000000001", u"yyyy-mm-dd hh24:mi:ss.fffffffff",
             u"2020-01-02 03:04:05.000"},
        });
}

// A designator maps a 12-hour clock as follows: PM adds 12 to hours 1–11 (05 gives 17), 12 PM
// stays 12, and 12 AM becomes 0. An hour above 12 with a designator raises.
TEST_F(DateParsing, DesignatorsReadATwelveHourClock) {
    ExpectParsed(
        *Parser,
        {
            {u"2020-01-02 AM 05:06:07", u"yyyy-mm-dd AM hh:mi:ss", u"2020-01-02 05:06:07.000"},
            {u"2020-01-02 PM 05:06:07", u"yyyy-mm-dd AM hh:mi:ss", u"2020-01-02 17:06:07.000"},
            {u"2020-01-02 pm 05:06:07", u"yyyy-mm-dd AM hh:mi:ss", u"2020-01-02 17:06:07.000"},
            {u"2020-01-02 PM 12:06:07", u"yyyy-mm-dd AM hh:mi:ss", u"2020-01-02 12:06:07.000"}, // noon
            {u"2020-01-02 AM 12:06:07", u"yyyy-mm-dd AM hh:mi:ss", u"2020-01-02 00:06:07.000"}, // midnight
            {u"Jan 2 2020 12:00AM", u"mon dd yyyy hh:miAM", u"2020-01-02 00:00:00.000"},
            {u"Jan 2 2020 12:30PM", u"mon dd yyyy hh:miAM", u"2020-01-02 12:30:00.000"},
            {u"01/02/2020 11:59:59 PM", u"mm/dd/yyyy hh:mi:ss AM", u"2020-01-02 23:59:59.000"},
            {u"01/02/2020 13:04:05 PM", u"mm/dd/yyyy hh:mi:ss AM", Fails}, // 13 PM is no hour
        });
}

// These texts fit their pattern, but their parts make no valid date or time: day 30 of February,
// 29 February in a non-leap year, year 0, month or day 0, and hour 24. Each raises EConvertError,
// as does an unknown notation name.
TEST_F(DateParsing, PartsThatComposeNoDateTimeRaise) {
    ExpectParsed(*Parser, {
                              {u"2020-02-30", u"yyyy-mm-dd", Fails},
                              {u"2019-02-29", u"yyyy-mm-dd", Fails},
                              {u"0000-01-01", u"yyyy-mm-dd", Fails},
                              {u"2020-00-01", u"yyyy-mm-dd", Fails},
                              {u"2020-01-00", u"yyyy-mm-dd", Fails},
                              {u"2020-01-02 24:00:00", u"yyyy-mm-dd hh24:mi:ss", Fails},
                              {u"2020-01-02 03:04:05", u"no such format", Fails},
                          });
}

// A month name matches in any letter case and in full as well as abbreviated. A name that is no
// month, including an empty one, raises instead of defaulting to a month.
TEST_F(DateParsing, MonthNamesAreReadWhateverTheirCase) {
    ExpectParsed(*Parser, {
                              {u"15-Jan-20", u"dd-mon-yy", u"2020-01-15 00:00:00.000"},
                              {u"15-JAN-20", u"dd-mon-yy", u"2020-01-15 00:00:00.000"},
                              {u"15-jan-20", u"dd-mon-yy", u"2020-01-15 00:00:00.000"},
                              {u"15-Mar-20", u"dd-mon-yy", u"2020-03-15 00:00:00.000"},
                              {u"15-may-20", u"dd-mon-yy", u"2020-05-15 00:00:00.000"},
                              {u"15-DEC-20", u"dd-mon-yy", u"2020-12-15 00:00:00.000"},
                              // a full name is that month, never silently January
                              {u"15-March-20", u"dd-mon-yy", u"2020-03-15 00:00:00.000"},
                              {u"15-SEPTEMBER-20", u"dd-mon-yy", u"2020-09-15 00:00:00.000"},
                              {u"02 December 2020", u"dd mon yyyy", u"2020-12-02 00:00:00.000"},
                              // a name that is no month fails the value
                              {u"15-Sept-20", u"dd-mon-yy", Fails},
                              {u"15-xyz-20", u"dd-mon-yy", Fails},
                              {u"15--20", u"dd-mon-yy", Fails},
                          });
}

// A DB2 parser built on its own detects the DB2 timestamp notation and yields the same UTC instant
// as the common parser. The six fraction digits 123456 end up as 123 ms.
TEST(DB2DateParsing, ReadsDB2TimestampsAsTheCommonParserDoes) {
    const TDB2DateFormatParser parser(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString timestamp = QStringLiteral("2020-01-02-03.04.05.123456");
    const QString format = parser.DetectFormat(timestamp);
    EXPECT_EQ(format, QStringLiteral("yyyy-mm-dd-hh24.mi.ss.ffffff"));
    EXPECT_EQ(parser.ParseByFormat(timestamp, format),
              QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5, 123), Qt::UTC));
}

} // namespace
