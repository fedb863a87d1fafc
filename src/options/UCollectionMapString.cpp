/*
 * Converts between a list of table-to-collection map items and their text form; every item is
 * written, but only the selected ones are read back.
 */
#include "options/UCollectionMapString.h"

#include "options/UMapFlag.h"

#include <QStringList>

QString TCollectionMapString::Compose(const QList<TItemMapItem> &items) {
    QStringList texts;
    texts.reserve(items.size());
    for (const TItemMapItem &item : items)
        texts.append(TMapFlag::ToText(item.Selected) + QLatin1Char(';') + item.SourceName + QLatin1Char(';') +
                     item.DestName);
    return texts.join(QLatin1Char('|'));
}

QList<TItemMapItem> TCollectionMapString::Parse(const QString &text) {
    QList<TItemMapItem> items;
    // SkipEmptyParts drops empty entries, so "a||b" yields two entries and an empty text yields no
    // items.
    for (const QString &entry : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(';'));
        // Entries whose flag reads false are skipped; a name missing after the flag becomes empty
        // through value().
        if (!TMapFlag::FromText(parts.at(0)))
            continue;
        TItemMapItem item;
        item.Selected = true;
        item.SourceName = parts.value(1);
        item.DestName = parts.value(2);
        items.append(item);
    }
    return items;
}
