// The MongoDB query window offscreen without a server: files, texts and actions.
#include "ScriptedDialogService.h"
#include "logon/UMongoObjectFactory.h"
#include "mongo/UMongoConnection.h"
#include "platform/UBackgroundCall.h"
#include "support/QStringPrinter.h"
#include "support/TestEnv.h"
#include "ui_main/UMDIPager.h"
#include "ui_query/UMongoQueryForm.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Reads the whole file as UTF-8. If the open fails, the failure is recorded but the function still
// returns, so the comparison that follows fails as well.
QString ReadAll(const QString &file) {
    QFile input(file);
    EXPECT_TRUE(input.open(QIODevice::ReadOnly));
    return QString::fromUtf8(input.readAll());
}

} // namespace

// Three things are checked in turn: an empty editor is never saved, a save writes the text and
// reports the path, and a load brings the text back. A cancelled load then leaves the editor
// unchanged.
TEST(MongoQueryForm, SavesAndLoadsQueryFilesThroughTheDialogService) {
    TScopedDialogService dialogs;
    TMongoQueryForm form;
    // With no text, SaveQueryFile returns before any dialog, so the service records no question.
    form.SaveQueryFile();
    EXPECT_TRUE(dialogs->Asked().empty()) << "an empty editor is not saved";

    const QString file = testenv::HomeFolder() + QStringLiteral("/orders.mq");
    const QString query = QStringLiteral("db.orders.find({\"qty\": {\"$gt\": 2}})\n.limit(5)");
    form.SetQueryText(query);
    // Answer queues the reply that the next dialog shown through the service will receive.
    dialogs->Answer(file);
    form.SaveQueryFile();
    EXPECT_EQ(dialogs->Texts(QStringLiteral("save")), QStringList{QStringLiteral("Mongo Query File (*.mq)")});
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Mongo Query File \"") + file + QStringLiteral("\" Saved")});
    // The file holds the query exactly as set, embedded line break included, with nothing
    // appended.
    EXPECT_EQ(ReadAll(file), query);

    form.ClearQuery();
    EXPECT_EQ(form.QueryText(), QString());
    dialogs->Answer(file);
    form.LoadQueryFile();
    EXPECT_EQ(form.QueryText(), query);

    // A cancelled dialog changes nothing.
    dialogs->Answer(QString());
    form.LoadQueryFile();
    EXPECT_EQ(form.QueryText(), query);
    // AllAnswered confirms every queued reply was consumed, so no expected dialog was skipped.
    EXPECT_TRUE(dialogs->AllAnswered());
}

// The load goes through the toolbar action, so the action's connection to the loader is covered
// too. The single error must quote the missing path.
TEST(MongoQueryForm, AQueryFileThatCannotBeReadNamesTheFile) {
    TScopedDialogService dialogs;
    TMongoQueryForm form;
    const QString missing = testenv::HomeFolder() + QStringLiteral("/missing.mq");
    dialogs->Answer(missing);
    // Lets pending events run once before the action is triggered.
    QTest::qWait(0);
    form.findChild<QAction *>(QStringLiteral("tbLoad"))->trigger();
    const QStringList errors = dialogs->Texts(QStringLiteral("error"));
    // Asserted rather than expected, so first() below is never called on an empty list.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(missing)) << errors.first().toStdString();
}

TEST(MongoQueryForm, RunKeysAndWrapToggle) {
    TMongoQueryForm form;
    // The order matters: F8 first, then F5.
    EXPECT_EQ(form.RunAction()->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_F8), QKeySequence(Qt::Key_F5)}));
    EXPECT_EQ(form.RunAction()->toolTip(), QStringLiteral("Execute"));
    auto *editor = form.findChild<QPlainTextEdit *>(QStringLiteral("edtQuery"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->lineWrapMode(), QPlainTextEdit::NoWrap);
    form.WrapAction()->trigger();
    EXPECT_EQ(editor->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    form.WrapAction()->trigger();
    EXPECT_EQ(editor->lineWrapMode(), QPlainTextEdit::NoWrap);

    // Without a connection a run shows why, and no status.
    form.SetQueryText(QStringLiteral("db.c.find()"));
    // A key shortcut only reaches the action when the window is shown and active and the editor
    // has focus. That is why these three steps come before the key press.
    form.show();
    QApplication::setActiveWindow(&form);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_F8);
    // Busy clears when the run's answer arrives. The wait gives up after 30 seconds, and ASSERT
    // stops the test there.
    ASSERT_TRUE(QTest::qWaitFor([&form] { return !form.Busy(); }, 30000));
    EXPECT_EQ(form.ResultText(), QStringLiteral("The query window is not bound to a MongoDB connection"));
    EXPECT_EQ(form.StatusText(), QString());
    auto *result = form.findChild<QPlainTextEdit *>(QStringLiteral("memJson"));
    EXPECT_TRUE(result->isReadOnly());
}

