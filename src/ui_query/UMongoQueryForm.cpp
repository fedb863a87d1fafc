/*
 * Builds a query window from a vertical toolbar, an editable query pane above a read-only result
 * pane, and a status label. RunQuery copies the form's connection settings into a fresh connection
 * and starts a TBackgroundCall that runs the controller on that copy. ShowOutcome then puts the
 * outcome's text and status on screen, and Busy is read from that call. The controller keeps the
 * last saved text, which closeEvent compares before it lets the window go. PrepareModal turns the
 * form into a modal window and runs its text at once.
 */
#include "ui_query/UMongoQueryForm.h"

#include "logon/UMongoObjectFactory.h"
#include "mongo/UMongoConnection.h"
#include "platform/UBackgroundCall.h"
#include "platform/UExceptions.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UWindowAction.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString QueryFilter = QStringLiteral("Mongo Query File (*.mq)");
const QString QuerySuffix = QStringLiteral("mq");

// A connection of the query's own to the same server as the window's: the
// query runs on another thread, and the window's may be logged off meanwhile.
std::shared_ptr<TMongoConnection> OwnConnection(const TMongoConnection *shared) {
    // With no connection on the form there is none here either, and the runner then hands its
    // controller a null connection.
    if (!shared)
        return nullptr;
    auto own = std::make_shared<TMongoConnection>();
    own->Host = shared->Host;
    own->Port = shared->Port;
    own->Database = shared->Database;
    own->UserName = shared->UserName;
    own->Password = shared->Password;
    own->Uri = shared->Uri;
    own->Tls = shared->Tls;
    return own;
}

TMongoQueryOutcome RunOnOwnConnection(const std::shared_ptr<TMongoConnection> &connection,
                                      const QString &text, int maximum) {
    // The controller gets a connection of its own, so the run shares no object with the window.
    TMongoQueryController controller(connection.get());
    controller.SetMaximum(maximum);
    if (connection) {
        try {
            // Only an EError from connecting becomes a failed outcome whose text is the error
            // message; other exceptions are not caught here.
            connection->Connect();
        } catch (const EError &e) {
            TMongoQueryOutcome outcome;
            outcome.Failed = true;
            outcome.Text = e.Message();
            return outcome;
        }
    }
    return controller.Run(text);
}

} // namespace

TMongoQueryForm::TMongoQueryForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TMongoQueryForm"));
    setWindowTitle(QStringLiteral("Query"));
    // Qt::Widget keeps the form a plain child widget that can sit in a tab; PrepareModal replaces
    // these flags for the modal case.
    setWindowFlags(Qt::Widget);

    FTools = new QToolBar;
    FTools->setOrientation(Qt::Vertical);
    FTools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(AddTool(QStringLiteral("Open"), QStringLiteral("Open Sql File"), "tbLoad"), &QAction::triggered,
            this, [this] { TWindowAction::Run([this] { LoadQueryFile(); }); });
    connect(AddTool(QStringLiteral("Save"), QStringLiteral("Save Sql"), "tbSave"), &QAction::triggered, this,
            [this] { TWindowAction::Run([this] { SaveQueryFile(); }); });
    connect(AddTool(QStringLiteral("Clear"), QStringLiteral("Clear Text"), "actClear"), &QAction::triggered,
            this, &TMongoQueryForm::ClearQuery);
    FRun = AddTool(QStringLiteral("Run"), QStringLiteral("Execute"), "actRunQuery");
    FRun->setShortcuts({QKeySequence(Qt::Key_F8), QKeySequence(Qt::Key_F5)});
    // WidgetWithChildrenShortcut limits F8 and F5 to this form and its children, so with several
    // query tabs open each key runs only the query of the tab that has focus.
    FRun->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(FRun, &QAction::triggered, this, &TMongoQueryForm::RunQuery);
    FCancel = AddTool(QStringLiteral("Cancel"), QStringLiteral("Cancel the running query"), "actCancelQuery");
    FCancel->setEnabled(false);
    connect(FCancel, &QAction::triggered, this, &TMongoQueryForm::CancelQuery);
    FWrap = AddTool(QStringLiteral("Wrap"), QStringLiteral("Word Wrap"), "btnWrap");
    FWrap->setCheckable(true);
    connect(FWrap, &QAction::toggled, this, &TMongoQueryForm::SetWrap);

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    FQuery = new QPlainTextEdit;
    FQuery->setObjectName(QStringLiteral("edtQuery"));
    FQuery->setFont(fixed);
    FQuery->setPlaceholderText(QStringLiteral("db.collection.find({ }).limit(20)"));
    FJson = new QPlainTextEdit;
    FJson->setObjectName(QStringLiteral("memJson"));
    FJson->setReadOnly(true);
    FJson->setFont(fixed);
    FJson->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FJson->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The Wrap action starts unchecked, so the query pane starts unwrapped to match; Wrap never
    // changes the result pane.
    SetWrap(false);
    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(FQuery);
    splitter->addWidget(FJson);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);

    auto *statusBar = new QStatusBar;
    statusBar->setObjectName(QStringLiteral("QueryStatusBar"));
    statusBar->setSizeGripEnabled(false);
    FStatus = new QLabel;
    FStatus->setObjectName(QStringLiteral("lblQueryStatus"));
    statusBar->addWidget(FStatus, 1);

    auto *body = new QHBoxLayout;
    body->addWidget(FTools);
    body->addWidget(splitter, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->addLayout(body, 1);
    layout->addWidget(statusBar);
    resize(800, 600);
}

