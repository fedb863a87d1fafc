// The executable run as a user or a scheduler runs it, where the run meets
// what can go wrong around the data: a logon without its password, TLS keys
// under a terminal, servers that stop answering, passwords in the process
// list, two runs sharing a bad file.
#include "logon/UMongoLogonOption.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoCursor.h"
#include "platform/UFileLock.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using testenv::Env;

struct TRun {
    int ExitCode = -1;
    bool Crashed = false;
    QString Log;
    // What the program wrote to its terminal, when it had one.
    QString Terminal;
};

class CmdLineSafetyE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_PG_HOST");
        TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_HOST");
        ASSERT_TRUE(FHome.isValid());
        FAppData = FHome.path() + QStringLiteral("/.local/share/Tallowmere");
        ASSERT_TRUE(QDir().mkpath(FAppData));
        ASSERT_TRUE(QDir().mkpath(FHome.path() + QStringLiteral("/Documents")));
        WriteConfig({});
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        FDatabase = QStringLiteral("safety_%1").arg(QString::fromLatin1(info->name()).toLower().left(40));
        FMongo.Host = Env("TALLOWMERE_MONGO_HOST");
        FMongo.Port = Env("TALLOWMERE_MONGO_PORT").toInt();
        FMongo.Database = FDatabase;
        FMongo.Connect();
        FMongo.RunCommand(QStringLiteral("{\"dropDatabase\":1}"));
    }

    void TearDown() override {
        if (FMongo.Connected())
            FMongo.RunCommand(QStringLiteral("{\"dropDatabase\":1}"));
    }

    // config.ini: the stand-in behind the DB2 connection template, and extra
    // lines of [DB2]. With UseDeclareFetch the driver fetches rows by a
    // statement of its own, which its query limit does not reach.
    void WriteConfig(const QStringList &db2Lines) {
        WriteFile(
            FAppData + QStringLiteral("/config.ini"),
            QStringLiteral("[DB2]\r\nConnectionString=DRIVER={%1};SERVER=%host%;PORT=%port%;"
                           "DATABASE=%database%;UID=%user%;PWD=%password%;UseDeclareFetch=1;Fetch=100\r\n")
                    .arg(Env("TALLOWMERE_ODBC_DRIVER")) +
                db2Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }

    static void WriteFile(const QString &path, const QString &text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(text.toUtf8());
    }

    QString Session(const QString &name, const QStringList &keys) {
        const QString path = FHome.path() + QLatin1Char('/') + name;
        WriteFile(path, QStringLiteral("[Convert]\r\n") + keys.join(QStringLiteral("\r\n")) +
                            QStringLiteral("\r\n"));
        return path;
    }

    // Two rows of CMDLINE.PART_A into a collection.
    QString PartsSession(const QString &collection) {
        return Session(QStringLiteral("parts.uld"),
                       {QStringLiteral("SourceSchema=CMDLINE"), QStringLiteral("SourceTable=PART_A"),
                        QStringLiteral("Collection=") + collection, QStringLiteral("LoadType=Replace"),
                        QStringLiteral("DestFields=id|name|qty")});
    }

    // One query item; the query may stall.
    QString QuerySession(const QString &sql, const QString &collection) {
        return Session(QStringLiteral("query.ulq"),
                       {QStringLiteral("ConvertType=QueryToMongoCollection"),
                        QStringLiteral("SourceType=Query"), QStringLiteral("DestType=MongoCollection"),
                        QStringLiteral("Sql=") + sql, QStringLiteral("Collection=") + collection,
                        QStringLiteral("LoadType=Replace"), QStringLiteral("DestFields=n"),
                        QStringLiteral("LoadRowsType=All")});
    }

    QString LogFile() const { return FHome.path() + QStringLiteral("/run.log"); }
    QString LogText() const {
        QFile log(LogFile());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    QStringList SourceParams(bool withPassword = true) const {
        QStringList params = {QStringLiteral("db2_username=") + Env("TALLOWMERE_PG_USER"),
                              QStringLiteral("db2_server=") + Env("TALLOWMERE_PG_DATABASE"),
                              QStringLiteral("db2_hostname=") + Env("TALLOWMERE_PG_HOST"),
                              QStringLiteral("db2_port=") + Env("TALLOWMERE_PG_PORT"),
                              QStringLiteral("db2_protocol=TCPIP")};
        if (withPassword)
            params << QStringLiteral("db2_password=") + Env("TALLOWMERE_PG_PASSWORD");
        return params;
    }
    QStringList TargetParams() const {
        return {QStringLiteral("Host=") + Env("TALLOWMERE_MONGO_HOST"),
                QStringLiteral("Port=") + Env("TALLOWMERE_MONGO_PORT"),
                QStringLiteral("Database=") + FDatabase};
    }
    QStringList Words(const QString &session, const QStringList &logons) const {
        return QStringList{QStringLiteral("session=") + session, QStringLiteral("logfile=") + LogFile()} +
               logons;
    }

    QProcessEnvironment Environment(const QStringList &extra = {}) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = FHome.path();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home + QStringLiteral("/Documents"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("TALLOWMERE_DB2_PASSWORD"));
        env.remove(QStringLiteral("TALLOWMERE_MONGO_PASSWORD"));
        for (const QString &pair : extra)
            env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        return env;
    }

    void Start(QProcess &process, const QStringList &args, const QStringList &env = {}) {
        QFile::remove(LogFile());
        process.setProcessEnvironment(Environment(env));
        process.setWorkingDirectory(FHome.path());
        process.start(QStringLiteral(TALLOWMERE_BINARY_DIR "/tallowmere"), args);
    }

    TRun Finish(QProcess &process, int waitMs = 120000) {
        TRun run;
        if (!process.waitForFinished(waitMs)) {
            ADD_FAILURE() << "tallowmere did not end";
            process.kill();
            process.waitForFinished();
            return run;
        }
        run.Crashed = process.exitStatus() != QProcess::NormalExit;
        run.ExitCode = process.exitCode();
        run.Log = LogText();
        return run;
    }

    TRun Run(const QStringList &args, const QStringList &env = {}) {
        QProcess process;
        Start(process, args, env);
        return Finish(process);
    }

    // The run with a pseudo-terminal as its controlling terminal and its
    // stdin, stdout and stderr: whatever asks the user on the terminal shows
    // up in Terminal, and a question nobody answers leaves the run waiting.
    TRun RunUnderTerminal(const QStringList &args) {
        TRun run;
        int master = -1;
        int slave = -1;
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
            ADD_FAILURE() << "no pseudo-terminal";
            return run;
        }
        QProcess process;
        process.setChildProcessModifier([slave] {
            ::setsid();
            ::ioctl(slave, TIOCSCTTY, 0);
            ::dup2(slave, STDIN_FILENO);
            ::dup2(slave, STDOUT_FILENO);
            ::dup2(slave, STDERR_FILENO);
        });
        process.setInputChannelMode(QProcess::ForwardedInputChannel);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        Start(process, args);
        ::close(slave);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        QByteArray terminal;
        bool ended = false;
        for (int waited = 0; waited < 600 && !ended; ++waited) {
            ended = process.waitForFinished(100);
            char buffer[512];
            for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
                terminal.append(buffer, int(n));
        }
        ::close(master);
        run.Terminal = QString::fromLocal8Bit(terminal);
        if (!ended) {
            ADD_FAILURE() << "tallowmere waits on its terminal: " << run.Terminal.toStdString();
            process.kill();
            process.waitForFinished();
            return run;
        }
        run.Crashed = process.exitStatus() != QProcess::NormalExit;
        run.ExitCode = process.exitCode();
        run.Log = LogText();
        return run;
    }

    qint64 Count(TMongoConnection &server, const QString &collection) {
        qint64 n = 0;
        std::unique_ptr<TMongoCursor> cursor = server.Find(collection, TBsonDocument(), nullptr, 0);
        while (cursor->Next())
            ++n;
        return n;
    }

    // Waits until the run's log holds a text; false when the run ended first.
    bool WaitForLog(QProcess &process, const QString &text) {
        for (int waited = 0; waited < 600; ++waited) {
            if (LogText().contains(text))
                return true;
            if (process.waitForFinished(100))
                return LogText().contains(text);
        }
        return false;
    }

    QTemporaryDir FHome;
    QString FAppData;
    QString FDatabase;
    TMongoConnection FMongo;
};

