#pragma once

#include "source/UUniDBReader.h"

class TDB2RecordCounter;

// The database reader on DB2: a version 6 server's record count is not
// trusted, so its rows are counted by a count statement of the record counter.
class TDB2Reader : public TUniDBReader {
public:
    TDB2Reader();
    ~TDB2Reader() override;

    void SetConnection(TDBConnection *connection) override;
    // A count that cannot be had is -1 (unknown), never 0.
    void CountRows() override;

private:
    std::unique_ptr<TDB2RecordCounter> FCounter;
};
