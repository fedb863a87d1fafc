/*
 * Quotes SQL names as delimited identifiers, and a name that already is one passes through
 * unchanged, so quoting twice gives the same text.
 */
#include "source/USqlIdentifier.h"

bool TSqlIdentifier::IsDelimited(const QString &name) {
    if (name.size() < 2 || !name.startsWith(u'"') || !name.endsWith(u'"'))
        return false;
    QString inner = name.mid(1, name.size() - 2);
    // Example: "A""B" has inner A""B, which becomes AB once doubled pairs are removed; no lone
    // quote is left, so the name counts as delimited.
    inner.replace(QStringLiteral("\"\""), QString());
    return !inner.contains(u'"');
}

QString TSqlIdentifier::Quote(const QString &name) {
    if (IsDelimited(name))
        return name;
    QString doubled = name;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}
