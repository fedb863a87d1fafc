/*
 * Wrap frees the previous column reader first, so pointers returned by earlier Wrap calls become
 * invalid.
 */
#include "source/UPartColumnDataReaderAdapter.h"

TDataReader *TPartColumnDataReaderAdapter::Wrap(TDataReader *reader, const QStringList &columnMap) {
    FReader.reset();
    FReader = std::make_unique<TPartColumnDataReader>(reader, columnMap);
    return FReader.get();
}
