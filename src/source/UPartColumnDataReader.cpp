/*
 * Every per-column call maps the shown position through the parsed map and forwards to the wrapped
 * reader. Row movement, counts and descriptions come from the base wrapper.
 */
#include "source/UPartColumnDataReader.h"

TPartColumnDataReader::TPartColumnDataReader(TDataReader *reader, const QStringList &columnMap)
    : TFilterDataReader(reader) {
    // The map is parsed once: the loop asks for a mapped column per value.
    FMap.reserve(columnMap.size());
    // toInt gives 0 for an entry that is not a number, so such an entry shows wrapped column 0.
    // Example: {"2", " 0"} shows column 2, then column 0.
    for (const QString &entry : columnMap)
        FMap.push_back(entry.trimmed().toInt());
}

int TPartColumnDataReader::Source(int index) const {
    // at() throws std::out_of_range for a position past the map; the mapped index itself is passed
    // on unchecked.
    return FMap.at(static_cast<size_t>(index));
}

QString TPartColumnDataReader::FieldName(int index) const {
    return Reader()->FieldName(Source(index));
}

const QString &TPartColumnDataReader::Value(int index) {
    return Reader()->Value(Source(index));
}

bool TPartColumnDataReader::IsNull(int index) {
    return Reader()->IsNull(Source(index));
}

TColumnType TPartColumnDataReader::ColumnType(int index) const {
    return Reader()->ColumnType(Source(index));
}

const QString &TPartColumnDataReader::FilteredValue(int index) {
    return Reader()->FilteredValue(Source(index));
}
