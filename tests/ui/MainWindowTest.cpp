// The main window and its dialogs without servers: what is enabled before a
// logon, the tab rules, the start dialog's lists, how wizards are reached,
// the batch-file window's checks and masking, and the scheduler on the fake
// crontab the test process uses.
#include "ScriptedDialogService.h"
#include "app/UAppSettings.h"
#include "batch/UBatchOptions.h"
#include "batch/ULogonBatchFileCreator.h"
#include "engine/ULogConvertOutputer.h"
#include "logon/UDB2DBLogonOption.h"
#include "logon/UDBLogon.h"
#include "logon/UMongoLogon.h"
#include "logon/UMongoLogonOption.h"
#include "logon/UMongoObjectFactory.h"
#include "options/UConvertTypeOptions.h"
#include "platform/UCrontab.h"
#include "platform/UExceptions.h"
#include "platform/UFolders.h"
#include "platform/UInFlightCall.h"
#include "platform/URecentFileList.h"
#include "session/UBrackenlySessionObjectFactory.h"
#include "session/UConvertRun.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionExecutor.h"
#include "session/UTaskSession.h"
#include "source/UDBObjectFactory.h"
#include "support/MemoryAccess.h"
#include "support/QStringPrinter.h"
#include "support/RunLatch.h"
#include "ui_batch/ULogonBatchFileCreateDlg.h"
#include "ui_batch/UTaskSchedulerDlg.h"
#include "ui_kit/UHelpWindow.h"
#include "ui_logon/UDB2LogonForm.h"
#include "ui_logon/UMongoLogonForm.h"
#include "ui_main/UMDIPager.h"
#include "ui_main/UMainForm.h"
#include "ui_main/UMongoObjectView.h"
#include "ui_main/UStartTaskDlg.h"
#include "ui_wizard/USessionKind.h"
#include "ui_wizard/UWizardLauncher.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Records what the main window asked of the wizards instead of opening them.
class TRecordingStarter {
public:
    // Replaces the wizard starter with a lambda that records one line per call: the kind's convert
    // type, then " new" for a null file name or a space and the file name, e.g.
    // "TableToMongoCollection /sessions/nightly.uld". The test checks isNull, not isEmpty, so an
    // empty but non-null name would be recorded with a trailing space.
    TRecordingStarter()
        : FPrevious(
              TWizardLauncher::InstallStarter([this](const TSessionKind &kind, const QString &fileName) {
                  Calls << kind.ConvertType +
                               (fileName.isNull() ? QStringLiteral(" new") : QLatin1Char(' ') + fileName);
              })) {}
    // Puts the previous starter back when the recorder goes out of scope, even when an ASSERT
    // leaves the test early.
    ~TRecordingStarter() { TWizardLauncher::InstallStarter(std::move(FPrevious)); }
    // Copying is deleted because the lambda captures this; a copy would record into the original's
    // Calls and restore the previous starter a second time.
    TRecordingStarter(const TRecordingStarter &) = delete;
    TRecordingStarter &operator=(const TRecordingStarter &) = delete;

    QStringList Calls;

private:
    TWizardLauncher::TStarter FPrevious;
};

// The same setup as the server fixture, but nothing logs on, so the form starts logged off.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        TDBLogon::Install();
        TConvertSessionObjectFactory::SetInstance(&Sessions);
    }
    void TearDown() override { TConvertSessionObjectFactory::SetInstance(nullptr); }

    TScopedDialogService Dialogs;
    TBrackenlySessionObjectFactory Sessions;
    // The logon classes are entered before the first logon is made.
    bool Installed = (TDBLogon::Install(), true);
    TDBObjectFactory Source{QStringLiteral("DB2"), std::make_unique<TDBLogon>()};
    TMongoObjectFactory Target;
};

