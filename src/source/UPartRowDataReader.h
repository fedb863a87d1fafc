#pragma once

#include "source/UFilterDataReader.h"

// A window of rows: skips StartRow - 1 rows of the wrapped reader, then
// delivers at most RowCount rows, numbered from 1. Error texts still name
// rows by their number in the wrapped source.
class TPartRowDataReader : public TFilterDataReader {
public:
    TPartRowDataReader(TDataReader *reader, int startRow, int rowCount)
        : TFilterDataReader(reader), FStartRow(startRow), FRowCount(rowCount) {}

    int StartRow() const { return FStartRow; }
    int RowCount() const { return FRowCount; }

    int RowIndex() const override;
    void GotoIndex(int index) override;
    // The rows left after the skip, at most RowCount, never negative; -1 when
    // the wrapped reader cannot count (then the window's end is found by reading).
    int TotalRows() override;
    bool HasNext() override;

private:
    int FStartRow;
    int FRowCount;
};
