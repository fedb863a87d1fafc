/*
 * Parses the shell notation ISODate("...") into milliseconds since the epoch. ToMSecsSinceEpoch
 * strips the wrapper and hands the inner text to ReadInner. ReadInner reads the date, the optional
 * time, fraction and offset with the position-advancing helpers Digits and Expect, and it fails at
 * the first mismatch. Compose checks the calendar parts and turns them into milliseconds, and the
 * offset is subtracted last. Any failure becomes one EConvertError naming the whole text.
 */
#include "parsing/UIsoDateText.h"

#include "platform/UExceptions.h"

#include <QDate>
#include <QString>

namespace {

// Julian day number of 1970-01-01, so subtracting it from QDate::toJulianDay gives days since the
// epoch.
constexpr qint64 JulianDayOfEpoch = 2440588;
constexpr qint64 MSecsPerDay = 86400000;

// Reads count digits at pos; -1 when any is not a digit or the text ends.
int Digits(QStringView text, qsizetype &pos, int count) {
    // The bounds test comes before any read, so a short text gives -1 and leaves pos where it was.
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    pos += count;
    return value;
}

// Consumes c only when it is next; a false leaves pos unchanged, which lets ReadOffset treat the
// ':' as optional.
bool Expect(QStringView text, qsizetype &pos, char16_t c) {
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

// The offset at pos ("Z", "+hh:mm", "-hhmm", "+hh") in minutes east of UTC;
// false when something else follows the time.
bool ReadOffset(QStringView inner, qsizetype &pos, int &minutes) {
    minutes = 0;
    // Nothing after the time means the time is already UTC.
    if (pos == inner.size())
        return true;
    // "Z" must be the last character.
    if (inner[pos] == u'Z')
        return ++pos == inner.size();
    if (inner[pos] != u'+' && inner[pos] != u'-')
        return false;
    const int sign = inner[pos++] == u'-' ? -1 : 1;
    const int hours = Digits(inner, pos, 2);
    int mins = 0;
    // Minutes are read only when something follows the hours, with or without ':'. "+05" gives
    // 300, "+05:30" gives 330, and "-0130" gives -(60 + 30) = -90.
    if (pos < inner.size()) {
        Expect(inner, pos, u':');
        mins = Digits(inner, pos, 2);
    }
    // A -1 from either Digits call fails here, and the pos test rejects anything left after the
    // minutes.
    if (hours < 0 || hours > 23 || mins < 0 || mins > 59 || pos != inner.size())
        return false;
    minutes = sign * (hours * 60 + mins);
    return true;
}

// "yyyy-mm-dd[Thh:mm[:ss[.f...]]][offset]" as milliseconds since the epoch.
bool ReadInner(QStringView inner, qint64 &msecs) {
    qsizetype pos = 0;
    const int year = Digits(inner, pos, 4);
    if (year < 0 || !Expect(inner, pos, u'-'))
        return false;
    const int month = Digits(inner, pos, 2);
    if (month < 0 || !Expect(inner, pos, u'-'))
        return false;
    const int day = Digits(inner, pos, 2);
    if (day < 0)
        return false;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    // Either 'T' or a blank starts the time; without one, only an offset may follow the date.
    if (pos < inner.size() && (inner[pos] == u'T' || inner[pos] == u' ')) {
        ++pos;
        hour = Digits(inner, pos, 2);
        if (hour < 0 || !Expect(inner, pos, u':'))
            return false;
        minute = Digits(inner, pos, 2);
        if (minute < 0)
            return false;
        // Seconds are optional, and a fraction can only follow seconds.
        if (Expect(inner, pos, u':')) {
            second = Digits(inner, pos, 2);
            if (second < 0)
                return false;
            if (Expect(inner, pos, u'.')) {
                const qsizetype start = pos;
                // Every fraction digit is consumed but only the first three count, weighted 100,
                // 10 and 1: ".5" gives 500 and ".1234" gives 123.
                for (; pos < inner.size() && inner[pos] >= u'0' && inner[pos] <= u'9'; ++pos)
                    if (pos - start < 3)
                        millisecond += (inner[pos].unicode() - u'0') * (pos == start       ? 100
                                                                        : pos == start + 1 ? 10
                                                                                           : 1);
                // A '.' with no digit after it is rejected.
                if (pos == start)
                    return false;
            }
        }
    }
    int offset = 0;
    if (!ReadOffset(inner, pos, offset))
        return false;
    if (!TIsoDateText::Compose(year, month, day, hour, minute, second, millisecond, msecs))
        return false;
    // The offset is minutes east of UTC, so it is subtracted: 10:00+02:00 becomes 08:00 UTC.
    msecs -= qint64(offset) * 60000;
    return true;
}

} // namespace

bool TIsoDateText::Compose(int year, int month, int day, int hour, int minute, int second, int millisecond,
                           qint64 &msecs) {
    // QDate::isValid covers month lengths and leap years; seconds stop at 59, so a leap second is
    // rejected.
    if (!QDate::isValid(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        return false;
    const qint64 days = QDate(year, month, day).toJulianDay() - JulianDayOfEpoch;
    // For example, 1970-01-02 12:00:00.000 is 1 day (86 400 000) plus 43 200 000 ms, which makes
    // 129 600 000.
    msecs = days * MSecsPerDay + ((qint64(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
    return true;
}

qint64 TIsoDateText::ToMSecsSinceEpoch(QStringView text) {
    static constexpr QStringView prefix = u"ISODate(\"";
    static constexpr QStringView suffix = u"\")";
    qint64 msecs = 0;
    // The length test rejects a text such as ISODate(") whose prefix and suffix share the quote,
    // which would otherwise give mid a negative length.
    if (!text.startsWith(prefix) || !text.endsWith(suffix) || text.size() < prefix.size() + suffix.size() ||
        !ReadInner(text.mid(prefix.size(), text.size() - prefix.size() - suffix.size()), msecs))
        throw EConvertError(QStringLiteral("'%1' is not a valid ISODate value").arg(text.toString()));
    return msecs;
}
