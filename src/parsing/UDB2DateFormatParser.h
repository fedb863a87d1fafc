#pragma once

#include "parsing/UDateFormatParser.h"

// The date parser of a DB2 source, made by name for the database kind "DB2".
// DB2 writes no notation of its own that the common table lacks, so it reads
// dates exactly as the common parser does.
class TDB2DateFormatParser : public TDateFormatParser {
public:
    explicit TDB2DateFormatParser(const QLocale &locale = QLocale::system());
    ~TDB2DateFormatParser() override;
};
