#include "app/UAppSettings.h"
#include "app/UTallowmere.h"
#include "log/UDebugHelper.h"
#include "platform/UExceptions.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Executable() {
    return QStringLiteral(TALLOWMERE_BINARY_DIR "/tallowmere");
}

TEST(AppTest, AnyParameterRunsWithoutADisplayAndWritesNothing) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(home.path());

    process.start(Executable(), {QStringLiteral("db2_unicode=true")});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // No logon was possible (no logon parameters, no session file): a failure
    // for schedulers to see, told in a log only when "logfile" names one.
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().isEmpty());

    QDirIterator it(home.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext()) << "wrote " << it.next().toStdString();
}

// A misspelt or unknown key is refused before anything runs (no logon, no
// session), on stderr and in the log when one is named.
TEST(AppTest, UnknownParametersAreRefusedBeforeAnythingRuns) {
    struct TCase {
        QStringList Args;
        QStringList Messages;
    };
    const TCase cases[] = {
        {{QStringLiteral("sesion=sales.uld")},
         {QStringLiteral("unknown parameter 'sesion'; did you mean 'session'?")}},
        {{QStringLiteral("session=sales.uld"), QStringLiteral("Databse=x"), QStringLiteral("db2_hostname=h")},
         {QStringLiteral("unknown parameter 'Databse'; did you mean 'Database'?")}},
        {{QStringLiteral("mongo_hots=h"), QStringLiteral("colour=blue")},
         {QStringLiteral("unknown parameter 'mongo_hots'; did you mean 'mongo_host'?"),
          QStringLiteral("unknown parameter 'colour'")}},
        {{QStringLiteral("session"), QStringLiteral("sales.uld")},
         {QStringLiteral("unknown parameter 'session'; did you mean 'session=...'?"),
          QStringLiteral("unknown parameter 'sales.uld'")}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Args.join(QLatin1Char(' ')).toStdString());
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
        env.remove(QStringLiteral("DISPLAY"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home.path());
        const QString log = home.path() + QStringLiteral("/run.log");
        process.start(Executable(), c.Args + QStringList{QStringLiteral("logfile=") + log});
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString logText = QString::fromLocal8Bit(file.readAll());
        for (const QString &message : c.Messages) {
            EXPECT_TRUE(err.contains(QStringLiteral("tallowmere: ") + message + QLatin1Char('\n')))
                << err.toStdString();
            EXPECT_TRUE(logText.contains(QStringLiteral("[error]\t") + message + QStringLiteral("\r\n")))
                << logText.toStdString();
        }
        // Nothing ran: no logon was tried.
        EXPECT_EQ(logText.count(QStringLiteral("[error]")), c.Messages.size()) << logText.toStdString();
        EXPECT_FALSE(logText.contains(QStringLiteral("Can not logon"))) << logText.toStdString();
    }
}

TEST(AppTest, RunLogsTheStartLineAndFreesTheSingleton) {
    TApp::SetCommandLine(QStringLiteral("/opt/corvinex/TALLOWMERE.EXE"), {QStringLiteral("x=1")});
    TDebugHelper::ClearLog();

    TTallowmere &app = TTallowmere::GetInstance();
    // An upper-case extension is not the ".exe" that gets removed.
    EXPECT_EQ(app.AppName(), QStringLiteral("TALLOWMERE.EXE"));
    EXPECT_EQ(&TTallowmere::GetInstance(), &app);
    EXPECT_EQ(&TConvertApp::Instance(), &app);
    EXPECT_TRUE(app.IsCmdLineMode());
    EXPECT_FALSE(TApp::IsWindowMode());

    app.Run();

    EXPECT_TRUE(TDebugHelper::GetLogText().contains(QStringLiteral("[debug]\tStart TALLOWMERE.EXE")));
    EXPECT_FALSE(TApp::HasInstance());
    for (const auto &call :
         {+[] { TApp::GetInstance(); }, +[] { TConvertApp::Instance(); }, +[] { TBrackenly::Instance(); }}) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const EError &e) {
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral(" not create."))) << e.what();
        }
    }
}

TEST(AppTest, LowerCaseExeIsRemovedFromTheName) {
    TApp::SetCommandLine(QStringLiteral("C:/corvinex/tallowmere.exe"), {QStringLiteral("x=1")});
    TTallowmere &app = TTallowmere::GetInstance();
    EXPECT_EQ(app.AppName(), QStringLiteral("tallowmere"));
    app.Run();
}

TEST(AppTest, SystemInfoNamesTheSystemLanguageAndDecimalSeparator) {
    TApp::SetCommandLine(QStringLiteral("tallowmere"), {QStringLiteral("x=1")});
    TTallowmere &app = TTallowmere::GetInstance();
    const QString info = app.GetSystemInfo();
    app.Run();
    EXPECT_TRUE(info.contains(QStringLiteral(" (Version "))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Edition)\r\nSystem Language: "))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("\r\nSystem Decimal Separator: "))) << info.toStdString();
}

TEST(AppTest, LaunchWindowShowsUntilTheUserSaysOtherwise) {
    EXPECT_TRUE(TAppSettings::ShowLaunch());
    TAppSettings::SetShowLaunch(false);
    EXPECT_FALSE(TAppSettings::ShowLaunch());
    TAppSettings::SetShowLaunch(true);
    EXPECT_TRUE(TAppSettings::ShowLaunch());
}

TEST(AppTest, HelpAndVersionAnswerOnStandardOutputAndTouchNothing) {
    struct TCase {
        QStringList Args;
        QStringList Words;
    };
    const TCase cases[] = {
        {{QStringLiteral("--help")},
         {QStringLiteral("session=FILE"), QStringLiteral("logfile=FILE"), QStringLiteral("Uri=STRING"),
          QStringLiteral("UseTLS=true"), QStringLiteral("[SourceDB]"), QStringLiteral("Exit status:"),
          QStringLiteral("docs/command-line.md")}},
        {{QStringLiteral("-h")}, {QStringLiteral("Usage: tallowmere key=value")}},
        // Help wins wherever it stands; the other words are not acted on.
        {{QStringLiteral("session=/nowhere.uld"), QStringLiteral("logfile=run.log"),
          QStringLiteral("--help")},
         {QStringLiteral("Exit status:")}},
        {{QStringLiteral("--version")}, {QStringLiteral("Tallowmere " TALLOWMERE_TEST_VERSION "\n")}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Args.join(QLatin1Char(' ')).toStdString());
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
        env.remove(QStringLiteral("DISPLAY"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home.path());
        process.start(Executable(), c.Args);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        for (const QString &word : c.Words)
            EXPECT_TRUE(out.contains(word)) << word.toStdString() << " not in:\n" << out.toStdString();
        EXPECT_TRUE(process.readAllStandardError().isEmpty());
        QDirIterator it(home.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        EXPECT_FALSE(it.hasNext()) << "wrote " << it.next().toStdString();
    }
}

} // namespace
