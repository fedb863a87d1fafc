// The main window against the test servers: log on, browse both trees, drop
// a table of the stand-in and a collection of FerretDB after confirming,
// open a saved session from the recent list, and create a batch file that
// runs a conversion.
#include "ScriptedDialogService.h"
#include "batch/UBatchOptions.h"
#include "batch/ULogonBatchFileCreator.h"
#include "dal/UDBConnection.h"
#include "dal/UDBQuery.h"
#include "logon/UDBLogon.h"
#include "logon/UDBLogonOption.h"
#include "logon/UMongoLogon.h"
#include "logon/UMongoLogonOption.h"
#include "logon/UMongoObjectFactory.h"
#include "mongo/UBsonDocument.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoCursor.h"
#include "platform/URecentFileList.h"
#include "session/UBrackenlySessionObjectFactory.h"
#include "session/UTaskSession.h"
#include "source/UDBObjectFactory.h"
#include "source/USqlExecutor.h"
#include "support/OdbcTestSupport.h"
#include "support/QStringPrinter.h"
#include "support/TestEnv.h"
#include "ui_batch/ULogonBatchFileCreateDlg.h"
#include "ui_logic/UDB2LogonController.h"
#include "ui_logic/UMongoLogonController.h"
#include "ui_main/UDBObjectView.h"
#include "ui_main/UMDIPager.h"
#include "ui_main/UMainForm.h"
#include "ui_main/UMongoObjectView.h"
#include "ui_main/UStartTaskDlg.h"
#include "ui_query/UMongoQueryForm.h"
#include "ui_wizard/USessionKind.h"
#include "ui_wizard/UWizardLauncher.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Collects the column-0 text of each direct child of the item, in tree order; a null item gives an
// empty list because the loop checks the item before asking for its child count. For example, a
// Tables node holding DEPARTMENT and EMPLOYEE gives {"DEPARTMENT", "EMPLOYEE"}.
QStringList Children(const QTreeWidgetItem *item) {
    QStringList names;
    for (int i = 0; item && i < item->childCount(); ++i)
        names << item->child(i)->text(0);
    return names;
}

// Each test gets its own dialog service, session factory, source and target factories and
// temporary folder. Members are built in declaration order, so Installed runs TDBLogon::Install
// before Source creates its TDBLogon.
class MainWindowServer : public ::testing::Test {
protected:
    // Points the process-wide session factory at this fixture's Sessions. The ASSERT ends the test
    // early when no temporary folder could be made, because the batch test writes its files there.
    void SetUp() override {
        TDBLogon::Install();
        TConvertSessionObjectFactory::SetInstance(&Sessions);
        ASSERT_TRUE(Dir.isValid());
    }
    // Resets both process-wide settings so a later test sees neither a pointer to this fixture's
    // destroyed Sessions nor the executable path that the batch test sets.
    void TearDown() override {
        TConvertSessionObjectFactory::SetInstance(nullptr);
        TBatchOptions::SetExecutablePath(QString());
    }

    // Both databases connected the way the logon window connects them.
    bool LogOn() {
        // Fills both logon forms' fields from the environment and connects through the same
        // controllers the logon windows use, in multi-logon mode. Ports go through toInt, which
        // gives 0 when the variable's text is not a number. Returns true only when both
        // connections report connected.
        odbctest::WritePostgresTemplate();
        TDB2LogonFields db2;
        db2.Username = testenv::Env("TALLOWMERE_PG_USER");
        db2.Password = testenv::Env("TALLOWMERE_PG_PASSWORD");
        db2.Database = testenv::Env("TALLOWMERE_PG_DATABASE");
        db2.Hostname = testenv::Env("TALLOWMERE_PG_HOST");
        db2.Port = testenv::Env("TALLOWMERE_PG_PORT").toInt();
        // The controller is a temporary; the connection it makes is kept by the logon object that
        // Logon() returns.
        TDB2LogonController(Logon(), TFormUseMode::fumMultiLogon).Connect(db2);
        TMongoLogonFields mongo;
        mongo.Host = testenv::Env("TALLOWMERE_MONGO_HOST");
        mongo.Port = testenv::Env("TALLOWMERE_MONGO_PORT").toInt();
        // The fixed database name is the one the tree test expects as the Mongo tree's only
        // top-level node.
        mongo.Database = QStringLiteral("tm_ui_main");
        TMongoLogonController(Target.GetLogon(), TFormUseMode::fumMultiLogon).Connect(mongo);
        return Logon().Connection()->Connected() && Target.GetLogon().IsConnected();
    }
    // The static_cast holds only because Source is always constructed with a TDBLogon; another
    // logon class there would make this cast wrong.
    TDBLogon &Logon() { return static_cast<TDBLogon &>(*Source.GetLogon()); }