TEST_F(MainWindow, BeforeTheLogonOnlyLogonToolsAndHelpAreOffered) {
    TMainForm form(Source, Target, &Sessions);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tallowmere -- Not Logged On"));
    EXPECT_EQ(form.DatabaseTabs().tabText(0), QStringLiteral("Source DB"));
    EXPECT_EQ(form.DatabaseTabs().tabText(1), QStringLiteral("Target MongoDB"));

    for (const char *caption :
         {"Logon", "Database Information", "Scheduled Tasks", "Show Log", "About", "Exit"})
        EXPECT_TRUE(form.Action(QString::fromLatin1(caption))->isEnabled()) << caption;
    // The ASSERT comes first so that a missing action stops the test instead of dereferencing a
    // null pointer.
    for (const char *caption :
         {"Logoff", "TableToCollection", "Query To Collection", "Tables To Collections",
          "Tables To 1 Collection", "Table To Collection Session", "Query To Collection Session",
          "Tables To Collections Session", "Similar Tables To 1 Collection Session", "Open Session",
          "Source DB Sql Query", "Mongo Query", "Open Sql File", "Create Batch File", "Drop Collection",
          "View Collection", "Drop Table", "Refresh"}) {
        ASSERT_NE(form.Action(QString::fromLatin1(caption)), nullptr) << caption;
        EXPECT_FALSE(form.Action(QString::fromLatin1(caption))->isEnabled()) << caption;
    }
    for (const char *button : {"btnExport", "btnSession", "btnTaskList", "btnQuery"})
        EXPECT_FALSE(form.findChild<QToolButton *>(QString::fromLatin1(button))->isEnabled()) << button;
    EXPECT_TRUE(form.findChild<QToolButton *>(QStringLiteral("btnLogon"))->isEnabled());
    // Building the form asks the dialog service for nothing.
    EXPECT_TRUE(Dialogs->Asked().empty());
}

TEST_F(MainWindow, LogoffDuringARunAsksAndLogsOffOnlyOnceTheRunHasEnded) {
    // The scope provides an in-memory source database (Db) and target (Mongo); table T1 has one
    // column A and 100 rows.
    memaccess::TMemoryAccessScope access;
    const QStringList columns{QStringLiteral("A")};
    access.Db.Tables[QStringLiteral("T1")] = memaccess::MakeTable(columns, 100);
    TRunLatch latch;
    // Row 10 is where the run pauses: the call built around latch.Open lets the test's wait see
    // Reached, and when latch.Hold returns true the read ends with ECallStopped, the way a
    // cancelled call ends.
    access.Db.OnValue = [&](qint64 row, int) {
        if (row != 10)
            return;
        const TInFlightCall call([&] { latch.Open(true); });
        if (latch.Hold())
            throw ECallStopped(QStringLiteral("Operation canceled"));
    };
    const auto session =
        memaccess::NewTableSession(Sessions, QStringLiteral("T1"), QStringLiteral("people"), columns);
    TMainForm form(Source, Target, &Sessions);
    // A child tab gives Logoff something to close, so the order of its steps can be observed.
    form.Pager().Open(new QWidget, QStringLiteral("child"));
    TLogConvertOutputer outputer;
    TConvertRun run(*session);
    run.SetOutputer(&outputer);
    // What logging off frees (the child windows, then the connections) is
    // still there when the run ends.
    bool childStillOpenAtRunEnd = false;
    // Records, at the moment the run finishes, whether the child tab is still open; logging off
    // must stop the run before it frees the windows and connections.
    QObject::connect(&run, &TConvertRun::Finished,
                     [&] { childStillOpenAtRunEnd = form.Children().count() == 1; });
    run.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return latch.Reached(); }, 30000));

    // Answering "cancel" leaves the run going and the child tab open.
    Dialogs->Answer(QStringLiteral("cancel"));
    form.Logoff();
    EXPECT_TRUE(run.Running());
    EXPECT_EQ(form.Children().count(), 1);

    // Answering "ok" stops the run; the same confirmation text is recorded for both calls to
    // Logoff.
    Dialogs->Answer(QStringLiteral("ok"));
    form.Logoff();
    EXPECT_EQ(Dialogs->Texts(QStringLiteral("confirm")),
              QStringList(2, QStringLiteral("A conversion is running. Stop it and log off?")));
    // The child tab closes only after the run has stopped, so the test polls for it instead of
    // checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Children().count() == 0; }, 30000));
    EXPECT_FALSE(run.Running());
    EXPECT_TRUE(childStillOpenAtRunEnd);
    EXPECT_TRUE(run.Executor().StoppedOnRequest());
    // The stop leaves a partial collection: only the rows written before row 10 stopped the run,
    // nine by this test's count, not none and not all 100.
    EXPECT_EQ(access.Mongo.Collections.value(QStringLiteral("people")).size(), 9);
}

