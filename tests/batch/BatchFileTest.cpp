#include "batch/ULogonBatchFileCreator.h"
#include "batch/ULogonBatchOptions.h"
#include "logon/UDB2DBLogonOption.h"
#include "logon/UMongoLogonOption.h"
#include "platform/UMyIniFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class BatchFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Db2.Username = QStringLiteral("db2inst1");
        Db2.Password = QStringLiteral("s3cret;}");
        Db2.Database = QStringLiteral("SAMPLE");
        Db2.Hostname = QStringLiteral("db.example");
        Db2.Port = QStringLiteral("50000");
        Mongo.Host = QStringLiteral("127.0.0.1");
        Mongo.Password = QStringLiteral("m0ngo");
        Mongo.Username = QStringLiteral("loader");
        Options.SourceLogonOption = &Db2;
        Options.TargetLogonOption = &Mongo;
        Options.SessionFile = Dir.filePath(QStringLiteral("daily run.uld"));
        Options.LogFile = Dir.filePath(QStringLiteral("daily run.log"));
        Options.BatchFile = Dir.filePath(QStringLiteral("daily run.sh"));
    }

    void TearDown() override { TBatchOptions::SetExecutablePath(QString()); }

    QTemporaryDir Dir;
    TDB2DBLogonOption Db2;
    TMongoLogonOption Mongo;
    TLogonBatchOptions Options;
};

TEST_F(BatchFileTest, ValidateNamesTheFirstMissingPiece) {
    EXPECT_TRUE(Options.Validate());

    Options.BatchFile.clear();
    EXPECT_FALSE(Options.Validate());
    EXPECT_EQ(Options.ErrorText, QStringLiteral("Please enter batch file name."));
    Options.LogFile.clear();
    EXPECT_FALSE(Options.Validate());
    EXPECT_EQ(Options.ErrorText, QStringLiteral("Please enter log file name."));
    Options.SessionFile.clear();
    EXPECT_FALSE(Options.Validate());
    EXPECT_EQ(Options.ErrorText, QStringLiteral("Please enter sessoin file name."));

    // The logons are checked first, the source before the target.
    Mongo.Host.clear();
    EXPECT_FALSE(Options.Validate());
    EXPECT_EQ(Options.ErrorText, QStringLiteral("Please enter Host (hostname or ip)."));
    Db2.Username.clear();
    EXPECT_FALSE(Options.Validate());
    EXPECT_EQ(Options.ErrorText, QStringLiteral("Please enter Username."));
}

