#include "source/UPartRowDataReader.h"

#include <algorithm>

int TPartRowDataReader::RowIndex() const {
    return Reader()->RowIndex() - (FStartRow - 1);
}

void TPartRowDataReader::GotoIndex(int index) {
    Reader()->GotoIndex(index + FStartRow - 1);
}

int TPartRowDataReader::TotalRows() {
    const int total = Reader()->TotalRows();
    // A source that cannot count keeps its unknown total: the window then
    // ends by itself (HasNext) instead of reporting an empty window.
    if (total < 0)
        return -1;
    return std::max(0, std::min(total - (FStartRow - 1), FRowCount));
}

bool TPartRowDataReader::HasNext() {
    return RowIndex() <= FRowCount && Reader()->HasNext();
}
