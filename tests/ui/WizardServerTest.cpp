// The one-table and one-query wizards end to end against the test servers:
// the DB2 stand-in as source, FerretDB as target. A session is built page by
// page as a user builds it, run (the documents read back from the server and
// the refused row found in the bad file), saved, reopened and stopped.
#include "WizardTestSupport.h"

#include "logon/UMongoObjectFactory.h"
#include "mongo/UBsonDocument.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoConvertObjectFactory.h"
#include "mongo/UMongoCursor.h"
#include "options/UDB2SourceAccess.h"
#include "options/UMongoDestAccess.h"
#include "platform/UFolders.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionObjectFactory.h"
#include "source/UDBConvertObjectFactory.h"
#include "source/UDBLogonBase.h"
#include "source/UDBObjectFactory.h"
#include "support/OdbcTestSupport.h"
#include "support/QStringPrinter.h"
#include "support/QueryRunCounter.h"
#include "support/TestEnv.h"
#include "ui_wizard/UConvertWizardLauncher.h"
#include "ui_wizard/UOutputDlg.h"
#include "ui_wizard/USimpleSummaryDlg.h"

#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace wizardtest;

namespace {

// The convert types that CreateWizard and Reopen take, one for the one-table wizard and one for
// the one-query wizard.
const QString Table = QStringLiteral("TableToMongoCollection");
const QString Query = QStringLiteral("QueryToMongoCollection");

// The DB2 logon of the window, already connected to the stand-in.
class TStandInLogon : public TDBLogonBase {
public:
    // The connection is opened in the constructor, so the source factory receives a logon that
    // already holds one.
    TStandInLogon() : TDBLogonBase(QStringLiteral("DB2")) { FConnection = odbctest::OpenConnection(); }
};

class WizardServer : public ::testing::Test {
protected:
    // Skips the test unless both server variables are set. It then builds the source and the
    // target, and installs the accesses, the session factory and the wizard context only at the
    // end.
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_PG_HOST");
        TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_PORT");
        ASSERT_TRUE(FDir.isValid());
        FSource =
            std::make_unique<TDBObjectFactory>(QStringLiteral("DB2"), std::make_unique<TStandInLogon>());
        FReaders.SetConnection(FSource->Connection());
        FSourceAccess = std::make_unique<TDB2SourceAccess>(*FSource, FReaders);

        TMongoConnection &mongo = FTarget.Connection();
        mongo.Host = testenv::Env("TALLOWMERE_MONGO_HOST");
        mongo.Port = testenv::Env("TALLOWMERE_MONGO_PORT").toInt();
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One database per test, named "tm_wizard_" plus the lowercased test name cut to 40
        // characters, so that each test's documents stay apart from the others'.
        mongo.Database = QStringLiteral("tm_wizard_") + QString::fromLatin1(info->name()).toLower().left(40);
        mongo.Connect();
        // Dropped before use so that documents left by an earlier run are not counted.
        DropDatabase();
        FWriters.SetConnection(&mongo);
        FDestAccess = std::make_unique<TMongoDestAccess>(FTarget.Dictionary(), FWriters);

        TSourceAccess::SetCurrent(FSourceAccess.get());
        TDestAccess::SetCurrent(FDestAccess.get());
        TConvertSessionObjectFactory::SetInstance(&FFactory);
        TWizardContext context;
        context.Sessions = &FFactory;
        context.Source = FSource.get();
        context.Target = &FTarget;
        context.Manager = &FManager;
        // The previous context is kept so that TearDown can put it back.
        FPrevious = TWizardContext::Install(context);
        // Set last, so a SetUp that skipped or failed before this point makes TearDown restore
        // nothing.
        FInstalled = true;
    }

    void TearDown() override {
        // The wizard is destroyed first, while the context and accesses it uses are still
        // installed.
        FWizard.reset();
        if (!FInstalled)
            return;
        TWizardContext::Install(FPrevious);
        TConvertSessionObjectFactory::SetInstance(nullptr);
        TSourceAccess::SetCurrent(nullptr);
        TDestAccess::SetCurrent(nullptr);
        DropDatabase();
    }

