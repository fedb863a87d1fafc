/*
 * Default behaviour of a source-set choice: both name translations and the destination name return
 * their input unchanged, and AfterConvert does nothing.
 */
#include "options/USourceSetChoiceOptions.h"

QString TSourceSetChoiceOptions::SourceNameToItemName(const QString &name) const {
    return name;
}

QString TSourceSetChoiceOptions::ItemNameToSourceName(const QString &name) const {
    return name;
}

QString TSourceSetChoiceOptions::MakeDestName(const QString &sourceName) const {
    return sourceName;
}

void TSourceSetChoiceOptions::AfterConvert(const QStringList &) {}
