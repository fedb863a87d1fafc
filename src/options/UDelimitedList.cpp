#include "options/UDelimitedList.h"

#include "platform/UMyIniFile.h"

namespace {

const QChar Quote = QLatin1Char('"');
const QChar Delimiter = QLatin1Char(',');

bool IsBlank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 0x20;
}

bool NeedsQuotes(const QString &item) {
    for (const QChar c : item) {
        if (c == Quote || c == Delimiter || IsBlank(c))
            return true;
    }
    return false;
}

QString Quoted(const QString &item) {
    QString result = item;
    result.replace(Quote, QStringLiteral("\"\""));
    return Quote + result + Quote;
}

// A quoted item from the quote at pos to its closing quote (or the end);
// pos ends after the closing quote.
QString TakeQuoted(const QString &text, qsizetype &pos) {
    QString item;
    ++pos;
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        ++pos;
        if (c != Quote) {
            item += c;
            continue;
        }
        if (pos < text.size() && text.at(pos) == Quote) {
            item += Quote;
            ++pos;
            continue;
        }
        break;
    }
    return item;
}

QString TakeUnquoted(const QString &text, qsizetype &pos) {
    const qsizetype start = pos;
    while (pos < text.size() && text.at(pos).unicode() > 0x20 && text.at(pos) != Delimiter)
        ++pos;
    return text.mid(start, pos - start);
}

void SkipBlanks(const QString &text, qsizetype &pos) {
    while (pos < text.size() && IsBlank(text.at(pos)))
        ++pos;
}

bool IsProfileQuote(QChar c) {
    return c == Quote || c == QLatin1Char('\'');
}

} // namespace

QString TDelimitedList::Compose(const QStringList &items) {
    if (items.size() == 1 && items.first().isEmpty())
        return QStringLiteral("\"\"");
    QString result;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            result += Delimiter;
        result += NeedsQuotes(items.at(i)) ? Quoted(items.at(i)) : items.at(i);
    }
    return result;
}

QStringList TDelimitedList::Parse(const QString &value) {
    // The text ends at a NUL, as a C string would: a NUL is neither a blank
    // nor part of an item, and the loop below would stand on it for ever.
    const QString text = value.left(value.indexOf(QChar()));
    QStringList items;
    qsizetype pos = 0;
    SkipBlanks(text, pos);
    while (pos < text.size()) {
        items.append(text.at(pos) == Quote ? TakeQuoted(text, pos) : TakeUnquoted(text, pos));
        SkipBlanks(text, pos);
        if (pos < text.size() && text.at(pos) == Delimiter) {
            if (pos + 1 == text.size())
                items.append(QString());
            ++pos;
            SkipBlanks(text, pos);
        }
    }
    return items;
}

void TDelimitedList::Write(TMyIniFile &ini, const QString &section, const QString &key,
                           const QStringList &items) {
    QString value = Compose(items);
    // The profile reader drops one pair of quotes enclosing the whole value,
    // which would eat the quotes of the first and last item ("a b","c d").
    // One more enclosing pair survives that and reads back the list as written.
    if (value.size() >= 2 && IsProfileQuote(value.front()) && value.back() == value.front())
        value = Quote + value + Quote;
    ini.WriteString(section, key, value);
}

QStringList TDelimitedList::Read(const TMyIniFile &ini, const QString &section, const QString &key) {
    return Parse(ini.ReadString(section, key));
}
