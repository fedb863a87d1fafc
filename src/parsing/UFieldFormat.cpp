/*
 * Checks and reads a field's format text, and turns number texts written in a number picture into
 * plain decimal texts. Problem trims the text, rejects the map separators, and accepts either a
 * picture or one of the detector's notation names. Parse calls Problem first, so a bad text raises
 * before any member is set. It then classifies the text as empty, date or number and, for a
 * number, picks the decimal and group separators from the last positions of ',' and '.'.
 * PlainNumber later uses those two separators to drop group marks and to rewrite the decimal
 * separator.
 */
#include "parsing/UFieldFormat.h"

#include "parsing/UDateFormatDetector.h"
#include "platform/UExceptions.h"

namespace {

// True only for a text made solely of '#', '0', ',' and '.' that holds at least one '#' or '0';
// the empty text and ",." both fail because no placeholder was seen.
bool IsNumberPicture(const QString &text) {
    bool placeholder = false;
    for (const QChar c : text) {
        if (c == u'#' || c == u'0')
            placeholder = true;
        else if (c != u',' && c != u'.')
            return false;
    }
    return placeholder;
}

} // namespace

// Several notations may share one name, so duplicates are dropped and each name keeps the position
// of its first notation.
QStringList TFieldFormat::DateNames() {
    QStringList names;
    for (const TDateFormatDetector::TNotation &notation : TDateFormatDetector::Notations()) {
        const QString name = QString::fromUtf16(notation.FormatName);
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

QString TFieldFormat::Problem(const QString &text) {
    const QString format = text.trimmed();
    if (format.isEmpty())
        return {};
    if (format.contains(u';') || format.contains(u'|'))
        return QStringLiteral("a format may not hold \";\" or \"|\"");
    // A date name such as "dd.mm.yyyy" holds letters, so it never passes as a picture; the two
    // tests cannot both claim one text.
    if (IsNumberPicture(format) || DateNames().contains(format))
        return {};
    return QStringLiteral("\"%1\" is neither a date notation (such as yyyy-mm-dd or dd.mm.yyyy) nor a number "
                          "picture (such as #,##0.00)")
        .arg(format);
}

TFieldFormat TFieldFormat::Parse(const QString &text) {
    const QString problem = Problem(text);
    if (!problem.isEmpty())
        throw EConvertError(problem);
    TFieldFormat format;
    format.FText = text.trimmed();
    if (format.FText.isEmpty())
        return format;
    // Problem has already passed the text, so a non-empty text that is no picture is one of the
    // date names.
    if (!IsNumberPicture(format.FText)) {
        format.FKind = TKind::Date;
        return format;
    }
    format.FKind = TKind::Number;
    const qsizetype comma = format.FText.lastIndexOf(u',');
    const qsizetype point = format.FText.lastIndexOf(u'.');
    // Only one kind of separator: "." is the decimal one, "," the group one.
    if (comma > point && point >= 0) {
        // "#.##0,00" has its last comma at 5 and its last point at 1, so ',' becomes the decimal
        // separator and '.' the group separator.
        format.FDecimal = u',';
        format.FGroup = u'.';
    } else {
        // "#,##0.00" (comma 1, point 5) keeps '.' as decimal; "0.###" has no comma, so FGroup
        // stays null and any ',' in a value makes PlainNumber fail.
        format.FDecimal = point >= 0 ? QChar(u'.') : QChar();
        format.FGroup = comma >= 0 ? QChar(u',') : QChar();
    }
    return format;
}

// Scans once, putting ASCII digits into whole or fraction. A sign counts only at position 0, and
// "+" leaves no sign. A group separator is skipped only after a whole digit and before the decimal
// separator. A second decimal separator or any other character rejects the text. With "#.##0,00"
// and '.', "1.234,50" gives whole "1234" and fraction "50", so "1234.50".
std::optional<QString> TFieldFormat::PlainNumber(QStringView text, QChar decimalPoint) const {
    if (FKind != TKind::Number)
        return std::nullopt;
    const QStringView trimmed = text.trimmed();
    QString sign;
    QString whole;
    QString fraction;
    bool decimal = false;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (c.isDigit() && c.unicode() < 128)
            (decimal ? fraction : whole) += c;
        else if ((c == u'-' || c == u'+') && i == 0)
            sign = c == u'-' ? QStringLiteral("-") : QString();
        else if (!FGroup.isNull() && c == FGroup && !whole.isEmpty() && !decimal)
            continue; // a group separator inside the whole part
        else if (!FDecimal.isNull() && c == FDecimal && !decimal)
            decimal = true;
        else
            return std::nullopt;
    }
    // A lone sign or separator leaves no digits and gives no value.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Leading zeros belong to the picture's notation ("0,000.00"), not to the number.
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    // ",5" under "#.##0,00" has an empty whole part, which becomes "0", so the result is "0.5";
    // "-007" becomes "-7".
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    return sign + whole + (fraction.isEmpty() ? QString() : decimalPoint + fraction);
}
