/*
 * Gives the matcher's defaults: no parser, no proposed column format, never enabled, and no field
 * that needs a date format.
 */
#include "parsing/UDateFormatMatcher.h"

TDateFormatMatcher::~TDateFormatMatcher() = default;

TDateFormatParser *TDateFormatMatcher::GetParser() const {
    return nullptr;
}

QString TDateFormatMatcher::ProposeColumnFormat(const QString &, const QList<QStringList> &) {
    return {};
}

bool TDateFormatMatcher::IsEnabled() const {
    return false;
}

bool TDateFormatMatcher::NeedsFormat(const QString &) const {
    return false;
}
