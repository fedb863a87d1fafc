// The logon windows offscreen, with the settings store of the test's own
// home folder and a scripted dialog service; no server is reached.
#include "ScriptedDialogService.h"
#include "logon/UDB2DBLogonOption.h"
#include "logon/UDBLogon.h"
#include "logon/UMongoLogon.h"
#include "logon/UMongoLogonOption.h"
#include "platform/USettingsStore.h"
#include "support/QStringPrinter.h"
#include "ui_logic/UConfigCliController.h"
#include "ui_logon/UBrackenlyLogonForm.h"
#include "ui_logon/UConfigCliDlg.h"
#include "ui_logon/UDB2LogonForm.h"
#include "ui_logon/UMongoLogonForm.h"
#include "ui_logon/UStatusLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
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

template <class TControl> TControl *Find(QWidget &window, const char *name) {
    auto *control = window.findChild<TControl *>(QLatin1String(name));
    if (!control)
        ADD_FAILURE() << "no control " << name;
    return control;
}

void Type(QWidget &window, const char *name, const QString &text) {
    auto *edit = Find<QLineEdit>(window, name);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// A stored DB2 logon, as a successful logon leaves it.
void StoreDB2(const QString &user, const QString &host, const QString &database, bool makeLast) {
    TDB2DBLogonOption option;
    option.Username = user;
    option.Password = QStringLiteral("pw");
    option.Database = database;
    option.Hostname = host;
    option.Port = QStringLiteral("50001");
    option.UseUnicode = QStringLiteral("False");
    option.SaveToRegistry(option.ConnectionDesc());
    if (makeLast)
        option.WriteLastName(option.ConnectionDesc());
}

class LogonForms : public ::testing::Test {
protected:
    void SetUp() override {
        TDBLogon::Install();
        ForgetLogons(QStringLiteral("Software\\Corvinex\\DB2List"));
        ForgetLogons(QStringLiteral("Software\\Corvinex\\MongoList"));
    }

    TScopedDialogService FDialogs;
    TDBLogon FDB2;
    TMongoLogon FMongo;
};

} // namespace

