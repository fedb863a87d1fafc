// Shows each window of the program in the states worth seeing and writes one
// PNG per window and state, for people to look at:
//
//   tallowmere_screenshots <folder>
//
// scripts/screenshots.sh runs it under Xvfb with a home folder of its own and
// the test servers' environment (TALLOWMERE_PG_*, TALLOWMERE_MONGO_*,
// TALLOWMERE_SSH_*); windows that need a missing server are left out.
#include "app/UAppSettings.h"
#include "batch/ULogonBatchFileCreator.h"
#include "dal/UConnectionString.h"
#include "dal/UDBConnection.h"
#include "logon/UDBLogon.h"
#include "logon/UDBLogonOption.h"
#include "logon/UMongoLogon.h"
#include "logon/UMongoLogonOption.h"
#include "logon/UMongoObjectFactory.h"
#include "logon/USSHConnection.h"
#include "mongo/UBsonDocument.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoConvertObjectFactory.h"
#include "options/UDB2SourceAccess.h"
#include "options/UMongoDestAccess.h"
#include "platform/UCrontab.h"
#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"
#include "platform/URecentFileList.h"
#include "session/UBrackenlySessionObjectFactory.h"
#include "session/USessionManager.h"
#include "session/USessionSaver.h"
#include "session/UTaskSession.h"
#include "source/UDBConvertObjectFactory.h"
#include "source/UDBObjectFactory.h"
#include "ui_batch/ULogonBatchFileCreateDlg.h"
#include "ui_batch/UTaskSchedulerDlg.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UHelp.h"
#include "ui_kit/UHelpWindow.h"
#include "ui_kit/USessionSaveDlg.h"
#include "ui_logic/UDB2LogonController.h"
#include "ui_logic/UHelpTopics.h"
#include "ui_logic/UMongoLogonController.h"
#include "ui_logic/UWizardContext.h"
#include "ui_logon/UBrackenlyLogonForm.h"
#include "ui_logon/UConfigCliDlg.h"
#include "ui_logon/UDB2LogonForm.h"
#include "ui_logon/UMongoLogonForm.h"
#include "ui_main/UAboutDlg.h"
#include "ui_main/UBrackenlyInfoDlg.h"
#include "ui_main/UDBObjectView.h"
#include "ui_main/ULogViewForm.h"
#include "ui_main/UMainForm.h"
#include "ui_main/UMongoObjectView.h"
#include "ui_main/UStartTaskDlg.h"
#include "ui_query/UMongoQueryForm.h"
#include "ui_query/UViewDataForm.h"
#include "ui_wizard/UConvertWizard.h"
#include "ui_wizard/UConvertWizardLauncher.h"
#include "ui_wizard/UOutputDlg.h"
#include "ui_wizard/USessionKind.h"
#include "ui_wizard/USimpleSummaryDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <deque>
#include <functional>

namespace {

// Returns the variable's value, or an empty string when it is unset. Every isEmpty() check below
// relies on this to skip the windows whose server has no settings in the environment.
QString Env(const char *name) {
    return qEnvironmentVariable(name);
}

// Owns the output folder. Each Take writes one PNG, so every picture name used below must be
// unique or a later picture replaces an earlier one.
class TShots {
public:
    explicit TShots(QString folder) : FFolder(std::move(folder)) {}

    // Builds the path from the folder and the name; for example, folder "out" and name "about"
    // give "out/about.png". A failed write is only reported on stderr and does not stop the run,
    // so the remaining windows are still pictured.
    void Take(QWidget &window, const QString &name) {
        if (!window.isVisible())
            window.show();
        // Raising and activating the window puts it in front with its active look before grab()
        // renders it.
        window.raise();
        window.activateWindow();
        // Lets pending show, layout and paint events run first, or grab() could capture a
        // half-laid-out window.
        Settle();
        const QString file = FFolder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!window.grab().save(file))
            std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(file));
        else
            std::printf("%s\n", qPrintable(file));
    }

    // Runs five rounds of event processing with a 20 ms sleep each, about 100 ms in all. This
    // gives events that were posted while another event was being handled a chance to run too.
    static void Settle() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QThread::msleep(20);
        }
    }

    // Lets the windows work (a run, a query on its own thread) until done()
    // holds or ms have passed.
    static bool WaitFor(const std::function<bool()> &done, int ms = 120000) {
        // The default limit is 120000 ms, two minutes.
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            // A timeout only returns false. No caller checks it, so the picture after a timeout is
            // taken anyway, in whatever state the window reached.
            if (timer.elapsed() > ms)
                return false;
            // Processes events for at most 50 ms per round, so signals from worker threads are
            // delivered and the window repaints while the loop waits.
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(10);
        }
        // Once done() holds, one more Settle lets the last progress or result repaint land before
        // the caller's picture.
        Settle();
        return true;
    }

private:
    // Stored without a trailing slash; Take adds the separator.
    QString FFolder;
};

// Answers the windows' questions from a script and pictures each message box
// as the user would see it.
class TPictureDialogService : public TDialogService {
public:
    // Keeps a reference to the TShots object, which must outlive this service. main() creates the
    // shots object before the service and keeps it in scope for the whole run.
    explicit TPictureDialogService(TShots &shots) : FShots(shots) {}

    // The name of the picture of the next message box, and the answer to the next confirmation.
    void Expect(const QString &shot, bool answer = true) {
        // A picture name is used up by the first box or dialog that is pictured and is then
        // cleared. The answer stays in force for every later Confirm until the next Expect.
        // Expect(QString(), false) therefore sets a No answer with no picture.
        FShot = shot;
        FAnswer = answer;
    }