    void DropDatabase() {
        try {
            FTarget.Connection().RunCommand(TBsonDocument::WithInt("dropDatabase", 1));
        } catch (const std::exception &) {
            // A database never written to has nothing to drop.
        }
    }

    // The source page is the first page; the target and summary pages come from the wizard's own
    // accessors.
    QWidget *Source() const { return FWizard->Pages().front().get(); }
    QWidget *Dest() const { return &FWizard->DestPage(); }
    QWidget *Summary() const { return &FWizard->SummaryPage(); }

    // The target page: the collection typed, the first column mapped to "_id".
    void TargetWithKey(const QString &collection) {
        // A failed ASSERT returns from this helper only, which is why callers check the page again
        // after it.
        ASSERT_EQ(FWizard->CurrentPage(), Dest());
        Choose(Dest(), "cbbDestCollection", collection);
        // Row 0's destination becomes "_id", so the first source column is the document key and a
        // repeated value is refused by the server.
        FieldCell(Dest(), 0)->setCurrentText(QStringLiteral("_id"));
        Click(Dest(), "btnNext");
        ASSERT_EQ(FWizard->CurrentPage(), Summary());
        // The log goes into the test's temporary folder; the reopen tests compare against this
        // path.
        Find<QLineEdit>(Summary(), "edtLogFile")->setText(FDir.filePath(QStringLiteral("run.log")));
    }

    // "_id" -> NAME of every document of a collection.
    std::map<qint64, QString> Names(const QString &collection) {
        std::map<qint64, QString> names;
        std::unique_ptr<TMongoCursor> cursor =
            FTarget.Connection().Find(collection, TBsonDocument(), nullptr, 0);
        while (const bson_t *doc = cursor->Next()) {
            bson_iter_t id;
            bson_iter_t name;
            // EXPECT rather than ASSERT, so a malformed document is reported with its JSON and the
            // loop moves on to the next one.
            EXPECT_TRUE(bson_iter_init_find(&id, doc, "_id") && BSON_ITER_HOLDS_NUMBER(&id))
                << TBsonDocument::ToJson(doc).toStdString();
            EXPECT_TRUE(bson_iter_init_find(&name, doc, "NAME") && BSON_ITER_HOLDS_UTF8(&name))
                << TBsonDocument::ToJson(doc).toStdString();
            // Keyed by the integer _id, so the map is in key order whatever order the cursor
            // returns, and compares directly with the expected map.
            names[bson_iter_as_int64(&id)] = QString::fromUtf8(bson_iter_utf8(&name, nullptr));
        }
        return names;
    }

    qint64 Count(const QString &collection) {
        qint64 n = 0;
        std::unique_ptr<TMongoCursor> cursor =
            FTarget.Connection().Find(collection, TBsonDocument(), nullptr, 0);
        while (cursor->Next())
            ++n;
        return n;
    }

