/*
 * Tests the converter's optional count check. With SetVerifyCount the converter asks the writer
 * for its record count before the first row and after the last. It compares the gain with the rows
 * read less the failed rows, commits when they match and rolls back when they differ. Execute
 * returns true in every case, so callers learn of a mismatch only from CountCheck.
 */
#include "support/MemoryRows.h"

#include "engine/UGridDataConverter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace memrows;

namespace {

// The count check compares what the destination gained during the item with
// the rows read less the failed rows, before the destination keeps the work.
TEST(CountCheck, ComparesTheRecordsAnItemAddedWithItsRowsAndGivesUpTheWorkWhenTheyDiffer) {
    // Answers lists the counts the writer reports; an empty list leaves the writer to answer from
    // its own rows.
    struct TCase {
        const char *Name;
        std::vector<qint64> Answers; // before the first row, after the last
        bool Failing;                // a row that fails to be written
        bool Failed;
        qint64 Expected;
        qint64 Found;
        bool ProblemSaid;
    };
    // Found is the later answer less the earlier one, for example 8 - 5 = 3 or 14 - 10 = 4. A
    // single -1 means the writer cannot count: Found stays 0, Problem gets a text, and the check
    // counts as failed.
    const TCase cases[] = {
        {"every row arrived", {}, false, false, 3, 3, false},
        {"into records that were there before", {5, 8}, false, false, 3, 3, false},
        {"a failed row is not expected", {}, true, false, 2, 2, false},
        {"a record went missing", {0, 2}, false, true, 3, 2, false},
        {"a record more than written", {10, 14}, false, true, 3, 4, false},
        {"a sink that cannot count", {-1}, false, true, 3, 0, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        TRows rows = MakeRows(3, 2);
        if (c.Failing)
            rows[1][0] = QStringLiteral("BADWRITE");
        TMemoryReader reader{MakeColumns(2), rows};
        reader.BadFile = dir.filePath(QStringLiteral("rows_bad.csv"));
        TMemoryWriter writer{MakeColumns(2)};
        writer.CountAnswers = c.Answers;
        TMemoryItem item{reader, writer};
        TGridDataConverter converter;
        converter.SetConvertItem(&item);
        converter.SetVerifyCount(true);
        EXPECT_TRUE(converter.Execute());
        const TGridDataConverter::TCountCheck &check = converter.CountCheck();
        EXPECT_TRUE(check.Ran);
        EXPECT_EQ(check.Failed(), c.Failed);
        EXPECT_EQ(check.Expected, c.Expected);
        EXPECT_EQ(check.Found, c.Found);
        EXPECT_EQ(!check.Problem.isEmpty(), c.ProblemSaid) << check.Problem.toStdString();
        // A failed check rolls the item back instead of committing it.
        EXPECT_EQ(writer.CommitCount, c.Failed ? 0 : 1);
        EXPECT_EQ(writer.RollbackCount, c.Failed ? 1 : 0);
    }
}

TEST(CountCheck, RunsOnlyWhenAskedAndNotForAnItemStoppedBeforeItsFirstRow) {
    QTemporaryDir dir;
    TMemoryReader reader{MakeColumns(2), MakeRows(3, 2)};
    reader.BadFile = dir.filePath(QStringLiteral("rows_bad.csv"));
    TMemoryWriter writer{MakeColumns(2)};
    TMemoryItem item{reader, writer};
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    EXPECT_TRUE(converter.Execute());
    EXPECT_FALSE(converter.CountCheck().Ran);
    // Without SetVerifyCount the writer is never asked for a count.
    EXPECT_EQ(writer.CountCalls, 0);

    converter.SetVerifyCount(true);
    // Stopping before Execute means no row is read, so the check neither runs nor counts as
    // failed.
    converter.Stop();
    EXPECT_TRUE(converter.Execute());
    EXPECT_FALSE(converter.CountCheck().Ran);
    EXPECT_FALSE(converter.CountCheck().Failed());
}

} // namespace
