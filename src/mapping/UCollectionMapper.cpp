/*
 * Builds the table-to-collection rows. A table is matched to an existing collection by its name
 * after the schema, with letter case ignored, and otherwise gets "To Be Created". Propose makes
 * the rows of a new session, and Restore merges rows stored before with today's collections.
 * MakeDefaultFieldsMaps then fills in fields maps for new collections that still lack one.
 */
#include "mapping/UCollectionMapper.h"

#include "mapping/UFieldsMapProposer.h"
#include "mapping/UMongoCollectionItemMapDestColumnOptions.h"

#include <algorithm>

namespace {

// The existing collection of the table's name, spelt as the database spells it; empty when none.
QString ExistingCollectionOf(const QString &table, const QStringList &existingCollections) {
    // The schema and letter case are ignored and the first match wins: table "dbo.Orders" with
    // collections "orders" and "Items" yields "orders".
    const QString name = TCollectionMapper::TableNameWithoutSchema(table);
    const auto found = std::find_if(
        existingCollections.cbegin(), existingCollections.cend(),
        [&name](const QString &collection) { return collection.compare(name, Qt::CaseInsensitive) == 0; });
    return found == existingCollections.cend() ? QString() : *found;
}

const TItemMapItem *StoredItemOf(const QString &table, const QList<TItemMapItem> &storedItems) {
    const auto found =
        std::find_if(storedItems.cbegin(), storedItems.cend(), [&table](const TItemMapItem &item) {
            // Stored items are matched on the full table name, schema included, with letter case
            // ignored.
            return item.SourceName.compare(table, Qt::CaseInsensitive) == 0;
        });
    // Points into storedItems, so it is valid only while that list is alive and unchanged.
    return found == storedItems.cend() ? nullptr : &*found;
}

} // namespace

const QString &TCollectionMapper::ToBeCreated() {
    // A single instance, so every caller gets the same text by reference.
    static const QString text = QStringLiteral("To Be Created");
    return text;
}

bool TCollectionMapper::IsToBeCreated(const QString &choice) {
    return choice.compare(ToBeCreated(), Qt::CaseInsensitive) == 0;
}

QString TCollectionMapper::TableNameWithoutSchema(const QString &table) {
    // Everything after the last dot: "a.b.c" gives "c", and a name without a dot is returned
    // whole.
    return table.section(QLatin1Char('.'), -1);
}

QStringList TCollectionMapper::CollectionChoices(const QStringList &existingCollections) {
    QStringList choices = existingCollections;
    choices.append(ToBeCreated());
    return choices;
}

QString TCollectionMapper::ProposedCollection(const QString &table, const QStringList &existingCollections) {
    const QString existing = ExistingCollectionOf(table, existingCollections);
    return existing.isEmpty() ? ToBeCreated() : existing;
}

QList<TItemMapItem> TCollectionMapper::Propose(const QStringList &tables,
                                               const QStringList &existingCollections) {
    QList<TItemMapItem> rows;
    rows.reserve(tables.size());
    for (const QString &table : tables)
        rows.append(TItemMapItem{true, table, ProposedCollection(table, existingCollections)});
    return rows;
}

QList<TItemMapItem> TCollectionMapper::Restore(const QStringList &tables,
                                               const QList<TItemMapItem> &storedItems,
                                               const QStringList &existingCollections) {
    QList<TItemMapItem> rows;
    rows.reserve(tables.size());
    for (const QString &table : tables) {
        const TItemMapItem *stored = StoredItemOf(table, storedItems);
        if (stored == nullptr) {
            // A table missing from the stored map starts out excluded.
            rows.append(TItemMapItem{false, table, ProposedCollection(table, existingCollections)});
            continue;
        }
        QString collection = stored->DestName;
        // A stored "To Be Created" is kept only while no collection of the table's name exists.
        // For example, a stored Orders row becomes "orders" once that collection exists. Any other
        // stored name is kept as it is.
        if (IsToBeCreated(collection)) {
            const QString existing = ExistingCollectionOf(table, existingCollections);
            if (!existing.isEmpty())
                collection = existing;
        }
        rows.append(TItemMapItem{stored->Selected, table, collection});
    }
    return rows;
}

void TCollectionMapper::MakeDefaultFieldsMaps(
    const QList<TItemMapItem> &rows, const std::function<QStringList(const QString &table)> &columnsOf,
    TMongoCollectionItemMapDestColumnOptions &maps) {
    for (const TItemMapItem &row : rows) {
        // Skips rows left out, rows going to an existing collection and tables already mapped. So
        // columnsOf is called only for tables that need a map, and maps already edited are not
        // overwritten.
        if (!row.Selected || !IsToBeCreated(row.DestName) || !maps.FieldsMap(row.SourceName).isEmpty())
            continue;
        const QList<TFieldMapRow> fields =
            TFieldsMapProposer::Propose(columnsOf(row.SourceName), QStringList());
        TFieldsMapProposer::StoreRows(fields, row.SourceName, maps);
    }
}