TEST_F(BatchFileTest, LogAndBatchNamesFollowTheSessionFile) {
    const struct {
        const char *Session;
        const char *Log;
        const char *Batch;
    } cases[] = {
        {"/data/daily.uld", "/data/daily.log", "/data/daily.sh"},
        // Never the session file itself, never a folder of its path.
        {"/data/noext", "/data/noext.log", "/data/noext.sh"},
        {"/data/x.uld/daily.uld", "/data/x.uld/daily.log", "/data/x.uld/daily.sh"},
        {"/data/a.uld.uld", "/data/a.uld.log", "/data/a.uld.sh"},
        {"/data/.uld", "/data/.uld.log", "/data/.uld.sh"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(
            TLogonBatchFileCreator::DeriveFileName(QString::fromLatin1(c.Session), QStringLiteral(".log")),
            QString::fromLatin1(c.Log));
        EXPECT_EQ(TLogonBatchFileCreator::DeriveFileName(QString::fromLatin1(c.Session),
                                                         TLogonBatchFileCreator::BatchExtension()),
                  QString::fromLatin1(c.Batch));
    }
}

TEST_F(BatchFileTest, PasswordsAreMaskedInTheOptionStrings) {
    EXPECT_EQ(TLogonBatchFileCreator::MaskPassword(
                  QStringLiteral(" db2_username=\"u\" db2_password=\"pw\" x=\"1\"")),
              QStringLiteral(" db2_username=\"u\" db2_password=\"******\" x=\"1\""));
    EXPECT_EQ(TLogonBatchFileCreator::MaskPassword(QStringLiteral("mongo_password=\"\" password=\"b\"")),
              QStringLiteral("mongo_password=\"******\" password=\"b\""));
    const QString masked = TLogonBatchFileCreator::MaskPassword(Mongo.CmdLineParams());
    EXPECT_FALSE(masked.contains(QStringLiteral("m0ngo")));
    EXPECT_TRUE(masked.contains(QStringLiteral("mongo_password=\"******\"")));
    EXPECT_EQ(TLogonBatchFileCreator::PanelCaption(Db2, true), QStringLiteral("DB2 (Source DB)"));
}

TEST_F(BatchFileTest, TheWholePasswordIsMaskedWhateverItHolds) {
    for (const char *password : {"pa\"ss", "\"", "x\" db2_server=\"y", "a=\"b\""}) {
        Db2.Password = QString::fromLatin1(password);
        const QString masked = TLogonBatchFileCreator::MaskedOptionString(Db2);
        EXPECT_TRUE(masked.contains(QStringLiteral(" db2_password=\"******\" db2_server=\"SAMPLE\"")))
            << masked.toStdString();
        QString expected = Db2.CmdLineParams();
        expected.replace(QStringLiteral("db2_password=\"") + Db2.Password + QLatin1Char('"'),
                         QStringLiteral("db2_password=\"******\""));
        EXPECT_EQ(masked, expected);
    }
    // An unterminated value is masked to the end rather than shown.
    EXPECT_EQ(TLogonBatchFileCreator::MaskPassword(QStringLiteral(" db2_password=\"secret")),
              QStringLiteral(" db2_password=\"******\""));
}

TEST_F(BatchFileTest, BatchOrLogFileNamedLikeTheSessionFileIsRefused) {
    const QString session = Options.SessionFile;
    const struct {
        QString Log;
        QString Batch;
        const char *Fragment;
    } cases[] = {
        {Options.LogFile, session, "The batch file must not be the session file"},
        {session, Options.BatchFile, "The log file must not be the session file"},
        {Options.LogFile, Dir.filePath(QStringLiteral("sub/../daily run.uld")), "The batch file must not be"},
        {Options.BatchFile, Options.BatchFile, "The log file must not be the batch file"},
    };
    for (const auto &c : cases) {
        Options.LogFile = c.Log;
        Options.BatchFile = c.Batch;
        EXPECT_FALSE(Options.Validate()) << c.Fragment;
        EXPECT_TRUE(Options.ErrorText.startsWith(QString::fromLatin1(c.Fragment)))
            << Options.ErrorText.toStdString();
    }
}

TEST_F(BatchFileTest, BatchLineHasTwoBlanksBeforeTheSessionKey) {
    TBatchOptions::SetExecutablePath(QStringLiteral("/opt/tallowmere/bin/tallowmere"));
    Options.SessionFile = QStringLiteral("/s/a.uld");
    Options.LogFile = QStringLiteral("/s/a.log");
    EXPECT_EQ(
        Options.BatchLine(),
        QStringLiteral("\"/opt/tallowmere/bin/tallowmere\"  session=\"/s/a.uld\" logfile=\"/s/a.log\""));
}

TEST_F(BatchFileTest, CreatingWritesTheLogonSectionsAndARunnableScript) {
    {
        QFile session(Options.SessionFile);
        ASSERT_TRUE(session.open(QIODevice::WriteOnly));
        session.write("[Convert]\r\nConvertType=TableToMongoCollection\r\n[SourceDB]\r\nHostname=old\r\n");
    }
    // A stand-in program that prints the words it was given, one per line.
    const QString program = Dir.filePath(QStringLiteral("bin $dir/echo words"));
    QDir().mkpath(QFileInfo(program).path());
    {
        QFile echo(program);
        ASSERT_TRUE(echo.open(QIODevice::WriteOnly));
        echo.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done\n");
        echo.close();
        echo.setPermissions(echo.permissions() | QFileDevice::ExeOwner);
    }
    TBatchOptions::SetExecutablePath(program);

    Options.CreateBatchFile();

    // Both hold logon words: nobody but their owner reads them.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(Options.SessionFile) & others, QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(Options.BatchFile) & others, QFileDevice::Permissions());
    EXPECT_TRUE(QFile::permissions(Options.BatchFile) & QFileDevice::ExeOwner);

    const TMyIniFile ini(Options.SessionFile);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Convert"), QStringLiteral("ConvertType")),
              QStringLiteral("TableToMongoCollection"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("SourceDB"), QStringLiteral("Hostname")),
              QStringLiteral("db.example"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("SourceDB"), QStringLiteral("PasswordEncrypted")),
              QStringLiteral("1"));
    const QString stored = ini.ReadString(QStringLiteral("SourceDB"), QStringLiteral("Password"));
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, Db2.Password);
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("TargetDB")));

    QProcess run;
    run.start(Options.BatchFile, {});
    ASSERT_TRUE(run.waitForFinished(10000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLocal8Bit(run.readAllStandardOutput()),
              QStringLiteral("session=") + Options.SessionFile + QStringLiteral("\nlogfile=") +
                  Options.LogFile + QLatin1Char('\n'));
}

} // namespace
