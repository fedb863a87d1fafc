/*
 * Reads DB2 rows, routing record counting through a counter bound to the same connection.
 */
#include "source/UDB2Reader.h"

#include "dal/UDBQuery.h"
#include "platform/UExceptions.h"
#include "source/UDB2RecordCounter.h"

TDB2Reader::TDB2Reader() : FCounter(std::make_unique<TDB2RecordCounter>()) {}

TDB2Reader::~TDB2Reader() = default;

void TDB2Reader::SetConnection(TDBConnection *connection) {
    TUniDBReader::SetConnection(connection);
    FCounter->SetConnection(connection);
    if (FCounter->IsVersion6())
        Query().SetQueryRecCount(false);
}

void TDB2Reader::CountRows() {
    if (FCounter->IsVersion6()) {
        FRecordCount = FCounter->Count(FSql);
        return;
    }
    // Servers other than version 6 try the query's own count first. An EError there falls back to
    // the count statement, which itself gives -1 when it fails.
    try {
        FRecordCount = QueryRecordCount();
    } catch (const EError &) {
        FRecordCount = FCounter->Count(FSql);
    }
}
