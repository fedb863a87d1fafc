// The record loop writing into a real server in batches: every row keeps its
// own fate (counted, reported, copied to the bad file) whatever the batch
// size, and the count equals the documents the collection holds.
#include "support/MemoryRows.h"
#include "support/MongoTestServer.h"

#include "engine/UGridDataConverter.h"
#include "mongo/UMongoConvertObjectFactory.h"
#include "mongo/UMongoCursor.h"
#include "mongo/UMongoWriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace memrows;

namespace {

struct TOutcome {
    int Succeeded = 0;
    int Errors = 0;
    QStringList ErrorTexts;
    QByteArray BadFile;
    QStringList Documents;
    QString Message;
};

class BatchedWrites : public TMongoServerTest {
protected:
    // Runs the rows (columns "_id" and "v") through the loop into collection
    // "rows" with the given batch size; stopAtRow > 0 stops from the progress
    // event of that row, as the window's stop button does between rows.
    // workers: how many batches may be on their way at once (0: in turn).
    TOutcome Run(const TRows &rows, int batchSize, int allowance = 0, int stopAtRow = 0, int workers = 1) {
        FConnection.RunCommand(TBsonDocument::WithInt("dropDatabase", 1));
        QTemporaryDir dir;
        TMemoryReader reader({QStringLiteral("_id"), QStringLiteral("v")}, rows);
        reader.BadFile = dir.filePath(QStringLiteral("rows_bad.csv"));
        TMongoConvertObjectFactory factory;
        factory.SetConnection(&FConnection);
        auto writer = factory.CreateWriter();
        writer->SetLocale(QLocale::c());
        writer->SetCollectionName(QStringLiteral("rows"));
        // Appended (into an emptied database): the rows a stopped run or one
        // past its allowance wrote stay, to be counted.
        writer->SetLoadType(QStringLiteral("Append"));
        writer->SetFieldNames(reader.Columns);
        writer->SetBatchSize(batchSize);
        writer->SetInsertWorkers(workers);
        TMemoryItem item(reader, *writer);
        item.Allowance = allowance;
        TGridDataConverter converter;
        converter.SetConvertItem(&item);
        TOutcome outcome;
        converter.Status().OnError = [&outcome](TConvertStatus &s) { outcome.ErrorTexts << s.LastError; };
        converter.Status().OnProgress = [&](TConvertStatus &) {
            if (stopAtRow > 0 && reader.RowIndex() == stopAtRow)
                converter.Stop();
        };
        converter.Execute();
        outcome.Succeeded = converter.Status().SucceededCount;
        outcome.Errors = converter.Status().ErrorCount;
        outcome.Message = converter.Status().Message;
        outcome.BadFile = ReadBytes(reader.BadFile);
        auto cursor = FConnection.Find(QStringLiteral("rows"), TBsonDocument(), nullptr, 0);
        while (const bson_t *document = cursor->Next())
            outcome.Documents.append(TBsonDocument::ToJson(document));
        outcome.Documents.sort();
        return outcome;
    }

