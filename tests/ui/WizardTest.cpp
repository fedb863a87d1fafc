// The one-table and one-query wizards over in-memory databases: each page's
// checks, Next/Back/Close, the field map kept across unrelated changes, a run
// with its progress and failed rows, saving, reopening and stopping.
#include "WizardTestSupport.h"
#include "ui_wizard/USessionKind.h"
#include "ui_wizard/UWizardDlg.h"
#include "ui_wizard/UWizardLauncher.h"

#include "options/UConvertTypeOptions.h"
#include "options/UDestSetOptions.h"
#include "options/UMongoCollectionDestOptions.h"
#include "options/UQuerySourceOptions.h"
#include "options/USourceQueryOptions.h"
#include "platform/UExceptions.h"
#include "platform/UMyIniFile.h"
#include "session/UConvertSession.h"
#include "support/QStringPrinter.h"
#include "support/RunLatch.h"
#include "ui_wizard/U1To1Wizard.h"
#include "ui_wizard/UConvertMiscController.h"
#include "ui_wizard/UFieldsMapper.h"
#include "ui_wizard/UOpenWizards.h"
#include "ui_wizard/UOutputDlg.h"
#include "ui_wizard/USimpleSummaryDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace wizardtest;

namespace {

// The convert types NewWizard takes for the table wizard and the query wizard.
const QString Table = QStringLiteral("TableToMongoCollection");
const QString Query = QStringLiteral("QueryToMongoCollection");

// Access, Dialogs and NewWizard come from TWizardFixture; SetUp adds a six-row ITEMS table with
// the columns ID and NAME before each test.
class Wizard : public ::testing::Test, public TWizardFixture {
protected:
    void SetUp() override {
        Access.Db.Tables.insert(QStringLiteral("ITEMS"),
                                memaccess::MakeTable({QStringLiteral("ID"), QStringLiteral("NAME")}, 6));
    }

    QWidget *Source() const { return Wizard_->Pages().front().get(); }
    QWidget *Dest() const { return &Wizard_->DestPage(); }
    QWidget *Summary() const { return &Wizard_->SummaryPage(); }
    QWidget *Convert() const { return &Wizard_->ConvertPage(); }

    // A new table wizard taken to its summary page with ITEMS -> items.
    void TableToSummary() {
        // Leaves the field map as proposed from the source columns. A failed ASSERT returns from
        // this helper only.
        Wizard_ = NewWizard(Table);
        Wizard_->StartFirst();
        Choose(Source(), "cbbSourceTable", QStringLiteral("ITEMS"));
        Click(Source(), "btnNext");
        Choose(Dest(), "cbbDestCollection", QStringLiteral("items"));
        Click(Dest(), "btnNext");
        ASSERT_EQ(Wizard_->CurrentPage(), Summary());
    }

    // A log path inside the test's temporary folder.
    QString LogFile() const { return Dir.filePath(QStringLiteral("run.log")); }