// Escape in a tab leaves the window and its text as they are.
TEST(MongoQueryForm, EscapeInATabNeverDiscardsTheText) {
    TScopedDialogService dialogs;
    QTabWidget tabs;
    TMDIPager pager(tabs);
    auto *form = new TMongoQueryForm;
    pager.Open(form, QStringLiteral("MongoDB:  Query"));
    tabs.show();
    auto *editor = form->findChild<QPlainTextEdit *>(QStringLiteral("edtQuery"));
    QApplication::setActiveWindow(&tabs);
    editor->setFocus();
    // keyClicks types character by character, so the text counts as the user's own typing.
    QTest::keyClicks(editor, QStringLiteral("db.orders.find()"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(pager.Count(), 1);
    EXPECT_EQ(form->QueryText(), QStringLiteral("db.orders.find()"));
    EXPECT_TRUE(dialogs->Asked().empty());
}

// Closing a tab asks only when the user's typing would be lost; the answer
// decides whether the tab goes.
TEST(MongoQueryForm, ClosingATabWithUnsavedTextAsksFirst) {
    // Each row gives how the text reached the editor, the reply to queue for the confirm dialog,
    // and whether the close should succeed. For example, Typed with "cancel" means Close(0) is
    // false, one tab remains and one confirm is shown.
    const QString file = testenv::HomeFolder() + QStringLiteral("/kept.mq");
    enum class TText { Typed, SetByTheProgram, Saved, Empty };
    const struct {
        TText Text;
        const char *Answer; // nullptr: no question expected
        bool Closes;
    } cases[] = {
        {TText::Typed, "cancel", false},         {TText::Typed, "ok", true},
        {TText::SetByTheProgram, nullptr, true}, {TText::Saved, nullptr, true},
        {TText::Empty, nullptr, true},
    };
    for (const auto &c : cases) {
        // Everything is rebuilt per row, so no dialog record or tab carries over between cases.
        TScopedDialogService dialogs;
        QTabWidget tabs;
        TMDIPager pager(tabs);
        auto *form = new TMongoQueryForm;
        pager.Open(form, QStringLiteral("MongoDB:  Query"));
        auto *editor = form->findChild<QPlainTextEdit *>(QStringLiteral("edtQuery"));
        if (c.Text == TText::SetByTheProgram)
            form->SetQueryText(QStringLiteral("db.orders.find().limit(20)"));
        // Only setPlainText on the editor is treated as typing; SetQueryText on the form does not
        // lead to a question on close.
        if (c.Text == TText::Typed || c.Text == TText::Saved)
            editor->setPlainText(QStringLiteral("db.orders.find({\"qty\": 3})"));
        if (c.Text == TText::Saved) {
            dialogs->Answer(file);
            form->SaveQueryFile();
            // Clear drops the save dialog and message records, so the confirm count below sees
            // only the close.
            dialogs->Clear();
        }
        if (c.Answer)
            dialogs->Answer(QString::fromLatin1(c.Answer));
        // Close(0) reports whether the first tab actually went.
        EXPECT_EQ(pager.Close(0), c.Closes) << int(c.Text);
        EXPECT_EQ(pager.Count(), c.Closes ? 0 : 1) << int(c.Text);
        EXPECT_EQ(dialogs->Texts(QStringLiteral("confirm")).size(), c.Answer ? 1 : 0) << int(c.Text);
        if (c.Answer)
            EXPECT_EQ(
                dialogs->Texts(QStringLiteral("confirm")).first(),
                QStringLiteral("The query in \"MongoDB:  Query\" has not been saved. Close it and discard "
                               "the text?"));
        EXPECT_TRUE(dialogs->AllAnswered());
    }
}

TEST(MongoQueryForm, AnAnswerForAWindowAlreadyClosedIsDropped) {
    TMongoObjectFactory factory;
    // Nothing listens there: the query fails on its own thread, whenever.
    factory.Connection().Host = QStringLiteral("127.0.0.1");
    factory.Connection().Port = 1;
    auto *form = new TMongoQueryForm;
    form->SetMongoObjectFactory(&factory);
    form->SetQueryText(QStringLiteral("db.c.find()"));
    form->RunQuery();
    // While running, the form is busy, Run is disabled and Cancel is enabled.
    EXPECT_TRUE(form->Busy());
    EXPECT_FALSE(form->RunAction()->isEnabled());
    EXPECT_TRUE(form->CancelAction()->isEnabled());
    // The answer cannot have been shown yet: it waits for this thread.
    delete form;

    // Working() counts background calls still in progress; the wait allows up to 60 seconds.
    ASSERT_TRUE(QTest::qWaitFor([] { return TBackgroundCall::Working() == 0; }, 60000));
    QTest::qWait(100); // the answer, posted by now, finds no window
}

TEST(MongoQueryForm, CancelLeavesTheWindowUsableAndDropsTheAnswer) {
    TMongoObjectFactory factory;
    factory.Connection().Host = QStringLiteral("127.0.0.1");
    factory.Connection().Port = 1;
    TMongoQueryForm form;
    form.SetMongoObjectFactory(&factory);
    form.SetQueryText(QStringLiteral("db.c.find()"));
    form.RunQuery();
    // Cancelling returns the form to idle at once, without waiting for the background call.
    form.CancelQuery();
    EXPECT_FALSE(form.Busy());
    EXPECT_TRUE(form.RunAction()->isEnabled());
    EXPECT_EQ(form.StatusText(), QStringLiteral("Cancelled."));

    ASSERT_TRUE(QTest::qWaitFor([] { return TBackgroundCall::Working() == 0; }, 60000));
    QTest::qWait(100);
    // After the background call ends, status and result are unchanged, because its late failure is
    // dropped.
    EXPECT_EQ(form.StatusText(), QStringLiteral("Cancelled."));
    EXPECT_EQ(form.ResultText(), QString());
}