    // The bad file the run named in its output, with its text.
    static QString BadFileText(const QString &output) {
        // Takes the text after the marker up to the end of its line, trims it and drops a trailing
        // full stop, so "...Bad File: NAME.bad." yields "NAME.bad".
        const QString marker = QStringLiteral("Please see the Bad File: ");
        const qsizetype at = output.indexOf(marker);
        if (at < 0) {
            ADD_FAILURE() << "no bad file named in " << output.toStdString();
            return {};
        }
        QString name = output.mid(at + marker.size()).section(QLatin1Char('\n'), 0, 0).trimmed();
        if (name.endsWith(QLatin1Char('.')))
            name.chop(1);
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "bad file " << name.toStdString() << " not readable";
            return {};
        }
        // The bad file must lie in the Tallowmere folder under the documents folder.
        EXPECT_TRUE(name.startsWith(GetMyDocumentsFolder() + QStringLiteral("/Tallowmere/")))
            << name.toStdString();
        return QString::fromUtf8(file.readAll());
    }

    // Saves the session from the convert page and closes the wizard; being
    // saved and unchanged, closing asks nothing.
    QString SaveAndClose(const QString &name) {
        const QString file = FDir.filePath(name);
        // The queued name answers the save dialog that the Save button opens.
        FDialogs->Answer(file);
        FWizard->ConvertPage().SaveButton()->click();
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        // Clears the record so the check below sees only what closing asked.
        FDialogs->Clear();
        FWizard->ConvertPage().CloseButton()->click();
        EXPECT_FALSE(FWizard->IsOpen());
        EXPECT_TRUE(FDialogs->Asked().empty());
        return file;
    }

    // Opens a saved session: its summary comes first.
    void Reopen(const QString &kind, const QString &file) {
        FWizard = TConvertWizardLauncher::CreateWizard(kind);
        // A loaded session starts at its summary page rather than at the first page.
        FWizard->StartLoaded(file);
        ASSERT_EQ(FWizard->CurrentPage(), Summary());
    }

    QTemporaryDir FDir;
    std::unique_ptr<TDBObjectFactory> FSource;
    TDBConvertObjectFactory FReaders;
    std::unique_ptr<TDB2SourceAccess> FSourceAccess;
    TMongoObjectFactory FTarget;
    TMongoConvertObjectFactory FWriters;
    std::unique_ptr<TMongoDestAccess> FDestAccess;
    TBrackenlySessionObjectFactory FFactory;
    TSessionManager FManager;
    TScopedDialogService FDialogs;
    TWizardContext FPrevious;
    bool FInstalled = false;
    std::unique_ptr<TConvertWizard> FWizard;
};