    QTemporaryDir Dir;
    std::unique_ptr<TConvertWizard> Wizard_;
};

TEST_F(Wizard, TheMainWindowsLauncherOpensTheBuiltInTableWizardWhichLivesOnItsOwn) {
    TWizardLauncher launcher;
    // NewSession returns while the wizard stays open, so the wizard is reached through
    // TOpenWizards.
    EXPECT_TRUE(launcher.NewSession(TSessionKind::Of(Table)));
    // The call came back with the wizard still open; the user cancels its first page.
    ASSERT_EQ(TOpenWizards::All().size(), 1u);
    TConvertWizard &wizard = *TOpenWizards::All().front();
    ASSERT_NE(wizard.CurrentPage(), nullptr);
    EXPECT_EQ(wizard.CurrentPage(), wizard.Pages().front().get());
    Click(wizard.CurrentPage(), "btnCancel");
    // The wizard may leave TOpenWizards after the click returns, hence the wait of up to 10 s.
    EXPECT_TRUE(QTest::qWaitFor([] { return TOpenWizards::All().empty(); }, 10000));
    EXPECT_TRUE(Dialogs->Texts(QStringLiteral("message")).isEmpty());
    EXPECT_TRUE(Dialogs->Texts(QStringLiteral("confirm")).isEmpty()) << "nothing changed, nothing to save";
}

TEST_F(Wizard, EachPageChecksItsFieldsBeforeNextAndBackReturns) {
    Wizard_ = NewWizard(Table);
    Wizard_->StartFirst();
    EXPECT_EQ(Wizard_->CurrentPage(), Source());
    EXPECT_EQ(Source()->windowTitle(), QStringLiteral("Source"));

    // No schema list here: an empty schema is accepted, an empty table is not.
    Click(Source(), "btnNext");
    EXPECT_EQ(Dialogs->Texts("message"), QStringList{"choice or input table name"});
    EXPECT_EQ(Wizard_->CurrentPage(), Source());

    Choose(Source(), "cbbSourceTable", QStringLiteral("ITEMS"));
    // Choosing a table fills the data grid with its six rows.
    EXPECT_EQ(Find<QTableWidget>(Source(), "grdData")->rowCount(), 6);
    Click(Source(), "btnNext");
    ASSERT_EQ(Wizard_->CurrentPage(), Dest());
    EXPECT_EQ(Dest()->windowTitle(), QStringLiteral("Target"));
    EXPECT_EQ(FieldNames(Dest()), (QStringList{"ID", "NAME"}));

    // Cleared before each Next so that each check sees only the newest message.
    Dialogs->Clear();
    Click(Dest(), "btnNext");
    EXPECT_EQ(Dialogs->Texts("message"), QStringList{"Input collection name"});

    Choose(Dest(), "cbbDestCollection", QStringLiteral("items"));
    // Row 1 mapped to ID repeats row 0's destination; the message numbers the rows from 1.
    FieldCell(Dest(), 1)->setCurrentText(QStringLiteral("ID"));
    Dialogs->Clear();
    Click(Dest(), "btnNext");
    EXPECT_EQ(Dialogs->Texts("message"),
              QStringList{"field #2 should not same as field #1 please change it."});
    // An empty destination on an included row is refused with its own message.
    FieldCell(Dest(), 1)->setCurrentText(QString());
    Dialogs->Clear();
    Click(Dest(), "btnNext");
    EXPECT_EQ(Dialogs->Texts("message"), QStringList{"please config field #2"});

    FieldCell(Dest(), 1)->setCurrentText(QStringLiteral("label"));
    Click(Dest(), "btnNext");
    ASSERT_EQ(Wizard_->CurrentPage(), Summary());
    EXPECT_TRUE(
        Find<QPlainTextEdit>(Summary(), "memSummary")->toPlainText().contains(QStringLiteral("items")));

    // Back keeps the edited map: row 1 still reads "label".
    Click(Summary(), "btnBack");
    EXPECT_EQ(Wizard_->CurrentPage(), Dest());
    EXPECT_EQ(FieldNames(Dest()), (QStringList{"ID", "label"}));
    Click(Dest(), "btnBack");
    EXPECT_EQ(Wizard_->CurrentPage(), Source());
}

TEST_F(Wizard, TabReachesThePageControlsBeforeItsButtons) {
    Wizard_ = NewWizard(Table);
    Wizard_->StartFirst();
    QStringList chain;
    // Walks the focus chain once round from the page, keeping only named widgets that take Tab
    // focus.
    for (QWidget *w = Source()->nextInFocusChain(); w && w != Source(); w = w->nextInFocusChain())
        if (!w->objectName().isEmpty() && (w->focusPolicy() & Qt::TabFocus))
            chain.append(w->objectName());
    // indexOf gives -1 for a missing name, which would pass this check, so the check at the end
    // requires grdData to be present.
    EXPECT_LT(chain.indexOf(QStringLiteral("grdData")), chain.indexOf(QStringLiteral("btnBack")))
        << chain.join(QLatin1Char(' ')).toStdString();
    EXPECT_LT(chain.indexOf(QStringLiteral("btnNext")), chain.indexOf(QStringLiteral("btnCancel")));
    EXPECT_GE(chain.indexOf(QStringLiteral("grdData")), 0);
}

TEST_F(Wizard, FieldMapsSurviveAnUnrelatedChangeAndAreProposedAgainForAnotherCollection) {
    // Registers the collection "other" with the fields _id, a and b, for the proposal at the end
    // of the test.
    Access.Mongo.Fields.insert(QStringLiteral("other"),
                               {QStringLiteral("_id"), QStringLiteral("a"), QStringLiteral("b")});
    Access.Mongo.Collections.insert(QStringLiteral("other"), {});
    TableToSummary();
    Click(Summary(), "btnBack");
    FieldCell(Dest(), 1)->setCurrentText(QStringLiteral("label"));

    // A load type change is unrelated to the map, so the edited names stay.
    Choose(Dest(), "cbbLoadType", QStringLiteral("Replace"));
    EXPECT_EQ(FieldNames(Dest()), (QStringList{"ID", "label"}));
    // Choosing the same table again changes nothing the map depends on.
    Click(Dest(), "btnBack");
    Click(Source(), "btnNext");
    EXPECT_EQ(FieldNames(Dest()), (QStringList{"ID", "label"}));

    // Another collection with exactly two fields: a positional proposal.
    Choose(Dest(), "cbbDestCollection", QStringLiteral("other"));
    // With _id left out, a and b are paired in order with ID and NAME.
    EXPECT_EQ(FieldNames(Dest()), (QStringList{"a", "b"}));
}

// Column 0 of grdFields holds the Include check box.
bool IncludedOn(QWidget *window, int row) {
    return Find<QTableWidget>(window, "grdFields")->item(row, 0)->checkState() == Qt::Checked;
}

// Only visible columns count, so a hidden column's title is left out.
QStringList Headers(QWidget *window) {
    auto *grid = Find<QTableWidget>(window, "grdFields");
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            titles.append(grid->horizontalHeaderItem(c)->text());
    return titles;
}

TEST_F(Wizard, TheMapFieldsWindowOpensOnThePageMapRefusesAFaultyMapAndOkShowsItOnThePage) {
    TableToSummary();
    Click(Summary(), "btnBack");
    FieldCell(Dest(), 1)->setCurrentText(QStringLiteral("label"));

    // The first OK, with two ID destinations, is refused and leaves the window open; unchecking
    // row 0 and renaming row 1 lets the second OK accept.
    Dialogs->OnWindow([](QDialog &window) {
        EXPECT_EQ(Find<QLabel>(&window, "lblTable")->text(), QStringLiteral("Table: ITEMS"));
        EXPECT_EQ(Headers(&window),
                  (QStringList{"Include", "Source Field", "Destination Field", "Date Format"}));
        EXPECT_EQ(FieldNames(&window), (QStringList{"ID", "label"}));
        FieldCell(&window, 1)->setCurrentText(QStringLiteral("ID"));
        Click(&window, "btnOK");
        EXPECT_NE(window.result(), QDialog::Accepted);
        Find<QTableWidget>(&window, "grdFields")->item(0, 0)->setCheckState(Qt::Unchecked);
        FieldCell(&window, 1)->setCurrentText(QStringLiteral("name"));
        Click(&window, "btnOK");
    });
    Click(Dest(), "btnMapFields");
    EXPECT_EQ(Dialogs->Texts("window"), QStringList{"Map Fields"});
    EXPECT_EQ(Dialogs->Texts("message"),
              QStringList{"field #2 should not same as field #1 please change it."});
    // Row 0 keeps its name ID but is excluded, so DestFields holds only "name".
    EXPECT_EQ(FieldNames(Dest()), (QStringList{"ID", "name"}));
    EXPECT_FALSE(IncludedOn(Dest(), 0));
    EXPECT_EQ(Wizard_->Session().DestSetOptions().DestOptions().DestFields(), QStringList{"name"});

    // Cancel leaves the page as it was.
    Dialogs->OnWindow([](QDialog &window) {
        Click(&window, "btnSelectAll");
        FieldCell(&window, 1)->setCurrentText(QStringLiteral("other"));
        Click(&window, "btnCancel");
    });
    Click(Dest(), "btnMapFields");
    EXPECT_EQ(FieldNames(Dest()), (QStringList{"ID", "name"}));
    EXPECT_FALSE(IncludedOn(Dest(), 0));
    // Both window handlers were used up, so the window opened once per click.
    EXPECT_TRUE(Dialogs->AllAnswered());
}

TEST(FieldsMapper, WithoutAStoredMapTheWindowProposesOneAndChecksItBeforeOk) {
    TScopedDialogService dialogs;
    // Source fields a, b and c against the collection fields _id, a and b.
    TFieldsMapper mapper({"a", "b", "c"}, {"_id", "a", "b"});
    dialogs->OnWindow([](QDialog &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Map Fields"));
        // The proposal matches by name: a and b are found, and c has no match and stays empty.
        EXPECT_EQ(FieldNames(&window), (QStringList{"a", "b", ""}));
        QComboBox *cell = FieldCell(&window, 2);
        QStringList offered;
        for (int i = 0; i < cell->count(); ++i)
            offered.append(cell->itemText(i));
        // The list offers a and b; _id is left out of it.
        EXPECT_EQ(offered, (QStringList{"a", "b"}));
        Click(&window, "btnOK");
        EXPECT_NE(window.result(), QDialog::Accepted);
        // "_id" is not offered but may be typed.
        cell->setCurrentText(QStringLiteral("_id"));
        Click(&window, "btnOK");
    });
    ASSERT_TRUE(mapper.MapFields(QStringLiteral("S.T")));
    EXPECT_EQ(dialogs->Texts("message"), QStringList{"please config field #3"});
    // Rows are joined by "|" and fields by ";". The first field is -1 for an included row,
    // followed by the source and destination names; row c carries the typed _id.
    EXPECT_EQ(mapper.GetMapString(), QStringLiteral("-1;a;a;;0|-1;b;b;;0|-1;c;_id;;0"));
}

TEST(FieldsMapper, AStoredMapIsShownAsStoredAndSelectNoneIsRefused) {
    TScopedDialogService dialogs;
    TFieldsMapper mapper({"a", "b", "c"}, {});
    // Row b is stored with 0 and no destination, so it shows unchecked and empty.
    mapper.SetStoredMap(QStringLiteral("-1;a;x;;0|0;b;;;0|-1;c;z;;0"));
    dialogs->OnWindow([](QDialog &window) {
        EXPECT_EQ(FieldNames(&window), (QStringList{"x", "", "z"}));
        EXPECT_FALSE(IncludedOn(&window, 1));
        // With every row unchecked, OK is refused and only Cancel ends the window.
        Click(&window, "btnSelectNone");
        Click(&window, "btnOK");
        EXPECT_NE(window.result(), QDialog::Accepted);
        Click(&window, "btnCancel");
    });
    EXPECT_FALSE(mapper.MapFields(QStringLiteral("S.T")));
    EXPECT_EQ(dialogs->Texts("message"), QStringList{"please select table fields."});
    // A cancelled window leaves the mapper with no rows.
    EXPECT_TRUE(mapper.Rows().isEmpty());
}

TEST_F(Wizard, ARunShowsProgressAndTheFailedRowAndStoresTheDocuments) {
    // Row 2's NAME becomes "bad"; the test expects this one row to fail and the other five to be
    // stored.
    Access.Db.Tables[QStringLiteral("ITEMS")].Rows[2][1] = QStringLiteral("bad");
    TableToSummary();
    Find<QLineEdit>(Summary(), "edtLogFile")->setText(LogFile());
    Click(Summary(), "btnNext");
    ASSERT_TRUE(WaitForRun(*Wizard_));

    EXPECT_EQ(Wizard_->CurrentPage(), Convert());
    EXPECT_EQ(Access.Mongo.Collections.value(QStringLiteral("items")).size(), 5);
    const QString output = Output(*Wizard_);
    EXPECT_TRUE(output.contains(QStringLiteral("5 records"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("1 rows can not convert."))) << output.toStdString();
    // The bar counts the five documents stored, not the row that failed.
    EXPECT_EQ(Find<QProgressBar>(Convert(), "pbConvert")->value(), 5);
    EXPECT_TRUE(Find<QLabel>(Convert(), "lblNotify")->text().startsWith(QStringLiteral("5 records")));
    auto &page = Wizard_->ConvertPage();
    EXPECT_TRUE(page.CloseButton()->isEnabled());
    EXPECT_FALSE(page.StopButton()->isEnabled());
    EXPECT_TRUE(QFile::exists(LogFile()));
}

TEST_F(Wizard, StopEndsTheRunWithAConsistentCountAndNothingClosesWhileItRuns) {
    // Replaces ITEMS with 200 one-column rows, so the run lasts past the 20th write.
    Access.Db.Tables.insert(QStringLiteral("ITEMS"), memaccess::MakeTable({QStringLiteral("ID")}, 200));
    const QString title = QGuiApplication::applicationDisplayName();
    TableToSummary();
    TRunLatch latch;
    // Holds the run's thread in the 20th write until latch.Open, giving the window a fixed point
    // to act at.
    Access.Mongo.BeforeWrite = [&](const QString &, int written) {
        if (written == 20)
            latch.Hold();
    };
    Click(Summary(), "btnNext");
    // Waits up to 30 s for the run to reach the hold.
    ASSERT_TRUE(QTest::qWaitFor([&] { return latch.Reached(); }, 30000));

    // The run waits in a write; the window answers meanwhile.
    auto &page = Wizard_->ConvertPage();
    // While the run is going, Close is disabled and closing the page is refused with a message.
    EXPECT_FALSE(page.CloseButton()->isEnabled());
    page.close();
    EXPECT_TRUE(page.isVisible());
    page.StopButton()->click();
    // Stop is pressed while the write is held, and opening the latch lets the run go on to its
    // end.
    latch.Open();
    ASSERT_TRUE(WaitForRun(*Wizard_));

    EXPECT_TRUE(
        Dialogs->Texts("message").contains(QStringLiteral("The conversion is running. Stop it first.")));
    const QString output = Output(*Wizard_);
    EXPECT_EQ(output.count(QStringLiteral("Stopped")), 1) << output.toStdString();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("TallowmereConvert Stop"));
    const int written = int(Access.Mongo.Collections.value(QStringLiteral("items")).size());
    // At least the 20 writes before the hold, and fewer than all 200.
    EXPECT_GE(written, 20);
    EXPECT_LT(written, 200);
    EXPECT_TRUE(output.contains(QString::number(written) + QStringLiteral(" records")))
        << output.toStdString();
    EXPECT_TRUE(Wizard_->ConvertPage().CloseButton()->isEnabled());
    // The stopped title lasts as long as the wizard.
    Wizard_.reset();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), title);
}

