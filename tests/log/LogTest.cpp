/*
 * Exercises the logging layer. A TLogger formats each line with its level prefix and passes it to
 * its appenders in order; each appender filters by its own level. The file appender adds a
 * bracketed time stamp and CRLF, while the memory appender keeps stamped lines and trims itself to
 * a bound. The time comes from SetLogClock, so tests that pin it get exact text, and TearDown
 * clears it. Loggers are looked up by name without regard to case, and AppendLogLine adds one
 * stamped line to a named file.
 */
#include "log/UDebugHelper.h"
#include "log/UFileLogAppender.h"
#include "log/ULog.h"
#include "log/ULogLine.h"
#include "log/UMemoryLogAppender.h"
#include "platform/UExceptions.h"
#include "platform/UFolders.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
    // The clock is cleared after every test, since only some tests pin it.
    void TearDown() override { SetLogClock(nullptr); }

    QString Path(const QString &name) const { return Dir.filePath(name); }

    // An unreadable or missing file yields empty bytes, so its absence shows up as an empty
    // comparison.
    static QByteArray Bytes(const QString &fileName) {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir Dir;
};

// An appender that fails, to show that later appenders miss the line.
class TFailingAppender : public TLogAppender {
public:
    // Every Append throws, so any line sent to this appender raises an error.
    void Append(const QString &) override { throw EInOutError(QStringLiteral("disk gone")); }
};

// The milliseconds are printed with three digits, so 42 appears as 042. The level tag is followed
// by a tab, and the line ends in CRLF.
TEST_F(LogTest, FileLineCarriesTimeStampLevelPrefixAndCrLf) {
    SetLogClock([] { return QDateTime(QDate(2024, 1, 31), QTime(17, 5, 9, 42)); });
    TFileLogAppender appender(Path(QStringLiteral("run.log")));
    TLogger logger(QStringLiteral("pinned"));
    logger.AddAppender(&appender);

    logger.Error(QStringLiteral("Connection lost"));

    EXPECT_EQ(Bytes(appender.FileName), QByteArray("[2024-01-31 17:05:09:042] [error]\tConnection lost\r\n"));
}

// Levels 0 to 4 have their own tags; any other value, such as 5 or -1, falls back to the debug
// tag.
TEST_F(LogTest, LevelPrefixesAndOutOfRangeLevels) {
    const struct {
        int Level;
        const char *Prefix;
    } cases[] = {{0, "[debug]\t"}, {1, "[info]\t"},  {2, "[warn]\t"},  {3, "[error]\t"},
                 {4, "[fatal]\t"}, {5, "[debug]\t"}, {-1, "[debug]\t"}};
    for (const auto &c : cases)
        EXPECT_EQ(TLogger::FormatLine(static_cast<TLogLevel>(c.Level), QStringLiteral("x")),
                  QString::fromLatin1(c.Prefix) + QLatin1Char('x'))
            << c.Level;
}

// The Info appender keeps info and error lines, while the Error appender keeps only the error
// line. The debug line reaches neither file.
TEST_F(LogTest, EachAppenderKeepsOnlyLinesAtOrAboveItsLevel) {
    TFileLogAppender info(Path(QStringLiteral("info.log")));
    info.Level = TLogLevel::Info;
    TFileLogAppender error(Path(QStringLiteral("error.log")));
    error.Level = TLogLevel::Error;
    TLogger logger(QStringLiteral("levels"));
    logger.AddAppender(&info);
    logger.AddAppender(&error);

    logger.Debug(QStringLiteral("trace"));
    logger.Info(QStringLiteral("progress"));
    logger.Error(QStringLiteral("broken"));

    const QByteArray infoText = Bytes(info.FileName);
    EXPECT_FALSE(infoText.contains("trace"));
    EXPECT_TRUE(infoText.contains("[info]\tprogress\r\n"));
    EXPECT_TRUE(infoText.contains("[error]\tbroken\r\n"));
    EXPECT_EQ(Bytes(error.FileName).count('\n'), 1);
    EXPECT_TRUE(Bytes(error.FileName).contains("[error]\tbroken"));
}

