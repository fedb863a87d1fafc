#pragma once

#include "source/UPartColumnDataReader.h"

#include <memory>

// Owns the column reader it made last: each Wrap replaces it.
class TPartColumnDataReaderAdapter {
public:
    TDataReader *Wrap(TDataReader *reader, const QStringList &columnMap);

private:
    std::unique_ptr<TPartColumnDataReader> FReader;
};