TEST_F(Wizard, ASavedSessionReopensAtItsSummaryAndBackShowsTheLoadedValues) {
    TableToSummary();
    Click(Summary(), "btnBack");
    FieldCell(Dest(), 1)->setCurrentText(QStringLiteral("label"));
    Choose(Dest(), "cbbLoadType", QStringLiteral("Replace"));
    Click(Dest(), "btnNext");
    // Part with 4 rows and 7 allowed errors are the values the reopened summary must show.
    Find<QComboBox>(Summary(), "cbbConvertRows")->setCurrentText(QStringLiteral("Part"));
    Find<QSpinBox>(Summary(), "edtConvertRows")->setValue(4);
    Find<QSpinBox>(Summary(), "edtErrorsToAllow")->setValue(7);
    Click(Summary(), "btnNext");
    ASSERT_TRUE(WaitForRun(*Wizard_));
    const QString file = Dir.filePath(QStringLiteral("daily.uld"));
    Dialogs->Answer(file);
    Wizard_->ConvertPage().SaveButton()->click();
    ASSERT_TRUE(QFile::exists(file));
    // Saved and unchanged: closing asks nothing.
    Dialogs->Clear();
    // The session was just saved, so closing asks nothing.
    Wizard_->ConvertPage().close();
    EXPECT_FALSE(Wizard_->IsOpen());
    EXPECT_TRUE(Dialogs->Asked().empty());

    // A new wizard loads the file and must show every value chosen before the save.
    auto reopened = NewWizard(Table);
    reopened->StartLoaded(file);
    ASSERT_EQ(reopened->CurrentPage(), &reopened->SummaryPage());
    QWidget *summary = &reopened->SummaryPage();
    EXPECT_EQ(Find<QComboBox>(summary, "cbbConvertRows")->currentText(), QStringLiteral("Part"));
    EXPECT_EQ(Find<QSpinBox>(summary, "edtConvertRows")->value(), 4);
    EXPECT_EQ(Find<QSpinBox>(summary, "edtErrorsToAllow")->value(), 7);
    Click(summary, "btnBack");
    QWidget *dest = &reopened->DestPage();
    EXPECT_EQ(Find<QComboBox>(dest, "cbbDestCollection")->currentText(), QStringLiteral("items"));
    EXPECT_EQ(Find<QComboBox>(dest, "cbbLoadType")->currentText(), QStringLiteral("Replace"));
    EXPECT_EQ(FieldNames(dest), (QStringList{"ID", "label"}));
    Click(dest, "btnBack");
    EXPECT_EQ(Find<QComboBox>(reopened->Pages().front().get(), "cbbSourceTable")->currentText(),
              QStringLiteral("ITEMS"));
}

