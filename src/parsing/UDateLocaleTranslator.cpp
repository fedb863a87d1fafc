/*
 * Maps month names to numbers 1 to 12 for one locale. The constructor reads the locale's
 * abbreviations and full names, then stores the common spellings of each abbreviation together
 * with the month the slow path gives for it. MonthOf first compares a text exactly with those
 * stored spellings. Failing that, it goes through MonthNumber, and ReadMonth turns the result into
 * a month or 0.
 */
#include "parsing/UDateLocaleTranslator.h"

#include <QDate>

namespace {

// Lower case is enough, as FullNameMonth compares without regard to case.
const QStringList EnglishFullNames = {
    QStringLiteral("january"), QStringLiteral("february"), QStringLiteral("march"),
    QStringLiteral("april"),   QStringLiteral("may"),      QStringLiteral("june"),
    QStringLiteral("july"),    QStringLiteral("august"),   QStringLiteral("september"),
    QStringLiteral("october"), QStringLiteral("november"), QStringLiteral("december")};

// The month names a locale writes: the first day of each month of one year.
QDate FirstOfMonth(int month) {
    // Any valid year serves, and day 1 exists in every month.
    return QDate(2014, month, 1);
}

// Gives 0 for anything that does not read as a number from 1 to 12, so a text like "12 5", left
// after replacement, names no month.
int ReadMonth(const QString &text) {
    bool ok = false;
    const int month = text.toInt(&ok);
    return ok && month >= 1 && month <= 12 ? month : 0;
}

} // namespace

const QStringList &TDateLocaleTranslator::EnglishMonths() {
    static const QStringList months = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                       QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                       QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                       QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    return months;
}

TDateLocaleTranslator::TDateLocaleTranslator(const QLocale &locale) {
    for (int month = 1; month <= 12; ++month) {
        FLocalMonths << locale.toString(FirstOfMonth(month), QStringLiteral("MMM"));
        FLocalStandalone << locale.standaloneMonthName(month, QLocale::ShortFormat);
    }
    for (int month = 1; month <= 12; ++month) {
        FFullNames.push_back({locale.toString(FirstOfMonth(month), QStringLiteral("MMMM")), month});
        FFullNames.push_back({locale.standaloneMonthName(month, QLocale::LongFormat), month});
    }
    for (int month = 1; month <= 12; ++month)
        FFullNames.push_back({EnglishFullNames[month - 1], month});

    // The names a column most often holds, answered once here and then looked
    // up without building any text.
    for (int month = 1; month <= 12; ++month) {
        const QString &english = EnglishMonths()[month - 1];
        const QString &local = FLocalMonths[month - 1];
        const QString &standalone = FLocalStandalone[month - 1];
        for (const QString &name : {local, local.toUpper(), standalone, standalone.toUpper(), english,
                                    english.toUpper(), english.left(1).toUpper() + english.mid(1)})
            RememberName(name);
    }
}

// Full names are tried first because "january" contains "jan", and replacing that abbreviation
// would leave "1uary".
QString TDateLocaleTranslator::MonthNumber(const QString &text) const {
    if (const int month = FullNameMonth(text))
        return QString::number(month);
    return ReplaceAbbreviations(text);
}

int TDateLocaleTranslator::MonthOf(QStringView text) const {
    // The comparison is exact and case-sensitive, which is why the constructor also stores
    // upper-case and capitalised spellings.
    for (const TKnownName &known : FKnownNames)
        if (known.Text == text)
            return known.Month;
    return ReadMonth(MonthNumber(text.toString()));
}

int TDateLocaleTranslator::FullNameMonth(QStringView text) const {
    for (const TKnownName &full : FFullNames)
        if (!full.Text.isEmpty() && text.compare(full.Text, Qt::CaseInsensitive) == 0)
            return full.Month;
    return 0;
}

QString TDateLocaleTranslator::ReplaceAbbreviations(QString text) const {
    const QStringList &english = EnglishMonths();
    for (int i = 0; i < 12; ++i) {
        // Dates of some locales write "Okt." where a stand-alone name is "Okt";
        // columns often hold names in capitals ("DEZ"), so case does not matter.
        for (const QString &local : {FLocalMonths[i], FLocalStandalone[i]}) {
            // An empty name is skipped rather than searched for, so it never matches at the start
            // of every text.
            const qsizetype at = local.isEmpty() ? -1 : text.indexOf(local, 0, Qt::CaseInsensitive);
            if (at >= 0) {
                // Only the first occurrence of each month is replaced. The break keeps the
                // stand-alone name from being tried once the formatting name has matched.
                text.replace(at, local.size(), english[i]);
                break;
            }
        }
    }
    // For example, "DEC" lowers to "dec", which the loop below turns into "12".
    text = text.toLower();
    for (int i = 0; i < 12; ++i) {
        const qsizetype at = text.indexOf(english[i]);
        if (at >= 0)
            text.replace(at, english[i].size(), QString::number(i + 1));
    }
    return text;
}

// Empty names are skipped and repeats are stored once. The month comes from MonthNumber, so the
// stored answer equals the one MonthOf's slower path would give.
void TDateLocaleTranslator::RememberName(const QString &text) {
    if (text.isEmpty())
        return;
    for (const TKnownName &known : FKnownNames)
        if (known.Text == text)
            return;
    FKnownNames.push_back({text, ReadMonth(MonthNumber(text))});
}