    // Ids 1..count; the rows named in duplicates repeat id 1 (the server
    // refuses them), those in badJson hold a value that is no document.
    static TRows Rows(int count, const QList<int> &duplicates, const QList<int> &badJson = {}) {
        TRows rows;
        for (int n = 1; n <= count; ++n) {
            const QString id = duplicates.contains(n) ? QStringLiteral("1") : QString::number(n);
            const QString value =
                badJson.contains(n) ? QStringLiteral("{not json}") : QStringLiteral("v%1").arg(n);
            rows.push_back({id, value});
        }
        return rows;
    }
};

// Duplicate keys and a value that cannot be typed in the middle of a batch:
// the same rows fail, in the same order, with the same bad file, whether the
// rows go one by one or in one batch.
TEST_F(BatchedWrites, RowErrorsInsideABatchAreTheSameAsRowByRow) {
    const TRows rows = Rows(12, {3, 9}, {6});
    const TOutcome single = Run(rows, 1);
    const TOutcome batched = Run(rows, 1000);
    const TOutcome small = Run(rows, 4); // errors in the second and third batches

    EXPECT_EQ(single.Succeeded, 9);
    EXPECT_EQ(single.Errors, 3);
    EXPECT_EQ(single.Documents.size(), 9);
    for (const TOutcome *other : {&batched, &small}) {
        EXPECT_EQ(other->Succeeded, single.Succeeded);
        EXPECT_EQ(other->Errors, single.Errors);
        EXPECT_EQ(other->BadFile, single.BadFile);
        EXPECT_EQ(other->Documents, single.Documents);
        // The server's messages included; the fourth is the bad file's notice.
        ASSERT_EQ(other->ErrorTexts.size(), 4);
        EXPECT_EQ(other->ErrorTexts.mid(0, 3), single.ErrorTexts.mid(0, 3));
        EXPECT_TRUE(other->ErrorTexts[0].startsWith(QStringLiteral("Write Data Error, at:  Row 3\r\n")))
            << other->ErrorTexts[0].toStdString();
        EXPECT_TRUE(other->ErrorTexts[1].startsWith(QStringLiteral("Set Value Error, at  Row 6, Col: 1 [v]")))
            << other->ErrorTexts[1].toStdString();
        EXPECT_TRUE(other->ErrorTexts[2].startsWith(QStringLiteral("Write Data Error, at:  Row 9\r\n")))
            << other->ErrorTexts[2].toStdString();
    }
    // The bad file holds the three rows as read, in row order.
    EXPECT_TRUE(single.BadFile.contains("\"1\",\"v3\"")) << single.BadFile.toStdString();
    EXPECT_TRUE(single.BadFile.contains("\"6\",\"{not json}\"")) << single.BadFile.toStdString();
    EXPECT_LT(single.BadFile.indexOf("v3"), single.BadFile.indexOf("v9"));
}

// A stop between rows ends the loop; the rows taken before it are written
// (the partial batch is sent), none after it.
TEST_F(BatchedWrites, StopInsideABatchWritesTheRowsBeforeIt) {
    const TRows rows = Rows(20, {5});
    const TOutcome single = Run(rows, 1, 0, 8);
    const TOutcome batched = Run(rows, 1000, 0, 8);
    EXPECT_EQ(single.Succeeded, 7);
    EXPECT_EQ(single.Errors, 1);
    EXPECT_EQ(batched.Succeeded, single.Succeeded);
    EXPECT_EQ(batched.Errors, single.Errors);
    EXPECT_EQ(batched.BadFile, single.BadFile);
    EXPECT_EQ(batched.Documents, single.Documents);
    EXPECT_EQ(batched.Documents.size(), 7);
}

// The allowance is checked once a batch's fate is known: row by row the loop
// ends at the error that exceeds it; in a batch the rows sent with it are
// already stored, and while a batch is on its way the next one is read and
// sent too. Either way the count is the documents the collection holds and
// every failed row is counted and in the bad file.
TEST_F(BatchedWrites, AllowanceReachedInsideABatchKeepsHonestCounts) {
    const TRows rows = Rows(10, {3, 5, 7});
    const TOutcome single = Run(rows, 1, 2);
    const TOutcome batched = Run(rows, 1000, 2);

    EXPECT_EQ(single.Errors, 3);
    EXPECT_EQ(single.Succeeded, 4);
    EXPECT_EQ(single.Documents.size(), 4);
    EXPECT_TRUE(single.Message.startsWith(QStringLiteral("Maxinum error count (2) exceeded.")));

    EXPECT_EQ(batched.Errors, 3);
    EXPECT_EQ(batched.Succeeded, 7);
    EXPECT_EQ(batched.Documents.size(), 7);
    EXPECT_EQ(batched.BadFile, single.BadFile);

    // Batches of two: the loop ends after the batch that holds row 7, sent
    // in turn; in the background the batch after it is on its way as well.
    const TOutcome inTurn = Run(rows, 2, 2, 0, 0);
    const TOutcome background = Run(rows, 2, 2, 0, 1);
    EXPECT_EQ(inTurn.Errors, 3);
    EXPECT_EQ(inTurn.Succeeded, 5);
    EXPECT_EQ(inTurn.Documents.size(), 5);
    EXPECT_EQ(background.Errors, 3);
    EXPECT_EQ(background.Succeeded, 7);
    EXPECT_EQ(background.Documents.size(), 7);
    EXPECT_EQ(background.BadFile, single.BadFile);
}

// Many batches on their way one after another, with refused rows in several:
// the same fates, bad file and documents as sending each batch in turn.
TEST_F(BatchedWrites, BatchesSentInTheBackgroundKeepEveryRowsFate) {
    QList<int> duplicates;
    for (int n = 17; n <= 2000; n += 97)
        duplicates.append(n);
    const TRows rows = Rows(2000, duplicates, {40, 41, 1500});
    const TOutcome inTurn = Run(rows, 64, 0, 0, 0);
    const TOutcome background = Run(rows, 64, 0, 0, 1);
    const int failed = int(duplicates.size()) + 3;
    EXPECT_EQ(inTurn.Errors, failed);
    EXPECT_EQ(inTurn.Succeeded, 2000 - failed);
    EXPECT_EQ(inTurn.Documents.size(), 2000 - failed);
    EXPECT_EQ(background.Errors, inTurn.Errors);
    EXPECT_EQ(background.Succeeded, inTurn.Succeeded);
    // The last text names the bad file, which is in a folder of each run's own.
    EXPECT_EQ(background.ErrorTexts.mid(0, failed), inTurn.ErrorTexts.mid(0, failed));
    EXPECT_EQ(background.BadFile, inTurn.BadFile);
    EXPECT_EQ(background.Documents, inTurn.Documents);
}

// Several batches on their way at once: the server may store them in any
// order, so rows of different batches must not compete for one key here;
// every row still keeps its fate, reported in row order.
TEST_F(BatchedWrites, SeveralBatchesOnTheirWayAtOnceKeepEveryRowsFate) {
    const TRows rows = Rows(3000, {}, {5, 700, 701, 2999});
    const TOutcome inTurn = Run(rows, 50, 0, 0, 0);
    const TOutcome parallel = Run(rows, 50, 0, 0, 3);
    EXPECT_EQ(inTurn.Errors, 4);
    EXPECT_EQ(inTurn.Documents.size(), 2996);
    EXPECT_EQ(parallel.Errors, inTurn.Errors);
    EXPECT_EQ(parallel.Succeeded, inTurn.Succeeded);
    EXPECT_EQ(parallel.ErrorTexts.mid(0, 4), inTurn.ErrorTexts.mid(0, 4));
    EXPECT_EQ(parallel.BadFile, inTurn.BadFile);
    EXPECT_EQ(parallel.Documents, inTurn.Documents);
}

} // namespace