TEST_F(Wizard, ClosingAChangedSessionKeepsTheWizardOpenWhenTheSaveIsCancelled) {
    TableToSummary();
    // "ok" answers "Save changed session now?", and the empty second answer cancels the save, so
    // the wizard stays open.
    Dialogs->Answer(QStringLiteral("ok"));
    Dialogs->Answer(QString());
    Summary()->close();
    EXPECT_TRUE(Wizard_->IsOpen());
    ASSERT_EQ(Dialogs->Texts("confirm").size(), 1);
    // The confirmation text uses a CR LF line break before "From : ".
    EXPECT_TRUE(
        Dialogs->Texts("confirm").front().startsWith(QStringLiteral("Save changed session now?\r\nFrom : ")));

    // Answering No closes every page.
    Dialogs->Answer(QStringLiteral("cancel"));
    // No confirmation is followed by no save, and the wizard closes.
    Summary()->close();
    EXPECT_FALSE(Wizard_->IsOpen());
}

// A new wizard closed as it opened has nothing to save; once the user has
// chosen something, closing offers to save it.
TEST_F(Wizard, CancellingANewWizardAsksToSaveOnlyWhenSomethingChanged) {
    // The untouched pass must ask nothing; the touched pass queues the No for its one
    // confirmation.
    for (const bool touched : {false, true}) {
        Dialogs->Clear();
        Wizard_ = NewWizard(Table);
        Wizard_->StartFirst();
        if (touched) {
            Choose(Source(), "cbbSourceTable", QStringLiteral("ITEMS"));
            Dialogs->Answer(QStringLiteral("cancel")); // "Save changed session now?": No
        }
        Click(Source(), "btnCancel");
        EXPECT_FALSE(Wizard_->IsOpen()) << touched;
        EXPECT_EQ(Dialogs->Texts("confirm").size(), touched ? 1 : 0) << touched;
        // All answers used up, so the touched pass asked exactly once.
        EXPECT_TRUE(Dialogs->AllAnswered());
    }
}