    TScopedDialogService Dialogs;
    TBrackenlySessionObjectFactory Sessions;
    // The logon classes are entered before the first logon is made.
    bool Installed = (TDBLogon::Install(), true);
    TDBObjectFactory Source{QStringLiteral("DB2"), std::make_unique<TDBLogon>()};
    TMongoObjectFactory Target;
    QTemporaryDir Dir;
};

TEST_F(MainWindowServer, LogonFillsBothTreesAndDropsAskFirst) {
    TM_REQUIRE_SERVICE("TALLOWMERE_PG_PORT");
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_PORT");
    ASSERT_TRUE(LogOn());
    // The scratch table is dropped and created again on every run, so a table left behind by an
    // earlier run does not break the test.
    Source.GetSqlExecutor()->Execute(QStringLiteral("create schema if not exists \"UITREE\""));
    Source.GetSqlExecutor()->Execute(QStringLiteral("drop table if exists \"UITREE\".\"SCRATCH\""));
    Source.GetSqlExecutor()->Execute(QStringLiteral("create table \"UITREE\".\"SCRATCH\" (\"ID\" integer)"));
    TMongoConnection &mongo = Target.Connection();
    // Empties tm_ui_main so that it holds exactly the two collections inserted next; the final
    // check that only "keep" is left depends on this.
    mongo.RunCommand(TBsonDocument::WithInt("dropDatabase", 1));
    mongo.InsertDocument(QStringLiteral("keep"), TBsonDocument::FromJson(QStringLiteral("{\"a\": 1}")).Get());
    mongo.InsertDocument(QStringLiteral("scratch"),
                         TBsonDocument::FromJson(QStringLiteral("{\"a\": 2}")).Get());

    // The form is built after both logons, so it starts in the logged-on state with both trees
    // filled.
    TMainForm form(Source, Target, &Sessions);
    EXPECT_TRUE(form.LoggedOn());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tallowmere -- Source DB2: ") + Logon().ConnectionDesc() +
                                      QStringLiteral("  Target Mongo: ") +
                                      Target.GetLogon().GetConnectionDesc());
    EXPECT_EQ(form.DatabaseTabs().tabText(0), QStringLiteral("DB2 (Source)"));
    EXPECT_EQ(form.DatabaseTabs().tabText(1), QStringLiteral("Mongo (Target)"));
    // Every action that needs a connection is enabled, and Logon is not, because a logon already
    // exists.
    for (const char *caption :
         {"Logoff", "TableToCollection", "Open Session", "Mongo Query", "Create Batch File"})
        EXPECT_TRUE(form.Action(QString::fromLatin1(caption))->isEnabled()) << caption;
    EXPECT_FALSE(form.Action(QStringLiteral("Logon"))->isEnabled());

    // The DB2 tree: the schema's tables and views.
    auto *schemas = form.findChild<QComboBox *>(QStringLiteral("cbbSchema"));
    // Depends on the test server's TALLOW schema holding a DEPARTMENT table and an EMP_DEPT view.
    ASSERT_GE(schemas->findText(QStringLiteral("TALLOW")), 0);
    schemas->setCurrentText(QStringLiteral("TALLOW"));
    auto *db2Tree = form.findChild<QTreeWidget *>(QStringLiteral("tvSourceDB"));
    // Two top-level nodes: Tables first, and the node holding the views second.
    ASSERT_EQ(db2Tree->topLevelItemCount(), 2);
    EXPECT_EQ(db2Tree->topLevelItem(0)->text(0), QStringLiteral("Tables"));
    EXPECT_TRUE(Children(db2Tree->topLevelItem(0)).contains(QStringLiteral("DEPARTMENT")));
    EXPECT_TRUE(Children(db2Tree->topLevelItem(1)).contains(QStringLiteral("EMP_DEPT")));

    TDBObjectView &db2 = form.SourceTree();
    // View Table Data: the rows of the chosen table in a tab of their own.
    ASSERT_TRUE(db2.SelectObject(QStringLiteral("DEPARTMENT")));
    // Opens the rows of the selected table in a new pager tab whose caption joins the schema and
    // table name.
    db2.ViewTableData();
    ASSERT_EQ(form.Pager().Count(), 1);
    EXPECT_EQ(form.Pager().Caption(0), QStringLiteral("Source DB2: TALLOW.DEPARTMENT"));
    auto *grid = form.findChild<QTableWidget *>();
    ASSERT_NE(grid, nullptr);
    EXPECT_GT(grid->rowCount(), 0);
    EXPECT_GT(grid->columnCount(), 1);
    // Closes that tab so the pager is empty again and the Mongo view opened later becomes tab 0.
    form.Pager().CloseAll();

    schemas->setCurrentText(QStringLiteral("UITREE"));
    // Nothing is selected in the new schema yet, so this call only shows "Please select a table."
    // and asks no confirmation.
    db2.DropTable();
    ASSERT_TRUE(db2.SelectObject(QStringLiteral("SCRATCH")));
    // The queued answer is used by the next confirmation: "cancel" leaves SCRATCH in the tree, and
    // the later "ok" drops it, so the same question is recorded twice.
    Dialogs->Answer(QStringLiteral("cancel"));
    db2.DropTable();
    EXPECT_TRUE(Children(db2Tree->topLevelItem(0)).contains(QStringLiteral("SCRATCH")));
    ASSERT_TRUE(db2.SelectObject(QStringLiteral("SCRATCH")));
    Dialogs->Answer(QStringLiteral("ok"));
    db2.DropTable();
    EXPECT_FALSE(Children(db2Tree->topLevelItem(0)).contains(QStringLiteral("SCRATCH")));
    EXPECT_EQ(Dialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Please select a table.")});
    EXPECT_EQ(Dialogs->Texts(QStringLiteral("confirm")),
              (QStringList{QStringLiteral("Drop table SCRATCH?"), QStringLiteral("Drop table SCRATCH?")}));
    // Clearing the recorded questions lets the later check see only the collection drop's
    // confirmation.
    Dialogs->Clear();

    // The MongoDB tree: the database, "Collections", one node per collection.
    auto *mongoTree = form.findChild<QTreeWidget *>(QStringLiteral("tvTargetDB"));
    ASSERT_EQ(mongoTree->topLevelItemCount(), 1);
    EXPECT_EQ(mongoTree->topLevelItem(0)->text(0), QStringLiteral("tm_ui_main"));
    // Reloads the Mongo tree from the server before its Collections node is read.
    form.TargetTree().Refresh();
    QTreeWidgetItem *collections = mongoTree->topLevelItem(0)->child(0);
    EXPECT_EQ(collections->text(0), QStringLiteral("Collections"));
    EXPECT_TRUE(Children(collections).contains(QStringLiteral("scratch")));
    // Drop stays disabled until a collection is selected.
    EXPECT_FALSE(form.TargetTree().DropAction()->isEnabled());
    ASSERT_TRUE(form.TargetTree().SelectCollection(QStringLiteral("scratch")));
    EXPECT_TRUE(form.TargetTree().DropAction()->isEnabled());
    // Opens a query tab with a default find limited to 20 documents; the query runs while Busy is
    // true, so the test waits up to 30 seconds before reading the result.
    form.TargetTree().ViewAction()->trigger();
    ASSERT_EQ(form.Children().count(), 1);
    EXPECT_EQ(form.Pager().Caption(0), QStringLiteral("MongoDB: scratch"));
    auto *view = qobject_cast<TMongoQueryForm *>(form.Children().widget(0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->QueryText(), QStringLiteral("db.scratch.find().limit(20)"));
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->Busy(); }, 30000));
    EXPECT_TRUE(view->ResultText().contains(QStringLiteral("\"a\""))) << view->ResultText().toStdString();

    Dialogs->Answer(QStringLiteral("ok"));
    // With "ok" queued, the collection is dropped and the tree reloaded; the Collections item is
    // then read again from the tree.
    form.TargetTree().DropAction()->trigger();
    collections = mongoTree->topLevelItem(0)->child(0);
    EXPECT_EQ(Children(collections), QStringList{QStringLiteral("keep")});
    EXPECT_EQ(Dialogs->Texts(QStringLiteral("confirm")),
              QStringList{QStringLiteral("Drop collection scratch?")});

    // Logging off clears the trees and closes the child windows.
    form.Logoff();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tallowmere -- Not Logged On"));
    EXPECT_EQ(form.Children().count(), 0);
    EXPECT_EQ(db2Tree->topLevelItemCount(), 0);
    EXPECT_EQ(mongoTree->topLevelItemCount(), 0);
    EXPECT_FALSE(form.TargetTree().RefreshAction()->isEnabled());
}

