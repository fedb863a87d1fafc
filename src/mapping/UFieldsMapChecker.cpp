/*
 * Checks the map grids before they are stored. Each check stops at the first problem and returns a
 * failure with a message, and with the row's index where a row is at fault. Messages number rows
 * from 1, while the returned index counts from 0. CheckRows covers one table's column rows and
 * CheckDestFields the field names alone. CheckCollectionName covers a typed name, and
 * CheckCollectionMaps the table-to-collection rows together with the stored fields map of each.
 */
#include "mapping/UFieldsMapChecker.h"

#include "mapping/UCollectionMapper.h"
#include "mapping/UMongoCollectionItemMapDestColumnOptions.h"
#include "options/UFieldsMapString.h"
#include "options/UItemMapItem.h"
#include "parsing/UFieldFormat.h"

#include <QHash>

#include <algorithm>

namespace {

// Messages count rows from 1, so index 0 is shown as "#1".
QString Number(qsizetype index) {
    return QString::number(index + 1);
}

bool IsBlank(const QString &text) {
    // A name of spaces only counts as blank.
    return text.trimmed().isEmpty();
}

// The map strings join fields with "|" and parts with ";" and know no escaping:
// a field name holding either would load back as other fields.
bool BreaksMapString(const QString &field) {
    return field.contains(QLatin1Char('|')) || field.contains(QLatin1Char(';'));
}

// Table, collection and column names are stored in the map strings above, in
// "table=map" pairs and in comma-separated item lists.
bool BreaksStoredName(const QString &name) {
    for (const QChar c : name)
        if (c == u'|' || c == u';' || c == u'=' || c == u',')
            return true;
    return false;
}

TMapCheckResult RefusedName(const QString &what, const QString &name, int row = -1) {
    // The message names the item and its value, for example "table #2 a=b should not contain | ; =
    // or , please change it."
    return TMapCheckResult::Fail(what + QLatin1Char(' ') + name +
                                     QStringLiteral(" should not contain | ; = or , please change it."),
                                 row);
}

// Besides "To Be Created", a typed name not among the existing collections also counts as new. The
// comparison ignores letter case.
bool IsNewCollection(const QString &choice, const QStringList &existingCollections) {
    return TCollectionMapper::IsToBeCreated(choice) ||
           !existingCollections.contains(choice, Qt::CaseInsensitive);
}

TMapCheckResult CheckFieldsMap(qsizetype row, const QString &table, const QString &map) {
    // Only selected entries are checked. One with a blank column or field fails, naming the
    // collection row and the field, both counted from 1, with the collection row as the index.
    const QList<TFieldsMapEntry> entries = TFieldsMapString::Parse(map);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TFieldsMapEntry &entry = entries.at(i);
        if (entry.Selected && (IsBlank(entry.SourceName) || IsBlank(entry.Dest.FieldName)))
            return TMapCheckResult::Fail(QStringLiteral("please config collection #") + Number(row) +
                                             QLatin1Char(' ') + table + QStringLiteral(" field #") +
                                             Number(i) + QLatin1Char(' ') + entry.SourceName,
                                         static_cast<int>(row));
    }
    return TMapCheckResult::Pass();
}

} // namespace

TMapCheckResult TFieldsMapChecker::CheckRows(const QList<TFieldMapRow> &rows) {
    // With no row included, the check fails at index 0.
    if (std::none_of(rows.cbegin(), rows.cend(), [](const TFieldMapRow &row) { return row.Included; }))
        return TMapCheckResult::Fail(QStringLiteral("please select table fields."), 0);
    QHash<QString, qsizetype> firstRowOfField;
    // Column names of all included rows are checked first, so a bad column name is reported before
    // a field problem in an earlier row.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).Included && BreaksStoredName(rows.at(i).SourceName))
            return RefusedName(QStringLiteral("column #") + Number(i), rows.at(i).SourceName,
                               static_cast<int>(i));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TFieldMapRow &row = rows.at(i);
        if (!row.Included)
            continue;
        // Rows left out are not checked at all, so their field names may be blank or repeated.
        if (IsBlank(row.DestName))
            return TMapCheckResult::Fail(QStringLiteral("please config field #") + Number(i),
                                         static_cast<int>(i));
        if (BreaksMapString(row.DestName))
            return TMapCheckResult::Fail(QStringLiteral("field #") + Number(i) +
                                             QStringLiteral(" should not contain | or ; please change it."),
                                         static_cast<int>(i));
        // Field names are compared exactly, letter case counting. With "id" in rows 0 and 2, row 2
        // fails as "field #3 should not same as field #1".
        const auto earlier = firstRowOfField.constFind(row.DestName);
        if (earlier != firstRowOfField.constEnd())
            return TMapCheckResult::Fail(QStringLiteral("field #") + Number(i) +
                                             QStringLiteral(" should not same as field #") +
                                             Number(*earlier) + QStringLiteral(" please change it."),
                                         static_cast<int>(i));
        firstRowOfField.insert(row.DestName, i);
        // The format is checked only after the field name has passed; an empty problem text means
        // the format is accepted.
        const QString formatProblem = TFieldFormat::Problem(row.Format);
        if (!formatProblem.isEmpty())
            return TMapCheckResult::Fail(QStringLiteral("field #") + Number(i) + QStringLiteral(" format: ") +
                                             formatProblem,
                                         static_cast<int>(i));
    }
    return TMapCheckResult::Pass();
}

