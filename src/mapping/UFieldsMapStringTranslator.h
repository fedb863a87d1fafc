#pragma once

#include <QString>

class TSourceOptions;
class TDestOptions;

// Turns the column selection of source options and the destination fields of
// destination options into a fields map string, and a fields map string back
// into both.
class TFieldsMapStringTranslator {
public:
    // One entry per source column: a selected column with its destination
    // field, format and flag; an excluded one as "0;name;;;0". An empty
    // selection means every column.
    static QString ToMapString(const TSourceOptions &source, const TDestOptions &dest);
    // Every column the source options select (all when none is), each mapped
    // to a field of its own name: the map of a new collection.
    static QString DefaultMapString(const TSourceOptions &source);
    // Entry i applies to source column i whatever column name it records: an
    // included entry selects column i and adds its destination field. The
    // selection and every destination list are cleared first.
    static void FromMapString(const QString &map, TSourceOptions &source, TDestOptions &dest);

    TFieldsMapStringTranslator() = delete;
};
