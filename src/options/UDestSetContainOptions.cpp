/*
 * Default container behaviour: no name counts as new, and path separators in item names become
 * underscores.
 */
#include "options/UDestSetContainOptions.h"

bool TDestSetContainOptions::IsNewItem(const QString &) const {
    return false;
}

QString TDestSetContainOptions::LegalItemName(const QString &name) const {
    QString legal = name;
    legal.replace(QLatin1Char('\\'), QLatin1Char('_'));
    legal.replace(QLatin1Char('/'), QLatin1Char('_'));
    return legal;
}
