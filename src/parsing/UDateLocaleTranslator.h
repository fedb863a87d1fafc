#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// Turns month names, in the user's language or in English, into month numbers.
// The locale is the user's unless a caller (a test) fixes another.
class TDateLocaleTranslator {
public:
    explicit TDateLocaleTranslator(const QLocale &locale = QLocale::system());

    // The month as text, "1" to "12", when the text is a month abbreviation or
    // a full month name; otherwise what is left of the text once every known
    // abbreviation in it has been replaced by its number.
    QString MonthNumber(const QString &text) const;

    // MonthNumber read as a number: 1 to 12, or 0 when the text names no month.
    // Answers the common names without building any text.
    int MonthOf(QStringView text) const;

    // The user's abbreviated month names, January to December, as dates of the
    // locale show them ("MMM").
    const QStringList &LocalMonths() const { return FLocalMonths; }
    static const QStringList &EnglishMonths();

private:
    struct TKnownName {
        QString Text;
        int Month;
    };

    int FullNameMonth(QStringView text) const;
    QString ReplaceAbbreviations(QString text) const;
    void RememberName(const QString &text);

    QStringList FLocalMonths;           // "MMM" of the locale
    QStringList FLocalStandalone;       // stand-alone abbreviations ("Okt" beside "Okt.")
    std::vector<TKnownName> FFullNames; // full names of the locale, then of English
    std::vector<TKnownName> FKnownNames;
};