TEST_F(MainWindow, ClosingTheWindowDuringARunAsksAndClosesOnceTheRunHasEnded) {
    memaccess::TMemoryAccessScope access;
    const QStringList columns{QStringLiteral("A")};
    access.Db.Tables[QStringLiteral("T1")] = memaccess::MakeTable(columns, 100);
    TRunLatch latch;
    access.Db.OnValue = [&](qint64 row, int) {
        if (row != 10)
            return;
        const TInFlightCall call([&] { latch.Open(true); });
        if (latch.Hold())
            throw ECallStopped(QStringLiteral("Operation canceled"));
    };
    const auto session =
        memaccess::NewTableSession(Sessions, QStringLiteral("T1"), QStringLiteral("people"), columns);
    // Not shown: shown, the window would open its logon window by itself.
    TMainForm form(Source, Target, &Sessions);
    form.Pager().Open(new QWidget, QStringLiteral("child"));
    TLogConvertOutputer outputer;
    TConvertRun run(*session);
    run.SetOutputer(&outputer);
    run.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return latch.Reached(); }, 30000));

    // "ok" asks the run to stop; close returns false because the window stays open until the run
    // has ended.
    Dialogs->Answer(QStringLiteral("ok"));
    EXPECT_FALSE(form.close());
    EXPECT_EQ(form.Children().count(), 1);
    EXPECT_EQ(Dialogs->Texts(QStringLiteral("confirm")),
              QStringList{QStringLiteral("A conversion is running. Stop it and close Tallowmere?")});
    // Closed again once the run has stopped: its child windows go with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Children().count() == 0; }, 30000));
    EXPECT_FALSE(run.Running());
}

TEST_F(MainWindow, TheWindowsItOpensAreShownThroughTheDialogService) {
    TMainForm form(Source, Target, &Sessions);
    QStringList shown;
    const char *captions[] = {"About", "Show Log", "Scheduled Tasks"};
    for (const char *caption : captions) {
        // A test answers the window instead of waiting on it.
        Dialogs->OnWindow([&shown](QDialog &window) { shown << window.objectName(); });
        form.Action(QString::fromLatin1(caption))->trigger();
    }
    EXPECT_EQ(shown.size(), 3) << shown.join(u',').toStdString();
    // Each question the form asked went through the service as a window, never as a message or
    // confirmation.
    for (const auto &question : Dialogs->Asked())
        EXPECT_EQ(question.Kind, QStringLiteral("window"));
}

