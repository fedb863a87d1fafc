#pragma once

#include "engine/UFlatFileWriter.h"

// The comma-separated text sink of the bad file.
class TTxtWriter : public TFlatFileWriter {
public:
    using TFlatFileWriter::TFlatFileWriter;
};
