#pragma once

#include "mapping/UFieldMapRow.h"
#include "mapping/UMapCheckResult.h"

#include <QList>
#include <QStringList>

class TItemMapItem;
class TMongoCollectionItemMapDestColumnOptions;

// The checks made before a conversion may proceed. Each answers the message to
// show and the row to put the focus on; the first fault found is reported.
class TFieldsMapChecker {
public:
    // At least one included row; no included source column holds "|", ";",
    // "=" or ","; every included row has a destination field; no two included
    // rows share one (compared with letter case: MongoDB field names are
    // case-sensitive); no field holds "|" or ";", which the stored map strings
    // could not read back; every "Date/Number Format" is one (TFieldFormat).
    static TMapCheckResult CheckRows(const QList<TFieldMapRow> &rows);
    // The destination fields of an item about to run, as a session file gives
    // them (edited by hand, or written before the grid checked them): no field
    // named twice, none holding "|" or ";"; empty entries are columns left out.
    static TMapCheckResult CheckDestFields(const QStringList &destFields);
    // A single collection needs a name.
    static TMapCheckResult CheckCollectionName(const QString &collection);
    // The tables-to-collections grid: at least one included table, each with a
    // collection, neither name holding "|", ";", "=" or ","; a new collection needs a fields map; every
    // included entry of a fields map names its source column and its field. A row is new when its choice is
    // "To Be Created" or no existing collection bears its name.
    static TMapCheckResult CheckCollectionMaps(const QList<TItemMapItem> &rows,
                                               const QStringList &existingCollections,
                                               const TMongoCollectionItemMapDestColumnOptions &maps);

    TFieldsMapChecker() = delete;
};
