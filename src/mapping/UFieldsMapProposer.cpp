/*
 * Builds the rows of the column-to-field map grid for one collection and carries them between
 * fields map strings, the source and destination options, and the per-table maps of a
 * tables-to-collections session. Rows come either from a proposal, which matches source columns
 * against the collection's existing fields, or from a stored map, where entry i fills row i.
 * KeepRows merges a new proposal with the user's earlier rows. ApplyRows and StoreRows write the
 * finished grid back.
 */
#include "mapping/UFieldsMapProposer.h"

#include "mapping/UFieldsMapStringTranslator.h"
#include "mapping/UMongoCollectionItemMapDestColumnOptions.h"
#include "options/UDestOptions.h"
#include "options/UFieldsMapString.h"
#include "options/UMongoCollectionDestOptions.h"
#include "options/USourceOptions.h"

namespace {

// Left out of the choices so that no column is proposed onto the document key.
const QString IdField = QStringLiteral("_id");

// Example: columns "Id " and "Name" against choices "x" and "y". Trimmed "Id" is not a choice, so
// it is cleared; two choices for two rows then give row 0 "x" and row 1 "Name" becomes "y". With
// no choices at all, the trimmed column name stands.
QString ProposedDest(const QString &column, const QStringList &choices, qsizetype row, qsizetype rowCount) {
    QString dest = column.trimmed();
    if (!choices.isEmpty() && !choices.contains(dest))
        dest.clear();
    // The positional fallback applies only when the counts match exactly, so fields are never
    // assigned by position to a partial set of columns.
    if (dest.isEmpty() && choices.size() == rowCount)
        dest = choices.at(row);
    return dest;
}

} // namespace

QStringList TFieldsMapProposer::DestChoices(const QStringList &existingFields) {
    QStringList choices = existingFields;
    choices.removeAll(IdField);
    return choices;
}

QList<TFieldMapRow> TFieldsMapProposer::Propose(const QStringList &columns,
                                                const QStringList &existingFields) {
    const QStringList choices = DestChoices(existingFields);
    QList<TFieldMapRow> rows;
    rows.reserve(columns.size());
    for (qsizetype i = 0; i < columns.size(); ++i) {
        TFieldMapRow row;
        row.SourceName = columns.at(i);
        row.DestName = ProposedDest(columns.at(i), choices, i, columns.size());
        rows.append(row);
    }
    // No format is proposed: MongoDB fields take their values' own types.
    return rows;
}

// Entries beyond the last column are ignored. A column past the last entry keeps an empty field,
// format and key.
QList<TFieldMapRow> TFieldsMapProposer::RowsFromMapString(const QString &map, const QStringList &columns) {
    const QList<TFieldsMapEntry> entries = TFieldsMapString::Parse(map);
    QList<TFieldMapRow> rows;
    rows.reserve(columns.size());
    for (qsizetype i = 0; i < columns.size(); ++i) {
        TFieldMapRow row;
        row.SourceName = columns.at(i);
        row.Included = i < entries.size() && entries.at(i).Selected;
        if (i < entries.size()) {
            row.DestName = entries.at(i).Dest.FieldName;
            row.Format = entries.at(i).Dest.Format;
            row.Key = entries.at(i).Dest.Flag;
        }
        rows.append(row);
    }
    return rows;
}

// The third part of each entry is written empty, so a row's NullIf does not reach the map string.
QString TFieldsMapProposer::MapString(const QList<TFieldMapRow> &rows) {
    QList<TFieldsMapEntry> entries;
    entries.reserve(rows.size());
    for (const TFieldMapRow &row : rows)
        entries.append(TFieldsMapEntry{row.Included, row.SourceName,
                                       TDestItemInfo{row.DestName, row.Format, QString(), row.Key}});
    return TFieldsMapString::Compose(entries);
}

QList<TFieldMapRow> TFieldsMapProposer::RowsFor(const TSourceOptions &source,
                                                const TMongoCollectionDestOptions &dest) {
    // Options with no destination fields have no map of their own to show, so the grid starts from
    // a proposal instead.
    if (dest.DestFieldCount() == 0)
        return Propose(source.OriginColumns(), dest.ExistingFields());
    return RowsFromMapString(TFieldsMapStringTranslator::ToMapString(source, dest), source.OriginColumns());
}

QList<TFieldMapRow> TFieldsMapProposer::RowsForTable(const TMongoCollectionItemMapDestColumnOptions &maps,
                                                     const QString &table, const QStringList &columns,
                                                     const QStringList &existingFields) {
    const QString map = maps.FieldsMap(table);
    return map.isEmpty() ? Propose(columns, existingFields) : RowsFromMapString(map, columns);
}

void TFieldsMapProposer::ApplyRows(const QList<TFieldMapRow> &rows, bool columnSelection,
                                   TSourceOptions &source, TDestOptions &dest) {
    if (!columnSelection)
        return;
    source.ClearSelection();
    dest.ClearDestFields();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TFieldMapRow &row = rows.at(i);
        if (!row.Included)
            continue;
        // Row i is taken as source column i, so the rows must stay in source column order.
        source.SelectColumn(static_cast<int>(i));
        dest.AddDestField(TDestItemInfo{row.DestName, row.Format, row.NullIf, row.Key});
    }
}

void TFieldsMapProposer::StoreRows(const QList<TFieldMapRow> &rows, const QString &table,
                                   TMongoCollectionItemMapDestColumnOptions &maps) {
    maps.SetFieldsMap(table, MapString(rows));
}

// The used flags let each previous row be claimed once. Example: previous A, A and proposed A, A,
// B: the first proposed A takes previous[0], the second takes previous[1], and B keeps its
// proposal.
QList<TFieldMapRow> TFieldsMapProposer::KeepRows(const QList<TFieldMapRow> &previous,
                                                 QList<TFieldMapRow> proposed) {
    QList<bool> used(previous.size(), false);
    for (TFieldMapRow &row : proposed) {
        for (qsizetype i = 0; i < previous.size(); ++i) {
            if (used[i] || previous[i].SourceName != row.SourceName)
                continue;
            used[i] = true;
            row = previous[i];
            break;
        }
    }
    return proposed;
}