TMapCheckResult TFieldsMapChecker::CheckDestFields(const QStringList &destFields) {
    // Blank names are skipped before the duplicate test, so several columns may be left out
    // without clashing.
    QHash<QString, qsizetype> firstOfField;
    for (qsizetype i = 0; i < destFields.size(); ++i) {
        const QString &field = destFields.at(i);
        if (IsBlank(field))
            continue; // a column left out
        if (BreaksMapString(field))
            return TMapCheckResult::Fail(QStringLiteral("field #") + Number(i) +
                                             QStringLiteral(" should not contain | or ; please change it."),
                                         static_cast<int>(i));
        const auto earlier = firstOfField.constFind(field);
        if (earlier != firstOfField.constEnd())
            return TMapCheckResult::Fail(QStringLiteral("field #") + Number(i) + QStringLiteral(" ") + field +
                                             QStringLiteral(" should not same as field #") +
                                             Number(*earlier) + QStringLiteral(" please change it."),
                                         static_cast<int>(i));
        firstOfField.insert(field, i);
    }
    return TMapCheckResult::Pass();
}

TMapCheckResult TFieldsMapChecker::CheckCollectionName(const QString &collection) {
    // Only blankness is tested here; the separator test for collection names is in
    // CheckCollectionMaps.
    if (IsBlank(collection))
        return TMapCheckResult::Fail(QStringLiteral("Input collection name"));
    return TMapCheckResult::Pass();
}

TMapCheckResult TFieldsMapChecker::CheckCollectionMaps(const QList<TItemMapItem> &rows,
                                                       const QStringList &existingCollections,
                                                       const TMongoCollectionItemMapDestColumnOptions &maps) {
    // With no row selected, the check fails at index 0.
    if (std::none_of(rows.cbegin(), rows.cend(), [](const TItemMapItem &row) { return row.Selected; }))
        return TMapCheckResult::Fail(QStringLiteral("please select collections"), 0);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TItemMapItem &row = rows.at(i);
        if (!row.Selected)
            continue;
        if (IsBlank(row.DestName))
            return TMapCheckResult::Fail(QStringLiteral("please config dest collection #") + Number(i),
                                         static_cast<int>(i));
        // Names are checked after the destination, so a blank destination is reported first.
        if (BreaksStoredName(row.SourceName))
            return RefusedName(QStringLiteral("table #") + Number(i), row.SourceName, static_cast<int>(i));
        if (BreaksStoredName(row.DestName))
            return RefusedName(QStringLiteral("collection #") + Number(i), row.DestName, static_cast<int>(i));
        // An empty fields map is refused only for a collection to be created; a row going to an
        // existing collection may have none.
        const QString map = maps.FieldsMap(row.SourceName);
        if (map.isEmpty() && IsNewCollection(row.DestName, existingCollections))
            return TMapCheckResult::Fail(QStringLiteral("please config collection #") + Number(i) +
                                             QLatin1Char(' ') + row.SourceName + QStringLiteral(" fields"),
                                         static_cast<int>(i));
        // Each row's fields map is checked before the next row is looked at, so the first row with
        // any problem is the one reported.
        const TMapCheckResult entries = CheckFieldsMap(i, row.SourceName, map);
        if (!entries.Passed())
            return entries;
    }
    return TMapCheckResult::Pass();
}
