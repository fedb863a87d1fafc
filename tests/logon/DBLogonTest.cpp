#include "dal/UDBConnection.h"
#include "dal/UDatabaseError.h"
#include "logon/UDB2DBLogonOption.h"
#include "logon/UDBLogon.h"
#include "logon/ULogonPrompt.h"
#include "logon/USSHConnection.h"
#include "platform/UExceptions.h"
#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"
#include "source/UDBObjectFactory.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString MessageOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const EError &e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

class TRecordingPrompt : public TLogonPrompt {
public:
    explicit TRecordingPrompt(bool answer) : FAnswer(answer) {}
    bool ConfirmHostKey(const QString &) override {
        ++Asked;
        return FAnswer;
    }
    void ShowError(const QString &message) override { Errors.append(message); }

    int Asked = 0;
    QStringList Errors;

private:
    bool FAnswer;
};

// Holds one loopback port busy.
class TBusyPort {
public:
    TBusyPort() {
        for (int port = 43000 + int(::getpid() % 500) * 7; port < 64000 && FFd < 0; port += 31) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(port));
            if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                ::listen(fd, 1) == 0) {
                FFd = fd;
                Port = port;
            } else {
                ::close(fd);
            }
        }
    }
    ~TBusyPort() { ::close(FFd); }
    TBusyPort(const TBusyPort &) = delete;
    TBusyPort &operator=(const TBusyPort &) = delete;

    int Port = 0;

private:
    int FFd = -1;
};

// The DB2 logon reaches the PostgreSQL stand-in through the ODBC driver the
// test servers name, by the connection-string template of config.ini.
class DB2Logon : public ::testing::Test {
protected:
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_PG_PORT");
        TDBLogon::Install();
        TMyIniFile config(GetAppDataFolder(QStringLiteral("Tallowmere")) + QStringLiteral("config.ini"));
        config.WriteString(
            QStringLiteral("DB2"), QStringLiteral("ConnectionString"),
            QStringLiteral("DRIVER={") + testenv::Env("TALLOWMERE_ODBC_DRIVER") +
                QStringLiteral("};SERVER=%host%;PORT=%port%;DATABASE=%database%;UID=%user%;PWD=%password%"));
        QFile::remove(TSSHConnection::KnownHostsFile());
    }

    static QStringList Params(const QString &password,
                              const QString &port = testenv::Env("TALLOWMERE_PG_PORT")) {
        return {QStringLiteral("session=s.uld"),
                QStringLiteral("db2_username=") + testenv::Env("TALLOWMERE_PG_USER"),
                QStringLiteral("db2_password=") + password,
                QStringLiteral("db2_server=") + testenv::Env("TALLOWMERE_PG_DATABASE"),
                QStringLiteral("db2_protocol=TCPIP"),
                QStringLiteral("db2_hostname=") + testenv::Env("TALLOWMERE_PG_HOST"),
                QStringLiteral("db2_port=") + port};
    }

    static void FillOption(TDB2DBLogonOption &option) {
        option.Username = testenv::Env("TALLOWMERE_PG_USER");
        option.Password = testenv::Env("TALLOWMERE_PG_PASSWORD");
        option.Database = testenv::Env("TALLOWMERE_PG_DATABASE");
        option.Protocol = QStringLiteral("TCPIP");
        option.Hostname = testenv::Env("TALLOWMERE_PG_HOST");
        option.Port = testenv::Env("TALLOWMERE_PG_PORT");
    }

    // A session file whose "SourceDB" section reaches the stand-in through the SSH test server.
    static QString TunnelSession() {
        TDB2DBLogonOption option;
        FillOption(option);
        option.UseSSH = true;
        option.SSHOption->SSHHost = testenv::Env("TALLOWMERE_SSH_HOST");
        option.SSHOption->SSHPort = testenv::Env("TALLOWMERE_SSH_PORT").toInt();
        option.SSHOption->SSHUserName = testenv::Env("TALLOWMERE_SSH_USER");
        option.SSHOption->SSHPassword = testenv::Env("TALLOWMERE_SSH_PASSWORD");
        const QString file = testenv::HomeFolder() + QStringLiteral("/tunnel.uld");
        option.SaveToIni(file, QStringLiteral("SourceDB"));
        return file;
    }

    static QString Database() { return testenv::Env("TALLOWMERE_PG_DATABASE"); }
};

