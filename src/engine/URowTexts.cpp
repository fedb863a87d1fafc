/*
 * Keeps many rows' values in one string with a table of end offsets. Add appends a row's values
 * and their ends, Row cuts them back out by offset, and Clear empties both.
 */
#include "engine/URowTexts.h"

#include "rows/UDataReader.h"

void TRowTexts::Clear() {
    FText.resize(0);
    FEnds.clear();
}

int TRowTexts::Add(TDataReader &reader, int columns) {
    FColumns = columns;
    // The new row's number is the count of ends kept divided by the columns. With 3 columns and 6
    // ends kept, the new row is 2.
    const int row = columns > 0 ? static_cast<int>(FEnds.size()) / columns : 0;
    for (int i = 0; i < columns; ++i) {
        FText.append(reader.Value(i));
        FEnds.push_back(FText.size());
    }
    return row;
}

QStringList TRowTexts::Row(int row) const {
    QStringList values;
    if (row < 0 || FColumns <= 0)
        return values;
    const size_t first = size_t(row) * size_t(FColumns);
    if (first + size_t(FColumns) > FEnds.size())
        return values;
    values.reserve(FColumns);
    // A value begins where the one before it ended, and the first value kept begins at 0.
    qsizetype begin = first == 0 ? 0 : FEnds[first - 1];
    for (size_t i = first; i < first + size_t(FColumns); ++i) {
        values.append(FText.mid(begin, FEnds[i] - begin));
        begin = FEnds[i];
    }
    return values;
}