TEST_F(MainWindow, TabsFollowTheCloseAndRenameRules) {
    QTabWidget tabs;
    TMDIPager pager(tabs);
    // The tab widget stays hidden while the pager has no tabs and shows once the first one opens.
    EXPECT_FALSE(tabs.isVisibleTo(nullptr));
    for (const char *name : {"one", "two", "three"})
        pager.Open(new QWidget, QString::fromLatin1(name));
    EXPECT_TRUE(tabs.isVisibleTo(nullptr));
    // The tab opened last becomes the current one.
    EXPECT_EQ(tabs.currentIndex(), 2);

    // Closing the first of three activates the last one; closing the second activates the first.
    pager.Close(0);
    // After closing "one" the tabs are two, three, and three is current; opening four and closing
    // three (index 1) leaves two, four with two current.
    EXPECT_EQ(pager.Caption(tabs.currentIndex()), QStringLiteral("three"));
    pager.Open(new QWidget, QStringLiteral("four"));
    pager.Close(1);
    EXPECT_EQ(pager.Caption(tabs.currentIndex()), QStringLiteral("two"));

    // A blank new name keeps the old one; a name with "&" shows the ampersand.
    Dialogs->Answer(QStringLiteral("   "));
    pager.Rename(0);
    EXPECT_EQ(pager.Caption(0), QStringLiteral("two"));
    Dialogs->Answer(QStringLiteral("Sales & Orders"));
    pager.Rename(0);
    EXPECT_EQ(pager.Caption(0), QStringLiteral("Sales & Orders"));
    // The tab text doubles the "&" so Qt does not take it as a shortcut marker, while the caption
    // and window title keep it single.
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("Sales && Orders"));
    EXPECT_EQ(tabs.widget(0)->windowTitle(), QStringLiteral("Sales & Orders"));
    // Both renames asked for input, including the blank one that changed nothing.
    EXPECT_EQ(Dialogs->Texts(QStringLiteral("input")).size(), 2);

    pager.CloseAll();
    EXPECT_EQ(pager.Count(), 0);
    // Once the last tab is closed, the tab widget is hidden again.
    EXPECT_FALSE(tabs.isVisibleTo(nullptr));

    // Each case is {closed index, tab count, index to activate afterwards}. Closing 0 of 3
    // activates 1, the old last tab after the shift; closing 1 of 3 activates 0; closing the last
    // of 3 activates the new last; closing the only tab gives -1, meaning none.
    const int cases[][3] = {{0, 3, 1}, {1, 3, 0}, {2, 3, 1}, {0, 1, -1}, {0, 2, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(TMDIPager::NextActive(c[0], c[1]), c[2]) << c[0] << " of " << c[1];
}

TEST_F(MainWindow, AWizardThatIsNotBuiltSaysSo) {
    // The one-item wizards are built in; the many-table ones are not yet.
    TRecordingStarter starter;
    TWizardLauncher launcher;
    // NewSession returns false for these kinds and shows a message instead of calling the starter.
    for (const char *kind : {"TableSetToMongoCollectionSet", "TableSetToMongoCollection"})
        EXPECT_FALSE(launcher.NewSession(TSessionKind::Of(QString::fromLatin1(kind))));
    const QStringList messages = Dialogs->Texts(QStringLiteral("message"));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(
        messages[0].endsWith(QStringLiteral("\" is not available in this version of Tallowmere yet.")))
        << messages[0].toStdString();
    // The second message names the kind by its title, "Convert Similar Tables".
    EXPECT_TRUE(messages[1].contains(QStringLiteral("Convert Similar Tables")));
    EXPECT_TRUE(starter.Calls.isEmpty());
}

TEST_F(MainWindow, WizardsAndSessionFilesOpenInTheWizardOfTheirKind) {
    TRecordingStarter starter;
    TWizardLauncher launcher;
    const TSessionKind &table = TSessionKind::Of(QStringLiteral("TableToMongoCollection"));
    // A new-session request reaches the starter with a null file name, recorded as "new".
    EXPECT_TRUE(launcher.NewSession(TSessionKind::Of(QStringLiteral("QueryToMongoCollection"))));
    // A bare name typed in the open dialog gets the kind's extension.
    Dialogs->Answer(QStringLiteral("/sessions/nightly"));
    EXPECT_TRUE(launcher.OpenSession(table));
    // An empty answer to the open dialog means nothing was chosen: OpenSession returns false and
    // starts no wizard.
    Dialogs->Answer(QString());
    EXPECT_FALSE(launcher.OpenSession(table));
    EXPECT_EQ(starter.Calls, (QStringList{QStringLiteral("QueryToMongoCollection new"),
                                          QStringLiteral("TableToMongoCollection /sessions/nightly.uld")}));
    // The first question asked is the open dialog; the new session before it asked nothing.
    EXPECT_EQ(Dialogs->Asked()[0].Kind, QStringLiteral("open"));
    // A dialog filter is the kind's title followed by "Session File" and its extension pattern in
    // brackets.
    EXPECT_EQ(TSessionKind::Of(QStringLiteral("TableSetToMongoCollection")).DialogFilter(),
              QStringLiteral("Convert Similar Tables To 1 Collection Session File (*.uls)"));
}

TEST_F(MainWindow, StartDialogListsTheRecentSessionsOfEachKind) {
    const QString mruRoot = TTaskSession::RecentListKeyRoot;
    TRecentFileList tables(mruRoot + Sessions.SettingOf(QStringLiteral("TableToMongoCollection")).MruSubKey);
    // Entries are added oldest first; the recent menu lists the newest first, so "R&D costs" ends
    // up at index 0.
    tables.Add(QStringLiteral("/s/old.uld"));
    tables.Add(QStringLiteral("/s/R&D costs.uld"));
    TRecentFileList queries(mruRoot + Sessions.SettingOf(QStringLiteral("QueryToMongoCollection")).MruSubKey);
    queries.Add(QStringLiteral("/s/q.ulq"));

    {
        TStartTaskDlg dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Start a task - Tallowmere"));
        EXPECT_EQ(dialog.WizardLink(2).text(), QStringLiteral("Convert All Tables"));
        EXPECT_EQ(dialog.SessionLink(3).text(), QStringLiteral("Convert Similar Tables"));
        const QList<QAction *> recent = dialog.RecentMenu(0).actions();
        ASSERT_EQ(recent.size(), 2);
        // The menu text doubles "&" so Qt shows it literally instead of as a shortcut.
        EXPECT_EQ(recent[0]->text(), QStringLiteral("R&&D costs.uld"));
        EXPECT_EQ(dialog.RecentMenu(1).actions().size(), 1);
        // A kind without recent files gets a single disabled entry.
        EXPECT_FALSE(dialog.RecentMenu(2).actions()[0]->isEnabled());
        // The entry with an ampersand opens that very file.
        recent[0]->trigger();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_NE(dialog.Choice().Kind, nullptr);
        EXPECT_EQ(dialog.Choice().Kind->ConvertType, QStringLiteral("TableToMongoCollection"));
        EXPECT_EQ(dialog.Choice().Action, TStartTaskDlg::TAction::Recent);
        EXPECT_EQ(dialog.Choice().FileName, QStringLiteral("/s/R&D costs.uld"));
    }
    {
        TStartTaskDlg dialog;
        // Wizard link 1 belongs to the query kind and records a New choice with no file.
        dialog.WizardLink(1).click();
        EXPECT_EQ(dialog.Choice().Kind->ConvertType, QStringLiteral("QueryToMongoCollection"));
        EXPECT_EQ(dialog.Choice().Action, TStartTaskDlg::TAction::New);
        // The box is saved on every click.
        dialog.DoNotShow().setChecked(true);
        EXPECT_FALSE(TAppSettings::ShowLaunch());
        dialog.DoNotShow().setChecked(false);
        EXPECT_TRUE(TAppSettings::ShowLaunch());
    }
}

// The logon options are filled by hand, so no server is needed. The source password holds a quote
// and a space to check that the masked text leaves no trace of it.
class BatchWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Db2.Username = QStringLiteral("db2inst1");
        Db2.Password = QStringLiteral("pa\"ss phrase");
        Db2.Database = QStringLiteral("SAMPLE");
        Db2.Hostname = QStringLiteral("db");
        Db2.Port = QStringLiteral("50000");
        Mongo.Host = QStringLiteral("127.0.0.1");
        Mongo.Password = QStringLiteral("m0ngo");
        Creator.SetSourceLogonOption(&Db2);
        Creator.SetTargetLogonOption(&Mongo);
        // The batch file needs a program path to write; TearDown clears it again.
        TBatchOptions::SetExecutablePath(QStringLiteral("/opt/tallowmere/tallowmere"));
        Session = Dir.filePath(QStringLiteral("nightly.uld"));
        QFile file(Session);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A minimal session file whose exact bytes are checked later to prove it was not
        // overwritten.
        file.write("[Convert]\r\nConvertType=TableToMongoCollection\r\n");
    }
    void TearDown() override { TBatchOptions::SetExecutablePath(QString()); }

    TScopedDialogService Dialogs;
    QTemporaryDir Dir;
    TDB2DBLogonOption Db2;
    TMongoLogonOption Mongo;
    TLogonBatchFileCreator Creator;
    QString Session;
};