TEST_F(WizardServer, ATableSessionRunsIntoFerretDbSavesAndReopensWithItsValues) {
    FWizard = TConvertWizardLauncher::CreateWizard(Table);
    FWizard->StartFirst();
    // ASSERT first, so a server without the WIZARD schema stops the test before it tries to choose
    // the schema.
    ASSERT_TRUE(Find<QComboBox>(Source(), "cbbSourceSchema")->findText(QStringLiteral("WIZARD")) >= 0);
    Choose(Source(), "cbbSourceSchema", QStringLiteral("WIZARD"));
    Choose(Source(), "cbbSourceTable", QStringLiteral("PARTS"));
    // The data grid previews all five rows of PARTS.
    EXPECT_EQ(Find<QTableWidget>(Source(), "grdData")->rowCount(), 5);
    Click(Source(), "btnNext");
    // The target map starts with the source column names.
    ASSERT_EQ(FieldNames(Dest()), (QStringList{"ID", "NAME", "QTY"}));
    TargetWithKey(QStringLiteral("parts"));
    Click(Summary(), "btnNext");
    ASSERT_TRUE(WaitForRun(*FWizard));

    // The fourth row repeats the second's key: MongoDB refuses it, the rest land.
    const QString output = Output(*FWizard);
    // Four of the five rows land; the one refused for its repeated _id is counted as not
    // converted.
    EXPECT_TRUE(output.contains(QStringLiteral("4 records"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("1 rows can not convert."))) << output.toStdString();
    const std::map<qint64, QString> expected{{1, "bolt"}, {2, "nut"}, {3, "washer"}, {5, "gear"}};
    EXPECT_EQ(Names(QStringLiteral("parts")), expected);
    // The refused row, the one with NAME "spring", is written to the bad file.
    EXPECT_TRUE(BadFileText(output).contains(QStringLiteral("\"spring\"")));
    // The progress bar ends at the four documents written.
    EXPECT_EQ(Find<QProgressBar>(&FWizard->ConvertPage(), "pbConvert")->value(), 4);
    EXPECT_TRUE(FWizard->ConvertPage().CloseButton()->isEnabled());

    const QString file = SaveAndClose(QStringLiteral("parts.uld"));
    Reopen(Table, file);
    EXPECT_TRUE(
        Find<QPlainTextEdit>(Summary(), "memSummary")->toPlainText().contains(QStringLiteral("parts")));
    // The log path typed before saving comes back with the session.
    EXPECT_EQ(Find<QLineEdit>(Summary(), "edtLogFile")->text(), FDir.filePath(QStringLiteral("run.log")));
    Click(Summary(), "btnBack");
    EXPECT_EQ(Find<QComboBox>(Dest(), "cbbDestCollection")->currentText(), QStringLiteral("parts"));
    // The reopened map keeps "_id" for the first column.
    EXPECT_EQ(FieldNames(Dest()), (QStringList{"_id", "NAME", "QTY"}));
    Click(Dest(), "btnBack");
    EXPECT_EQ(Find<QComboBox>(Source(), "cbbSourceSchema")->currentText(), QStringLiteral("WIZARD"));
    EXPECT_EQ(Find<QComboBox>(Source(), "cbbSourceTable")->currentText(), QStringLiteral("PARTS"));
    EXPECT_EQ(Find<QTableWidget>(Source(), "grdData")->rowCount(), 5);
}

TEST_F(WizardServer, AQuerySessionRunsIntoFerretDbSavesAndReopensWithItsText) {
    const QString sql =
        QStringLiteral("select \"ID\", \"NAME\"\nfrom \"WIZARD\".\"PARTS\"\nwhere \"QTY\" >= 20");
    FWizard = TConvertWizardLauncher::CreateWizard(Query);
    FWizard->StartFirst();
    Find<QPlainTextEdit>(Source(), "edtSql")->setPlainText(sql);
    Click(Source(), "btnGetFields");
    EXPECT_EQ(Find<QTableWidget>(Source(), "grdData")->rowCount(), 4);
    Click(Source(), "btnNext");
    ASSERT_EQ(FieldNames(Dest()), (QStringList{"ID", "NAME"}));
    TargetWithKey(QStringLiteral("parts_query"));
    Click(Summary(), "btnNext");
    ASSERT_TRUE(WaitForRun(*FWizard));

    const QString output = Output(*FWizard);
    // Three of the four rows land, and the row with the repeated key goes to the bad file, as in
    // the table test.
    EXPECT_TRUE(output.contains(QStringLiteral("3 records"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("1 rows can not convert."))) << output.toStdString();
    const std::map<qint64, QString> expected{{2, "nut"}, {3, "washer"}, {5, "gear"}};
    EXPECT_EQ(Names(QStringLiteral("parts_query")), expected);
    EXPECT_TRUE(BadFileText(output).contains(QStringLiteral("\"spring\"")));

    const QString file = SaveAndClose(QStringLiteral("parts.ulq"));
    Reopen(Query, file);
    EXPECT_TRUE(
        Find<QPlainTextEdit>(Summary(), "memSummary")->toPlainText().contains(QStringLiteral("parts_query")));
    Click(Summary(), "btnBack");
    EXPECT_EQ(Find<QComboBox>(Dest(), "cbbDestCollection")->currentText(), QStringLiteral("parts_query"));
    EXPECT_EQ(FieldNames(Dest()), (QStringList{"_id", "NAME"}));
    Click(Dest(), "btnBack");
    // The SQL text, line breaks included, comes back exactly as typed.
    EXPECT_EQ(Find<QPlainTextEdit>(Source(), "edtSql")->toPlainText(), sql);
}

// The fields of a query come from describing it: moving on to map them, and
// reopening the saved session, never run it; the run does, once, and so does
// showing its data.
TEST_F(WizardServer, AQueryRunsForItsRunAndToShowItsDataNotForItsFields) {
    // The RUN column is the counter's Step() expression, and each stage below reads Runs() to see
    // how many times the query has been executed.
    TQueryRunCounter counter;
    const QString sql = QStringLiteral("select \"ID\", \"NAME\", ") + counter.Step() +
                        QStringLiteral(" as \"RUN\" from \"WIZARD\".\"PARTS\" where \"QTY\" >= 20");
    FWizard = TConvertWizardLauncher::CreateWizard(Query);
    FWizard->StartFirst();
    Find<QPlainTextEdit>(Source(), "edtSql")->setPlainText(sql);
    // Next without Get Fields: the fields come from describing the query, so Runs() stays at 0.
    Click(Source(), "btnNext");
    ASSERT_EQ(FieldNames(Dest()), (QStringList{"ID", "NAME", "RUN"}));
    EXPECT_EQ(counter.Runs(), 0);
    TargetWithKey(QStringLiteral("parts_runs"));
    Click(Summary(), "btnNext");
    ASSERT_TRUE(WaitForRun(*FWizard));
    const QString output = Output(*FWizard);
    EXPECT_TRUE(output.contains(QStringLiteral("3 records"))) << output.toStdString();
    EXPECT_EQ(Count(QStringLiteral("parts_runs")), 3);
    // The run executed the query exactly once.
    EXPECT_EQ(counter.Runs(), 1);

    const QString file = SaveAndClose(QStringLiteral("runs.ulq"));
    Reopen(Query, file);
    Click(Summary(), "btnBack");
    EXPECT_EQ(FieldNames(Dest()), (QStringList{"_id", "NAME", "RUN"}));
    Click(Dest(), "btnBack");
    // Reopening leaves the data grid empty and the count at 1; only Get Fields executes the query
    // again.
    EXPECT_EQ(Find<QTableWidget>(Source(), "grdData")->rowCount(), 0);
    EXPECT_EQ(counter.Runs(), 1);
    Click(Source(), "btnGetFields");
    EXPECT_EQ(Find<QTableWidget>(Source(), "grdData")->rowCount(), 4);
    EXPECT_EQ(counter.Runs(), 2);
}

TEST_F(WizardServer, StopHalfWayLeavesAsManyDocumentsAsTheRunReports) {
    FWizard = TConvertWizardLauncher::CreateWizard(Table);
    FWizard->StartFirst();
    Choose(Source(), "cbbSourceSchema", QStringLiteral("WIZARD"));
    Choose(Source(), "cbbSourceTable", QStringLiteral("LONGRUN"));
    Click(Source(), "btnNext");
    ASSERT_EQ(FWizard->CurrentPage(), Dest());
    Choose(Dest(), "cbbDestCollection", QStringLiteral("many"));
    Click(Dest(), "btnNext");
    ASSERT_EQ(FWizard->CurrentPage(), Summary());

    TOutputDlg &page = FWizard->ConvertPage();
    auto *bar = Find<QProgressBar>(&page, "pbConvert");
    bool refusedToClose = false;
    // The first count the window shows: the run goes on meanwhile on its own thread.
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
        if (value < 1 || !page.StopButton()->isEnabled())
            return;
        page.close();
        refusedToClose = page.isVisible();
        page.StopButton()->click();
    });
    Click(Summary(), "btnNext");
    ASSERT_TRUE(WaitForRun(*FWizard));

    EXPECT_TRUE(refusedToClose);
    const QString output = Output(*FWizard);
    // Exactly one "Stopped" line, and the application's display name carries the stop.
    EXPECT_EQ(output.count(QStringLiteral("Stopped")), 1) << output.toStdString();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("TallowmereConvert Stop"));
    const qint64 written = Count(QStringLiteral("many"));
    // At least one document landed and fewer than 300000.
    EXPECT_GE(written, 1);
    EXPECT_LT(written, 300000);
    // The record count in the output matches the documents actually in the collection.
    EXPECT_TRUE(output.contains(QString::number(written) + QStringLiteral(" records")))
        << output.toStdString();
    EXPECT_TRUE(page.CloseButton()->isEnabled());
    EXPECT_FALSE(page.StopButton()->isEnabled());
}

} // namespace
