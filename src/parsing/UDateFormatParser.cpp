#include "parsing/UDateFormatParser.h"

#include "platform/UExceptions.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace {

// Digits only, as captured by a numeric group; -1 when empty or not a number.
int ReadNumber(QStringView digits) {
    if (digits.isEmpty() || digits.size() > 9)
        return -1;
    int value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// A fraction of a second, whatever its number of digits: the milliseconds are
// its first three digits, right-padded with zeros (".5" is 500, ".123456" 123).
int ReadMilliseconds(QStringView fraction) {
    int milliseconds = 0;
    for (qsizetype i = 0; i < 3; ++i) {
        const QChar c = i < fraction.size() ? fraction[i] : u'0';
        milliseconds = milliseconds * 10 + (c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0);
    }
    return milliseconds;
}

// Whether the upper-cased text would contain "PM", without upper-casing it.
bool ContainsPm(QStringView text) {
    for (qsizetype i = 1; i < text.size(); ++i)
        if ((text[i] == u'M' || text[i] == u'm') && (text[i - 1] == u'P' || text[i - 1] == u'p'))
            return true;
    return false;
}

// The century of a two-digit year: the window of a hundred years that ends
// 20 years after the current one.
int FullYear(int twoDigits) {
    static const int currentYear = QDate::currentDate().year();
    int year = currentYear / 100 * 100 + twoDigits;
    if (year > currentYear + 20)
        year -= 100;
    else if (year <= currentYear - 80)
        year += 100;
    return year;
}

const QString OneDigitFraction = QStringLiteral(R"((\d))");

} // namespace

struct TDateFormatParser::TFields {
    int Year = -1; // -1: not read or not a number
    int Month = -1;
    bool MonthNameUnknown = false;
    int Day = -1;
    int Hour = -1;
    int Minute = -1;
    int Second = -1;
    int Millisecond = 0;
    QStringView Designator;
    int OffsetSign = 1;
    int OffsetHour = 0;
    int OffsetMinute = 0;
};

TDateFormatParser::TDateFormatParser(const QLocale &locale) : FTranslator(locale) {
    for (const TDateFormatDetector::TBlock &block : TDateFormatDetector::BuildingBlocks())
        FBlockMap.insert(QString::fromUtf16(block.GroupText), QString::fromUtf16(block.Name));
    FFormats.reserve(FDetector.Count());
    for (qsizetype i = 0; i < FDetector.Count(); ++i) {
        FFormats.push_back(BuildFormat(i));
        FPatternMap.insert(FDetector.FormatName(i), i);
        FByText.insert(FDetector.FormatName(i).constData(), i);
    }
}

TDateFormatParser::~TDateFormatParser() = default;

QString TDateFormatParser::DetectFormat(const QString &text) const {
    return FDetector.Detect(text);
}

QDateTime TDateFormatParser::NoDate() {
    static const QDateTime noDate(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC);
    return noDate;
}

// Each group of the pattern ("(" up to the next ")") is named by the block
// whose text it is; what the block holds decides what the group gives.
TDateFormatParser::TFormat TDateFormatParser::BuildFormat(qsizetype index) const {
    static const QRegularExpression groupText(QStringLiteral(R"(\([^\(]*\))"));
    TFormat format;
    format.Index = index;
    bool hourSeen = false;
    bool minuteSeen = false;
    bool secondSeen = false;
    QRegularExpressionMatchIterator it = groupText.globalMatch(FDetector.Pattern(index));
    while (it.hasNext()) {
        const QString group = it.next().captured();
        const QString block = FBlockMap.value(group);
        TPart part = TPart::Ignored;
        if (block == u"YEAR_4_REG")
            part = TPart::Year4;
        else if (block == u"YEAR_2_REG")
            // Two digits after the seconds are hundredths ("ss.ff"), not a year.
            part = secondSeen ? TPart::Fraction : TPart::Year2;
        else if (block == u"MONTH_D_REG" || block == u"MONTH_D_2_REG")
            part = TPart::Month;
        else if (block == u"MONTH_W_REG")
            part = TPart::MonthName;
        else if (block == u"DAY_REG" || block == u"DAY_2_REG")
            part = TPart::Day;
        else if (block == u"HOUR_REG")
            // A later hour or minute belongs to a time-zone offset.
            part = std::exchange(hourSeen, true) ? TPart::OffsetHour : TPart::Hour;
        else if (block == u"MINUTE_REG")
            part = std::exchange(minuteSeen, true) ? TPart::OffsetMinute : TPart::Minute;
        else if (block == u"SECOND_REG")
            part = (secondSeen = true, TPart::Second);
        else if (block.contains(u'F') || group == OneDigitFraction)
            part = TPart::Fraction;
        else if (group == TDateFormatDetector::DesignatorGroup)
            part = TPart::Designator;
        format.Parts.append(part);
    }
    if (format.Parts.size() != FDetector.Regex(index).GroupCount())
        throw EError(QStringLiteral("Date notation ") + FDetector.FormatName(index) +
                     QStringLiteral(" has groups that can not be told apart"));
    return format;
}

