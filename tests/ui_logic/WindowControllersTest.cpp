// The decisions behind the windows, checked without a widget.
#include "logon/UDB2DBLogonOption.h"
#include "support/QStringPrinter.h"
#include "ui_logic/UBrackenlyLogonCheck.h"
#include "ui_logic/UConfigCliController.h"
#include "ui_logic/UDB2LogonController.h"
#include "ui_logic/UFormUseMode.h"
#include "ui_logic/UMongoLogonController.h"
#include "ui_logic/UMongoQueryController.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Only user and password are filled here. For the "complete" case to pass, the default host, port,
// database and protocol of TDB2LogonFields must already satisfy the check.
TDB2LogonFields Complete() {
    TDB2LogonFields fields;
    fields.Username = QStringLiteral("db2admin");
    fields.Password = QStringLiteral("secret");
    return fields;
}

// Change edits a fresh copy of Complete(). An empty Field means the check must find nothing, and
// Message is then ignored.
struct TCheckCase {
    const char *Name;
    std::function<void(TDB2LogonFields &)> Change;
    std::optional<TDB2LogonField> Field;
    QString Message;
};

} // namespace

TEST(DB2LogonCheck, StopsAtTheFirstEmptyFieldInTheWindowsOrder) {
    const std::vector<TCheckCase> cases = {
        {"complete", [](TDB2LogonFields &) {}, std::nullopt, {}},
        {"host before everything",
         [](TDB2LogonFields &f) {
             // A host holding only a space still counts as missing, so the check looks past
             // whitespace.
             f.Hostname = QStringLiteral(" ");
             // Port 0 counts as no port.
             f.Port = 0;
             f.Database.clear();
             f.Username.clear();
             f.Password.clear();
         },
         TDB2LogonField::Hostname, QStringLiteral("Please input Hostname.")},
        {"port before database",
         [](TDB2LogonFields &f) {
             // Both port and database are missing, but the port is reported because it comes first
             // in the window's order.
             f.Port = 0;
             f.Database.clear();
         },
         TDB2LogonField::Port, QStringLiteral("Please input Port.")},
        {"database before user",
         [](TDB2LogonFields &f) {
             f.Database.clear();
             f.Username.clear();
         },
         TDB2LogonField::Database, QStringLiteral("Please input Database.")},
        {"user before password",
         [](TDB2LogonFields &f) {
             f.Username.clear();
             f.Password.clear();
         },
         TDB2LogonField::Username, QStringLiteral("Please input Username.")},
        {"password", [](TDB2LogonFields &f) { f.Password.clear(); }, TDB2LogonField::Password,
         QStringLiteral("Please input edtPassword.")},
        {"Standard asks for neither host nor port",
         [](TDB2LogonFields &f) {
             // With the "Standard" protocol the host and port are not checked, so clearing both
             // still gives no problem.
             f.Protocol = QStringLiteral("Standard");
             f.Hostname.clear();
             f.Port = 0;
         },
         std::nullopt,
         {}},
        {"the tunnel needs its host",
         [](TDB2LogonFields &f) {
             // The SSH fields are checked only when UseSSH is set. Here the SSH user is given but
             // the host keeps its default, and the host is reported.
             f.UseSSH = true;
             f.SSHUserName = QStringLiteral("tunnel");
         },
         TDB2LogonField::SSHHost, QStringLiteral("Please input SSH Host.")},
        {"the tunnel needs its user",
         [](TDB2LogonFields &f) {
             // Once the host is given, the missing SSH user is reported next.
             f.UseSSH = true;
             f.SSHHost = QStringLiteral("gate");
         },
         TDB2LogonField::SSHUserName, QStringLiteral("Please input SSH Username.")},
        {"tunnel fields count only with the tunnel",
         [](TDB2LogonFields &f) { f.SSHHost.clear(); },
         std::nullopt,
         {}},
    };
    // Every case starts from its own fresh copy, so one case's changes never reach the next.
    for (const TCheckCase &c : cases) {
        TDB2LogonFields fields = Complete();
        c.Change(fields);
        const auto problem = TDB2LogonController::Check(fields);
        // ASSERT stops the test when presence differs, so *c.Field below is only read when a field
        // was expected.
        ASSERT_EQ(problem.has_value(), c.Field.has_value()) << c.Name;
        if (problem) {
            EXPECT_EQ(problem->Field, *c.Field) << c.Name;
            EXPECT_EQ(problem->Message, c.Message) << c.Name;
        }
    }
}