QAction *TMongoQueryForm::AddTool(const QString &caption, const QString &hint, const char *name) {
    QAction *action = FTools->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(hint);
    // Adding the action to the form as well as to the toolbar lets its shortcut fire while focus
    // is anywhere inside the form.
    addAction(action);
    return action;
}

void TMongoQueryForm::SetMongoObjectFactory(TMongoObjectFactory *factory) {
    FController.SetConnection(factory ? &factory->Connection() : nullptr);
}

void TMongoQueryForm::SetQueryText(const QString &text) {
    FQuery->setPlainText(text);
    // Text placed here counts as saved, so closing straight after loading or presetting it asks no
    // question.
    FController.MarkSaved(text);
}

QString TMongoQueryForm::QueryText() const {
    return FQuery->toPlainText();
}

QString TMongoQueryForm::ResultText() const {
    return FJson->toPlainText();
}

QString TMongoQueryForm::StatusText() const {
    return FStatus->text();
}

void TMongoQueryForm::RunQuery() {
    // The guard keeps F5 or F8 from starting a second run while one is still pending.
    if (Busy())
        return;
    FStatus->setText(QStringLiteral("Running the query..."));
    SetBusy(true);
    const QString text = QueryText();
    const int maximum = FController.Maximum();
    // The text, the row limit and the connection are taken now and captured by value, so edits
    // made during the run do not change the query that runs.
    std::shared_ptr<TMongoConnection> connection = OwnConnection(FController.Connection());
    FCall = TBackgroundCall::Start<TMongoQueryOutcome>(
        this, [connection, text, maximum] { return RunOnOwnConnection(connection, text, maximum); },
        [this](TMongoQueryOutcome &outcome) { ShowOutcome(outcome); });
}

void TMongoQueryForm::CancelQuery() {
    if (!Busy())
        return;
    // The query ends on its own connection; its answer is not shown.
    FCall->Cancel();
    // Cancelling marks the call as cancelled, which makes Busy false at once, so Run is enabled
    // again while the old query may still be finishing.
    SetBusy(false);
    FStatus->setText(QStringLiteral("Cancelled."));
}

bool TMongoQueryForm::Busy() const {
    // False with no call yet, with a call that is no longer pending, or with a cancelled one.
    return FCall && FCall->Pending() && !FCall->Cancelled();
}

void TMongoQueryForm::SetBusy(bool busy) {
    FRun->setEnabled(!busy);
    FCancel->setEnabled(busy);
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void TMongoQueryForm::ShowOutcome(const TMongoQueryOutcome &outcome) {
    SetBusy(false);
    FJson->setPlainText(outcome.Text);
    // Each new result starts at its first line rather than at the scroll position of the previous
    // result.
    FJson->verticalScrollBar()->setValue(0);
    FStatus->setText(outcome.Status);
}

void TMongoQueryForm::LoadQueryFile() {
    const QString file =
        TDialogService::Instance().OpenFileName(QStringLiteral("Open Query"), QueryFilter, {});
    if (file.isEmpty())
        return;
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EInOutError(QStringLiteral("Cannot open the query file %1: %2").arg(file, input.errorString()));
    // Read as UTF-8, the same encoding SaveQueryFile writes, and Text mode turns line endings into
    // plain newlines.
    SetQueryText(QString::fromUtf8(input.readAll()));
}

void TMongoQueryForm::SaveQueryFile() {
    // An empty query is not saved, and no file dialog opens.
    if (QueryText().isEmpty())
        return;
    const QString file =
        TDialogService::Instance().SaveFileName(QStringLiteral("Save Query"), QueryFilter, QuerySuffix, {});
    if (file.isEmpty())
        return;
    QFile output(file);
    // If opening, writing or flushing fails, EInOutError is raised with the file's error string,
    // and the controller's saved text stays unchanged.
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) ||
        output.write(QueryText().toUtf8()) < 0 || !output.flush())
        throw EInOutError(
            QStringLiteral("Cannot save the query file %1: %2").arg(file, output.errorString()));
    output.close();
    // The text is marked saved only after the write succeeded, so a failed save still brings the
    // discard question on close.
    FController.MarkSaved(QueryText());
    TDialogService::Instance().ShowMessage(TMongoQueryController::SavedMessage(file));
}

void TMongoQueryForm::ClearQuery() {
    FQuery->clear();
}

void TMongoQueryForm::SetWrap(bool on) {
    FQuery->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMongoQueryForm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    FQuery->setFocus();
}

void TMongoQueryForm::closeEvent(QCloseEvent *event) {
    if (FController.HasUnsavedText(QueryText()) &&
        !TDialogService::Instance().Confirm(TMongoQueryController::DiscardQuestion(windowTitle()))) {
        // A declined Confirm ignores the event, which keeps the window and its text open.
        event->ignore();
        return;
    }
    event->accept();
    // QDialog's own close handling would call reject(), which keeps a tab open.
    if (isModal())
        QDialog::done(QDialog::Rejected);
}

void TMongoQueryForm::reject() {
    // Routing through close() rather than QDialog::reject sends Escape into closeEvent, where a
    // declined discard question keeps the window open.
    if (isModal())
        close();
}

void TMongoQueryForm::PrepareModal(const QString &text) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    // Centres the window on the primary screen's free area. For an 800 by 600 window and a free
    // area of 1920 by 1040 at the origin, the area's centre 959,519 minus the window's centre
    // 399,299 puts its corner at 560,220.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    SetQueryText(text);
    RunQuery();
}

void TMongoQueryForm::ShowQueryModal(const QString &text) {
    PrepareModal(text);
    exec();
}
