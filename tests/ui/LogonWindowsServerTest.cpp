// The logon windows against the test servers: DB2 on the stand-in through
// ODBC, MongoDB with SCRAM on the authenticating FerretDB, the SSH host-key
// question against the test sshd.
#include "ScriptedDialogService.h"
#include "dal/UConnectionString.h"
#include "dal/UDBConnection.h"
#include "dal/UOdbcDrivers.h"
#include "logon/UDB2DBLogonOption.h"
#include "logon/UDBLogon.h"
#include "logon/UMongoLogon.h"
#include "logon/UMongoLogonOption.h"
#include "logon/UMongoObjectFactory.h"
#include "logon/USSHConnection.h"
#include "mongo/UMongoConnection.h"
#include "platform/USettingsStore.h"
#include "source/UDBObjectFactory.h"
#include "support/OdbcTestSupport.h"
#include "support/QStringPrinter.h"
#include "support/TestEnv.h"
#include "ui_logon/UBrackenlyLogonForm.h"
#include "ui_logon/UDB2LogonForm.h"
#include "ui_logon/UMongoLogonForm.h"
#include "ui_logon/UStatusLabel.h"
#include "ui_main/UMainForm.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Empties a recent-logon list: its entries and its values.
void ForgetLogons(const QString &listKey) {
    TSettingsStore list(listKey);
    for (const QString &entry : list.SubKeys())
        list.DeleteSubKey(entry);
    for (const QString &value : list.ValueNames())
        list.DeleteValue(value);
    list.Flush();
}

TStatusLine StatusOf(QWidget &window) {
    return window.findChild<TStatusLabel *>(QStringLiteral("lblConnect"))->Status();
}

void ClickConnect(QWidget &window) {
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnConnect")), Qt::LeftButton);
}

TDB2LogonFields StandIn(const QString &password = testenv::Env("TALLOWMERE_PG_PASSWORD")) {
    TDB2LogonFields fields;
    fields.Username = testenv::Env("TALLOWMERE_PG_USER");
    fields.Password = password;
    fields.Database = testenv::Env("TALLOWMERE_PG_DATABASE");
    fields.Hostname = testenv::Env("TALLOWMERE_PG_HOST");
    fields.Port = testenv::Env("TALLOWMERE_PG_PORT").toInt();
    return fields;
}

QString StandInDesc() {
    return testenv::Env("TALLOWMERE_PG_USER") + QLatin1Char('@') + testenv::Env("TALLOWMERE_PG_HOST") +
           QLatin1Char(':') + testenv::Env("TALLOWMERE_PG_PORT") + QLatin1Char(':') +
           testenv::Env("TALLOWMERE_PG_DATABASE");
}

TMongoLogonFields AuthMongo(const QString &password = testenv::Env("TALLOWMERE_MONGO_AUTH_PASSWORD")) {
    TMongoLogonFields fields;
    fields.Host = testenv::Env("TALLOWMERE_MONGO_HOST");
    fields.Port = testenv::Env("TALLOWMERE_MONGO_AUTH_PORT").toInt();
    fields.Database = QStringLiteral("tm_ui_logon");
    fields.Username = testenv::Env("TALLOWMERE_MONGO_AUTH_USER");
    fields.Password = password;
    return fields;
}

class LogonWindows : public ::testing::Test {
protected:
    void SetUp() override {
        TDBLogon::Install();
        odbctest::WritePostgresTemplate();
        ForgetLogons(QStringLiteral("Software\\Corvinex\\DB2List"));
        ForgetLogons(QStringLiteral("Software\\Corvinex\\MongoList"));
        QFile::remove(TSSHConnection::KnownHostsFile());
    }

    TScopedDialogService FDialogs;
};

class DB2LogonWindow : public LogonWindows {
protected:
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_PG_PORT");
        LogonWindows::SetUp();
    }
    TDBLogon FLogon;
};

class MongoLogonWindow : public LogonWindows {
protected:
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_AUTH_PORT");
        LogonWindows::SetUp();
    }
    TMongoLogon FLogon;
};