TEST_F(Wizard, ANewWizardStartsInTheSchemaSelectedInTheMainWindow) {
    // Reset to nullptr at the end so later tests do not start in SALES.
    TWizardContext::Current().SelectedSchema = [] { return QStringLiteral("SALES"); };
    Wizard_ = NewWizard(Table);
    Wizard_->StartFirst();
    EXPECT_EQ(Find<QComboBox>(Source(), "cbbSourceSchema")->currentText(), QStringLiteral("SALES"));
    TWizardContext::Current().SelectedSchema = nullptr;
    Click(Source(), "btnCancel");
    // Starting in the preselected schema is not a change, so Cancel asks nothing.
    EXPECT_TRUE(Dialogs->Texts("confirm").isEmpty());
}

// Enter in a grid cell ends the edit there; elsewhere on the page it is Next,
// even after "Back" had the focus.
TEST_F(Wizard, EnterOnTheTargetPageNeverGoesBack) {
    Wizard_ = NewWizard(Table);
    Wizard_->StartFirst();
    Choose(Source(), "cbbSourceTable", QStringLiteral("ITEMS"));
    Click(Source(), "btnNext");
    ASSERT_EQ(Wizard_->CurrentPage(), Dest());
    // Made the active window so the key clicks below reach its widgets.
    QApplication::setActiveWindow(Dest());
    Find<QPushButton>(Dest(), "btnBack")->setFocus();
    // Focus alone does not make Back the default button.
    EXPECT_FALSE(Find<QPushButton>(Dest(), "btnBack")->isDefault());

    QLineEdit *cell = FieldCell(Dest(), 1)->lineEdit();
    cell->setFocus();
    cell->setText(QStringLiteral("label"));
    // Return in the grid cell ends the edit: the page stays and nothing is asked.
    QTest::keyClick(cell, Qt::Key_Return);
    EXPECT_EQ(Wizard_->CurrentPage(), Dest());
    // The streamed text is built only when the check fails, so front() runs only when Asked has an
    // entry.
    EXPECT_TRUE(Dialogs->Asked().empty()) << Dialogs->Asked().front().Text.toStdString();
    EXPECT_EQ(FieldNames(Dest()), (QStringList{"ID", "label"}));

    auto *collection = Find<QComboBox>(Dest(), "cbbDestCollection");
    collection->setFocus();
    collection->setCurrentText(QStringLiteral("items"));
    // Return in the collection box presses Next and moves to the summary.
    QTest::keyClick(collection->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Wizard_->CurrentPage(), Summary());
    // After the page changes, Next is the default button.
    EXPECT_TRUE(Find<QPushButton>(Dest(), "btnNext")->isDefault());
}

