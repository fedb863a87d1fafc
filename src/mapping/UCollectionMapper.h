#pragma once

#include "options/UItemMapItem.h"

#include <QList>
#include <QStringList>

#include <functional>

class TMongoCollectionItemMapDestColumnOptions;

// The table-to-collection rows of a tables-to-collections session: the
// collection choices, the proposal for a new session, the rows restored from a
// stored "CollectionMaps" and the default fields maps of new collections.
class TCollectionMapper {
public:
    // The choice that makes a new collection named after the table.
    static const QString &ToBeCreated();
    // Compared without regard to case, as the item map does.
    static bool IsToBeCreated(const QString &choice);
    // The part of a table name after its schema.
    static QString TableNameWithoutSchema(const QString &table);

    // The database's collections followed by "To Be Created".
    static QStringList CollectionChoices(const QStringList &existingCollections);
    // The existing collection of the table's name (without schema; letter case
    // ignored), else "To Be Created".
    static QString ProposedCollection(const QString &table, const QStringList &existingCollections);
    // Every table included with its proposed collection.
    static QList<TItemMapItem> Propose(const QStringList &tables, const QStringList &existingCollections);
    // One row per table: a table among the stored items is included with its
    // stored collection, except that a stored "To Be Created" becomes the
    // table's own collection once one exists; any other table is excluded
    // with its proposed collection.
    static QList<TItemMapItem> Restore(const QStringList &tables, const QList<TItemMapItem> &storedItems,
                                       const QStringList &existingCollections);
    // For every included row to be created whose table has no fields map yet,
    // stores the proposal for a new collection: every column to a field of its
    // own name. columnsOf gives the columns of a table.
    static void MakeDefaultFieldsMaps(const QList<TItemMapItem> &rows,
                                      const std::function<QStringList(const QString &table)> &columnsOf,
                                      TMongoCollectionItemMapDestColumnOptions &maps);

    TCollectionMapper() = delete;
};
