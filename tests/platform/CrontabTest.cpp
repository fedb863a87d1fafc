// The scheduled tasks in a crontab: the program's own lines are added,
// listed and removed; every other line stays as it was. Runs against the fake
// crontab of tests/fixtures/crontab found on PATH, never the user's.
#include "platform/UCrontab.h"
#include "platform/UExceptions.h"
#include "support/QStringPrinter.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Crontab : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        FOldPath = qgetenv("PATH");
        FOldCommand = qgetenv("TALLOWMERE_CRONTAB");
        qunsetenv("TALLOWMERE_CRONTAB");
        qputenv("PATH", (testenv::FixturesFolder() + QStringLiteral("/crontab:")).toLocal8Bit() + FOldPath);
        qputenv("FAKE_CRONTAB_FILE", Table().toLocal8Bit());
    }
    void TearDown() override {
        qputenv("PATH", FOldPath);
        if (!FOldCommand.isEmpty())
            qputenv("TALLOWMERE_CRONTAB", FOldCommand);
        qunsetenv("FAKE_CRONTAB_FILE");
    }

    QString Table() const { return Dir.filePath(QStringLiteral("table")); }
    void WriteTable(const QByteArray &text) const {
        QFile file(Table());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray ReadTable() const {
        QFile file(Table());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static TScheduledTask Task(const QString &name, const QString &batchFile, TTaskSchedule schedule = {}) {
        return TScheduledTask{name, schedule, batchFile};
    }

    QTemporaryDir Dir;
    TCrontab Cron;

private:
    QByteArray FOldPath;
    QByteArray FOldCommand;
};

TEST_F(Crontab, UserWithoutACrontabHasNoTasks) {
    EXPECT_EQ(TCrontab::Command(), QStringLiteral("crontab"));
    EXPECT_TRUE(Cron.List().isEmpty());
}

TEST_F(Crontab, TasksAreAddedListedAndRemovedWhileForeignLinesStay) {
    const QByteArray foreign = "MAILTO=ops@example.org\n"
                               "# backups\n"
                               "15 1 * * * /usr/local/bin/backup --all # nightly\n"
                               "@reboot /usr/bin/true\n";
    WriteTable(foreign);

    TTaskSchedule weekly;
    weekly.Kind = TTaskSchedule::TKind::Weekly;
    weekly.At = QTime(23, 5);
    weekly.DayOfWeek = 7;
    const TScheduledTask daily = Task(QStringLiteral("daily run"), QStringLiteral("/data/daily run.sh"));
    const TScheduledTask odd =
        Task(QStringLiteral("100% it's"), QStringLiteral("/data/it's 100%.sh"), weekly);
    Cron.Add(daily);
    Cron.Add(odd);

    EXPECT_TRUE(ReadTable().startsWith(foreign));
    const QList<TScheduledTask> tasks = Cron.List();
    ASSERT_EQ(tasks.size(), 2);
    EXPECT_EQ(tasks[0], daily);
    EXPECT_EQ(tasks[1], odd);

    // The same name again replaces the task instead of adding a second one.
    TScheduledTask moved = daily;
    moved.Schedule.At = QTime(4, 30);
    Cron.Add(moved);
    ASSERT_EQ(Cron.List().size(), 2);
    EXPECT_EQ(Cron.List()[1], moved);

    Cron.Remove(QStringLiteral("daily run"));
    Cron.Remove(QStringLiteral("100% it's"));
    EXPECT_TRUE(Cron.List().isEmpty());
    EXPECT_EQ(ReadTable(), foreign);
}

TEST_F(Crontab, LinesAreWhatCronAndTheShellExpect) {
    TTaskSchedule monthly;
    monthly.Kind = TTaskSchedule::TKind::Monthly;
    monthly.At = QTime(2, 30);
    monthly.DayOfMonth = 5;
    // cron turns a bare "%" into a line end; the shell needs the quote closed and reopened.
    EXPECT_EQ(TCrontab::EntryLine(Task(QStringLiteral("a%b"), QStringLiteral("/x/it's%.sh"), monthly)),
              QStringLiteral("30 2 5 * * '/x/it'\\''s\\%.sh' # Tallowmere task: a\\%b"));
    EXPECT_EQ(monthly.Description(), QStringLiteral("Monthly on day 5 at 02:30"));

    // Lines the program did not write are never taken for its own.
    for (const char *line :
         {"30 2 * * * /bin/true", "# Tallowmere task: x", "30 2 * * * /bin/x # Tallowmere task: x",
          "30 2 * 1 * '/bin/x' # Tallowmere task: x", "@daily '/bin/x' # Tallowmere task: x"})
        EXPECT_FALSE(TCrontab::ParseEntry(QString::fromLatin1(line))) << line;
}

TEST_F(Crontab, AFailingCrontabCommandIsReportedWithItsName) {
    qputenv("TALLOWMERE_CRONTAB", QByteArrayLiteral("/nonexistent/crontab"));
    try {
        Cron.List();
        FAIL() << "no error";
    } catch (const EError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("/nonexistent/crontab -l")))
            << e.Message().toStdString();
    }
    qunsetenv("TALLOWMERE_CRONTAB");
    // A table the program cannot write is no silent success.
    qputenv("FAKE_CRONTAB_FILE", Dir.filePath(QStringLiteral("missing/folder/table")).toLocal8Bit());
    EXPECT_THROW(Cron.Add(Task(QStringLiteral("x"), QStringLiteral("/x.sh"))), EError);
    EXPECT_THROW(Cron.Add(Task(QStringLiteral(" "), QStringLiteral("/x.sh"))), EError);
}

} // namespace