// The "Date/Number Format" column is shown, checked, and carried into the
// target options that type the values.
TEST_F(Wizard, TheFormatColumnReachesTheTargetOptions) {
    Wizard_ = NewWizard(Table);
    Wizard_->StartFirst();
    Choose(Source(), "cbbSourceTable", QStringLiteral("ITEMS"));
    Click(Source(), "btnNext");
    auto *grid = Find<QTableWidget>(Dest(), "grdFields");
    // Column 3 is the format column; column 4 is hidden.
    ASSERT_FALSE(grid->isColumnHidden(3));
    EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), QStringLiteral("Date/Number Format"));
    EXPECT_TRUE(grid->isColumnHidden(4)) << "NULLIF";
    Choose(Dest(), "cbbDestCollection", QStringLiteral("items"));
    // A format that cannot be read is refused with a message naming field #1, and the page stays.
    grid->item(0, 3)->setText(QStringLiteral("dollars"));
    Click(Dest(), "btnNext");
    ASSERT_EQ(Dialogs->Texts("message").size(), 1);
    EXPECT_TRUE(Dialogs->Texts("message").front().startsWith(QStringLiteral("field #1 format: ")));
    EXPECT_EQ(Wizard_->CurrentPage(), Dest());

    grid->item(0, 3)->setText(QStringLiteral("#,##0"));
    Click(Dest(), "btnNext");
    ASSERT_EQ(Wizard_->CurrentPage(), Summary());
    const auto &dest =
        dynamic_cast<const TMongoCollectionDestOptions &>(Wizard_->Session().DestSetOptions().DestOptions());
    // Row 0 carries its format; row 1 had none, giving an empty entry.
    EXPECT_EQ(dest.FieldFormats(), (QStringList{"#,##0", ""}));
}

