/*
 * Implements the in-memory reader and writer of MemoryRows.h. The reader walks a vector of rows
 * with a 1-based index, and the writer keeps each written row. Both throw on the values or flags a
 * test sets.
 */
#include "support/MemoryRows.h"

#include "platform/UExceptions.h"

#include <QFile>

namespace memrows {

void TMemoryReader::Open() {
    ++OpenCount;
    // An open reader already stands on row 1. With no rows the index stays 0 and HasNext is false.
    FRowIndex = Rows.empty() ? 0 : 1;
}

void TMemoryReader::Close() {
    ++CloseCount;
    FRowIndex = 0;
}

// An index at or below the current one does nothing, and the walk stops after the last row.
void TMemoryReader::GotoIndex(qint64 index) {
    // Forward only, as a database cursor.
    while (FRowIndex < index && HasNext())
        Next();
}

const QString &TMemoryReader::Value(int index) {
    return Rows.at(static_cast<size_t>(FRowIndex - 1)).at(index);
}

// FShouted holds the upper-cased copy so the returned reference stays valid until the next shouted
// read.
const QString &TMemoryReader::FilteredValue(int index) {
    if (FailingReads.contains({FRowIndex, index}))
        throw EError(QStringLiteral("cannot read column %1").arg(index));
    if (!Shout)
        return Value(index);
    FShouted = Value(index).toUpper();
    return FShouted;
}

void TMemoryWriter::BeforeWork() {
    ++BeforeWorkCount;
    if (FailBeforeWork)
        throw EError(QStringLiteral("collection cannot be dropped"));
}

void TMemoryWriter::AfterWork() {
    ++AfterWorkCount;
    if (FailAfterWork)
        throw EError(QStringLiteral("connection lost"));
}

void TMemoryWriter::ClearValues() {
    FRow.clear();
}

// Indexes may come in any order: the row grows as needed, and skipped cells are left empty.
void TMemoryWriter::SetValue(int index, const QString &value) {
    if (value == FailSetValue)
        throw EConvertError(QStringLiteral("\"%1\" is not a valid value").arg(value));
    if (FRow.size() <= index)
        FRow.resize(index + 1);
    FRow[index] = value;
}

void TMemoryWriter::Write() {
    if (!FRow.isEmpty() && FRow.first() == FailWrite)
        throw EError(QStringLiteral("duplicate key"));
    Written.push_back(FRow);
}

// Example: MakeRows(2, 2) gives r1c0, r1c1 and r2c0, r2c1.
TRows MakeRows(int count, int columns) {
    TRows rows;
    for (int r = 1; r <= count; ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << QStringLiteral("r%1c%2").arg(r).arg(c);
        rows.push_back(row);
    }
    return rows;
}

QStringList MakeColumns(int count) {
    QStringList names;
    for (int c = 0; c < count; ++c)
        names << QStringLiteral("COL%1").arg(c);
    return names;
}

QByteArray ReadBytes(const QString &fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace memrows