    void ShowMessage(const QString &text) override {
        // An information box offers only Ok, and the call returns nothing to the caller.
        Picture(QMessageBox::Information, text, QMessageBox::Ok);
    }
    void ShowError(const QString &text) override { Picture(QMessageBox::Critical, text, QMessageBox::Ok); }
    // The box shows Ok and Cancel, but the result is always the scripted answer; no button is ever
    // pressed.
    bool Confirm(const QString &text) override {
        Picture(QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel);
        return FAnswer;
    }
    // Every text, file-name and folder prompt returns an empty value, so no window below gets a
    // typed answer from these prompts.
    std::optional<QString> InputText(const QString &, const QString &, const QString &) override {
        return {};
    }
    QString OpenFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString SaveFileName(const QString &, const QString &, const QString &, const QString &) override {
        return {};
    }
    QString ChooseFolder(const QString &, const QString &) override { return {}; }
    // HelpWindows sets this to false so that THelp::ShowFile takes its path for a desktop that
    // cannot open the file.
    bool OpenUrl(const QUrl &) override { return FLauncher; }
    // Whether the desktop has a program that opens files.
    void SetLauncher(bool present) { FLauncher = present; }
    // Pictured when a picture is expected, then cancelled.
    bool ShowModal(QDialog &dialog) override {
        // A dialog is pictured only when a name is pending. It is then hidden and reported as not
        // accepted, so no modal dialog ever blocks the run or applies its changes.
        if (!FShot.isEmpty()) {
            FShots.Take(dialog, FShot);
            FShot.clear();
        }
        dialog.hide();
        return false;
    }
    // Pictured with the file name typed, then saved under the name set with SaveAs.
    bool SaveSession(TSessionSaveRequest &request) override {
        // Without a name from SaveAs the save is declined and no dialog is built. With a name, a
        // real save dialog gets the name typed into its edtFileName field, is pictured if
        // expected, and then goes through its own Accept. The name is cleared afterwards, so each
        // SaveAs covers one save only.
        if (FSaveAs.isEmpty())
            return false;
        TSessionSaveDlg dialog(request);
        dialog.findChild<QLineEdit *>(QStringLiteral("edtFileName"))->setText(FSaveAs);
        if (!FShot.isEmpty()) {
            FShots.Take(dialog, FShot);
            FShot.clear();
        }
        dialog.hide();
        const bool accepted = dialog.Accept(false);
        FSaveAs.clear();
        return accepted;
    }
    void SaveAs(const QString &fileName) { FSaveAs = fileName; }

private:
    // The text is always echoed to stdout, pictured or not, with CRLF pairs turned into spaces so
    // each message stays on one line. For example, "Cannot connect\r\nCheck the port" prints "
    // asked: Cannot connect Check the port".
    void Picture(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons) {
        std::printf("  asked: %s\n",
                    qPrintable(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
        if (FShot.isEmpty())
            return;
        // A box is built only when a picture is expected. It is shown without exec(), so Take can
        // grab it without waiting for a click, and it is destroyed on return.
        QMessageBox box(icon, QStringLiteral("Tallowmere"), text, buttons);
        box.show();
        FShots.Take(box, FShot);
        FShot.clear();
    }

    TShots &FShots;
    // Picture name for the next box or dialog; an empty value means nothing is pictured.
    QString FShot;
    // File name for the next SaveSession; an empty value makes SaveSession decline.
    QString FSaveAs;
    // Scripted result of Confirm; true until an Expect says otherwise.
    bool FAnswer = true;
    // Result of OpenUrl; true except during HelpWindows.
    bool FLauncher = true;
};

// Fills the DB2 logon fields from the TALLOWMERE_PG_* variables. The password is a parameter so
// callers can pass an empty, a wrong or the real one. An unset or non-numeric port converts to 0.
TDB2LogonFields StandIn(const QString &password) {
    TDB2LogonFields fields;
    fields.Username = Env("TALLOWMERE_PG_USER");
    fields.Password = password;
    fields.Database = Env("TALLOWMERE_PG_DATABASE");
    fields.Hostname = Env("TALLOWMERE_PG_HOST");
    fields.Port = Env("TALLOWMERE_PG_PORT").toInt();
    return fields;
}

// Picks the port from TALLOWMERE_MONGO_AUTH_PORT or TALLOWMERE_MONGO_PORT, depending on auth. The
// database is always "screenshots". A user name and password are filled in only for the auth
// server.
TMongoLogonFields Mongo(bool auth, const QString &password = {}) {
    TMongoLogonFields fields;
    fields.Host = Env("TALLOWMERE_MONGO_HOST");
    fields.Port = Env(auth ? "TALLOWMERE_MONGO_AUTH_PORT" : "TALLOWMERE_MONGO_PORT").toInt();
    fields.Database = QStringLiteral("screenshots");
    if (auth) {
        fields.Username = Env("TALLOWMERE_MONGO_AUTH_USER");
        fields.Password = password;
    }
    return fields;
}

// Writes the DB2 connection-string template into config.ini in the application data folder. The
// driver name comes from TALLOWMERE_ODBC_DRIVER, in braces, and the %host%, %port%, %database%,
// %user% and %password% placeholders are left for the logon to fill. main() calls this before any
// DB2 form, and DB2DriverChoice calls it again after clearing the template.
void UseStandInDriver() {
    TMyIniFile config(GetAppDataFolder(QStringLiteral("Tallowmere")) + QStringLiteral("config.ini"));
    config.WriteString(
        QStringLiteral("DB2"), QStringLiteral("ConnectionString"),
        QStringLiteral("DRIVER={") + Env("TALLOWMERE_ODBC_DRIVER") +
            QStringLiteral("};SERVER=%host%;PORT=%port%;DATABASE=%database%;UID=%user%;PWD=%password%"));
}

// One TDBLogon serves every form. Each form lives in its own block, so it is destroyed before the
// next one is built. Windows that need no server come first, then the section ends early when
// TALLOWMERE_PG_PORT is unset, and again when TALLOWMERE_SSH_PORT is unset.
void DB2Windows(TShots &shots, TPictureDialogService &dialogs) {
    TDBLogon logon;
    {
        TDB2LogonForm form(logon, TFormUseMode::fumSingleLogon);
        shots.Take(form, QStringLiteral("db2-logon-empty"));
        // Clicking Connect on the empty form brings up the missing-field message, which is
        // pictured under this name.
        dialogs.Expect(QStringLiteral("db2-logon-missing-field-message"));
        form.ConnectClicked();
        // The password is left empty because this picture only shows the layout for the Standard
        // protocol; no connection is attempted.
        TDB2LogonFields standard = StandIn(QString());
        standard.Protocol = QStringLiteral("Standard");
        form.ShowFields(standard);
        shots.Take(form, QStringLiteral("db2-logon-standard-protocol"));
    }
    TConfigCliDlg cli;
    cli.SetFolder(QStringLiteral("/opt/ibm/clidriver"));
    shots.Take(cli, QStringLiteral("db2-cli-driver-folder"));
    if (Env("TALLOWMERE_PG_PORT").isEmpty())
        return;
    {
        TDB2LogonForm form(logon, TFormUseMode::fumSingleLogon);
        // A wrong password gives two pictures: the failure message, and the form as it looks after
        // the failed attempt.
        form.ShowFields(StandIn(QStringLiteral("wrong-password")));
        shots.Take(form, QStringLiteral("db2-logon-filled"));
        dialogs.Expect(QStringLiteral("db2-logon-failed-message"));
        form.ConnectClicked();
        shots.Take(form, QStringLiteral("db2-logon-failed"));
    }
    {
        TDB2LogonForm form(logon, TFormUseMode::fumMultiLogon);
        form.ShowFields(StandIn(Env("TALLOWMERE_PG_PASSWORD")));
        form.ConnectClicked();
        shots.Take(form, QStringLiteral("db2-logon-connected"));
    }
    {
        // fumConfig is the third use mode pictured; the picture name records its connect as a test
        // connection.
        TDB2LogonForm form(logon, TFormUseMode::fumConfig);
        form.ShowFields(StandIn(Env("TALLOWMERE_PG_PASSWORD")));
        form.ConnectClicked();
        shots.Take(form, QStringLiteral("db2-logon-test-connection"));
    }
    // Logging off frees the shared logon, so the tunnel attempt below starts without an open
    // connection.
    logon.Logoff();
    if (Env("TALLOWMERE_SSH_PORT").isEmpty())
        return;
    // Deleting the known-hosts file makes the SSH host key unknown again, so the host-key question
    // appears every run. The true passed to Expect accepts the key.
    QFile::remove(TSSHConnection::KnownHostsFile());
    TDB2LogonForm form(logon, TFormUseMode::fumMultiLogon);
    TDB2LogonFields tunnel = StandIn(Env("TALLOWMERE_PG_PASSWORD"));
    tunnel.UseSSH = true;
    tunnel.SSHHost = Env("TALLOWMERE_SSH_HOST");
    tunnel.SSHPort = Env("TALLOWMERE_SSH_PORT").toInt();
    tunnel.SSHUserName = Env("TALLOWMERE_SSH_USER");
    tunnel.SSHPassword = Env("TALLOWMERE_SSH_PASSWORD");
    form.ShowFields(tunnel);
    shots.Take(form, QStringLiteral("db2-logon-ssh-tunnel"));
    dialogs.Expect(QStringLiteral("ssh-host-key-question"), true);
    form.ConnectClicked();
    shots.Take(form, QStringLiteral("db2-logon-ssh-connected"));
    logon.Logoff();
}

// A machine without IBM's driver: the built-in template fails and says what
// to do; the user picks the driver unixODBC knows and its template follows.
void DB2DriverChoice(TShots &shots, TPictureDialogService &dialogs) {
    // Saving an empty template for DB2 leaves the form to its built-in template for the pictures
    // in this function.
    TConnectionString::SaveTemplateFor(QStringLiteral("DB2"), QString());
    TDBLogon logon;
    {
        TDB2LogonForm form(logon, TFormUseMode::fumSingleLogon);
        form.ShowFields(StandIn(Env("TALLOWMERE_PG_PASSWORD")));
        shots.Take(form, QStringLiteral("db2-logon-driver-built-in"));
        // The missing-driver message needs a reachable server, so that step is skipped when
        // TALLOWMERE_PG_PORT is unset.
        if (!Env("TALLOWMERE_PG_PORT").isEmpty()) {
            dialogs.Expect(QStringLiteral("db2-logon-driver-missing-message"));
            form.ConnectClicked();
        }
        auto *drivers = form.findChild<QComboBox *>(QStringLiteral("cbbOdbcDriver"));
        // findText returns -1 when the configured driver is not in the list. The selection is then
        // skipped, and the picture shows the list unchanged.
        const int index = drivers->findText(Env("TALLOWMERE_ODBC_DRIVER"));
        if (index >= 0) {
            drivers->setCurrentIndex(index);
            // setCurrentIndex alone does not emit activated(), the signal a user's pick sends, so
            // it is emitted by hand for the form to apply the driver's template.
            emit drivers->activated(index);
        }
        shots.Take(form, QStringLiteral("db2-logon-driver-choice"));
        if (!Env("TALLOWMERE_PG_PORT").isEmpty()) {
            form.ConnectClicked();
            shots.Take(form, QStringLiteral("db2-logon-driver-chosen-connected"));
        }
    }
    logon.Logoff();
    // Puts the configured template back into config.ini, so later sections connect as before this
    // function cleared it.
    UseStandInDriver();
}

// The help window: the contents made from the documents, a page reached by a
// Help button, and a log shown when the desktop has no program for it.
void HelpWindows(TShots &shots, TPictureDialogService &dialogs) {
    // Existing() gives null when no help window is open; each picture is then skipped rather than
    // failing.
    THelp::Open(THelpTopics::Index);
    if (THelpWindow *help = THelpWindow::Existing())
        shots.Take(*help, QStringLiteral("help-contents"));
    {
        TDBLogon logon;
        TDB2LogonForm form(logon, TFormUseMode::fumSingleLogon);
        form.show();
        // The form must be shown before its Help button is clicked, so the page it opens is the
        // one a user would reach.
        form.findChild<QPushButton *>(QStringLiteral("btnHelp"))->click();
        if (THelpWindow *help = THelpWindow::Existing())
            shots.Take(*help, QStringLiteral("help-logon-page"));
    }
    // Appends one sample error line, ending in CRLF, to the exception log so the help window has
    // something to show. Append mode keeps whatever the log already holds.
    const QString log = GetExceptionLogFileName();
    QFile file(log);
    if (file.open(QIODevice::Append)) {
        file.write(
            "[2026-12-13 10:00:00:000] [error] Cannot connect to MongoDB at 127.0.0.1:1: the connection "
            "was refused (no MongoDB server listens on that port). No suitable servers found\r\n");
        file.close();
    }
    // With the launcher reported missing, ShowFile falls back to the help window. The flag is
    // restored right away so later OpenUrl calls succeed again.
    dialogs.SetLauncher(false);
    THelp::ShowFile(log);
    dialogs.SetLauncher(true);
    if (THelpWindow *help = THelpWindow::Existing()) {
        shots.Take(*help, QStringLiteral("help-exception-file"));
        help->close();
    }
}

// The empty form needs no server. Everything after it needs the MongoDB server with
// authentication, and the logon is closed at the end.
void MongoWindows(TShots &shots, TPictureDialogService &dialogs) {
    TMongoLogon logon;
    {
        TMongoLogonForm form(logon, TFormUseMode::fumSingleLogon);
        shots.Take(form, QStringLiteral("mongo-logon-empty"));
    }
    if (Env("TALLOWMERE_MONGO_AUTH_PORT").isEmpty())
        return;
    {
        TMongoLogonForm form(logon, TFormUseMode::fumSingleLogon);
        form.ShowFields(Mongo(true, QStringLiteral("wrong-password")));
        shots.Take(form, QStringLiteral("mongo-logon-filled"));
        dialogs.Expect(QStringLiteral("mongo-logon-failed-message"));
        form.ConnectClicked();
        shots.Take(form, QStringLiteral("mongo-logon-failed"));
    }
    TMongoLogonForm form(logon, TFormUseMode::fumMultiLogon);
    form.ShowFields(Mongo(true, Env("TALLOWMERE_MONGO_AUTH_PASSWORD")));
    form.ConnectClicked();
    shots.Take(form, QStringLiteral("mongo-logon-connected"));
    logon.Logoff();
}

void CombinedWindow(TShots &shots, TPictureDialogService &dialogs) {
    TDBLogon source;
    TMongoLogon target;
    // The source logon and the target logon are separate objects, one for each page of the
    // combined form.
    TBrackenlyLogonForm form(source, target);
    shots.Take(form, QStringLiteral("logon-combined-source-page"));
    if (Env("TALLOWMERE_PG_PORT").isEmpty() || Env("TALLOWMERE_MONGO_PORT").isEmpty())
        return;
    form.SourcePage().ShowFields(StandIn(Env("TALLOWMERE_PG_PASSWORD")));
    form.SourcePage().ConnectClicked();
    form.TargetPage().ShowFields(Mongo(false));
    dialogs.Expect(QStringLiteral("logon-combined-ok-message"));
    // Pressing OK while only the source is connected brings up the message pictured as
    // logon-combined-ok-message and leaves the form on its target page for the next picture.
    form.OkClicked();
    shots.Take(form, QStringLiteral("logon-combined-target-page"));
    form.TargetPage().ConnectClicked();
    shots.Take(form, QStringLiteral("logon-combined-connected"));
    form.hide();
}

void QueryWindow(TShots &shots) {
    TMongoObjectFactory factory;
    // This form is pictured while its factory has no connection, so it needs no server.
    TMongoQueryForm empty;
    empty.SetMongoObjectFactory(&factory);
    empty.resize(900, 600);
    shots.Take(empty, QStringLiteral("mongo-query-empty"));
    if (Env("TALLOWMERE_MONGO_PORT").isEmpty())
        return;
    TMongoConnection &connection = factory.Connection();
    connection.Host = Env("TALLOWMERE_MONGO_HOST");
    connection.Port = Env("TALLOWMERE_MONGO_PORT").toInt();
    connection.Database = QStringLiteral("screenshots");
    connection.Connect();
    // Dropping the database first means every run starts from the same 1200 documents.
    connection.RunCommand(TBsonDocument::WithInt("dropDatabase", 1));
    // For i = 0 the document has ORDER_ID 1000, "Customer 0", QTY 1 and day 01. For i = 27 it has
    // QTY 1 and day 28, and i = 28 starts again at day 01. QTY runs from 1 to 9, and the day is
    // padded with a zero to two digits.
    for (int i = 0; i < 1200; ++i)
        connection.InsertDocument(
            QStringLiteral("orders"),
            TBsonDocument::FromJson(
                QStringLiteral(
                    "{\"ORDER_ID\": %1, \"CUSTOMER\": \"Customer %2\", \"QTY\": %3, "
                    "\"SHIPPED\": {\"$date\": \"2024-03-%4T10:15:00Z\"}, \"TAGS\": [\"a\", \"b\"]}")
                    .arg(1000 + i)
                    .arg(i % 17)
                    .arg(i % 9 + 1)
                    .arg(i % 28 + 1, 2, 10, QLatin1Char('0')))
                .Get());
    TMongoQueryForm form;
    form.SetMongoObjectFactory(&factory);
    form.resize(900, 600);
    // QTY greater than 7 matches only QTY 8 and 9, and the limit keeps the result at 20 documents.
    form.SetQueryText(QStringLiteral("db.orders.find({\"QTY\": {\"$gt\": 7}}).limit(20)"));
    form.RunQuery();
    // RunQuery works on its own thread, so each picture waits until Busy() clears.
    TShots::WaitFor([&form] { return !form.Busy(); });
    shots.Take(form, QStringLiteral("mongo-query-results"));
    // Without a filter or a limit all 1200 documents match; this picture is named for the cut-off
    // result.
    form.SetQueryText(QStringLiteral("db.orders.find()"));
    form.RunQuery();
    TShots::WaitFor([&form] { return !form.Busy(); });
    shots.Take(form, QStringLiteral("mongo-query-cut-off"));
    // The filter is left unfinished on purpose, so the form shows its error state.
    form.SetQueryText(QStringLiteral("db.orders.find({\"QTY\": )"));
    form.RunQuery();
    TShots::WaitFor([&form] { return !form.Busy(); });
    shots.Take(form, QStringLiteral("mongo-query-error"));
    // A collection that does not exist gives the nothing-found picture.
    form.SetQueryText(QStringLiteral("db.missing.find()"));
    form.RunQuery();
    TShots::WaitFor([&form] { return !form.Busy(); });
    shots.Take(form, QStringLiteral("mongo-query-nothing-found"));
    // The database is dropped again so later sections start without these documents.
    connection.RunCommand(TBsonDocument::WithInt("dropDatabase", 1));
}

// What a user sees on starting the program: the main window, and above it the
// logon window it opens by itself.
void StartUp(TShots &shots) {
    TDBObjectFactory source(QStringLiteral("DB2"), std::make_unique<TDBLogon>());
    TMongoObjectFactory target;
    TMainForm main(source, target);
    // The timer is set before show() because the main window opens its logon window by itself.
    // After 500 ms that window is the active modal widget. Using main as the timer's context means
    // the callback is dropped if main is destroyed first.
    QTimer::singleShot(500, &main, [&] {
        QWidget *logon = QApplication::activeModalWidget();
        if (!logon) {
            std::fprintf(stderr, "screenshots: the main window opened no logon window\n");
            return;
        }
        shots.Take(*logon, QStringLiteral("start-logon-window"));
        shots.Take(main, QStringLiteral("start-main-window"));
        // Closing the logon window ends its modal loop, so the function can return.
        logon->close();
    });
    main.show();
    QEventLoop wait;
    // The local event loop runs for 1.5 s, long enough for the 500 ms callback to fire while both
    // windows are up.
    QTimer::singleShot(1500, &wait, &QEventLoop::quit);
    wait.exec();
}

// A few collections for the MongoDB tree to show.
void FillScreenshotCollections(TMongoConnection &connection) {
    // Drops the database, then inserts one document into each of four collections so each of them
    // exists.
    connection.RunCommand(TBsonDocument::WithInt("dropDatabase", 1));
    for (const char *name : {"departments", "employees", "orders", "projects"})
        connection.InsertDocument(QString::fromLatin1(name),
                                  TBsonDocument::FromJson(QStringLiteral("{\"n\": 1}")).Get());
}

// Expanding every branch and scrolling to the top pictures the whole tree from its first item.
void ShowTree(QTreeWidget &tree) {
    tree.expandAll();
    tree.scrollToTop();
}

void MainWindow(TShots &shots, TPictureDialogService &dialogs) {
    TBrackenlySessionObjectFactory sessions;
    // The session factory is a local object, so the global instance is set back to nullptr on both
    // exits of this function.
    TConvertSessionObjectFactory::SetInstance(&sessions);
    TDBObjectFactory sourceFactory(QStringLiteral("DB2"), std::make_unique<TDBLogon>());
    // The cast holds because the factory was built with a TDBLogon on the line above.
    auto &source = static_cast<TDBLogon &>(*sourceFactory.GetLogon());
    TMongoObjectFactory target;
    {
        // The recent list's key is the root key plus the MruSubKey of the TableToMongoCollection
        // setting. The two entries added here appear in the start dialog's recent files.
        TRecentFileList recent(TTaskSession::RecentListKeyRoot +
                               sessions.SettingOf(QStringLiteral("TableToMongoCollection")).MruSubKey);
        recent.Add(QStringLiteral("/home/ana/Documents/Tallowmere/departments.uld"));
        recent.Add(QStringLiteral("/home/ana/Documents/Tallowmere/R&D projects.uld"));
        TStartTaskDlg start;
        shots.Take(start, QStringLiteral("start-dialog"));
    }
    if (Env("TALLOWMERE_PG_PORT").isEmpty() || Env("TALLOWMERE_MONGO_PORT").isEmpty()) {
        TConvertSessionObjectFactory::SetInstance(nullptr);
        return;
    }
    // The controllers connect both sides without showing any logon form. The Mongo controller is a
    // temporary that is only needed for its Connect call.
    TDB2LogonController db2(source, TFormUseMode::fumMultiLogon);
    db2.Connect(StandIn(Env("TALLOWMERE_PG_PASSWORD")));
    TMongoLogonFields mongo = Mongo(false);
    TMongoLogonController(target.GetLogon(), TFormUseMode::fumMultiLogon).Connect(mongo);
    FillScreenshotCollections(target.Connection());
    {
        TMainForm main(sourceFactory, target, &sessions);
        // The start dialog is pictured on its own; shown here it would wait for a click.
        TAppSettings::SetShowLaunch(false);
        main.show();
        TShots::Settle();
        // Choosing the TALLOW schema fills the source tree before it is expanded.
        main.findChild<QComboBox *>(QStringLiteral("cbbSchema"))->setCurrentText(QStringLiteral("TALLOW"));
        ShowTree(*main.findChild<QTreeWidget *>(QStringLiteral("tvSourceDB")));
        main.SourceTree().SelectObject(QStringLiteral("DEPARTMENT"));
        shots.Take(main, QStringLiteral("main-window-logged-on-db2-tree"));
        // Tab 1 holds the target tree, tvTargetDB.
        main.DatabaseTabs().setCurrentIndex(1);
        ShowTree(*main.findChild<QTreeWidget *>(QStringLiteral("tvTargetDB")));
        main.TargetTree().SelectCollection(QStringLiteral("orders"));
        main.TargetTree().ViewCollection();
        // ViewCollection opens a query form inside the main window. The wait ends only once that
        // form exists and has finished its query; while no form exists it keeps waiting.
        TShots::WaitFor([&main] {
            const auto queries = main.findChildren<TMongoQueryForm *>();
            return !queries.isEmpty() && !queries.first()->Busy();
        });
        shots.Take(main, QStringLiteral("main-window-logged-on-mongo-tree"));
        // The answer No keeps the collection, so the drop question is pictured and nothing is
        // removed.
        dialogs.Expect(QStringLiteral("main-window-drop-collection-question"), false);
        main.TargetTree().DropCollection();
        dialogs.Expect(QStringLiteral("main-window-wizard-not-available-message"));
        main.NewWizard(TSessionKind::Of(QStringLiteral("TableSetToMongoCollectionSet")));

        TLogonBatchFileCreator creator;
        // The creator takes the logon options of both connected sides, so the batch-file window
        // shows them.
        creator.SetSourceLogonOption(&source.GetOption());
        creator.SetTargetLogonOption(&target.GetLogon().GetOption());
        TLogonBatchFileCreateDlg batch(
            creator, QDir::homePath() + QStringLiteral("/Documents/departments.uld"), &main);
        shots.Take(batch, QStringLiteral("batch-file-window"));
        dialogs.Expect(QStringLiteral("batch-file-missing-name-message"));
        // Clearing the file name before OK brings up the missing-name message.
        batch.SetBatchFile(QString());
        batch.OkClicked();
        batch.hide();
        // The test data is dropped while still logged on; the picture after Logoff shows the
        // window with no connection.
        target.Connection().RunCommand(TBsonDocument::WithInt("dropDatabase", 1));
        main.Logoff();
        shots.Take(main, QStringLiteral("main-window-not-logged-on"));
    }
    {
        TTaskSchedulerDlg scheduler;
        // Every task the scheduler already lists is removed first, so the picture shows only the
        // two added below.
        for (const TScheduledTask &task : scheduler.Tasks())
            TCrontab().Remove(task.Name);
        // This schedule keeps its default Kind; only the time is set.
        TTaskSchedule daily;
        daily.At = QTime(2, 30);
        TTaskSchedule weekly;
        weekly.Kind = TTaskSchedule::TKind::Weekly;
        weekly.At = QTime(22, 0);
        weekly.DayOfWeek = 5;
        TCrontab().Add({QStringLiteral("departments"), daily,
                        QDir::homePath() + QStringLiteral("/Documents/departments.sh")});
        TCrontab().Add({QStringLiteral("orders weekly"), weekly,
                        QDir::homePath() + QStringLiteral("/Documents/orders.sh")});
        // Reload makes the dialog read back the two crontab entries just written.
        scheduler.Reload();
        // The third script is prepared but not yet added, with a monthly schedule on day 15 at
        // 01:00 filled into the dialog.
        scheduler.PrepareTask(QDir::homePath() + QStringLiteral("/Documents/projects.sh"));
        TTaskSchedule monthly;
        monthly.Kind = TTaskSchedule::TKind::Monthly;
        monthly.At = QTime(1, 0);
        monthly.DayOfMonth = 15;
        scheduler.SetSchedule(monthly);
        shots.Take(scheduler, QStringLiteral("scheduler-dialog"));
    }
    {
        TBrackenlyInfoDlg info;
        shots.Take(info, QStringLiteral("database-information"));
        TLogViewForm log;
        shots.Take(log, QStringLiteral("log-viewer"));
        TAboutDlg about;
        shots.Take(about, QStringLiteral("about"));
    }
    TConvertSessionObjectFactory::SetInstance(nullptr);
}

// The one-table and one-query wizards over the test servers, page by page:
// a session built, run with a refused row (its key repeated), saved and
// reopened; a long run pictured while its progress bar moves, then stopped.
class TWizardShots {
public:
    // The order of steps matters. The logon connects before it moves into the factory; the readers
    // get the source connection before the source access is built from them; the target database
    // is dropped so the collections start empty; and the globals are set only once the objects
    // they point to exist.
    TWizardShots(TShots &shots, TPictureDialogService &dialogs) : FShots(shots), FDialogs(dialogs) {
        auto logon = std::make_unique<TDBLogon>();
        TDB2LogonController(*logon, TFormUseMode::fumMultiLogon)
            .Connect(StandIn(Env("TALLOWMERE_PG_PASSWORD")));
        FSource = std::make_unique<TDBObjectFactory>(QStringLiteral("DB2"), std::move(logon));
        FReaders.SetConnection(FSource->Connection());
        FSourceAccess = std::make_unique<TDB2SourceAccess>(*FSource, FReaders);
        TMongoLogonController(FTarget.GetLogon(), TFormUseMode::fumMultiLogon).Connect(Mongo(false));
        FTarget.Connection().RunCommand(TBsonDocument::WithInt("dropDatabase", 1));
        FWriters.SetConnection(&FTarget.Connection());
        FDestAccess = std::make_unique<TMongoDestAccess>(FTarget.Dictionary(), FWriters);
        TSourceAccess::SetCurrent(FSourceAccess.get());
        TDestAccess::SetCurrent(FDestAccess.get());
        TConvertSessionObjectFactory::SetInstance(&FFactory);
        TWizardContext context;
        context.Sessions = &FFactory;
        context.Source = FSource.get();
        context.Target = &FTarget;
        context.Manager = &FManager;
        TWizardContext::Install(context);
        FSessions = QDir::tempPath() + QStringLiteral("/tallowmere-screenshots-sessions");
        QDir().mkpath(FSessions);
    }
    // Undoes every global set by the constructor before the members they point to are destroyed,
    // then deletes the sessions folder.
    ~TWizardShots() {
        TWizardContext::Install(TWizardContext());
        TConvertSessionObjectFactory::SetInstance(nullptr);
        TSourceAccess::SetCurrent(nullptr);
        TDestAccess::SetCurrent(nullptr);
        QDir(FSessions).removeRecursively();
    }
    // Copying is removed because the globals point into this one object.
    TWizardShots(const TWizardShots &) = delete;
    TWizardShots &operator=(const TWizardShots &) = delete;

    void TableWizard() {
        auto wizard = TConvertWizardLauncher::CreateWizard(QStringLiteral("TableToMongoCollection"));
        wizard->StartFirst();
        QWidget *source = wizard->Pages().front().get();
        Take(*wizard, QStringLiteral("wizard-table-source-empty"));
        FDialogs.Expect(QStringLiteral("wizard-table-source-no-table-message"));
        // Next with no table chosen brings up the no-table message.
        Click(source, "btnNext");
        Choose(source, "cbbSourceSchema", QStringLiteral("WIZARD"));
        Choose(source, "cbbSourceTable", QStringLiteral("PARTS"));
        Take(*wizard, QStringLiteral("wizard-table-source"));
        // The data view of the chosen table is pictured as a window of its own.
        ViewData();
        Click(source, "btnNext");
        QWidget *dest = &wizard->DestPage();
        Take(*wizard, QStringLiteral("wizard-table-target-empty"));
        FDialogs.Expect(QStringLiteral("wizard-table-target-no-collection-message"));
        Click(dest, "btnNext");
        Choose(dest, "cbbDestCollection", QStringLiteral("parts"));
        // Row 0 of the field grid is mapped to _id, so repeated keys in the data are refused as
        // rows during the run.
        FieldCell(dest, 0)->setCurrentText(QStringLiteral("_id"));
        Take(*wizard, QStringLiteral("wizard-table-target"));
        FDialogs.Expect(QStringLiteral("wizard-map-fields"));
        // The field-mapping dialog goes through ShowModal, where it is pictured and then
        // cancelled.
        Click(dest, "btnMapFields");
        // Setting row 2 to NAME brings up the same-field message on Next. Changing it to QTY then
        // lets Next go on to the summary.
        FieldCell(dest, 2)->setCurrentText(QStringLiteral("NAME"));
        FDialogs.Expect(QStringLiteral("wizard-table-target-same-field-message"));
        Click(dest, "btnNext");
        FieldCell(dest, 2)->setCurrentText(QStringLiteral("QTY"));
        Click(dest, "btnNext");
        QWidget *summary = &wizard->SummaryPage();
        Take(*wizard, QStringLiteral("wizard-table-summary"));
        Click(summary, "btnNext");
        // Next on the summary page starts the run; the picture waits until the run has ended.
        TShots::WaitFor([&wizard] { return !wizard->Running(); });
        Take(*wizard, QStringLiteral("wizard-table-result-failed-row"));
        FDialogs.Expect(QStringLiteral("wizard-save-session"));
        // The save dialog is pictured with this path typed in, then saved there, so StartLoaded
        // below can reopen the same file.
        FDialogs.SaveAs(FSessions + QStringLiteral("/parts.uld"));
        wizard->ConvertPage().SaveButton()->click();
        wizard->ConvertPage().CloseButton()->click();

        auto reopened = TConvertWizardLauncher::CreateWizard(QStringLiteral("TableToMongoCollection"));
        // The loaded session opens on its summary page. The two Back clicks walk it back to the
        // source page.
        reopened->StartLoaded(FSessions + QStringLiteral("/parts.uld"));
        Take(*reopened, QStringLiteral("wizard-table-reopened-summary"));
        Click(&reopened->SummaryPage(), "btnBack");
        Take(*reopened, QStringLiteral("wizard-table-reopened-target"));
        Click(&reopened->DestPage(), "btnBack");
        // A change, then Cancel: the user is asked whether to save it.
        Choose(reopened->Pages().front().get(), "cbbSourceTable", QStringLiteral("MANY"));
        // The answer No leaves the saved session file as it is when Cancel asks about the change.
        FDialogs.Expect(QStringLiteral("wizard-save-changed-question"), false);
        Click(reopened->Pages().front().get(), "btnCancel");
    }

    // One long run: three pictures a second apart while the counts and the
    // bar move, the question Logoff asks meanwhile, then Stop.
    void RunningAndStopped() {
        auto wizard = TConvertWizardLauncher::CreateWizard(QStringLiteral("TableToMongoCollection"));
        wizard->StartFirst();
        QWidget *source = wizard->Pages().front().get();
        Choose(source, "cbbSourceSchema", QStringLiteral("WIZARD"));
        Choose(source, "cbbSourceTable", QStringLiteral("LONGRUN"));
        Click(source, "btnNext");
        Choose(&wizard->DestPage(), "cbbDestCollection", QStringLiteral("longrun"));
        Click(&wizard->DestPage(), "btnNext");
        TOutputDlg &page = wizard->ConvertPage();
        // The progress bar is looked up before the run starts, so the wait below can watch it.
        auto *bar = page.findChild<QProgressBar *>(QStringLiteral("pbConvert"));
        Click(&wizard->SummaryPage(), "btnNext");
        // Waiting until the bar has moved past 0 ensures the first picture shows a run in
        // progress.
        TShots::WaitFor([bar] { return bar->value() > 0; });
        for (int i = 1; i <= 3; ++i) {
            QElapsedTimer second;
            second.start();
            Take(*wizard, QStringLiteral("wizard-running-%1").arg(i));
            // Each second is counted from just before its picture, so the pictures are about a
            // second apart however long each Take takes. The wait keeps events flowing, so the run
            // goes on meanwhile.
            TShots::WaitFor([&second] { return second.elapsed() >= 1000; });
        }
        {
            // A main window over the same factories asks its Logoff question while the run is
            // busy. The answer No keeps the connections, and the window is destroyed at the end of
            // the block.
            TMainForm main(*FSource, FTarget, &FFactory);
            main.show();
            FDialogs.Expect(QStringLiteral("logoff-during-run"), false);
            main.Logoff();
        }
        page.StopButton()->click();
        TShots::WaitFor([&wizard] { return !wizard->Running(); });
        Take(*wizard, QStringLiteral("wizard-convert-stopped"));
        // No picture and the answer No for any question the Close button raises.
        FDialogs.Expect(QString(), false);
        wizard->ConvertPage().CloseButton()->click();
        // The long-running collection is dropped so it does not stay on the server.
        FTarget.Connection().DropCollection(QStringLiteral("longrun"));
    }

    void QueryWizard() {
        auto wizard = TConvertWizardLauncher::CreateWizard(QStringLiteral("QueryToMongoCollection"));
        wizard->StartFirst();
        QWidget *source = wizard->Pages().front().get();
        Take(*wizard, QStringLiteral("wizard-query-source-empty"));
        FDialogs.Expect(QStringLiteral("wizard-query-source-no-query-message"));
        Click(source, "btnNext");
        source->findChild<QPlainTextEdit *>(QStringLiteral("edtSql"))
            ->setPlainText(QStringLiteral("select \"ID\", \"NAME\", \"QTY\"\n  from \"WIZARD\".\"PARTS\"\n"
                                          " where \"QTY\" >= 20"));
        // btnGetFields reads the query's fields into the wizard before its page is pictured.
        Click(source, "btnGetFields");
        Take(*wizard, QStringLiteral("wizard-query-source"));
        Click(source, "btnNext");
        QWidget *dest = &wizard->DestPage();
        Choose(dest, "cbbDestCollection", QStringLiteral("parts_query"));
        FieldCell(dest, 0)->setCurrentText(QStringLiteral("_id"));
        Take(*wizard, QStringLiteral("wizard-query-target"));
        Click(dest, "btnNext");
        Take(*wizard, QStringLiteral("wizard-query-summary"));
        Click(&wizard->SummaryPage(), "btnNext");
        TShots::WaitFor([&wizard] { return !wizard->Running(); });
        Take(*wizard, QStringLiteral("wizard-query-result-failed-row"));
        // As after the long run: any question on Close is answered No, without a picture.
        FDialogs.Expect(QString(), false);
        wizard->ConvertPage().CloseButton()->click();
    }

private:
    // Pictures only the wizard's current page widget, not a surrounding window. When there is no
    // current page, the name is logged on stderr instead.
    void Take(const TConvertWizard &wizard, const QString &name) {
        if (QWidget *page = wizard.CurrentPage())
            FShots.Take(*page, name);
        else
            std::fprintf(stderr, "screenshots: no wizard page for %s\n", qPrintable(name));
    }

    // Opens the data view of WIZARD.PARTS on the source connection and dictionary; the form is
    // destroyed on return.
    void ViewData() {
        TViewDataForm form;
        form.Open(*FSource->Connection(), FSource->GetDictionary(), QStringLiteral("WIZARD"),
                  QStringLiteral("PARTS"));
        FShots.Take(form, QStringLiteral("view-data"));
    }

    // A listed item is selected and activated() is emitted as for a user's pick. Text not in the
    // list is typed into an editable combo and its editingFinished() fired. A non-editable combo
    // with no match is left as it was.
    static void Choose(QWidget *page, const char *combo, const QString &text) {
        auto *box = page->findChild<QComboBox *>(QString::fromLatin1(combo));
        const int index = box->findText(text);
        if (index >= 0) {
            box->setCurrentIndex(index);
            emit box->activated(index);
            return;
        }
        box->setCurrentText(text);
        if (box->lineEdit())
            emit box->lineEdit()->editingFinished();
    }
    static void Click(QWidget *page, const char *button) {
        page->findChild<QPushButton *>(QString::fromLatin1(button))->click();
    }
    // The field combo sits in column 2 of grdFields; qobject_cast gives null if that cell holds
    // another kind of widget.
    static QComboBox *FieldCell(QWidget *page, int row) {
        return qobject_cast<QComboBox *>(
            page->findChild<QTableWidget *>(QStringLiteral("grdFields"))->cellWidget(row, 2));
    }

    TShots &FShots;
    TPictureDialogService &FDialogs;
    // Built in the constructor once its logon has connected, so it is held by pointer.
    std::unique_ptr<TDBObjectFactory> FSource;
    TDBConvertObjectFactory FReaders;
    std::unique_ptr<TDB2SourceAccess> FSourceAccess;
    TMongoObjectFactory FTarget;
    TMongoConvertObjectFactory FWriters;
    std::unique_ptr<TMongoDestAccess> FDestAccess;
    // Registered as the global session factory and handed to the wizard context and to the main
    // window in RunningAndStopped.
    TBrackenlySessionObjectFactory FFactory;
    TSessionManager FManager;
    // Temporary folder for the saved sessions; the destructor deletes it.
    QString FSessions;
};

// Every wizard needs both servers. The three runs share one set of connections and run in this
// order.
void Wizards(TShots &shots, TPictureDialogService &dialogs) {
    if (Env("TALLOWMERE_PG_PORT").isEmpty() || Env("TALLOWMERE_MONGO_PORT").isEmpty())
        return;
    TWizardShots wizards(shots, dialogs);
    wizards.TableWizard();
    wizards.RunningAndStopped();
    wizards.QueryWizard();
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // The QApplication must exist before any widget below is built.
    QApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    TShots shots(folder);
    // A reference is kept before ownership moves to Install, so the sections can still script the
    // installed service.
    auto service = std::make_unique<TPictureDialogService>(shots);
    TPictureDialogService &dialogs = *service;
    TDialogService::Install(std::move(service));
    TDBLogon::Install();
    // Writes the DB2 template before the first DB2 form reads it.
    UseStandInDriver();
    // Any std::exception ends the run with exit code 1, and the sections after the failing one are
    // not run. DB2DriverChoice must follow DB2Windows, because it restores the template that
    // DB2Windows and the later sections use.
    try {
        StartUp(shots);
        DB2Windows(shots, dialogs);
        DB2DriverChoice(shots, dialogs);
        MongoWindows(shots, dialogs);
        CombinedWindow(shots, dialogs);
        QueryWindow(shots);
        MainWindow(shots, dialogs);
        Wizards(shots, dialogs);
        HelpWindows(shots, dialogs);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "screenshots: %s\n", e.what());
        return 1;
    }
    return 0;
}