TEST_F(Wizard, TheSaveDialogPlacesABareNameInTheDocumentsFolder) {
    TableToSummary();
    // The blank name is refused with a message. "daily run" is then saved in the Tallowmere
    // documents folder, its space replaced by an underscore and .uld added.
    Dialogs->Answer(QStringLiteral("   "));
    Dialogs->Answer(QStringLiteral("daily run"));
    Click(Summary(), "btnNext");
    ASSERT_TRUE(WaitForRun(*Wizard_));
    Wizard_->ConvertPage().SaveButton()->click();
    EXPECT_EQ(Dialogs->Texts("message"), QStringList{"Please choose/enter Sessoin file."});
    EXPECT_TRUE(Wizard_->Session().FileName().endsWith(QStringLiteral("/Tallowmere/daily_run.uld")))
        << Wizard_->Session().FileName().toStdString();
    EXPECT_TRUE(QFile::exists(Wizard_->Session().FileName()));
}

TEST_F(Wizard, TheLogFileEditNeverEmptiesAnExistingLog) {
    TableToSummary();
    // An existing log with one line, which the edit must leave as it is.
    QFile existing(LogFile());
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("earlier run\n");
    existing.close();
    auto *edit = Find<QLineEdit>(Summary(), "edtLogFile");
    edit->setText(LogFile());
    // Emitted by hand, because setText alone does not run the page's log file check.
    emit edit->editingFinished();
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("earlier run\n"));

    // A path in a folder that does not exist, so the log file cannot be created there.
    const QString bad = Dir.filePath(QStringLiteral("missing/folder/x.log"));
    edit->setText(bad);
    emit edit->editingFinished();
    ASSERT_EQ(Dialogs->Texts("message").size(), 1);
    EXPECT_TRUE(Dialogs->Texts("message").front().startsWith(QStringLiteral("Can not create log file \"") +
                                                             bad + QStringLiteral("\": ")));
    EXPECT_TRUE(Dialogs->Texts("message").front().endsWith(QStringLiteral(", please select another file.")));
    // The refused path is cleared from the edit.
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(Wizard, AQueryOfBlanksIsRefusedAndATypedMultiLineQueryIsSavedWhole) {
    Wizard_ = NewWizard(Query);
    Wizard_->StartFirst();
    auto *sql = Find<QPlainTextEdit>(Source(), "edtSql");
    // A query of only blanks counts as empty.
    sql->setPlainText(QStringLiteral("   \n  "));
    Click(Source(), "btnNext");
    EXPECT_EQ(Dialogs->Texts("message"), QStringList{"Please input query."});

    sql->setPlainText(QStringLiteral("select ID, NAME\nfrom ITEMS\nwhere 1 = 1"));
    Click(Source(), "btnGetFields");
    // Get Fields previews the query's two columns.
    EXPECT_EQ(Find<QTableWidget>(Source(), "grdData")->columnCount(), 2);
    Click(Source(), "btnNext");
    Choose(Dest(), "cbbDestCollection", QStringLiteral("items"));
    Click(Dest(), "btnNext");
    ASSERT_EQ(Wizard_->CurrentPage(), Summary());
    const QString file = Dir.filePath(QStringLiteral("q.ulq"));
    Click(Summary(), "btnNext");
    ASSERT_TRUE(WaitForRun(*Wizard_));
    // The answer is queued after the run, just before the Save button opens the dialog.
    Dialogs->Answer(file);
    Wizard_->ConvertPage().SaveButton()->click();

    const TMyIniFile ini(file);
    // Line breaks are stored as {<br>}, so the whole query fits in one ini value.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Convert"), QStringLiteral("Sql")),
              QStringLiteral("select ID, NAME{<br>}from ITEMS{<br>}where 1 = 1"));
    // A successful save leaves the session unchanged.
    EXPECT_FALSE(Wizard_->Session().IsChanged());
    auto reopened = NewWizard(Query);
    reopened->StartLoaded(file);
    Click(&reopened->SummaryPage(), "btnBack");
    Click(&reopened->DestPage(), "btnBack");
    EXPECT_EQ(Find<QPlainTextEdit>(reopened->Pages().front().get(), "edtSql")->toPlainText(),
              QStringLiteral("select ID, NAME\nfrom ITEMS\nwhere 1 = 1"));
}

