#pragma once

#include "source/UFilterDataReader.h"

class EError;

// A window of rows: skips StartRow - 1 rows of the wrapped reader, then
// delivers at most RowCount rows, numbered from 1. Error texts still name
// rows by their number in the wrapped source.
class TPartRowDataReader : public TFilterDataReader {
public:
    TPartRowDataReader(TDataReader *reader, qint64 startRow, qint64 rowCount)
        : TFilterDataReader(reader), FStartRow(startRow), FRowCount(rowCount) {}

    qint64 StartRow() const { return FStartRow; }
    qint64 RowCount() const { return FRowCount; }

    // "Error: Skip rows (N) >= Total rows (M)".
    static EError SkipError(qint64 skipRows, qint64 totalRows);

    qint64 RowIndex() const override;
    // Going to the first row of the window over a source that cannot count
    // reads the skipped rows, and raises SkipError when the source ends in them.
    void GotoIndex(qint64 index) override;
    // The rows left after the skip, at most RowCount, never negative; -1 when
    // the wrapped reader cannot count (then the window's end is found by reading).
    qint64 TotalRows() override;
    bool HasNext() override;

private:
    qint64 FStartRow;
    qint64 FRowCount;
};
