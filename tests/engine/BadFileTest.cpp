/*
 * Tests a writer that copies rejected source rows into a CSV file whose name the reader supplies.
 * The call order is StartRun once per run, then for each item Init with the reader, StartCreate,
 * one WriteRow per current reader row, and EndCreate. The file starts with a fixed three-byte
 * prefix, quotes every raw value with inner quotes doubled, and ends each line with a carriage
 * return and line feed. A header line appears only when the source has a header row. The tests
 * cover a backup of the previous run's file, names numbered within a run, a fallback folder,
 * owner-only permissions, and a lock that makes a second creator wait.
 */
#include "support/MemoryRows.h"

#include "engine/UBadFileCreator.h"
#include "platform/UExceptions.h"
#include "platform/UFolders.h"
#include "platform/UInFlightCall.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace memrows;

namespace {

class BadFile : public ::testing::Test {
protected:
    // The bad file lives in the fixture's temporary folder, which is removed together with the
    // fixture.
    void SetUp() override { Reader.BadFile = Dir.filePath("orders_bad.csv"); }

    // Copies the given 1-based source rows as one item of the creator.
    // One run of one item.
    void WriteItem(std::initializer_list<int> rows) {
        // Each call starts a new run, so two WriteItem calls behave as two runs, not as two items
        // of one run.
        Creator.StartRun();
        Reader.Open();
        Creator.Init(&Reader);
        Creator.StartCreate();
        for (int row : rows) {
            Reader.GotoIndex(row);
            Creator.WriteRow();
        }
        Creator.EndCreate();
        Reader.Close();
    }

    static void WriteFile(const QString &name, const QByteArray &bytes) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir Dir;
    // Row 2 holds quotes, row 3 holds line breaks and row 4 holds an empty value, so each one
    // tests a different quoting case.
    TMemoryReader Reader{QStringList{"ID", "NOTE"},
                         {{"1", "plain"}, {"2", "say \"hi\""}, {"3", "two\r\nlines\nhere"}, {"4", ""}}};
    TBadFileCreator Creator;
};

TEST_F(BadFile, QuotesEveryRawValueOneRowPerLineWithoutHeader) {
    // Shout makes the reader's filtered values upper case (the column test turns a1 into A1), so
    // lower-case text in the file shows that raw values are copied.
    Reader.Shout = true; // the filtered value must not reach the file
    WriteItem({2, 3, 4});
    EXPECT_FALSE(Creator.IsOpen());
    EXPECT_TRUE(Creator.HasRows());
    // The line breaks in row 3 do not survive: "two", CR LF, "lines", LF, "here" is written as
    // "two lineshere".
    EXPECT_EQ(ReadBytes(Reader.BadFile), QByteArray("\xEF\xBB\xBF"
                                                    "\"2\",\"say \"\"hi\"\"\"\r\n"
                                                    "\"3\",\"two lineshere\"\r\n"
                                                    "\"4\",\"\"\r\n"));
}

TEST_F(BadFile, SourceWithAHeaderRowGetsAHeaderLine) {
    Reader.SetHasHeaderRow(true);
    WriteItem({1});
    EXPECT_EQ(ReadBytes(Reader.BadFile), QByteArray("\xEF\xBB\xBF\"ID\",\"NOTE\"\r\n\"1\",\"plain\"\r\n"));
}

TEST_F(BadFile, ItemWithoutBadRowsLeavesNoFileAndRemovesAnOldOne) {
    WriteFile(Reader.BadFile, "\xEF\xBB\xBF\"old\"\r\n");
    // An item with no rows writes nothing and deletes the file left by an earlier run.
    WriteItem({});
    EXPECT_FALSE(Creator.HasRows());
    EXPECT_FALSE(QFile::exists(Reader.BadFile));
}

TEST_F(BadFile, BackupCopyHoldsThePreviousRunsRows) {
    WriteItem({1});
    const QByteArray first = ReadBytes(Reader.BadFile);
    ASSERT_EQ(first, QByteArray("\xEF\xBB\xBF\"1\",\"plain\"\r\n"));
    WriteItem({4});
    // The second run moves the first run's file to the same name with ".bak" added before it
    // writes its own.
    EXPECT_EQ(ReadBytes(Reader.BadFile + ".bak"), first);
    EXPECT_EQ(ReadBytes(Reader.BadFile), QByteArray("\xEF\xBB\xBF\"4\",\"\"\r\n"));
}

TEST_F(BadFile, ACleanRunKeepsThePreviousBadFileAsBackup) {
    WriteItem({1});
    const QByteArray first = ReadBytes(Reader.BadFile);
    WriteItem({});
    EXPECT_FALSE(QFile::exists(Reader.BadFile));
    EXPECT_EQ(ReadBytes(Reader.BadFile + ".bak"), first);
}

// All three items run inside one StartRun. The second and third get "_2" and "_3" before the
// extension, and no backup is made because the file did not exist before the run.
TEST_F(BadFile, ItemsOfOneRunNeverShareABadFile) {
    // Two query items, or tables differing only in case, name the same file.
    Creator.StartRun();
    QStringList names;
    for (int item = 0; item < 3; ++item) {
        Reader.Open();
        Creator.Init(&Reader);
        Creator.StartCreate();
        Reader.GotoIndex(1);
        Creator.WriteRow();
        Creator.EndCreate();
        Reader.Close();
        names << Creator.FileName();
    }
    EXPECT_EQ(names.at(0), Reader.BadFile);
    EXPECT_EQ(names.at(1), Dir.filePath("orders_bad_2.csv"));
    EXPECT_EQ(names.at(2), Dir.filePath("orders_bad_3.csv"));
    for (const QString &name : names)
        EXPECT_EQ(ReadBytes(name), QByteArray("\xEF\xBB\xBF\"1\",\"plain\"\r\n"));
    EXPECT_FALSE(QFile::exists(Reader.BadFile + ".bak"));
}

TEST_F(BadFile, FirstFileOfATableLeavesNoBackup) {
    WriteItem({1});
    EXPECT_FALSE(QFile::exists(Reader.BadFile + ".bak"));
}

TEST_F(BadFile, UnwritableFolderFallsBackToTheDocumentsFolder) {
    // A path below a plain file cannot be created, whoever runs the test.
    WriteFile(Dir.filePath("blocker"), "x");
    // "blocker" is a plain file, so no folder can be created below it, whatever the test user's
    // rights.
    Reader.BadFile = Dir.filePath("blocker/sub/orders_bad.csv");
    WriteItem({1});
    const QString expected = GetMyDocumentsFolder() + "/Tallowmere/orders_bad.csv";
    EXPECT_EQ(QDir::cleanPath(Creator.FileName()), QDir::cleanPath(expected));
    EXPECT_EQ(ReadBytes(expected), QByteArray("\xEF\xBB\xBF\"1\",\"plain\"\r\n"));
    // The fallback file lies outside the temporary folder, so the test deletes it itself.
    QFile::remove(expected);
}

TEST_F(BadFile, EachItemStartsItsOwnFile) {
    WriteItem({1, 2});
    TMemoryReader other(QStringList{"X"}, {{"x1"}, {"x2"}});
    other.BadFile = Dir.filePath("other_bad.csv");
    other.Open();
    // Init on a second reader without a new StartRun starts a separate file and leaves the first
    // item's file in place.
    Creator.Init(&other);
    Creator.StartCreate();
    other.GotoIndex(2);
    Creator.WriteRow();
    Creator.EndCreate();
    EXPECT_EQ(ReadBytes(other.BadFile), QByteArray("\xEF\xBB\xBF\"x2\"\r\n"));
    EXPECT_TRUE(QFile::exists(Reader.BadFile));
}

TEST_F(BadFile, IsReadableByItsOwnerOnly) {
    // With umask 0022 a plainly created file would get mode 0644, so 0600 shows that the creator
    // sets the mode itself. The old umask is restored straight after.
    const mode_t previous = ::umask(0022);
    WriteItem({1});
    ::umask(previous);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(Reader.BadFile).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600U);
}