TEST_F(LogonForms, DB2WindowOpensWithItsDefaultsWhenNothingIsStored) {
    TDB2LogonForm form(FDB2, TFormUseMode::fumSingleLogon);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Logon - Tallowmere"));
    EXPECT_EQ(form.ReadFields(), TDB2LogonFields{});
    EXPECT_EQ(Find<QComboBox>(form, "cbbDatabase")->currentText(), QStringLiteral("sample"));
    EXPECT_EQ(Find<QComboBox>(form, "cbbProtocol")->currentText(), QStringLiteral("TCPIP"));
    EXPECT_EQ(Find<QLineEdit>(form, "edtHostname")->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Find<QSpinBox>(form, "edtPort")->value(), 50000);
    EXPECT_FALSE(Find<QCheckBox>(form, "chkSavePassword")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(form, "chkUseUnicode")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(form, "edtPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Find<QComboBox>(form, "cbbRecentDatabases")->count(), 0);
    EXPECT_EQ(Find<TStatusLabel>(form, "lblConnect")->text(), QStringLiteral("Not Connected."));
    EXPECT_EQ(Find<QPushButton>(form, "btnConnect")->text(), QStringLiteral("Connect"));
    EXPECT_TRUE(FDialogs->Asked().empty());
}

TEST_F(LogonForms, DB2WindowUsesDifferAsTheOwnerNeeds) {
    TDB2LogonForm config(FDB2, TFormUseMode::fumConfig);
    EXPECT_EQ(Find<QPushButton>(config, "btnConnect")->text(), QStringLiteral("Test Connection"));
    EXPECT_EQ(Find<TStatusLabel>(config, "lblConnect")->text(), QString());
    TDB2LogonForm settings(FDB2, TFormUseMode::fumSwitchLogon);
    settings.show();
    for (const char *hidden : {"btnConnect", "btnHelp", "lblConnect"})
        EXPECT_FALSE(Find<QWidget>(settings, hidden)->isVisible()) << hidden;
    EXPECT_TRUE(Find<QWidget>(settings, "edtUsername")->isVisible());
}

TEST_F(LogonForms, DB2ConnectAsksForTheFirstMissingFieldAndFocusesIt) {
    TDB2LogonForm form(FDB2, TFormUseMode::fumSingleLogon);
    form.show();
    QApplication::setActiveWindow(&form);
    Type(form, "edtHostname", QString());
    QTest::mouseClick(Find<QPushButton>(form, "btnConnect"), Qt::LeftButton);
    EXPECT_EQ(FDialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Please input Hostname.")});
    EXPECT_TRUE(Find<QLineEdit>(form, "edtHostname")->hasFocus());

    Type(form, "edtHostname", QStringLiteral("dbhost"));
    Type(form, "edtUsername", QStringLiteral("db2admin"));
    QTest::keyClick(Find<QLineEdit>(form, "edtUsername"), Qt::Key_Return);
    EXPECT_EQ(FDialogs->Texts(QStringLiteral("message")).last(), QStringLiteral("Please input edtPassword."));
    EXPECT_TRUE(Find<QLineEdit>(form, "edtPassword")->hasFocus());
    EXPECT_EQ(Find<TStatusLabel>(form, "lblConnect")->text(), QStringLiteral("Not Connected."))
        << "a refused field never starts a connect";
}

TEST_F(LogonForms, DB2TabOrderRunsDownTheWindowToTheConnectButton) {
    TDB2LogonForm form(FDB2, TFormUseMode::fumSingleLogon);
    form.show();
    QStringList order;
    QWidget *first = Find<QWidget>(form, "cbbRecentDatabases");
    QWidget *widget = first;
    do {
        const QString name = widget->objectName();
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && !name.isEmpty() &&
            !name.startsWith(QLatin1String("qt_")) && !order.contains(name))
            order.append(name);
        widget = widget->nextInFocusChain();
    } while (widget && widget != first);
    const QStringList expected = {"cbbRecentDatabases", "edtUsername", "edtPassword", "cbbDatabase",
                                  "cbbProtocol",        "edtHostname", "edtPort",     "chkSavePassword",
                                  "chkUseUnicode",      "grpSSH",      "btnHelp",     "btnConnect"};
    QStringList seen;
    for (const QString &name : order)
        if (expected.contains(name))
            seen.append(name);
    EXPECT_EQ(seen, expected) << order.join(QLatin1Char(' ')).toStdString();
}

TEST_F(LogonForms, DB2HostAndPortShowOnlyForTCP) {
    TDB2LogonForm form(FDB2, TFormUseMode::fumSingleLogon);
    form.show();
    auto *protocol = Find<QComboBox>(form, "cbbProtocol");
    protocol->setCurrentText(QStringLiteral("Standard"));
    EXPECT_FALSE(Find<QWidget>(form, "edtHostname")->isVisible());
    EXPECT_FALSE(Find<QWidget>(form, "edtPort")->isVisible());
    protocol->setCurrentText(QStringLiteral("TCPIP"));
    EXPECT_TRUE(Find<QWidget>(form, "edtHostname")->isVisible());
    EXPECT_TRUE(Find<QWidget>(form, "edtPort")->isVisible());
}

TEST_F(LogonForms, DB2RecentListSelectsTheLogonUsedLastAndShowsAChosenOne) {
    StoreDB2(QStringLiteral("alice"), QStringLiteral("h1"), QStringLiteral("SALES"), false);
    StoreDB2(QStringLiteral("bob"), QStringLiteral("h2"), QStringLiteral("HR"), true);
    TDB2LogonForm form(FDB2, TFormUseMode::fumMultiLogon);
    auto *recent = Find<QComboBox>(form, "cbbRecentDatabases");
    ASSERT_EQ(recent->count(), 2);
    EXPECT_EQ(recent->currentText(), QStringLiteral("bob@h2:50001:HR"));
    TDB2LogonFields shown = form.ReadFields();
    EXPECT_EQ(shown.Username, QStringLiteral("bob"));
    EXPECT_EQ(shown.Hostname, QStringLiteral("h2"));
    EXPECT_EQ(shown.Port, 50001);
    EXPECT_EQ(shown.Database, QStringLiteral("HR"));
    EXPECT_FALSE(shown.UseUnicode);
    EXPECT_EQ(shown.Password, QString()) << "stored without \"Save Password\"";

    const int alice = recent->findText(QStringLiteral("alice@h1:50001:SALES"));
    ASSERT_GE(alice, 0);
    recent->setCurrentIndex(alice);
    emit recent->activated(alice);
    EXPECT_EQ(form.ReadFields().Username, QStringLiteral("alice"));
    EXPECT_EQ(form.ReadFields().Database, QStringLiteral("SALES"));

    // The entry used last is gone: the first entry is shown.
    TSettingsStore(QStringLiteral("Software\\Corvinex\\DB2List"))
        .DeleteSubKey(QStringLiteral("bob@h2:50001:HR"));
    TDB2LogonForm again(FDB2, TFormUseMode::fumMultiLogon);
    EXPECT_EQ(Find<QComboBox>(again, "cbbRecentDatabases")->currentText(),
              QStringLiteral("alice@h1:50001:SALES"));
    EXPECT_EQ(again.ReadFields().Username, QStringLiteral("alice"));
}

TEST_F(LogonForms, DB2WindowShowsTheStoredTunnel) {
    TDB2DBLogonOption option;
    option.Username = QStringLiteral("carol");
    option.Database = QStringLiteral("D");
    option.Protocol = QStringLiteral("Standard");
    option.UseSSH = true;
    option.SSHOption->SSHHost = QStringLiteral("gate");
    option.SSHOption->SSHPort = 2222;
    option.SSHOption->SSHUserName = QStringLiteral("tunnel");
    option.SSHOption->SSHPassword = QStringLiteral("tpw");
    option.SSHOption->SSHSavePassword = true;
    option.Remember(option.ConnectionDesc());
    TDB2LogonForm form(FDB2, TFormUseMode::fumSingleLogon);
    EXPECT_TRUE(Find<QGroupBox>(form, "grpSSH")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(form, "edtSSHHost")->text(), QStringLiteral("gate"));
    EXPECT_EQ(Find<QSpinBox>(form, "edtSSHPort")->value(), 2222);
    EXPECT_EQ(Find<QLineEdit>(form, "edtSSHUserName")->text(), QStringLiteral("tunnel"));
    EXPECT_EQ(Find<QLineEdit>(form, "edtSSHPassword")->text(), QStringLiteral("tpw"));
    EXPECT_EQ(Find<QComboBox>(form, "cbbProtocol")->currentText(), QStringLiteral("Standard"));
}

TEST_F(LogonForms, CliDriverDialogRefusesABlankFolderAndStoresAGivenOne) {
    TConfigCliDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Configure DB2 CLI Driver"));
    dialog.SetFolder(QStringLiteral("   "));
    dialog.OkClicked();
    EXPECT_EQ(FDialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Please enter DB2 CLI driver folder.")});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    FDialogs->Answer(QStringLiteral("/opt/ibm/clidriver"));
    QTest::mouseClick(Find<QPushButton>(dialog, "btnBrowse"), Qt::LeftButton);
    EXPECT_EQ(dialog.Folder(), QStringLiteral("/opt/ibm/clidriver"));
    dialog.OkClicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(TConfigCliController::StoredFolder(), QStringLiteral("/opt/ibm/clidriver"));
    TConfigCliDlg reopened;
    EXPECT_EQ(reopened.Folder(), QStringLiteral("/opt/ibm/clidriver"));
    TConfigCliController::Store(QString());
}

TEST_F(LogonForms, MongoWindowProposesLocalhostAndRefusesAnEmptyServer) {
    TMongoLogonForm form(FMongo, TFormUseMode::fumSingleLogon);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Logon - Tallowmere"));
    EXPECT_EQ(form.ReadFields(), TMongoLogonFields{});
    EXPECT_EQ(Find<QSpinBox>(form, "edtPort")->value(), 27017);
    EXPECT_EQ(Find<TStatusLabel>(form, "lblConnect")->text(), QStringLiteral("Not Connected."));
    form.show();
    QApplication::setActiveWindow(&form);
    Type(form, "edtServer", QString());
    QTest::mouseClick(Find<QPushButton>(form, "btnConnect"), Qt::LeftButton);
    EXPECT_EQ(FDialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Please input Server.")});
    EXPECT_TRUE(Find<QLineEdit>(form, "edtServer")->hasFocus());
    // The database list needs a server too.
    form.FillDatabases();
    EXPECT_EQ(FDialogs->Texts(QStringLiteral("message")).size(), 2);
}

TEST_F(LogonForms, MongoRecentListSelectsTheTargetLogonUsedLast) {
    for (const char *host : {"db1", "db2"}) {
        TMongoLogonOption option;
        option.Host = QLatin1String(host);
        option.Port = 27018;
        option.Database = QStringLiteral("sales");
        option.Username = QStringLiteral("admin");
        option.SaveToRegistry(QStringLiteral("admin@") + option.Host + QStringLiteral(":27018:sales"));
    }
    TMongoLogonOption().WriteLastName(QStringLiteral("admin@db2:27018:sales"), QStringLiteral("Dest"));
    TMongoLogonForm form(FMongo, TFormUseMode::fumMultiLogon);
    EXPECT_EQ(Find<QComboBox>(form, "cbbRecentDatabases")->currentText(),
              QStringLiteral("admin@db2:27018:sales"));
    EXPECT_EQ(form.ReadFields().Host, QStringLiteral("db2"));
    EXPECT_EQ(form.ReadFields().Port, 27018);
    EXPECT_EQ(form.ReadFields().Database, QStringLiteral("sales"));
}

TEST_F(LogonForms, MongoWindowShowsAndReadsTheConnectionStringAndTls) {
    TMongoLogonFields fields;
    fields.Host.clear();
    fields.Uri = QStringLiteral("mongodb+srv://loader@cluster0.example.net/sales?authSource=admin");
    fields.Tls.UseTls = true;
    fields.Tls.CAFile = QStringLiteral("/etc/ssl/ca.pem");
    fields.Tls.CertificateKeyFile = QStringLiteral("/home/u/client.pem");
    fields.Tls.CertificateKeyPassword = QStringLiteral("key pw");
    fields.Tls.AllowInvalidHostnames = true;
    TMongoLogonForm form(FMongo, TFormUseMode::fumMultiLogon);
    form.ShowFields(fields);
    EXPECT_EQ(form.ReadFields(), fields);
    EXPECT_EQ(Find<QLineEdit>(form, "edtTlsCertificateKeyPassword")->echoMode(), QLineEdit::Password);
    // A connection string stands in for the server.
    EXPECT_EQ(TMongoLogonController::Check(fields), QString());
    fields.Uri.clear();
    EXPECT_EQ(TMongoLogonController::Check(fields), QStringLiteral("Please input Server."));

    // What the window hands to the logon keeps no password inside the string.
    fields.Uri = QStringLiteral("mongodb://loader:typed@db1/");
    TMongoLogonOption option;
    TMongoLogonController::ToOption(fields, option);
    EXPECT_EQ(option.Uri, QStringLiteral("mongodb://loader@db1/"));
    EXPECT_EQ(option.Password, QStringLiteral("typed"));
    EXPECT_TRUE(option.Tls == fields.Tls);
}

TEST_F(LogonForms, CombinedWindowHoldsBothPagesAndAsksForTheSourceFirst) {
    TBrackenlyLogonForm form(FDB2, FMongo);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tallowmere Logon"));
    ASSERT_EQ(form.Pages().count(), 2);
    EXPECT_EQ(form.Pages().tabText(0), QStringLiteral("DB2 (Source)"));
    EXPECT_EQ(form.Pages().tabText(1), QStringLiteral("Mongo (Target)"));
    form.show();
    EXPECT_EQ(Find<TStatusLabel>(form.TargetPage(), "lblConnect")->text(), QStringLiteral("Not Connected."));
    EXPECT_FALSE(Find<QWidget>(form.SourcePage(), "btnHelp")->isVisible())
        << "the window's own help serves its pages";
    form.Pages().setCurrentIndex(1);
    QTest::mouseClick(Find<QPushButton>(form, "btnOk"), Qt::LeftButton);
    EXPECT_EQ(FDialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Please log on to source DB2")});
    EXPECT_EQ(form.Pages().currentIndex(), 0);
    EXPECT_TRUE(form.isVisible()) << "OK keeps the window open until both databases are connected";
}