TEST_F(BatchWindow, ShowsBothLogonsWithThePasswordsMaskedAndProposesNames) {
    TLogonBatchFileCreateDlg dialog(Creator, Session);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create Batch File"));
    EXPECT_EQ(dialog.SourceCaption(), QStringLiteral("DB2 (Source DB)"));
    EXPECT_EQ(dialog.TargetCaption(), QStringLiteral("Mongo (Target DB)"));
    // Passwords are shown as six asterisks, and neither real password appears anywhere in either
    // text.
    EXPECT_TRUE(dialog.SourceText().contains(QStringLiteral("db2_password=\"******\" db2_server=\"SAMPLE\"")))
        << dialog.SourceText().toStdString();
    EXPECT_FALSE(dialog.SourceText().contains(QStringLiteral("phrase")));
    EXPECT_TRUE(dialog.TargetText().contains(QStringLiteral("mongo_password=\"******\"")));
    EXPECT_FALSE(dialog.TargetText().contains(QStringLiteral("m0ngo")));
    // Both names come from the session file: nightly.uld gives nightly.log and "nightly" plus the
    // batch extension, in the same folder.
    EXPECT_EQ(dialog.LogFile(), Dir.filePath(QStringLiteral("nightly.log")));
    EXPECT_EQ(dialog.BatchFile(),
              Dir.filePath(QStringLiteral("nightly")) + TLogonBatchFileCreator::BatchExtension());
}