const TDateFormatParser::TFormat &TDateFormatParser::FindFormat(const QString &formatName) const {
    // A caller keeps the name detection gave it, which shares its text with
    // the table: found by address, it costs neither hashing nor comparing.
    const auto byText = FByText.constFind(formatName.constData());
    if (byText != FByText.cend() && FDetector.FormatName(byText.value()).size() == formatName.size())
        return FFormats[byText.value()];
    const auto byName = FPatternMap.constFind(formatName);
    if (byName != FPatternMap.cend())
        return FFormats[byName.value()];
    for (auto it = FPatternMap.cbegin(); it != FPatternMap.cend(); ++it)
        if (it.key().compare(formatName, Qt::CaseInsensitive) == 0)
            return FFormats[it.value()];
    throw EConvertError(QStringLiteral("Unknown date format: ") + formatName);
}

QDateTime TDateFormatParser::ParseByFormat(QStringView text, const QString &formatName) const {
    return TryParseByFormat(text, formatName).value_or(NoDate());
}

std::optional<QDateTime> TDateFormatParser::TryParseByFormat(QStringView text,
                                                             const QString &formatName) const {
    const TFormat &format = FindFormat(formatName);
    // The text as detection saw it, so that every value detected in a notation
    // is also read by it; quoted texts are rare and only they cost a copy.
    QStringView subject = TDateFormatDetector::TrimBlanks(text);
    QString unquoted;
    if (TDateFormatDetector::StartsWithQuote(subject)) {
        unquoted =
            TDateFormatDetector::Unquote(TDateFormatDetector::Unquote(subject.toString(), u'"'), u'\'');
        subject = unquoted;
    }
    if (TDateFormatDetector::HasLongBlankRun(subject))
        return std::nullopt;
    const TPcrePattern &pattern = FDetector.Regex(format.Index);
    const int matched = pattern.Match(subject);
    if (matched == 0)
        return std::nullopt;

    TFields fields;
    const qsizetype groups = std::min<qsizetype>(matched - 1, format.Parts.size());
    for (qsizetype i = 1; i <= groups; ++i)
        ReadGroup(fields, format.Parts[i - 1], subject,
                  pattern.Captured(subject, static_cast<int>(i)).trimmed());
    return Compose(fields, text, formatName);
}

void TDateFormatParser::ReadGroup(TFields &fields, TPart part, QStringView subject,
                                  QStringView captured) const {
    switch (part) {
    case TPart::Year4:
        fields.Year = ReadNumber(captured);
        break;
    case TPart::Year2: {
        const int year = captured.size() == 2 ? ReadNumber(captured) : -1;
        fields.Year = year < 0 ? -1 : FullYear(year);
        break;
    }
    case TPart::Month:
        fields.Month = ReadNumber(captured);
        break;
    case TPart::MonthName:
        fields.Month = FTranslator.MonthOf(captured);
        fields.MonthNameUnknown = fields.Month == 0;
        break;
    case TPart::Day:
        fields.Day = ReadNumber(captured);
        break;
    case TPart::Hour:
        fields.Hour = ReadNumber(captured);
        break;
    case TPart::Minute:
        fields.Minute = ReadNumber(captured);
        break;
    case TPart::Second:
        fields.Second = ReadNumber(captured);
        break;
    case TPart::Fraction:
        fields.Millisecond = ReadMilliseconds(captured);
        break;
    case TPart::Designator:
        fields.Designator = captured;
        break;
    case TPart::OffsetHour: {
        // The sign stands right before the offset's hour ("+08", "GMT-05").
        const qsizetype at = captured.data() - subject.data();
        fields.OffsetSign = at > 0 && subject[at - 1] == u'-' ? -1 : 1;
        fields.OffsetHour = qMax(0, ReadNumber(captured));
        break;
    }
    case TPart::OffsetMinute:
        fields.OffsetMinute = qMax(0, ReadNumber(captured));
        break;
    case TPart::Ignored:
        break;
    }
}

QDateTime TDateFormatParser::Compose(const TFields &fields, QStringView text, const QString &formatName) {
    const auto fail = [&](const QString &reason) {
        return EConvertError(QStringLiteral("Can not convert \"") + text.toString() +
                             QStringLiteral("\" to a date-time with the format ") + formatName +
                             QStringLiteral(": ") + reason);
    };
    if (fields.MonthNameUnknown)
        throw fail(QStringLiteral("no month name"));
    int hour = fields.Hour < 0 ? 0 : fields.Hour;
    if (ContainsPm(text)) {
        if (fields.Hour < 0)
            throw fail(QStringLiteral("PM without an hour"));
        // On a 12-hour clock 12 PM is noon itself.
        if (hour != 12)
            hour += 12;
    } else if (hour == 12 && fields.Designator.compare(u"AM", Qt::CaseInsensitive) == 0) {
        hour = 0; // 12 AM is midnight
    }
    const QDate date(fields.Year < 0 ? 1900 : fields.Year, fields.Month < 0 ? 1 : fields.Month,
                     fields.Day < 0 ? 1 : fields.Day);
    if (!date.isValid())
        throw fail(QStringLiteral("no such date"));
    const QTime time(hour, fields.Minute < 0 ? 0 : fields.Minute, fields.Second < 0 ? 0 : fields.Second,
                     fields.Millisecond);
    if (!time.isValid())
        throw fail(QStringLiteral("no such time"));
    const int offsetSeconds = fields.OffsetSign * (fields.OffsetHour * 3600 + fields.OffsetMinute * 60);
    const QDateTime written(date, time, Qt::UTC);
    return offsetSeconds == 0 ? written : written.addSecs(-offsetSeconds);
}
