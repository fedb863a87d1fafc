#include "source/UPartRowDataReader.h"

#include "platform/UExceptions.h"

#include <algorithm>

EError TPartRowDataReader::SkipError(qint64 skipRows, qint64 totalRows) {
    return EError(QStringLiteral("Error: Skip rows (%1) >= Total rows (%2)").arg(skipRows).arg(totalRows));
}

qint64 TPartRowDataReader::RowIndex() const {
    return Reader()->RowIndex() - (FStartRow - 1);
}

void TPartRowDataReader::GotoIndex(qint64 index) {
    const qint64 target = index + FStartRow - 1;
    if (index != 1 || FStartRow <= 1 || Reader()->TotalRows() >= 0) {
        Reader()->GotoIndex(target);
        return;
    }
    // A source that cannot count (a query) shows whether it holds the rows to
    // skip only by reading them; skipping all it has is the same error as
    // with a count.
    Reader()->GotoIndex(1);
    while (Reader()->RowIndex() < target && Reader()->HasNext())
        Reader()->Next();
    if (!Reader()->HasNext() && Reader()->RowIndex() > 1)
        throw SkipError(FStartRow - 1, Reader()->RowIndex() - 1);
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