// Another process's creator behaves as a second one here: the lock is taken
// per open file, not per process.
// Another process's creator behaves as a second one here: the lock is taken
// per open file, not per process.
TEST_F(BadFile, ASecondRunOfTheSameFileWaitsUntilTheFirstItemHasEndedAndTouchesNothingMeanwhile) {
    WriteFile(Reader.BadFile, "\xEF\xBB\xBF\"earlier\"\r\n");
    Creator.StartRun();
    Reader.Open();
    Creator.Init(&Reader);
    Creator.StartCreate();
    Reader.GotoIndex(1);
    Creator.WriteRow();

    TMemoryReader otherReader(QStringList{"ID", "NOTE"}, {{"9", "other"}});
    otherReader.BadFile = Reader.BadFile;
    otherReader.Open();
    TBadFileCreator other;
    other.StartRun();
    std::atomic<bool> initDone{false};
    // Init runs on its own thread because it blocks while the first creator holds the file.
    std::thread second([&] {
        other.Init(&otherReader);
        initDone = true;
    });
    // The second waits as long as the first item runs, however long that is.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_FALSE(initDone);
    Reader.GotoIndex(4);
    Creator.WriteRow();
    // Ending the first item releases the file, and only then does the waiting Init return.
    Creator.EndCreate();
    second.join();
    EXPECT_TRUE(initDone);
    EXPECT_EQ(ReadBytes(Reader.BadFile), QByteArray("\xEF\xBB\xBF\"1\",\"plain\"\r\n\"4\",\"\"\r\n"));
    EXPECT_EQ(ReadBytes(Reader.BadFile + ".bak"), QByteArray("\xEF\xBB\xBF\"earlier\"\r\n"));

    // The second creator then writes its own item under the same name, so the file ends with only
    // its row.
    other.StartCreate();
    otherReader.GotoIndex(1);
    other.WriteRow();
    other.EndCreate();
    EXPECT_EQ(ReadBytes(Reader.BadFile), QByteArray("\xEF\xBB\xBF\"9\",\"other\"\r\n"));
}

TEST_F(BadFile, AStopEndsTheWaitForABadFileInUse) {
    Creator.StartRun();
    Reader.Open();
    Creator.Init(&Reader);
    TBadFileCreator other;
    other.StartRun();
    QString stopped;
    const TInFlightCall::TRunScope run;
    std::thread second([&] {
        try {
            // This waits because Creator still holds the same reader's file. CancelAll ends the
            // wait with ECallStopped, whose message names the file.
            other.Init(&Reader);
        } catch (const ECallStopped &e) {
            stopped = e.Message();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    TInFlightCall::CancelAll();
    second.join();
    EXPECT_TRUE(stopped.contains(Reader.BadFile)) << stopped.toStdString();
    // The stopped item leaves the file in use alone.
    other.EndCreate();
    Creator.EndCreate();
}

} // namespace
