#include "source/UPartRowDataReader.h"

#include <algorithm>

qint64 TPartRowDataReader::RowIndex() const {
    return Reader()->RowIndex() - (FStartRow - 1);
}

void TPartRowDataReader::GotoIndex(qint64 index) {
    Reader()->GotoIndex(index + FStartRow - 1);
}

qint64 TPartRowDataReader::TotalRows() {
    const qint64 total = Reader()->TotalRows();
    // A source that cannot count keeps its unknown total: the window then
    // ends by itself (HasNext) instead of reporting an empty window.
    if (total < 0)
        return -1;
    return std::max<qint64>(0, std::min<qint64>(total - (FStartRow - 1), FRowCount));
}

bool TPartRowDataReader::HasNext() {
    return RowIndex() <= FRowCount && Reader()->HasNext();
}