// ---- a logon without its password -------------------------------------------------------

TEST_F(CmdLineSafetyE2eTest, AMongoUserWithoutAPasswordIsRefusedNamingTheMissingPassword) {
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_AUTH_PORT");
    const QString user = Env("TALLOWMERE_MONGO_AUTH_USER");
    const QString server =
        Env("TALLOWMERE_MONGO_HOST") + QLatin1Char(':') + Env("TALLOWMERE_MONGO_AUTH_PORT");
    const QString session = PartsSession(QStringLiteral("parts"));
    struct TCase {
        const char *Name;
        QStringList Target;
    };
    const TCase cases[] = {
        {"user in the connection string",
         {QStringLiteral("Uri=mongodb://%1@%2/%3").arg(user, server, FDatabase)}},
        {"user beside the connection string",
         {QStringLiteral("Uri=mongodb://%1/%2").arg(server, FDatabase), QStringLiteral("Username=") + user}},
        {"user with an empty password in the connection string",
         {QStringLiteral("Uri=mongodb://%1:@%2/%3").arg(user, server, FDatabase)}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun run = Run(Words(session, SourceParams() + c.Target));
        EXPECT_FALSE(run.Crashed);
        EXPECT_EQ(run.ExitCode, 1) << run.Log.toStdString();
        EXPECT_TRUE(run.Log.contains(QStringLiteral("Can not via cmd login database ") + FDatabase))
            << run.Log.toStdString();
        EXPECT_TRUE(
            run.Log.contains(QStringLiteral("The password of MongoDB user \"%1\" is missing").arg(user)))
            << run.Log.toStdString();
    }

    // The same logon kept in the session file, as a batch file runs it.
    TMongoLogonOption target;
    target.SetUri(QStringLiteral("mongodb://%1@%2/%3").arg(user, server, FDatabase));
    target.Database = FDatabase;
    target.SaveToIni(session, QStringLiteral("TargetDB"));
    QFile file(session);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(QStringLiteral("[SourceDB]\r\nProtocol=TCPIP\r\nHostname=%1\r\nPort=%2\r\nDatabase=%3\r\n"
                              "Username=%4\r\nPassword=%5\r\n")
                   .arg(Env("TALLOWMERE_PG_HOST"), Env("TALLOWMERE_PG_PORT"), Env("TALLOWMERE_PG_DATABASE"),
                        Env("TALLOWMERE_PG_USER"), Env("TALLOWMERE_PG_PASSWORD"))
                   .toUtf8());
    file.close();
    const TRun stored = Run(Words(session, {}));
    EXPECT_FALSE(stored.Crashed);
    EXPECT_EQ(stored.ExitCode, 1) << stored.Log.toStdString();
    EXPECT_TRUE(stored.Log.contains(QStringLiteral("Can not via ini login database ") + FDatabase))
        << stored.Log.toStdString();
    EXPECT_TRUE(
        stored.Log.contains(QStringLiteral("The password of MongoDB user \"%1\" is missing").arg(user)))
        << stored.Log.toStdString();
}

// ---- TLS keys under a terminal ----------------------------------------------------------

class CmdLineTlsTerminalE2eTest : public CmdLineSafetyE2eTest {
protected:
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_TLS_PORT");
        CmdLineSafetyE2eTest::SetUp();
    }

    static QString Encoded(const QString &text) { return QString::fromUtf8(QUrl::toPercentEncoding(text)); }

    // The TLS server by connection string; options added to its TLS options.
    QString TlsUri(const QString &options) const {
        return QStringLiteral("Uri=mongodb://%1:%2/%3?tls=true&tlsCAFile=%4&tlsCertificateKeyFile=%5")
                   .arg(Env("TALLOWMERE_MONGO_TLS_HOST"), Env("TALLOWMERE_MONGO_TLS_PORT"), FDatabase,
                        Env("TALLOWMERE_MONGO_TLS_CA_FILE"), Env("TALLOWMERE_MONGO_TLS_CLIENT_FILE")) +
               options;
    }
    QStringList HostPortTls() const {
        return {QStringLiteral("Host=") + Env("TALLOWMERE_MONGO_TLS_HOST"),
                QStringLiteral("Port=") + Env("TALLOWMERE_MONGO_TLS_PORT"),
                QStringLiteral("Database=") + FDatabase,
                QStringLiteral("UseTLS=true"),
                QStringLiteral("TLSCAFile=") + Env("TALLOWMERE_MONGO_TLS_CA_FILE"),
                QStringLiteral("TLSCertificateKeyFile=") + Env("TALLOWMERE_MONGO_TLS_CLIENT_FILE")};
    }

    qint64 CountOnTlsServer(const QString &collection) {
        TMongoConnection server;
        server.Host = Env("TALLOWMERE_MONGO_TLS_HOST");
        server.Port = Env("TALLOWMERE_MONGO_TLS_PORT").toInt();
        server.Database = FDatabase;
        server.Tls.UseTls = true;
        server.Tls.CAFile = Env("TALLOWMERE_MONGO_TLS_CA_FILE");
        server.Tls.CertificateKeyFile = Env("TALLOWMERE_MONGO_TLS_CLIENT_FILE");
        server.Tls.CertificateKeyPassword = Env("TALLOWMERE_MONGO_TLS_CLIENT_PASSWORD");
        server.Connect();
        const qint64 n = Count(server, collection);
        server.RunCommand(QStringLiteral("{\"dropDatabase\":1}"));
        return n;
    }
};

