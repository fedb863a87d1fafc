#pragma once

#include "options/UItemMapItem.h"

#include <QList>
#include <QString>

// The table-to-collection map ("CollectionMaps"): one entry per table joined
// by "|"; each entry is the selected flag, the table and the collection joined by ";".
class TCollectionMapString {
public:
    static QString Compose(const QList<TItemMapItem> &items);
    // Only the selected entries; a flag that is no Boolean text (an empty
    // value included) raises EConvertError.
    static QList<TItemMapItem> Parse(const QString &text);

    TCollectionMapString() = delete;
};