TEST_F(BatchWindow, ChecksComeBeforeAnyFileIsWritten) {
    TLogonBatchFileCreateDlg dialog(Creator, Session);
    // A batch file equal to the session file is refused first, so the session file can never be
    // overwritten.
    dialog.SetBatchFile(Session);
    EXPECT_FALSE(dialog.OkClicked());
    dialog.SetBatchFile(QString());
    EXPECT_FALSE(dialog.OkClicked());
    // Clearing the username after the dialog is built still counts, because Creator holds a
    // pointer to Db2, and the check runs before any scheduling.
    Db2.Username.clear();
    EXPECT_FALSE(dialog.CreateAndScheduleClicked());
    const QStringList messages = Dialogs->Texts(QStringLiteral("message"));
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The batch file must not be the session file")))
        << messages[0].toStdString();
    EXPECT_EQ(messages[1], QStringLiteral("Please enter batch file name."));
    EXPECT_EQ(messages[2], QStringLiteral("Please enter Username."));
    QFile session(Session);
    ASSERT_TRUE(session.open(QIODevice::ReadOnly));
    // After all three refusals the session file still holds its original bytes, and the dialog was
    // not accepted.
    EXPECT_EQ(session.readAll(), QByteArray("[Convert]\r\nConvertType=TableToMongoCollection\r\n"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(BatchWindow, OkCreatesTheFileSaysSoAndOpensIt) {
    TLogonBatchFileCreateDlg dialog(Creator, Session);
    ASSERT_TRUE(dialog.OkClicked());
    EXPECT_EQ(Dialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("File ") + dialog.BatchFile() + QStringLiteral(" Created.")});
    // After writing, the dialog opens the new file once through the service's url request.
    EXPECT_EQ(Dialogs->Texts(QStringLiteral("url")).size(), 1);
    EXPECT_TRUE(QFile::exists(dialog.BatchFile()));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(BatchWindow, CreateAndScheduleHandsTheNewFileToTheScheduler) {
    TLogonBatchFileCreateDlg dialog(Creator, Session);
    QString scheduled;
    // The scheduler hook receives the path of the file just written instead of opening the
    // scheduler window.
    dialog.SetScheduler([&scheduled](const QString &batchFile) { scheduled = batchFile; });
    ASSERT_TRUE(dialog.CreateAndScheduleClicked());
    EXPECT_EQ(scheduled, dialog.BatchFile());
    EXPECT_TRUE(QFile::exists(scheduled));
}

TEST(SchedulerWindow, AddsListsAndRemovesTasksInTheFakeCrontab) {
    // The test process points the crontab command at the fake (UiTestMain).
    ASSERT_TRUE(TCrontab::Command().endsWith(QStringLiteral("fixtures/crontab/crontab")));
    TScopedDialogService dialogs;
    TTaskSchedulerDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Task Scheduler"));
    // Removes any tasks already listed, so the list starts empty whatever an earlier run left
    // behind.
    for (const TScheduledTask &task : dialog.Tasks())
        TCrontab().Remove(task.Name);
    dialog.Reload();
    EXPECT_EQ(dialog.TaskList().topLevelItemCount(), 0);

    dialog.PrepareTask(QStringLiteral("/data/nightly copy.sh"));
    TTaskSchedule weekly;
    weekly.Kind = TTaskSchedule::TKind::Weekly;
    weekly.At = QTime(3, 15);
    weekly.DayOfWeek = 2;
    dialog.SetSchedule(weekly);
    ASSERT_TRUE(dialog.AddClicked());
    ASSERT_EQ(dialog.TaskList().topLevelItemCount(), 1);
    // The task name is the file name without folder or extension: "/data/nightly copy.sh" gives
    // "nightly copy".
    EXPECT_EQ(dialog.TaskList().topLevelItem(0)->text(0), QStringLiteral("nightly copy"));
    // DayOfWeek 2 is shown as Tuesday, and the time is shown with two digits for hours and
    // minutes.
    EXPECT_EQ(dialog.TaskList().topLevelItem(0)->text(1), QStringLiteral("Weekly on Tuesday at 03:15"));
    // The fake crontab holds exactly the one task, with its name, schedule and script path.
    EXPECT_EQ(TCrontab().List(), (QList<TScheduledTask>{{QStringLiteral("nightly copy"), weekly,
                                                         QStringLiteral("/data/nightly copy.sh")}}));

    dialog.SetTaskName(QString());
    // An empty name is refused with a message, and nothing is added.
    EXPECT_FALSE(dialog.AddClicked());
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Please enter a task name.")});

    dialog.TaskList().setCurrentItem(dialog.TaskList().topLevelItem(0));
    dialogs->Answer(QStringLiteral("cancel"));
    // "cancel" keeps the task and "ok" removes it, so the same confirmation is recorded twice.
    EXPECT_FALSE(dialog.RemoveClicked());
    dialogs->Answer(QStringLiteral("ok"));
    EXPECT_TRUE(dialog.RemoveClicked());
    EXPECT_EQ(dialog.TaskList().topLevelItemCount(), 0);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("confirm")),
              (QStringList{QStringLiteral("Remove the task nightly copy?"),
                           QStringLiteral("Remove the task nightly copy?")}));
}

} // namespace