TEST_F(CmdLineTlsTerminalE2eTest, TheKeyPasswordReachesTheDriverInEveryFormAndNothingAsksOnTheTerminal) {
    const QString password = Env("TALLOWMERE_MONGO_TLS_CLIENT_PASSWORD");
    struct TCase {
        const char *Name;
        QStringList Target;
    };
    const TCase cases[] = {
        {"password inside the connection string",
         {TlsUri(QStringLiteral("&tlsCertificateKeyFilePassword=") + Encoded(password))}},
        {"password beside the connection string",
         {TlsUri(QString()), QStringLiteral("TLSCertificateKeyPassword=") + password}},
        {"host and port with UseTLS", HostPortTls()
                                          << QStringLiteral("TLSCertificateKeyPassword=") + password},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun run =
            RunUnderTerminal(Words(PartsSession(QStringLiteral("tls_parts")), SourceParams() + c.Target));
        EXPECT_FALSE(run.Terminal.contains(QStringLiteral("pass phrase"), Qt::CaseInsensitive))
            << run.Terminal.toStdString();
        EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
        EXPECT_FALSE(run.Log.contains(password));
        EXPECT_EQ(CountOnTlsServer(QStringLiteral("tls_parts")), 2);
    }
}

TEST_F(CmdLineTlsTerminalE2eTest, AMissingOrWrongKeyPasswordIsAnErrorThatSaysSoAndNothingAsksOnTheTerminal) {
    const QString keyFile = Env("TALLOWMERE_MONGO_TLS_CLIENT_FILE");
    struct TCase {
        const char *Name;
        QStringList Target;
        QString Says;
    };
    const QString missing = QStringLiteral("is protected by a password, and no password is given for it");
    const QString wrong =
        QStringLiteral("The password of the key in the TLS certificate key file \"%1\" is wrong")
            .arg(keyFile);
    const TCase cases[] = {
        {"host and port with UseTLS and no key password", HostPortTls(), missing},
        {"connection string and no key password", {TlsUri(QString())}, missing},
        {"connection string with a wrong key password",
         {TlsUri(QStringLiteral("&tlsCertificateKeyFilePassword=not-it"))},
         wrong},
        {"a wrong key password beside host and port",
         HostPortTls() << QStringLiteral("TLSCertificateKeyPassword=not-it"), wrong},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun run =
            RunUnderTerminal(Words(PartsSession(QStringLiteral("tls_parts")), SourceParams() + c.Target));
        EXPECT_FALSE(run.Terminal.contains(QStringLiteral("pass phrase"), Qt::CaseInsensitive))
            << run.Terminal.toStdString();
        EXPECT_EQ(run.ExitCode, 1) << run.Log.toStdString();
        EXPECT_TRUE(run.Log.contains(QStringLiteral("Can not via cmd login database ") + FDatabase))
            << run.Log.toStdString();
        EXPECT_TRUE(run.Log.contains(c.Says)) << run.Log.toStdString();
        EXPECT_FALSE(run.Log.contains(QStringLiteral("not-it")));
    }
}

