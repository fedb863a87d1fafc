/*
 * Converts between fields map strings and the column selection plus destination fields held by the
 * options. Each map entry stands for one source column, in source order. The destination field of
 * a selected column is found by its position among the selected columns, or at its own index when
 * nothing is selected.
 */
#include "mapping/UFieldsMapStringTranslator.h"

#include "options/UDestOptions.h"
#include "options/UFieldsMapString.h"
#include "options/USourceOptions.h"

namespace {

// The position of column within the destination fields, -1 when it is not selected.
int DestIndexOf(const TSourceOptions &source, int column) {
    // Example: with columns 2 and 5 selected, column 5 is destination field 1. With no selection,
    // column 5 is field 5.
    return source.SelectedColumnCount() == 0 ? column : source.SelectedIndexOf(column);
}

TFieldsMapEntry ExcludedEntry(const QString &column) {
    return TFieldsMapEntry{false, column, TDestItemInfo{}};
}

} // namespace

QString TFieldsMapStringTranslator::ToMapString(const TSourceOptions &source, const TDestOptions &dest) {
    QList<TFieldsMapEntry> entries;
    entries.reserve(source.OriginColumnCount());
    for (int i = 0; i < source.OriginColumnCount(); ++i) {
        const QString &column = source.OriginColumns().at(i);
        const int at = DestIndexOf(source, i);
        // A column whose position has no destination field is written as excluded rather than read
        // past the end of the destination list.
        if (at < 0 || at >= dest.DestFieldCount()) {
            entries.append(ExcludedEntry(column));
            continue;
        }
        // The third part, the NullIf, is always written empty here.
        entries.append(TFieldsMapEntry{true, column,
                                       TDestItemInfo{dest.DestFieldName(at), dest.DestFieldFormat(at),
                                                     QString(), dest.DestFieldFlag(at)}});
    }
    return TFieldsMapString::Compose(entries);
}

QString TFieldsMapStringTranslator::DefaultMapString(const TSourceOptions &source) {
    QList<TFieldsMapEntry> entries;
    entries.reserve(source.OriginColumnCount());
    for (int i = 0; i < source.OriginColumnCount(); ++i) {
        const QString &column = source.OriginColumns().at(i);
        if (DestIndexOf(source, i) < 0)
            entries.append(ExcludedEntry(column));
        else
            entries.append(TFieldsMapEntry{true, column, TDestItemInfo{column, QString(), QString(), false}});
    }
    return TFieldsMapString::Compose(entries);
}

void TFieldsMapStringTranslator::FromMapString(const QString &map, TSourceOptions &source,
                                               TDestOptions &dest) {
    const QList<TFieldsMapEntry> entries = TFieldsMapString::Parse(map);
    // Both lists are cleared together so that selected column k and destination field k stay
    // paired.
    source.ClearSelection();
    dest.ClearDestFields();
    // Entry i always applies to source column i, whatever column name it records.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!entries.at(i).Selected)
            continue;
        source.SelectColumn(static_cast<int>(i));
        dest.AddDestField(entries.at(i).Dest);
    }
}