// Enter in the scheduler never removes a task: no destructive button is the
// window's default.
TEST(SchedulerWindow, EnterIsNeverRemoveTask) {
    TScopedDialogService dialogs;
    TTaskSchedulerDlg dialog;
    // The window is shown so that its buttons' default state is the one a user would get.
    dialog.show();
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        EXPECT_FALSE(button->isDefault() && button->text() == QStringLiteral("Remove Task"));
    // In a QDialog an autoDefault button becomes the default when it has focus; with autoDefault
    // off, Enter cannot reach Remove even after the button has been clicked or tabbed to.
    EXPECT_FALSE(dialog.findChild<QPushButton *>(QStringLiteral("btnRemove"))->autoDefault());
}

namespace {

// Returns the help window only while it is visible, so a closed window counts as none shown.
THelpWindow *ShownHelp() {
    THelpWindow *window = THelpWindow::Existing();
    return window && window->isVisible() ? window : nullptr;
}

} // namespace

// Help > Content and every Help button show the project's documents inside
// the program; none says a page is not installed.
TEST_F(MainWindow, HelpShowsTheDocumentsInsideTheProgram) {
    TMainForm form(Source, Target, &Sessions);
    form.Action(QStringLiteral("Content"))->trigger();
    ASSERT_NE(ShownHelp(), nullptr);
    // Help > Content opens the help index, and its text holds these section titles.
    EXPECT_TRUE(ShownHelp()->Shown().endsWith(QStringLiteral("/help/index.md")))
        << ShownHelp()->Shown().toStdString();
    const QString contents = ShownHelp()->Browser().toPlainText();
    for (const char *title : {"How the windows are built", "Logging on"})
        EXPECT_TRUE(contents.contains(QString::fromLatin1(title))) << contents.toStdString();
    ShownHelp()->close();

    TDBLogon logon;
    TDB2LogonForm db2(logon, TFormUseMode::fumMultiLogon);
    TMongoLogon mongo;
    TMongoLogonForm target(mongo, TFormUseMode::fumMultiLogon);
    for (QWidget *window : std::initializer_list<QWidget *>{&db2, &target}) {
        // Lets pending events run before the Help button is clicked.
        QTest::qWait(0);
        window->findChild<QPushButton *>(QStringLiteral("btnHelp"))->click();
        ASSERT_NE(ShownHelp(), nullptr) << window->objectName().toStdString();
        EXPECT_TRUE(ShownHelp()->Shown().endsWith(QStringLiteral("/help/logon.md")));
        EXPECT_TRUE(ShownHelp()->Browser().toPlainText().contains(QStringLiteral("ODBC Driver")));
        ShownHelp()->close();
    }
    // The failure message is built only when the check fails, so front() is called only when the
    // list is not empty.
    EXPECT_TRUE(Dialogs->Asked().empty()) << Dialogs->Asked().front().Text.toStdString();
}