// ---- servers that stop answering ---------------------------------------------------------

// Rows only after a minute: a statement that stalls the way a locked table or
// a stuck server does.
const QString StalledQuery = QStringLiteral("select g as n from generate_series(1, 3) g, pg_sleep(60)");

TEST_F(CmdLineSafetyE2eTest, TheQueryLimitEndsAStatementTheDriverWouldLetRunOn) {
    WriteConfig({QStringLiteral("QueryTimeout=2")});
    const TRun run =
        Run(Words(QuerySession(StalledQuery, QStringLiteral("stalled")), SourceParams() + TargetParams()));
    EXPECT_EQ(run.ExitCode, 1) << run.Log.toStdString();
    EXPECT_TRUE(
        run.Log.contains(QStringLiteral("The statement was cancelled after 2 seconds, the query time limit")))
        << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Total Convert Records: 0"))) << run.Log.toStdString();
    EXPECT_EQ(Count(FMongo, QStringLiteral("stalled")), 0);
}

TEST_F(CmdLineSafetyE2eTest, SigtermDuringAStalledStatementStopsTheRunAtOnceAsPartly) {
    FMongo.InsertDocument(QStringLiteral("stalled"),
                          TBsonDocument::FromJson(QStringLiteral("{\"kept\": 1}")).Get());
    QProcess process;
    Start(process,
          Words(QuerySession(StalledQuery, QStringLiteral("stalled")), SourceParams() + TargetParams()));
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(WaitForLog(process, QStringLiteral("Start Convert"))) << LogText().toStdString();
    // The statement is on its way once the item has begun; give it a moment to reach the server.
    QThread::msleep(1500);
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    const TRun run = Finish(process, 30000);
    EXPECT_FALSE(run.Crashed);
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Stopped"))) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("End Convert"))) << run.Log.toStdString();
    // Stopped before its first row: the collection is as it was.
    EXPECT_EQ(Count(FMongo, QStringLiteral("stalled")), 1);
}