TEST_F(DB2Logon, FromParameters) {
    TDBObjectFactory factory(QStringLiteral("DB2"));
    auto *made = dynamic_cast<TDBLogon *>(factory.GetLogon());
    ASSERT_NE(made, nullptr) << "the object factory makes its logons as TDBLogon";
    EXPECT_NE(dynamic_cast<TDB2DBLogonOption *>(&made->GetOption()), nullptr);
    TDBLogon &logon = *made;
    EXPECT_TRUE(logon.LogonFromParams(Params(testenv::Env("TALLOWMERE_PG_PASSWORD"))));
    EXPECT_TRUE(logon.Connection()->Connected());
    EXPECT_EQ(logon.ConnectionDesc(), testenv::Env("TALLOWMERE_PG_USER") + QLatin1Char('@') +
                                          testenv::Env("TALLOWMERE_PG_HOST") + QLatin1Char(':') +
                                          testenv::Env("TALLOWMERE_PG_PORT") + QLatin1Char(':') + Database());
    EXPECT_EQ(logon.Connection()->ProviderName(), QStringLiteral("DB2"));
    EXPECT_FALSE(logon.Connection()->LoginPrompt());
    logon.Logoff();
    EXPECT_FALSE(logon.Connection()->Connected());
}

TEST_F(DB2Logon, FromSourceDBSections) {
    TDB2DBLogonOption stored;
    FillOption(stored);
    const QString file = testenv::HomeFolder() + QStringLiteral("/stored.uld");
    stored.SaveToIni(file, QStringLiteral("SourceDB"));
    TDBLogon logon;
    EXPECT_TRUE(logon.LogonFromIni(file, QStringLiteral("SourceDB")));
    EXPECT_TRUE(logon.GetOption().PasswordEncrypted);

    // Written by hand: the password in clear text and no "PasswordEncrypted".
    const QString hand = testenv::HomeFolder() + QStringLiteral("/hand.uld");
    QFile text(hand);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(
        QStringLiteral("[Convert]\r\nConvertType=TableToMongoCollection\r\n[SourceDB]\r\nUsername=%1\r\n"
                       "Password=%2\r\nDatabase=%3\r\nProtocol=TCPIP\r\nHostname=%4\r\nPort=%5\r\n")
            .arg(testenv::Env("TALLOWMERE_PG_USER"), testenv::Env("TALLOWMERE_PG_PASSWORD"), Database(),
                 testenv::Env("TALLOWMERE_PG_HOST"), testenv::Env("TALLOWMERE_PG_PORT"))
            .toUtf8());
    text.close();
    TDBLogon handLogon;
    EXPECT_TRUE(handLogon.LogonFromIni(hand, QStringLiteral("SourceDB")));
    EXPECT_FALSE(handLogon.GetOption().PasswordEncrypted);
}

TEST_F(DB2Logon, RefusedLogonsNameThePathAndTheDatabase) {
    TDBLogon logon;
    const QString wrong = MessageOf([&] { logon.LogonFromParams(Params(QStringLiteral("wrong-pw"))); });
    EXPECT_TRUE(wrong.startsWith(QStringLiteral("Can not via cmd login database ") + Database() +
                                 QStringLiteral(". ")))
        << wrong.toStdString();
    EXPECT_GT(wrong.size(), 40);
    EXPECT_FALSE(wrong.contains(QStringLiteral("wrong-pw")));
    EXPECT_FALSE(logon.Connection()->Connected());

    // The words in front do not hide what kind of failure the database reported.
    try {
        logon.LogonFromParams(Params(QStringLiteral("wrong-pw")));
        ADD_FAILURE() << "a wrong password was accepted";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Can not via cmd login database ")));
        EXPECT_EQ(e.SqlState().size(), 5) << e.SqlState().toStdString();
    }

    EXPECT_EQ(MessageOf([&] { logon.LogonFromParams(Params(QStringLiteral("x"), QStringLiteral("5o432"))); }),
              QStringLiteral("Can not via cmd login database ") + Database() +
                  QStringLiteral(". DB2 Port: '5o432' is not a valid integer value"));
}