// The exception file lies in the program's one data folder; without a
// program of the desktop to open it, the program shows it itself.
TEST_F(MainWindow, OpenExceptionFileShowsTheFileFromTheOneDataFolder) {
    // The folder string is joined directly to the file name, so the result must already end in a
    // separator.
    const QString file = GetAppDataFolder(QStringLiteral("Tallowmere")) + QStringLiteral("exception.log");
    QFile log(file);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("[2026-12-13 10:00:00:000] [error] something failed\r\n");
    log.close();
    TMainForm form(Source, Target, &Sessions);

    form.Action(QStringLiteral("Open Exception File"))->trigger();
    // With a desktop launcher available, the file is handed to it as a file URL, and no help
    // window opens.
    EXPECT_EQ(Dialogs->Texts(QStringLiteral("url")), QStringList{QUrl::fromLocalFile(file).toString()});
    EXPECT_EQ(ShownHelp(), nullptr) << "the desktop's program opened it";

    Dialogs->Clear();
    // Without a launcher, the program shows the file in its own help window.
    Dialogs->SetLauncher(false);
    form.Action(QStringLiteral("Open Exception File"))->trigger();
    ASSERT_NE(ShownHelp(), nullptr);
    EXPECT_EQ(ShownHelp()->Shown(), file);
    EXPECT_TRUE(ShownHelp()->Browser().toPlainText().contains(QStringLiteral("[error] something failed")));
    ShownHelp()->close();
    QFile::remove(file);
}
