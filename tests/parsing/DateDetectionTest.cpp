// Which notation a value is recognised in: the order of the table decides
// where several notations fit the same text.
#include "parsing/UDateFormatParser.h"

#include <gtest/gtest.h>

namespace {

struct TDetectCase {
    const char16_t *Text;
    const char16_t *Format;
};

class DateDetection : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Parser = new TDateFormatParser(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    static void TearDownTestSuite() {
        delete Parser;
        Parser = nullptr;
    }

    static void ExpectDetected(std::initializer_list<TDetectCase> cases) {
        for (const TDetectCase &c : cases) {
            const QString text = QString::fromUtf16(c.Text);
            SCOPED_TRACE(text.toStdString());
            EXPECT_EQ(Parser->DetectFormat(text).toStdString(), QString::fromUtf16(c.Format).toStdString());
        }
    }

    static inline TDateFormatParser *Parser = nullptr;
};

TEST_F(DateDetection, FirstMatchingNotationWinsWhereSeveralFit) {
    ExpectDetected({
        {u"01/02/2020", u"mm/dd/yyyy"}, // month first before day first
        {u"13/02/2020", u"dd/mm/yyyy"}, // no month 13, so day first
        {u"01-02-2020", u"dd-mm-yyyy"}, // with dashes it is the other way round
        {u"01-13-2020", u"mm-dd-yyyy"},
        {u"02/01/2020 03:04:05", u"dd/mm/yyyy hh24:mi:ss"}, // with a time, day first only
        {u"02.01.20", u"yy.mm.dd"},                         // year first before day first
        {u"02.01.45", u"dd.mm.yy"},                         // no day 45
        {u"200102", u"yymmdd"},                             // before "yyyymm"
        {u"202001", u"yyyymm"},                             // no month 20
        {u"20200102", u"yyyymmdd"},
        {u"123456", u"Cannot Detect"}, // neither, and too long for a serial number
        {u"42", u"Excel Date"},        // any whole number of up to five digits
        {u"2020", u"Excel Date"},
        {u"0.5", u"Excel Time"},
        {u"1.5", u"Excel DateTime"},
        {u"03:04:05", u"hh24:mi:ss"},
        {u"2020-01-02 03:04:05", u"yyyy-mm-dd hh24:mi:ss"},
        {u"2020-01-02T03:04:05.123Z", u"yyyy-mm-ddThh24:mi:ss.fffZ"},
        {u"2020-1-2", u"yyyy-mm-dd"},
        {u"2020-1", u"Cannot Detect"}, // "yyyy-mm" wants two month digits
        {u"ISODate(\"2020-01-02T03:04:05Z\")", u"ISODate"},
        {u"isodate whatever follows", u"ISODate"},
    });
}

TEST_F(DateDetection, ValueIsTrimmedUnquotedAndUpperCasedFirst) {
    ExpectDetected({
        {u"  '2020-01-02'  ", u"yyyy-mm-dd"},
        {u"\"2020-01-02\"", u"yyyy-mm-dd"},
        {u"\"'2020-01-02'\"", u"yyyy-mm-dd"},      // double quotes first, then single
        {u"'2020-01-02' trailing", u"yyyy-mm-dd"}, // only the quoted part counts
        {u"'2020-01-02", u"Cannot Detect"},        // an unclosed quote stays
        {u"' 2020-01-02'", u"Cannot Detect"},      // no second trim inside the quotes
        {u"\t2020-01-02\r\n", u"yyyy-mm-dd"},
        {u"2020-01-02t03:04:05", u"yyyy-mm-ddThh24:mi:ss"},
        {u"15-JAN-20", u"dd-mon-yy"},
        {u"15-jan-20", u"dd-mon-yy"},
        {u"2020-01-02 03:04:05 utc", u"yyyy-mm-dd hh24:mi:ss UTC"},
    });
}

TEST_F(DateDetection, TextsThatAreNoDateAreNotDetected) {
    ExpectDetected({
        {u"", u"Cannot Detect"},
        {u"   ", u"Cannot Detect"},
        {u"hello", u"Cannot Detect"},
        {u"2020-13-01 03:04:05", u"Cannot Detect"},
        {u"-42", u"Cannot Detect"},
        {u"2020-01-02\xD800", u"Cannot Detect"}, // broken UTF-16
    });
}

// Long runs of blanks that some patterns could split in every way (the
// designator or the month name between two runs of blanks may be empty) must
// neither stall detection nor parsing; padding around a value is no run.
TEST_F(DateDetection, LongRunsOfBlanksAreNoDatesAndDoNotStall) {
    const QString blanks(1 << 20, u' ');
    for (const QString &text :
         {QStringLiteral("2020-01-02") + blanks + QStringLiteral("x:"), QStringLiteral("1") + blanks + u'x',
          QStringLiteral("Thu,") + blanks + u'1' + blanks + QStringLiteral("x 2020"),
          QStringLiteral("2020-01-02") + blanks + QStringLiteral("03:04:05")}) {
        EXPECT_EQ(Parser->DetectFormat(text), TDateFormatDetector::CannotDetect);
        EXPECT_EQ(Parser->ParseByFormat(text, QStringLiteral("yyyy-mm-dd AM hh:mi:ss")),
                  TDateFormatParser::NoDate());
        EXPECT_EQ(Parser->ParseByFormat(text, QStringLiteral("dd mon yyyy")), TDateFormatParser::NoDate());
    }
    const QString paddedDate =
        blanks + QStringLiteral("2020-01-02") + QString(200, u'\t') + QStringLiteral("03:04:05") + blanks;
    ASSERT_EQ(Parser->DetectFormat(paddedDate), QStringLiteral("yyyy-mm-dd hh24:mi:ss"));
    EXPECT_EQ(Parser->ParseByFormat(paddedDate, QStringLiteral("yyyy-mm-dd hh24:mi:ss")),
              QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC));
}

} // namespace