TEST_F(DB2Logon, ANewLogonReplacesTheOpenConnection) {
    TDBLogon logon;
    ASSERT_TRUE(logon.LogonFromParams(Params(testenv::Env("TALLOWMERE_PG_PASSWORD"))));
    EXPECT_THROW(logon.LogonFromParams(Params(QStringLiteral("wrong-pw"))), EError);
    EXPECT_FALSE(logon.Connection()->Connected()) << "a refused logon must not report the old connection";
}

TEST_F(DB2Logon, CheckConnectionReopensAndReportsFailures) {
    TDBLogon logon;
    ASSERT_TRUE(logon.LogonFromParams(Params(testenv::Env("TALLOWMERE_PG_PASSWORD"))));
    logon.SetCurrentTimeSql(QStringLiteral("select current_time"));
    EXPECT_TRUE(logon.CheckConnection());
    // A statement the server refuses counts as a lost connection, which is opened again.
    logon.SetCurrentTimeSql(QStringLiteral("select current time from (values 1) as test"));
    EXPECT_TRUE(logon.CheckConnection());

    logon.Logoff();
    logon.Connection()->SetPassword(QStringLiteral("wrong-pw"));
    TRecordingPrompt prompt(false);
    logon.SetPrompt(&prompt);
    EXPECT_FALSE(logon.CheckConnection());
    ASSERT_EQ(prompt.Errors.size(), 1);
    EXPECT_FALSE(prompt.Errors.front().contains(QStringLiteral("wrong-pw")));
}

TEST_F(DB2Logon, ThroughTheTunnelOnceItsKeyIsAccepted) {
    TM_REQUIRE_SERVICE("TALLOWMERE_SSH_PORT");
    const QString file = TunnelSession();
    TDBLogon refused;
    const QString message = MessageOf([&] { refused.LogonFromIni(file, QStringLiteral("SourceDB")); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Can not via ini login database ") + Database() +
                                   QStringLiteral(". At SSH connect: ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(TSSHConnection::KnownHostsFile()));

    TBusyPort busy;
    TDBLogon window;
    TRecordingPrompt yes(true);
    window.SetPrompt(&yes);
    window.Tunnel().LocalPort = busy.Port;
    EXPECT_TRUE(window.LogonFromIni(file, QStringLiteral("SourceDB")));
    EXPECT_EQ(yes.Asked, 1);
    // The next free port after the busy one (another process may hold the very next).
    EXPECT_GT(window.Tunnel().LocalPort, busy.Port);
    EXPECT_EQ(window.Connection()->Server(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(window.Connection()->Port(), window.Tunnel().LocalPort);
    window.SetCurrentTimeSql(QStringLiteral("select current_time"));
    EXPECT_TRUE(window.CheckConnection());
    window.Logoff();
    EXPECT_FALSE(window.Tunnel().Active());

    TDBLogon unattended;
    unattended.Tunnel().LocalPort = busy.Port + 1;
    EXPECT_TRUE(unattended.LogonFromIni(file, QStringLiteral("SourceDB")));
    EXPECT_TRUE(unattended.Tunnel().Active());
}

TEST_F(DB2Logon, ParametersNeverUseTheTunnel) {
    TDBLogon logon;
    logon.GetOption().LoadFromIni(TunnelSession(), QStringLiteral("SourceDB"));
    ASSERT_TRUE(logon.GetOption().UseSSH);
    EXPECT_TRUE(logon.LogonFromParams(Params(testenv::Env("TALLOWMERE_PG_PASSWORD"))));
    EXPECT_FALSE(logon.Tunnel().Active());
    EXPECT_EQ(logon.Connection()->Server(), testenv::Env("TALLOWMERE_PG_HOST"));
}

} // namespace
