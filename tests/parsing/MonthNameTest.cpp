// Month names in the user's language and in English, with the locale fixed for
// each case rather than taken from the machine running the tests.
#include "parsing/UDateFormatParser.h"
#include "parsing/UDateLocaleTranslator.h"
#include "platform/UExceptions.h"

#include <gtest/gtest.h>

namespace {

// One locale, one name, and the month number it must give.
struct TMonthCase {
    const char *Locale;
    const char16_t *Name;
    int Month; // 0: names no month
};

// Abbreviations with a trailing dot ("Okt.", "févr.") and full names are accepted, and any case
// matches. English names work in every locale, while "Sept" is no month even in en_US.
TEST(MonthNames, LocalAndEnglishNamesGiveTheMonthNumber) {
    const TMonthCase cases[] = {
        {"en_US", u"Jan", 1},    {"en_US", u"JAN", 1},   {"en_US", u"jan", 1},
        {"en_US", u"may", 5},    {"en_US", u"Dec", 12},  {"en_US", u"March", 3},
        {"en_US", u"Sept", 0},   {"en_US", u"", 0},      {"de_DE", u"Okt", 10},
        {"de_DE", u"Okt.", 10},  {"de_DE", u"Mär", 3},   {"de_DE", u"März", 3},
        {"de_DE", u"Mai", 5},    {"de_DE", u"DEZ", 12},  {"de_DE", u"Dezember", 12},
        {"de_DE", u"Oct", 10}, // English is understood in every locale
        {"fr_FR", u"févr.", 2},  {"fr_FR", u"juil.", 7}, {"fr_FR", u"août", 8},
        {"fr_FR", u"déc.", 12},  {"es_ES", u"ene", 1},   {"es_ES", u"dic", 12},
        {"es_ES", u"agosto", 8}, {"C", u"Nov", 11},
    };
    for (const TMonthCase &c : cases) {
        // A translator is built per case from the locale code, so the machine's own locale plays
        // no part.
        const TDateLocaleTranslator translator{QLocale(QString::fromLatin1(c.Locale))};
        const QString name = QString::fromUtf16(c.Name);
        SCOPED_TRACE(std::string(c.Locale) + " " + name.toStdString());
        EXPECT_EQ(translator.MonthOf(name), c.Month);
        // MonthNumber answers in text, so it is converted back to an int before comparing.
        const QString number = translator.MonthNumber(name);
        bool isNumber = false;
        const int month = number.toInt(&isNumber);
        // Any text that is not a number from 1 to 12 counts as 0, which lets both methods be
        // checked against the same expected month.
        EXPECT_EQ(isNumber && month >= 1 && month <= 12 ? month : 0, c.Month) << number.toStdString();
    }
}

// The parser reads month names in the locale it was built with: a German parser detects and reads
// "Okt", while an English parser given the same notation raises on it.
TEST(MonthNames, ParserReadsTheNamesOfTheLocaleItWasGiven) {
    const TDateFormatParser german(QLocale(QLocale::German, QLocale::Germany));
    const QString format = german.DetectFormat(QStringLiteral("15-Okt-20"));
    ASSERT_EQ(format, QStringLiteral("dd-mon-yy"));
    EXPECT_EQ(german.ParseByFormat(u"15-Okt-20", format).date(), QDate(2020, 10, 15));
    EXPECT_EQ(german.ParseByFormat(u"01-Dez-21", format).date(), QDate(2021, 12, 1));

    const TDateFormatParser english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_THROW(english.ParseByFormat(u"15-Okt-20", format), EConvertError);
}

} // namespace