TEST_F(Wizard, EveryPageOfBothKindsIsOfTheClassItsKindNames) {
    // Each kind's pages are its source page, the collection target, the summary and the convert
    // page, in that order.
    for (const QString &kind : {Table, Query}) {
        auto wizard = NewWizard(kind);
        QStringList names;
        for (const auto &page : wizard->Pages())
            names.append(page->objectName());
        const QString source =
            kind == Table ? QStringLiteral("TOpenTableDlg") : QStringLiteral("TOpenQueryDlg");
        EXPECT_EQ(names, (QStringList{source, "TSetMongoCollectionDlg", "TSimpleSummaryDlg", "TOutputDlg"}));
    }
}

// Every kind whose pages exist builds its wizard (pages, parts found on their
// pages, controllers bound to the session) and shows its pages in step order.
TEST_F(Wizard, EveryKindWithPagesBuildsItsWizardAndWalksItsPages) {
    int built = 0;
    // Only kinds with a NewWizard are built here; the other kinds are checked in the next test.
    for (const TSessionKind &kind : TSessionKind::All()) {
        if (!kind.NewWizard)
            continue;
        // Failures are labelled with the kind's extension.
        SCOPED_TRACE(kind.DefaultExt.toStdString());
        auto wizard = NewWizard(kind.ConvertType);
        wizard->StartFirst();
        const auto &pages = wizard->Pages();
        // Stops this kind if it has fewer than four pages, because the checks below use the last
        // two pages.
        ASSERT_GE(pages.size(), 4u);
        EXPECT_EQ(wizard->CurrentPage(), pages.front().get());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            TWizardDlg &page = *pages[i];
            // The step list names every page, and each page is captioned by its own step.
            const auto *steps = Find<QListWidget>(&page, "lstSteps");
            ASSERT_NE(steps, nullptr);
            // The step list has one entry per page.
            ASSERT_EQ(std::size_t(steps->count()), pages.size());
            EXPECT_TRUE(steps->item(int(i))->text().contains(page.windowTitle())) << i;
            EXPECT_EQ(page.StepIndex(), int(i));
        }
        // The convert page is last and the summary second to last.
        EXPECT_EQ(pages.back().get(), &wizard->ConvertPage());
        EXPECT_EQ(pages[pages.size() - 2].get(), &wizard->SummaryPage());
        ++built;
    }
    // Exactly two kinds have wizard pages.
    EXPECT_EQ(built, 2);
}

// KNOWN GAP, kept failing on purpose if it changes: the many-table kinds have
// no wizard pages yet. Building their wizard is refused with the kind's name
// (the main window says "not available" instead of opening one). When their
// pages land, this list shrinks and the test above walks them.
TEST_F(Wizard, KnownGapTheKindsWithoutWizardPagesAreExactlyTheManyTableOnes) {
    // The kinds without a wizard are expected to be exactly those with the extensions .ula and
    // .uls.
    EXPECT_EQ(TSessionKind::ExtensionsWithoutWizard(), (QStringList{".ula", ".uls"}));
    for (const TSessionKind &kind : TSessionKind::All()) {
        if (kind.NewWizard)
            continue;
        try {
            // NewWizard must throw EError for each of these kinds; if it returns, the test fails.
            NewWizard(kind.ConvertType);
            ADD_FAILURE() << "a wizard without pages was built for " << kind.DefaultExt.toStdString();
        } catch (const EError &e) {
            // The message names the kind's convert type.
            EXPECT_EQ(e.Message(), QStringLiteral("No wizard for the session kind ") + kind.ConvertType);
        }
    }
}

} // namespace
