/*
 * Checks logging on to the MongoDB servers named by the test environment, either from a section of
 * a session file or from a list of Key=Value parameters. Each test skips itself unless the port it
 * needs is set, builds a fresh TMongoLogon and logs on. It then checks the connection state, the
 * description the logon gives, and the wording and kind of the errors. SessionFile and AuthParams
 * build the two kinds of input, and MessageOf turns a thrown EError into its message so refusals
 * can be compared as text. Errors must name the logon path and the database, and must never repeat
 * a password.
 */
#include "logon/UMongoLogon.h"
#include "logon/UMongoLogonOption.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoError.h"
#include "platform/UExceptions.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs call and returns the message of the EError it throws, or "no error" when it returns
// normally, so a logon that was not refused shows up as a plain text mismatch; exceptions of other
// types pass through.
QString MessageOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const EError &e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

// Writes a session file into the test home folder, replacing any earlier file of that name, and
// returns its full path. The [Convert] header comes first and section is appended as given, with
// CRLF line ends. An empty section leaves only the header, ready for SaveToIni to add one.
QString SessionFile(const QString &name, const QString &section) {
    const QString fileName = testenv::HomeFolder() + QLatin1Char('/') + name;
    QFile file(fileName);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(("[Convert]\r\nConvertType=TableToMongoCollection\r\n" + section).toUtf8());
    return fileName;
}

// Parameters for the authenticating server and database sales; only the password varies, so one
// list serves both the accepted and the refused logon.
QStringList AuthParams(const QString &password) {
    return {QStringLiteral("session=x.uld"),
            QStringLiteral("Host=") + testenv::Env("TALLOWMERE_MONGO_HOST"),
            QStringLiteral("Port=") + testenv::Env("TALLOWMERE_MONGO_AUTH_PORT"),
            QStringLiteral("Database=sales"),
            QStringLiteral("Username=") + testenv::Env("TALLOWMERE_MONGO_AUTH_USER"),
            QStringLiteral("Password=") + password};
}

// The section holds host, port and database but no credentials, against the server that needs
// none.
TEST(MongoLogon, FromASessionFileSectionWithoutAuthentication) {
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_PORT");
    const QString file =
        SessionFile(QStringLiteral("target.uld"),
                    QStringLiteral("[TargetDB]\r\nHost=%1\r\nPort=%2\r\nDatabase=tm_logon_ini\r\n")
                        .arg(testenv::Env("TALLOWMERE_MONGO_HOST"), testenv::Env("TALLOWMERE_MONGO_PORT")));
    TMongoLogon logon;
    EXPECT_TRUE(logon.LogonFromIni(file, QStringLiteral("TargetDB")));
    EXPECT_TRUE(logon.IsConnected());
    // The description is host:port:database, so a host db and port 27017 would read
    // db:27017:tm_logon_ini.
    EXPECT_EQ(logon.GetConnectionDesc(),
              QStringLiteral("%1:%2:tm_logon_ini")
                  .arg(testenv::Env("TALLOWMERE_MONGO_HOST"), testenv::Env("TALLOWMERE_MONGO_PORT")));
    logon.Logoff();
    EXPECT_FALSE(logon.IsConnected());
}

TEST(MongoLogon, FromParametersWithAuthentication) {
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_AUTH_PORT");
    TMongoLogon logon;
    EXPECT_TRUE(logon.LogonFromParams(AuthParams(testenv::Env("TALLOWMERE_MONGO_AUTH_PASSWORD"))));
    EXPECT_TRUE(logon.IsConnected());
    EXPECT_EQ(logon.Connection().Database, QStringLiteral("sales"));
    // Even with credentials given, the description must not reveal the password.
    EXPECT_FALSE(logon.GetConnectionDesc().contains(testenv::Env("TALLOWMERE_MONGO_AUTH_PASSWORD")));
    // Runs a real command over the authenticated session, beyond checking the state flag.
    logon.Connection().RunCommand(QStringLiteral("{\"listCollections\": 1}"));
    logon.Logoff();
    EXPECT_FALSE(logon.IsConnected());
}