class SSHHostKeyQuestion : public DB2LogonWindow {
protected:
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_SSH_PORT");
        DB2LogonWindow::SetUp();
    }

    static TDB2LogonFields ThroughTunnel() {
        TDB2LogonFields fields = StandIn();
        fields.UseSSH = true;
        fields.SSHHost = testenv::Env("TALLOWMERE_SSH_HOST");
        fields.SSHPort = testenv::Env("TALLOWMERE_SSH_PORT").toInt();
        fields.SSHUserName = testenv::Env("TALLOWMERE_SSH_USER");
        fields.SSHPassword = testenv::Env("TALLOWMERE_SSH_PASSWORD");
        return fields;
    }

    static bool KeyStored() {
        QFile file(TSSHConnection::KnownHostsFile());
        return file.open(QIODevice::ReadOnly) && file.size() > 0;
    }
};

} // namespace

TEST_F(DB2LogonWindow, ConnectsRemembersTheLogonAndClosesWhenAlone) {
    TDB2LogonForm form(FLogon, TFormUseMode::fumSingleLogon);
    form.show();
    form.ShowFields(StandIn());
    ClickConnect(form);
    EXPECT_TRUE(FDialogs->Asked().empty()) << FDialogs->Asked().front().Text.toStdString();
    EXPECT_TRUE(FLogon.Connection()->Connected());
    EXPECT_EQ(StatusOf(form), (TStatusLine{QStringLiteral("Connected."), TStatusTone::Success}));
    EXPECT_EQ(form.result(), QDialog::Accepted) << "a window of its own closes once connected";

    // Remembered under its name, made the last one, without the password ("Save Password" off).
    TDB2DBLogonOption stored;
    EXPECT_EQ(stored.ListEntries(), QStringList{StandInDesc()});
    EXPECT_EQ(stored.ReadLastName(), StandInDesc());
    TSettingsStore entry(stored.EntryKey(StandInDesc()));
    EXPECT_EQ(entry.ReadString(QStringLiteral("Password")), QString());
    EXPECT_EQ(entry.ReadString(QStringLiteral("Username")), testenv::Env("TALLOWMERE_PG_USER"));

    // The next window shows that logon, password empty.
    FLogon.Logoff();
    TDB2LogonForm next(FLogon, TFormUseMode::fumMultiLogon);
    EXPECT_EQ(next.findChild<QComboBox *>(QStringLiteral("cbbRecentDatabases"))->currentText(),
              StandInDesc());
    TDB2LogonFields expected = StandIn(QString());
    EXPECT_EQ(next.ReadFields(), expected);
}

// On a machine without IBM's driver the window offers the drivers unixODBC
// knows; picking one proposes its template, which the connect keeps in
// config.ini. Connecting through a driver that is not there says what to do.
TEST_F(DB2LogonWindow, TheUserPicksAnInstalledDriverAndTheTemplateIsKept) {
    TConnectionString::SaveTemplateFor(QStringLiteral("DB2"), QString());
    {
        TDB2LogonForm form(FLogon, TFormUseMode::fumMultiLogon);
        auto *drivers = form.findChild<QComboBox *>(QStringLiteral("cbbOdbcDriver"));
        ASSERT_NE(drivers, nullptr);
        EXPECT_EQ(drivers->currentText(), TOdbcDrivers::IbmDriver)
            << "the built-in template names IBM's driver";
        EXPECT_EQ(form.TemplateText(), TConnectionString::BuiltInTemplate());
        form.ShowFields(StandIn());
        ClickConnect(form);
        const QStringList errors = FDialogs->Texts(QStringLiteral("error"));
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(
            errors.first().contains(QStringLiteral("Choose an installed driver under \"ODBC Driver\"")))
            << errors.first().toStdString();
        EXPECT_FALSE(FLogon.Connection()->Connected());
    }
    FDialogs->Clear();
    TDB2LogonForm form(FLogon, TFormUseMode::fumMultiLogon);
    auto *drivers = form.findChild<QComboBox *>(QStringLiteral("cbbOdbcDriver"));
    const int index = drivers->findText(testenv::Env("TALLOWMERE_ODBC_DRIVER"));
    ASSERT_GE(index, 0);
    drivers->setCurrentIndex(index);
    emit drivers->activated(index);
    EXPECT_EQ(form.TemplateText(), TOdbcDrivers::TemplateFor(testenv::Env("TALLOWMERE_ODBC_DRIVER")));
    form.ShowFields(StandIn());
    ClickConnect(form);
    EXPECT_TRUE(FDialogs->Asked().empty()) << FDialogs->Asked().front().Text.toStdString();
    EXPECT_TRUE(FLogon.Connection()->Connected());
    EXPECT_EQ(TConnectionString::TemplateFor(QStringLiteral("DB2")), form.TemplateText());
    TDB2LogonForm next(FLogon, TFormUseMode::fumConfig);
    EXPECT_EQ(next.findChild<QComboBox *>(QStringLiteral("cbbOdbcDriver"))->currentText(),
              testenv::Env("TALLOWMERE_ODBC_DRIVER"));
}

