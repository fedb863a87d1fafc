#pragma once

#include "mapping/UFieldMapRow.h"

#include <QList>
#include <QStringList>

class TSourceOptions;
class TDestOptions;
class TMongoCollectionDestOptions;
class TMongoCollectionItemMapDestColumnOptions;

// The rows of the column-to-field map of one collection: proposed from the
// source columns and the collection's existing fields, read from and written
// to fields map strings, and applied to the options.
class TFieldsMapProposer {
public:
    // The collection's existing field names without "_id" ("_id" may still be typed).
    static QStringList DestChoices(const QStringList &existingFields);
    // One included row per column. A column takes a field of its own (trimmed)
    // name unless the collection has fields and that name is none of them;
    // when the collection has exactly as many fields as there are columns, a
    // column left without one takes the field at its own position.
    static QList<TFieldMapRow> Propose(const QStringList &columns, const QStringList &existingFields);
    // One row per column filled from a stored map: entry i gives row i; a
    // column without an entry is excluded.
    static QList<TFieldMapRow> RowsFromMapString(const QString &map, const QStringList &columns);
    // A new proposal that keeps what the user set before: each proposed row
    // whose column was already in previous (matched by name, in order) takes
    // that row's include flag, field, format, NULLIF and key; only the other
    // columns keep their proposal.
    static QList<TFieldMapRow> KeepRows(const QList<TFieldMapRow> &previous, QList<TFieldMapRow> proposed);
    // All five parts of every row, as the map window writes them.
    static QString MapString(const QList<TFieldMapRow> &rows);

    // The rows of a single-collection map: the options' own map when they hold
    // destination fields, else the proposal against the collection's existing fields.
    static QList<TFieldMapRow> RowsFor(const TSourceOptions &source, const TMongoCollectionDestOptions &dest);
    // The rows of one table of a tables-to-collections map: its stored fields
    // map when there is one, else the proposal.
    static QList<TFieldMapRow> RowsForTable(const TMongoCollectionItemMapDestColumnOptions &maps,
                                            const QString &table, const QStringList &columns,
                                            const QStringList &existingFields);

    // The map window's OK: with column selection off nothing is stored;
    // otherwise the selection and all destination lists are cleared and every
    // included row, in order, selects its column and adds its field.
    static void ApplyRows(const QList<TFieldMapRow> &rows, bool columnSelection, TSourceOptions &source,
                          TDestOptions &dest);
    // The map window's OK for one table of a tables-to-collections map.
    static void StoreRows(const QList<TFieldMapRow> &rows, const QString &table,
                          TMongoCollectionItemMapDestColumnOptions &maps);

    TFieldsMapProposer() = delete;
};