TEST_F(MainWindowServer, ARecentSessionOpensThatFileInItsWizard) {
    TM_REQUIRE_SERVICE("TALLOWMERE_PG_PORT");
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_PORT");
    ASSERT_TRUE(LogOn());
    QStringList opened;
    // InstallStarter returns the starter it replaces; the recording lambda stands in for the
    // wizard and is swapped back after the call.
    const TWizardLauncher::TStarter previous = TWizardLauncher::InstallStarter(
        [&opened](const TSessionKind &, const QString &fileName) { opened << fileName; });
    // The file is never created; only its name passes through the recent list, and the "&" checks
    // that the name comes back unchanged.
    const QString saved = Dir.filePath(QStringLiteral("R&D orders.ulq"));
    // Adds the file to the recent list of the query kind, whose key is the shared root plus that
    // kind's subkey.
    TRecentFileList(TTaskSession::RecentListKeyRoot +
                    Sessions.SettingOf(QStringLiteral("QueryToMongoCollection")).MruSubKey)
        .Add(saved);
    TMainForm form(Source, Target, &Sessions);
    TStartTaskDlg dialog(&form);
    // Menu 1 holds the query kind's recent files; triggering its first entry records the Recent
    // choice with that kind and file name.
    dialog.RecentMenu(1).actions().first()->trigger();
    ASSERT_EQ(dialog.Choice().Action, TStartTaskDlg::TAction::Recent);
    form.OpenSessionFile(*dialog.Choice().Kind, dialog.Choice().FileName);
    TWizardLauncher::InstallStarter(previous);
    EXPECT_EQ(opened, QStringList{saved});
}