// ---- passwords outside the process list ---------------------------------------------------

TEST_F(CmdLineSafetyE2eTest, PasswordWordsAreGoneFromTheProcessListOnceRead) {
    const QString password = Env("TALLOWMERE_PG_PASSWORD");
    QProcess process;
    Start(process,
          Words(QuerySession(QStringLiteral("select g as n from generate_series(1, 3) g, pg_sleep(5)"),
                             QStringLiteral("listed")),
                SourceParams() + TargetParams() +
                    QStringList{QStringLiteral("mongo_password=mongo-secret"),
                                QStringLiteral("TLSCertificateKeyPassword=key-secret")}));
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(WaitForLog(process, QStringLiteral("Start Convert"))) << LogText().toStdString();
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(process.processId()));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    const QByteArray words = cmdline.readAll().replace('\0', ' ');
    EXPECT_FALSE(words.contains(password.toUtf8())) << words.toStdString();
    EXPECT_FALSE(words.contains("mongo-secret")) << words.toStdString();
    EXPECT_FALSE(words.contains("key-secret")) << words.toStdString();
    EXPECT_TRUE(words.contains("db2_password=***")) << words.toStdString();
    EXPECT_TRUE(words.contains("db2_server=")) << words.toStdString();
    const TRun run = Finish(process);
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
}