// A round trip through the option must give back equal fields. On the way, port 0 is stored as
// empty text, UseUnicode as "False", and the description as user@database.
TEST(DB2LogonCheck, FieldsSurviveTheWayThroughTheOption) {
    TDB2LogonFields fields = Complete();
    fields.Database = QStringLiteral("SAMPLE");
    fields.Protocol = QStringLiteral("Standard");
    fields.Port = 0;
    fields.UseUnicode = false;
    fields.SavePassword = true;
    fields.UseSSH = true;
    fields.SSHHost = QStringLiteral("gate");
    fields.SSHPort = 2222;
    fields.SSHUserName = QStringLiteral("tunnel");
    fields.SSHPassword = QStringLiteral("tpw");
    fields.SSHSavePassword = true;
    TDB2DBLogonOption option;
    TDB2LogonController::ToOption(fields, option);
    EXPECT_EQ(option.Port, QString()) << "no port is an empty text, not \"0\"";
    EXPECT_EQ(option.UseUnicode, QStringLiteral("False"));
    EXPECT_EQ(option.ConnectionDesc(), QStringLiteral("db2admin@SAMPLE"));
    EXPECT_EQ(TDB2LogonController::FromOption(option), fields);
}

TEST(LogonTexts, DependOnHowTheWindowIsUsed) {
    using enum TFormUseMode;
    // In config use the button only tests the connection.
    EXPECT_EQ(TLogonTexts::ConnectButton(fumConfig), QStringLiteral("Test Connection"));
    EXPECT_EQ(TLogonTexts::ConnectButton(fumSingleLogon), QStringLiteral("Connect"));
    EXPECT_EQ(TLogonTexts::State(fumConfig, true),
              (TStatusLine{QStringLiteral("Successful!"), TStatusTone::Success}));
    // A config window shows nothing when not connected, while the logon modes below say "Not
    // Connected.".
    EXPECT_EQ(TLogonTexts::State(fumConfig, false), (TStatusLine{QString(), TStatusTone::Plain}));
    for (const TFormUseMode mode : {fumSingleLogon, fumMultiLogon}) {
        EXPECT_EQ(TLogonTexts::State(mode, true),
                  (TStatusLine{QStringLiteral("Connected."), TStatusTone::Success}));
        EXPECT_EQ(TLogonTexts::State(mode, false),
                  (TStatusLine{QStringLiteral("Not Connected."), TStatusTone::Plain}));
    }
    // Only the text is checked, not the tone.
    EXPECT_EQ(TLogonTexts::Connecting().Text, QStringLiteral("Connecting ..."));
    EXPECT_EQ(TLogonTexts::Failed(), (TStatusLine{QStringLiteral("Cannot Connect."), TStatusTone::Failure}));
}

TEST(MongoLogonCheck, RefusesAnEmptyServerOnly) {
    TMongoLogonFields fields;
    // An empty result means no problem. Default fields pass, and a whitespace-only host is
    // refused.
    EXPECT_EQ(TMongoLogonController::Check(fields), QString());
    fields.Host = QStringLiteral("  ");
    EXPECT_EQ(TMongoLogonController::Check(fields), QStringLiteral("Please input Server."));
}