TEST(MongoLogon, FromASectionWithAnEncipheredPassword) {
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_AUTH_PORT");
    TMongoLogonOption stored;
    stored.Host = testenv::Env("TALLOWMERE_MONGO_HOST");
    stored.Port = testenv::Env("TALLOWMERE_MONGO_AUTH_PORT").toInt();
    stored.Database = QStringLiteral("admin");
    stored.Username = testenv::Env("TALLOWMERE_MONGO_AUTH_USER");
    stored.Password = testenv::Env("TALLOWMERE_MONGO_AUTH_PASSWORD");
    const QString file = SessionFile(QStringLiteral("auth.uld"), {});
    // SaveToIni writes the option, password included, as a TargetDB section; logging on from that
    // section must then report the stored password as enciphered.
    stored.SaveToIni(file, QStringLiteral("TargetDB"));

    TMongoLogon logon;
    EXPECT_TRUE(logon.LogonFromIni(file, QStringLiteral("TargetDB")));
    EXPECT_TRUE(logon.GetOption().PasswordEncrypted);
}

TEST(MongoLogon, RefusedLogonsCarryTheirPathAndDatabase) {
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_AUTH_PORT");
    TMongoLogon logon;
    const QString wrong =
        MessageOf([&] { logon.LogonFromParams(AuthParams(QStringLiteral("wrong-password"))); });
    EXPECT_TRUE(wrong.startsWith(QStringLiteral("Can not via cmd login database sales. ")))
        << wrong.toStdString();
    EXPECT_TRUE(wrong.contains(QStringLiteral("Authentication failed"))) << wrong.toStdString();
    EXPECT_FALSE(wrong.contains(QStringLiteral("wrong-password")));
    EXPECT_FALSE(logon.IsConnected());

    const QString file =
        SessionFile(QStringLiteral("unreachable.uld"),
                    QStringLiteral("[TargetDB]\r\nHost=127.0.0.1\r\nPort=1\r\nDatabase=crm\r\n"));
    const QString unreachable = MessageOf([&] { logon.LogonFromIni(file, QStringLiteral("TargetDB")); });
    EXPECT_TRUE(unreachable.startsWith(QStringLiteral("Can not via ini login database crm. ")))
        << unreachable.toStdString();
    EXPECT_TRUE(unreachable.contains(QStringLiteral("127.0.0.1:1"))) << unreachable.toStdString();

    // A Port that is no integer is refused with exactly this message.
    EXPECT_EQ(MessageOf([&] {
                  logon.LogonFromParams({QStringLiteral("Host=h"), QStringLiteral("Port=x1")});
              }),
              QStringLiteral("MongoDB Port: 'x1' is not a valid integer value"));
}

// Beyond the text, EMongoError keeps the driver's classification: an authentication failure, and
// an invalid argument for a URI whose readPreference is no known mode.
TEST(MongoLogon, RefusedLogonsKeepTheDriversDomainAndCodeUnderTheirWords) {
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_AUTH_PORT");
    TMongoLogon logon;
    try {
        logon.LogonFromParams(AuthParams(QStringLiteral("wrong-password")));
        ADD_FAILURE() << "logged on";
    } catch (const EMongoError &e) {
        EXPECT_TRUE(e.IsAuthenticationFailure()) << e.what();
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Can not via cmd login database sales. ")))
            << e.what();
    }
    try {
        logon.LogonFromParams({QStringLiteral("Uri=mongodb://db1/?readPreference=nowhere")});
        ADD_FAILURE() << "logged on";
    } catch (const EMongoError &e) {
        EXPECT_TRUE(e.IsInvalidArgument()) << e.what();
        EXPECT_TRUE(
            e.Message().contains(QStringLiteral("Invalid MongoDB connection string in parameter \"Uri\": ")))
            << e.what();
    }
}

} // namespace