// "global" names the default logger, and names that differ only in case give the same logger.
TEST_F(LogTest, LoggerNamesIgnoreCaseAndGlobalIsTheDefault) {
    EXPECT_EQ(&TLog::GetLogger(QStringLiteral("global")), &TLog::GetLogger());
    EXPECT_EQ(&TLog::GetLogger(QStringLiteral("CMDLINE")), &TLog::GetLogger(QStringLiteral("cmdline")));
    EXPECT_NE(&TLog::GetLogger(QStringLiteral("cmdline")), &TLog::GetLogger());
}

TEST_F(LogTest, DebugLinesOfGlobalReachTheDebugMemory) {
    TDebugHelper::ClearLog();
    TLog::GetLogger().Debug(QStringLiteral("TGridDataConverter.Init DataReader"));
    EXPECT_TRUE(
        TDebugHelper::GetLogText().contains(QStringLiteral("[debug]\tTGridDataConverter.Init DataReader")));
    TDebugHelper::ClearLog();
    EXPECT_TRUE(TDebugHelper::GetLogText().isEmpty());
}

// The exception from the first appender stops the line, so the appender added after it never
// receives it.
TEST_F(LogTest, AFailingAppenderStopsTheLineAndReachesTheCaller) {
    TFailingAppender failing;
    TMemoryLogAppender later;
    TLogger logger(QStringLiteral("failing"));
    logger.AddAppender(&failing);
    logger.AddAppender(&later);

    EXPECT_THROW(logger.Info(QStringLiteral("lost")), EInOutError);
    EXPECT_TRUE(later.GetText().isEmpty());
}

// An empty file name is ignored quietly. A path whose folder does not exist raises EInOutError
// rather than creating the folder.
TEST_F(LogTest, AppendLogLineIgnoresAnEmptyNameAndRaisesOnAnUnwritableFile) {
    EXPECT_NO_THROW(AppendLogLine(QString(), QStringLiteral("nowhere")));
    EXPECT_THROW(AppendLogLine(Path(QStringLiteral("missing/folder/x.log")), QStringLiteral("x")),
                 EInOutError);
}

// Two appends give two CRLF-ended lines, so splitting on newline leaves an empty third part.
TEST_F(LogTest, AppendLogLineAddsToAnExistingFile) {
    const QString file = Path(QStringLiteral("shared.log"));
    AppendLogLine(file, QStringLiteral("one"));
    AppendLogLine(file, QStringLiteral("two"));
    const QList<QByteArray> lines = Bytes(file).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith("] one\r"));
    EXPECT_TRUE(lines[1].endsWith("] two\r"));
}

// The bound is not checked on each append: 1000 appends of 40 characters grow well past 1024. Only
// the next append trims the text to exactly 1024 characters, starting with a run of dots.
TEST_F(LogTest, MemoryTrimsToMaxSizeOnlyOnTheThousandAndFirstAppend) {
    TMemoryLogAppender memory(1024);
    const QString text(40, QLatin1Char('x'));
    // 1000 appends are counted, none checked: the memory outgrows its bound.
    for (int i = 0; i < 1000; ++i)
        memory.Append(text);
    EXPECT_GT(memory.GetText().size(), 1500);

    memory.Append(text);
    const QString trimmed = memory.GetText();
    EXPECT_EQ(trimmed.size(), 1024);
    EXPECT_TRUE(trimmed.startsWith(QLatin1String("......")));
}

// A bound of 0 means no limit, so all 3000 lines stay.
TEST_F(LogTest, MemoryWithoutBoundIsNeverTrimmed) {
    TMemoryLogAppender memory(0);
    for (int i = 0; i < 3000; ++i)
        memory.Append(QStringLiteral("line"));
    EXPECT_EQ(memory.Lines().size(), 3000);
}

// Memory lines start with the stamp, unbracketed, followed by a tab, unlike the bracketed stamp of
// the file appender.
TEST_F(LogTest, MemoryLinesStartWithTheTimeStampAndATab) {
    SetLogClock([] { return QDateTime(QDate(2024, 1, 31), QTime(17, 5, 9, 42)); });
    TMemoryLogAppender memory;
    memory.Append(QStringLiteral("[info]\tdone"));
    EXPECT_EQ(memory.GetText(), QStringLiteral("2024-01-31 17:05:09:042\t[info]\tdone"));
}

} // namespace