TEST(BrackenlyLogonCheck, AsksForTheSourceFirstThenForMongoDB) {
    // The first flag is the source logon and the second is MongoDB. Page 0 is the source page,
    // page 1 is the MongoDB page, and no result means both are logged on.
    const auto neither = TBrackenlyLogonCheck::Check(false, false, QStringLiteral("DB2"));
    ASSERT_TRUE(neither);
    EXPECT_EQ(neither->Page, 0);
    EXPECT_EQ(neither->Message, QStringLiteral("Please log on to source DB2"));
    const auto target = TBrackenlyLogonCheck::Check(true, false, QStringLiteral("DB2"));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Page, 1);
    EXPECT_EQ(target->Message, QStringLiteral("Please log on to MongoDB"));
    // A missing source wins even when MongoDB is logged on.
    EXPECT_EQ(TBrackenlyLogonCheck::Check(false, true, QStringLiteral("DB2"))->Page, 0);
    EXPECT_FALSE(TBrackenlyLogonCheck::Check(true, true, QStringLiteral("DB2")));
}

TEST(MongoQueryStatus, SaysFirstUpToTwentyDocumentsAndWhenTheWindowCutOff) {
    // The arguments are count, milliseconds, cut-off and window limit. The time is shown in
    // seconds, so 250 ms reads 0.25 and 1500 reads 1.5. Counts up to 20 get "First", while 50
    // without a cut-off does not.
    EXPECT_EQ(TMongoQueryController::StatusText(5, 250, false, 1000),
              QStringLiteral("First 5 records in 0.25 seconds. "));
    EXPECT_EQ(TMongoQueryController::StatusText(20, 1500, false, 1000),
              QStringLiteral("First 20 records in 1.5 seconds. "));
    EXPECT_EQ(TMongoQueryController::StatusText(0, 0, false, 1000),
              QStringLiteral("First 0 records in 0 seconds. "));
    EXPECT_EQ(TMongoQueryController::StatusText(50, 2000, false, 1000),
              QStringLiteral("50 records in 2 seconds. "));
    // When the window cut the results off, "First" returns even for 1000, and a note naming the
    // 1000 limit follows.
    EXPECT_EQ(
        TMongoQueryController::StatusText(1000, 2000, true, 1000),
        QStringLiteral("First 1000 records in 2 seconds. More documents match; the window shows at most "
                       "1000, add .limit(n) to choose."));
    EXPECT_EQ(TMongoQueryController::SavedMessage(QStringLiteral("/q/a.mq")),
              QStringLiteral("Mongo Query File \"/q/a.mq\" Saved"));
}

TEST(MongoQueryRun, WithoutAConnectionShowsTheFailureNotAResult) {
    // A default-built controller has no connection, so Run reports a failure with the reason in
    // Text and no status.
    const TMongoQueryOutcome outcome = TMongoQueryController().Run(QStringLiteral("db.c.find()"));
    EXPECT_TRUE(outcome.Failed);
    EXPECT_TRUE(outcome.Status.isEmpty());
    EXPECT_EQ(outcome.Text, QStringLiteral("The query window is not bound to a MongoDB connection"));
}

TEST(ConfigCli, RefusesABlankFolderAndKeepsTheOneGiven) {
    // The stored folder must be empty when the test starts.
    EXPECT_EQ(TConfigCliController::StoredFolder(), QString());
    EXPECT_EQ(TConfigCliController::Check(QStringLiteral("  ")),
              QStringLiteral("Please enter DB2 CLI driver folder."));
    EXPECT_EQ(TConfigCliController::Check(QStringLiteral("/opt/clidriver")), QString());
    // Store trims the spaces around the folder.
    TConfigCliController::Store(QStringLiteral(" /opt/clidriver "));
    EXPECT_EQ(TConfigCliController::StoredFolder(), QStringLiteral("/opt/clidriver"));
    // Clears the stored folder so later tests again start empty.
    TConfigCliController::Store(QString());
}