TEST_F(MainWindowServer, ACreatedBatchFileRunsTheSession) {
    TM_REQUIRE_SERVICE("TALLOWMERE_PG_PORT");
    TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_PORT");
    ASSERT_TRUE(LogOn());
    TMongoConnection &mongo = Target.Connection();
    // Empties the target database so that the document count at the end comes only from the batch
    // run.
    mongo.RunCommand(TBsonDocument::WithInt("dropDatabase", 1));
    const QString session = Dir.filePath(QStringLiteral("departments.uld"));
    {
        QFile file(session);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // An INI session with CRLF line ends: copy every row of TALLOW.DEPARTMENT into the
        // departments collection, five fields, replacing existing data.
        file.write(
            "[Convert]\r\nConvertType=TableToMongoCollection\r\nSourceSchema=TALLOW\r\n"
            "SourceTable=DEPARTMENT\r\nCollection=departments\r\n"
            "DestFields=DEPTNO|DEPTNAME|MGRNO|ADMRDEPT|LOCATION\r\nLoadType=Replace\r\nLoadRowsType=All\r\n");
    }
    // The batch file will call this program; TearDown clears the path again.
    TBatchOptions::SetExecutablePath(QStringLiteral(TALLOWMERE_BINARY_DIR "/tallowmere"));
    TLogonBatchFileCreator creator;
    creator.SetSourceLogonOption(&Logon().GetOption());
    creator.SetTargetLogonOption(&Target.GetLogon().GetOption());
    TLogonBatchFileCreateDlg dialog(creator, session);
    // Writes the batch file and reports it with a single "File ... Created." message.
    ASSERT_TRUE(dialog.OkClicked());
    EXPECT_EQ(Dialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("File ") + dialog.BatchFile() + QStringLiteral(" Created.")});

    QProcess run;
    // The batch file is run through sh, with up to two minutes to finish.
    run.start(QStringLiteral("sh"), {dialog.BatchFile()});
    ASSERT_TRUE(run.waitForFinished(120000));
    QFile log(dialog.LogFile());
    // The conversion log is read only to explain a failure; when it cannot be opened an empty text
    // is used.
    const QString logText = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    EXPECT_EQ(run.exitCode(), 0) << logText.toStdString() << run.readAllStandardError().toStdString();
    qint64 documents = 0;
    std::unique_ptr<TMongoCursor> cursor =
        mongo.Find(QStringLiteral("departments"), TBsonDocument(), nullptr, 0);
    while (cursor->Next())
        ++documents;
    EXPECT_EQ(documents, 4) << logText.toStdString();
}

} // namespace
