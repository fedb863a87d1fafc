// The record loop over a destination that sends batches in the background:
// when the destination goes away, rows of every batch on its way and of the
// batch being filled are accounted for, and rows that failed on their own
// still reach the bad file.
#include "support/MemoryRows.h"

#include "engine/UGridDataConverter.h"
#include "platform/UExceptions.h"
#include "rows/UDestinationLost.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <set>

using namespace memrows;

namespace {

// Holds rows in batches of two, lets two batches be on their way, and loses
// the connection on the answers of the batches named in Lost (counted from 1).
class TScriptedBatchWriter : public TMemoryWriter {
public:
    using TMemoryWriter::TMemoryWriter;
    std::set<int> Lost;

    void SetBatchSize(int) override {}
    void Write() override {
        TMemoryWriter::Write();
        ++FHeld;
    }
    int HeldRows() const override { return FHeld; }
    bool WantsFlush() const override { return FHeld >= 2; }
    int MaxBatchesOnTheirWay() const override { return 2; }
    bool Dispatch() override {
        FOnTheirWay.push_back(FHeld);
        FHeld = 0;
        return true;
    }
    std::vector<TRowFailure> Collect() override {
        if (FOnTheirWay.empty())
            return {};
        const int rows = FOnTheirWay.front();
        FOnTheirWay.pop_front();
        if (Lost.count(++FAnswered))
            throw EDestinationLost(QStringLiteral("gone"), 0, rows);
        return {};
    }
    std::vector<TRowFailure> Flush() override {
        FHeld = 0;
        return {};
    }
    void DropHeld() override { FHeld = 0; }

private:
    int FHeld = 0;
    std::deque<int> FOnTheirWay;
    int FAnswered = 0;
};

struct TLossCase {
    std::set<int> Lost;
    const char *Message;
    int Succeeded;
};

class BatchesOnTheirWay : public ::testing::TestWithParam<TLossCase> {};

// Ten rows, row 9 cannot be typed. Batches: 1-2, 3-4, 5-6, 7-8, then 10 held
// while the answer on 5-6 is awaited (7-8 is on its way beside it).
TEST_P(BatchesOnTheirWay, ALostDestinationAccountsForEveryRowRead) {
    QTemporaryDir dir;
    TRows rows = MakeRows(10, 2);
    rows[8][1] = QStringLiteral("BADSET");
    TMemoryReader reader(MakeColumns(2), rows);
    reader.BadFile = dir.filePath(QStringLiteral("rows_bad.csv"));
    TScriptedBatchWriter writer(MakeColumns(2));
    writer.Lost = GetParam().Lost;
    TMemoryItem item(reader, writer);
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    try {
        converter.Execute();
        FAIL() << "no exception";
    } catch (const EError &e) {
        EXPECT_EQ(e.Message(), QString::fromLatin1(GetParam().Message));
    }
    EXPECT_EQ(converter.Status().SucceededCount, GetParam().Succeeded);
    EXPECT_EQ(converter.Status().ErrorCount, 1);
    EXPECT_TRUE(ReadBytes(reader.BadFile).contains("BADSET"));
}

INSTANTIATE_TEST_SUITE_P(
    Losses, BatchesOnTheirWay,
    ::testing::Values(
        // The batch after the lost one was answered: its rows are written.
        TLossCase{
            {3},
            "gone Rows written: 6. Rows possibly written (sent, not acknowledged): 2. Rows read and not "
            "sent: 1.",
            6},
        // Both batches on their way were lost.
        TLossCase{
            {3, 4},
            "gone Rows written: 4. Rows possibly written (sent, not acknowledged): 4. Rows read and not "
            "sent: 1.",
            4}));

} // namespace