TEST_F(CmdLineSafetyE2eTest, PasswordsComeFromAFileOrTheEnvironmentAndNeverReachTheLog) {
    const QString password = Env("TALLOWMERE_PG_PASSWORD");
    const QString file = FHome.path() + QStringLiteral("/db2.pw");
    WriteFile(file, password + QStringLiteral("\n"));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString session = PartsSession(QStringLiteral("parts"));
    struct TCase {
        const char *Name;
        QStringList Words;
        QStringList Environment;
    };
    const TCase cases[] = {
        {"db2_password_file", {QStringLiteral("db2_password_file=") + file}, {}},
        {"password_file serves DB2 when db2_ names none", {QStringLiteral("password_file=") + file}, {}},
        {"environment", {}, {QStringLiteral("TALLOWMERE_DB2_PASSWORD=") + password}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun run = Run(Words(session, SourceParams(false) + TargetParams() + c.Words), c.Environment);
        EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
        EXPECT_EQ(Count(FMongo, QStringLiteral("parts")), 2);
        EXPECT_FALSE(run.Log.contains(password));
    }

    const TRun unreadable = Run(Words(
        session, SourceParams(false) + TargetParams() +
                     QStringList{QStringLiteral("db2_password_file=") + file + QStringLiteral(".missing")}));
    EXPECT_EQ(unreadable.ExitCode, 1) << unreadable.Log.toStdString();
    EXPECT_TRUE(
        unreadable.Log.contains(QStringLiteral("Cannot read the password file \"%1.missing\"").arg(file)))
        << unreadable.Log.toStdString();
}

// ---- two runs, one bad file ------------------------------------------------------------------

TEST_F(CmdLineSafetyE2eTest, ARunWhoseBadFileAnotherRunHoldsWaitsForItNamingTheFileAndTheOtherProcess) {
    const QString badFile = FHome.path() + QStringLiteral("/Documents/Tallowmere/part_a_bad.csv");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(badFile).absolutePath()));
    WriteFile(badFile, QStringLiteral("\"the other run's row\"\r\n"));
    auto otherRun = std::make_unique<TFileLock>(badFile);
    ASSERT_TRUE(otherRun->Held());
    QProcess process;
    Start(process, Words(PartsSession(QStringLiteral("parts")), SourceParams() + TargetParams()));
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(
        WaitForLog(process, QStringLiteral("The bad file \"%1\" is in use by another run (process %2); "
                                           "this run waits until it is free")
                                .arg(badFile)
                                .arg(::getpid())))
        << LogText().toStdString();
    // Waiting, it has touched neither the collection nor the other run's file.
    EXPECT_EQ(Count(FMongo, QStringLiteral("parts")), 0);
    QFile kept(badFile);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("\"the other run's row\"\r\n"));
    EXPECT_FALSE(QFile::exists(badFile + QStringLiteral(".bak")));
    EXPECT_EQ(process.state(), QProcess::Running);

    otherRun.reset();
    const TRun run = Finish(process);
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_EQ(Count(FMongo, QStringLiteral("parts")), 2);
}

} // namespace