TEST_F(DB2LogonWindow, SavePasswordKeepsItEnciphered) {
    TDB2LogonForm form(FLogon, TFormUseMode::fumMultiLogon);
    TDB2LogonFields fields = StandIn();
    fields.SavePassword = true;
    form.ShowFields(fields);
    ClickConnect(form);
    ASSERT_TRUE(FLogon.Connection()->Connected());
    EXPECT_EQ(form.result(), 0) << "a page of the combined window stays open";
    const QString stored =
        TSettingsStore(TDB2DBLogonOption().EntryKey(StandInDesc())).ReadString(QStringLiteral("Password"));
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, fields.Password);
    TDB2LogonForm next(FLogon, TFormUseMode::fumMultiLogon);
    EXPECT_EQ(next.ReadFields().Password, fields.Password);
}

TEST_F(DB2LogonWindow, ARefusedLogonSaysCannotConnectAndShowsWhy) {
    TDB2LogonForm form(FLogon, TFormUseMode::fumSingleLogon);
    form.show();
    form.ShowFields(StandIn(QStringLiteral("wrong-pw")));
    ClickConnect(form);
    EXPECT_EQ(StatusOf(form), (TStatusLine{QStringLiteral("Cannot Connect."), TStatusTone::Failure}));
    const QStringList errors = FDialogs->Texts(QStringLiteral("error"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors.first().contains(QStringLiteral("wrong-pw")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(TDB2DBLogonOption().ListEntries().isEmpty()) << "a refused logon is not remembered";
}

TEST_F(SSHHostKeyQuestion, CancelFailsTheLogonAndStoresNothing) {
    TDB2LogonForm form(FLogon, TFormUseMode::fumMultiLogon);
    form.ShowFields(ThroughTunnel());
    FDialogs->Answer(QStringLiteral("cancel"));
    ClickConnect(form);
    const QStringList asked = FDialogs->Texts(QStringLiteral("confirm"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().startsWith(
        QStringLiteral("The authenticity of server can not be verified.\r\nFingerprint for the key received "
                       "from server: ")));
    EXPECT_TRUE(
        asked.first().contains(QStringLiteral(" bits.\r\nAre you sure you want to continue connecting?")));
    EXPECT_EQ(StatusOf(form).Text, QStringLiteral("Cannot Connect."));
    const QStringList errors = FDialogs->Texts(QStringLiteral("error"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("was not accepted"))) << errors.first().toStdString();
    EXPECT_FALSE(FLogon.Connection()->Connected());
    EXPECT_FALSE(KeyStored());
}

TEST_F(SSHHostKeyQuestion, OkStoresTheKeyAndTheNextLogonDoesNotAsk) {
    {
        TDB2LogonForm form(FLogon, TFormUseMode::fumMultiLogon);
        form.ShowFields(ThroughTunnel());
        FDialogs->Answer(QStringLiteral("ok"));
        ClickConnect(form);
        EXPECT_EQ(FDialogs->Texts(QStringLiteral("confirm")).size(), 1);
        EXPECT_TRUE(FDialogs->Texts(QStringLiteral("error")).isEmpty())
            << FDialogs->Texts("error").join("").toStdString();
        EXPECT_TRUE(FLogon.Connection()->Connected());
        EXPECT_EQ(FLogon.Connection()->Server(), QStringLiteral("127.0.0.1"));
        EXPECT_TRUE(KeyStored());
    }
    FLogon.Logoff();
    FDialogs->Clear();
    // The stored logon carries the tunnel; the second logon goes through without a question.
    TDB2LogonForm again(FLogon, TFormUseMode::fumMultiLogon);
    EXPECT_TRUE(again.ReadFields().UseSSH);
    TDB2LogonFields fields = again.ReadFields();
    fields.Password = testenv::Env("TALLOWMERE_PG_PASSWORD");
    fields.SSHPassword = testenv::Env("TALLOWMERE_SSH_PASSWORD");
    again.ShowFields(fields);
    ClickConnect(again);
    EXPECT_TRUE(FDialogs->Asked().empty());
    EXPECT_TRUE(FLogon.Connection()->Connected());
    FLogon.Logoff();
}

TEST_F(MongoLogonWindow, ConnectsWithScramAndRemembersTheTargetLogon) {
    TMongoLogonForm form(FLogon, TFormUseMode::fumSingleLogon);
    form.show();
    form.ShowFields(AuthMongo());
    ClickConnect(form);
    EXPECT_TRUE(FDialogs->Asked().empty()) << FDialogs->Asked().front().Text.toStdString();
    EXPECT_TRUE(FLogon.IsConnected());
    EXPECT_EQ(StatusOf(form), (TStatusLine{QStringLiteral("Connected."), TStatusTone::Success}));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const QString desc = testenv::Env("TALLOWMERE_MONGO_AUTH_USER") + QLatin1Char('@') +
                         testenv::Env("TALLOWMERE_MONGO_HOST") + QLatin1Char(':') +
                         testenv::Env("TALLOWMERE_MONGO_AUTH_PORT") + QStringLiteral(":tm_ui_logon");
    TMongoLogonOption stored;
    EXPECT_EQ(stored.ListEntries(), QStringList{desc});
    EXPECT_EQ(stored.ReadLastName(QStringLiteral("Dest")), desc);

    TMongoLogonForm next(FLogon, TFormUseMode::fumConfig);
    EXPECT_EQ(next.findChild<QComboBox *>(QStringLiteral("cbbRecentDatabases"))->currentText(), desc);
    EXPECT_EQ(StatusOf(next).Text, QStringLiteral("Successful!"));
}

TEST_F(MongoLogonWindow, ConnectsThroughTlsByAConnectionStringAndRemembersItWithoutThePassword) {
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_TLS_PORT");
    TMongoLogonFields fields;
    fields.Host.clear();
    fields.Database = QStringLiteral("tm_ui_tls");
    fields.Uri =
        QStringLiteral("mongodb://%1:%2/?tlsCertificateKeyFilePassword=%3")
            .arg(testenv::Env("TALLOWMERE_MONGO_TLS_HOST"), testenv::Env("TALLOWMERE_MONGO_TLS_PORT"),
                 testenv::Env("TALLOWMERE_MONGO_TLS_CLIENT_PASSWORD"));
    fields.Tls.UseTls = true;
    fields.Tls.CAFile = testenv::Env("TALLOWMERE_MONGO_TLS_CA_FILE");
    fields.Tls.CertificateKeyFile = testenv::Env("TALLOWMERE_MONGO_TLS_CLIENT_FILE");
    fields.SavePassword = true;
    TMongoLogonForm form(FLogon, TFormUseMode::fumMultiLogon);
    form.ShowFields(fields);
    ClickConnect(form);
    EXPECT_TRUE(FDialogs->Asked().empty()) << FDialogs->Asked().front().Text.toStdString();
    ASSERT_TRUE(FLogon.IsConnected());
    const QString desc =
        QStringLiteral("%1:%2:tm_ui_tls")
            .arg(testenv::Env("TALLOWMERE_MONGO_TLS_HOST"), testenv::Env("TALLOWMERE_MONGO_TLS_PORT"));
    EXPECT_EQ(TMongoLogonOption().ListEntries(), QStringList{desc});

    TMongoLogonForm next(FLogon, TFormUseMode::fumConfig);
    const TMongoLogonFields shown = next.ReadFields();
    EXPECT_EQ(shown.Uri,
              QStringLiteral("mongodb://%1:%2/")
                  .arg(testenv::Env("TALLOWMERE_MONGO_TLS_HOST"), testenv::Env("TALLOWMERE_MONGO_TLS_PORT")));
    EXPECT_EQ(shown.Tls.CertificateKeyPassword, testenv::Env("TALLOWMERE_MONGO_TLS_CLIENT_PASSWORD"));
    EXPECT_TRUE(shown.Tls.UseTls);
    EXPECT_EQ(shown.Tls.CAFile, fields.Tls.CAFile);
}

TEST_F(MongoLogonWindow, ARefusedPasswordSaysCannotConnect) {
    TMongoLogonForm form(FLogon, TFormUseMode::fumMultiLogon);
    form.ShowFields(AuthMongo(QStringLiteral("wrong-pw")));
    ClickConnect(form);
    EXPECT_EQ(StatusOf(form), (TStatusLine{QStringLiteral("Cannot Connect."), TStatusTone::Failure}));
    const QStringList errors = FDialogs->Texts(QStringLiteral("error"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors.first().contains(QStringLiteral("wrong-pw")));
    EXPECT_FALSE(FLogon.IsConnected());
    EXPECT_TRUE(TMongoLogonOption().ListEntries().isEmpty());
}

// A failed logon says where it tried and why, before the driver's own words.
TEST_F(MongoLogonWindow, AFailedLogonNamesTheAddressAndTheCause) {
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_TLS_PORT");
    TMongoLogonFields wrongPassword = AuthMongo(QStringLiteral("wrong-pw"));
    TMongoLogonFields nobodyListens = AuthMongo();
    nobodyListens.Port = 1; // tcpmux: nothing listens there on a test machine
    nobodyListens.Username.clear();
    nobodyListens.Password.clear();
    // The TLS server's certificate is signed by a CA this client does not trust.
    TMongoLogonFields untrusted;
    untrusted.Host = testenv::Env("TALLOWMERE_MONGO_TLS_HOST");
    untrusted.Port = testenv::Env("TALLOWMERE_MONGO_TLS_PORT").toInt();
    untrusted.Tls.UseTls = true;
    const struct {
        TMongoLogonFields Fields;
        QString Cause;
    } cases[] = {
        {wrongPassword, QStringLiteral("authentication failed")},
        {nobodyListens, QStringLiteral("the connection was refused")},
        {untrusted, QStringLiteral("the TLS handshake failed")},
    };
    for (const auto &c : cases) {
        FDialogs->Clear();
        TMongoLogonForm form(FLogon, TFormUseMode::fumMultiLogon);
        form.ShowFields(c.Fields);
        ClickConnect(form);
        const QStringList errors = FDialogs->Texts(QStringLiteral("error"));
        ASSERT_EQ(errors.size(), 1) << c.Cause.toStdString();
        const QString expected = QStringLiteral("Cannot connect to MongoDB at %1:%2: %3")
                                     .arg(c.Fields.Host)
                                     .arg(c.Fields.Port)
                                     .arg(c.Cause);
        EXPECT_TRUE(errors.first().startsWith(expected)) << errors.first().toStdString();
        EXPECT_FALSE(FLogon.IsConnected());
    }
}

TEST_F(MongoLogonWindow, TheDatabaseListLeavesTheSharedConnectionAlone) {
    TMongoLogonForm form(FLogon, TFormUseMode::fumMultiLogon);
    form.ShowFields(AuthMongo());
    ClickConnect(form);
    ASSERT_TRUE(FLogon.IsConnected());
    FLogon.Connection().RunCommand(QStringLiteral("{\"create\": \"listed\"}"));

    TMongoLogonFields fields = AuthMongo();
    fields.Database = QStringLiteral("no_such_db");
    form.ShowFields(fields);
    auto *database = form.findChild<QComboBox *>(QStringLiteral("cbbDatabase"));
    form.FillDatabases();
    QStringList names;
    for (int i = 0; i < database->count(); ++i)
        names.append(database->itemText(i));
    EXPECT_TRUE(names.contains(QStringLiteral("tm_ui_logon"))) << names.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(database->currentText(), names.first()) << "a database the server lacks gives way to the first";
    EXPECT_TRUE(FLogon.IsConnected()) << "the shared connection stays up";
    EXPECT_EQ(FLogon.Connection().Database, QStringLiteral("tm_ui_logon"));
    EXPECT_FALSE(form.Controller().DatabaseListStale(form.ReadFields()));
    FLogon.Connection().RunCommand(QStringLiteral("{\"dropDatabase\": 1}"));
}

TEST_F(LogonWindows, CombinedWindowClosesOnlyWhenBothAreConnected) {
    TM_REQUIRE_SERVICE("TALLOWMERE_PG_PORT");
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_PORT");
    TDBLogon source;
    TMongoLogon target;
    TBrackenlyLogonForm form(source, target);
    form.show();
    form.SourcePage().ShowFields(StandIn());
    form.SourcePage().ConnectClicked();
    ASSERT_TRUE(source.Connection()->Connected());
    form.OkClicked();
    EXPECT_EQ(FDialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Please log on to MongoDB")});
    EXPECT_EQ(form.Pages().currentIndex(), 1);
    EXPECT_TRUE(form.isVisible());

    TMongoLogonFields mongo;
    mongo.Host = testenv::Env("TALLOWMERE_MONGO_HOST");
    mongo.Port = testenv::Env("TALLOWMERE_MONGO_PORT").toInt();
    form.TargetPage().ShowFields(mongo);
    form.TargetPage().ConnectClicked();
    EXPECT_EQ(StatusOf(form.TargetPage()).Text, QStringLiteral("Connected.")) << "a page stays open";
    form.OkClicked();
    EXPECT_EQ(FDialogs->Texts(QStringLiteral("message")).size(), 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.BothConnected());
}

TEST_F(LogonWindows, MainWindowOffersQueriesOnlyWhileLoggedOnAndLogoffClosesThem) {
    TM_REQUIRE_SERVICE("TALLOWMERE_PG_PORT");
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_PORT");
    TDBObjectFactory sourceFactory(QStringLiteral("DB2"), std::make_unique<TDBLogon>());
    TDBLogon &source = static_cast<TDBLogon &>(*sourceFactory.GetLogon());
    TMongoObjectFactory target;
    auto actionNamed = [](TMainForm &form, const QString &text) {
        for (QAction *action : form.findChildren<QAction *>())
            if (action->text() == text)
                return action;
        ADD_FAILURE() << "no action " << text.toStdString();
        return static_cast<QAction *>(nullptr);
    };
    {
        TMainForm idle(sourceFactory, target);
        EXPECT_EQ(idle.windowTitle(), QStringLiteral("Tallowmere -- Not Logged On"));
        EXPECT_TRUE(actionNamed(idle, QStringLiteral("Logon"))->isEnabled());
        EXPECT_FALSE(actionNamed(idle, QStringLiteral("Mongo Query"))->isEnabled());
    }
    TDB2LogonController(source, TFormUseMode::fumMultiLogon).Connect(StandIn());
    TMongoLogonFields mongo;
    mongo.Host = testenv::Env("TALLOWMERE_MONGO_HOST");
    mongo.Port = testenv::Env("TALLOWMERE_MONGO_PORT").toInt();
    TMongoLogonController(target.GetLogon(), TFormUseMode::fumMultiLogon).Connect(mongo);
    TMainForm main(sourceFactory, target);
    EXPECT_TRUE(main.LoggedOn());
    EXPECT_TRUE(main.windowTitle().startsWith(QStringLiteral("Tallowmere -- Source DB2: ")))
        << main.windowTitle().toStdString();
    EXPECT_FALSE(actionNamed(main, QStringLiteral("Logon"))->isEnabled());
    actionNamed(main, QStringLiteral("Mongo Query"))->trigger();
    ASSERT_EQ(main.Children().count(), 1);
    EXPECT_EQ(main.Children().tabText(0), QStringLiteral("MongoDB:  Query"));
    main.Logoff();
    EXPECT_FALSE(main.LoggedOn());
    EXPECT_EQ(main.Children().count(), 0);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Tallowmere -- Not Logged On"));
}
