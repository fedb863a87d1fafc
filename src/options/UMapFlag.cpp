/*
 * Converts the Boolean parts of map strings between bool and text, accepting the words True and
 * False as well as numbers.
 */
#include "options/UMapFlag.h"

#include "platform/UExceptions.h"

QString TMapFlag::ToText(bool value) {
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

bool TMapFlag::FromText(const QString &text) {
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Any number is accepted, so "2" reads as true and "0.0" reads as false.
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        throw EConvertError(QLatin1Char('\'') + text + QStringLiteral("' is not a valid boolean value"));
    // Zero gives false and every other number gives true; for example, "-1" and "1" both read as
    // true.
    return number != 0;
}
