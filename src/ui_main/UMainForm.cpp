/*
 * Builds and runs the main window: a tab widget on the left holds a source-database tree and a
 * MongoDB tree, and a TMDIPager on the right hosts the child windows that the menus and toolbar
 * open. Every command made through AddAction runs inside TWindowAction::Run. Commands flagged as
 * needing a logon are collected so that ShowLogonState can enable or disable them together
 * whenever the connection state changes. The constructor builds the panels, then the actions, then
 * the menus and toolbar, because menus look up actions by caption and ShowLogonState touches
 * widgets from every step. The first show schedules StartUp, and both logoff and close wait for
 * running conversions through TRunStopper.
 */
#include "ui_main/UMainForm.h"

#include "ui_kit/UWaitCursor.h"

#include "ui_query/UViewDataForm.h"

#include "app/UAppSettings.h"
#include "app/UConvertApp.h"
#include "batch/ULogonBatchFileCreator.h"
#include "dal/UDBConnection.h"
#include "logon/UDBLogon.h"
#include "logon/UDBLogonOption.h"
#include "logon/UMongoLogon.h"
#include "logon/UMongoLogonOption.h"
#include "logon/UMongoObjectFactory.h"
#include "platform/UFolders.h"
#include "session/UConvertRun.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/URunStopper.h"
#include "source/UDBObjectFactory.h"
#include "ui_batch/ULogonBatchFileCreateDlg.h"
#include "ui_batch/UTaskSchedulerDlg.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UHelp.h"
#include "ui_kit/UWindowAction.h"
#include "ui_logic/UHelpTopics.h"
#include "ui_logic/UWizardContext.h"
#include "ui_logon/UBrackenlyLogonForm.h"
#include "ui_main/UAboutDlg.h"
#include "ui_main/UBrackenlyInfoDlg.h"
#include "ui_main/UDBObjectView.h"
#include "ui_main/ULogViewForm.h"
#include "ui_main/UMDIPager.h"
#include "ui_main/UMongoObjectView.h"
#include "ui_main/UStartTaskDlg.h"
#include "ui_query/UMongoQueryForm.h"
#include "ui_wizard/UOpenWizards.h"
#include "ui_wizard/USessionKind.h"
#include "ui_wizard/UWizardLauncher.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Passed to TRunStopper::StopThen as its confirmation callback; the answer is whatever the dialog
// service's Confirm returns.
bool AskUser(const QString &question) {
    return TDialogService::Instance().Confirm(question);
}

const QString HomePage = QStringLiteral("https://tallowmere.example.org/");
const QString SupportMail = QStringLiteral("mailto:support@tallowmere.example.org");

// Called in the constructor's initializer list, so a factory whose logon is null or not a TDBLogon
// fails construction with std::logic_error before any widget exists; dynamic_cast on a null
// pointer yields null and lands in the same throw.
TDBLogon &LogonOf(TDBObjectFactory &factory) {
    auto *logon = dynamic_cast<TDBLogon *>(factory.GetLogon());
    if (!logon)
        throw std::logic_error("The source database has no logon window");
    return *logon;
}

} // namespace

// FSource is bound from the factory before the body runs. The trees are filled here only when both
// connections are already up; otherwise Logon fills them later.
TMainForm::TMainForm(TDBObjectFactory &source, TMongoObjectFactory &target,
                     TConvertSessionObjectFactory *sessions, QWidget *parent)
    : QMainWindow(parent), FSourceFactory(source), FSource(LogonOf(source)), FTarget(target),
      FSessions(sessions) {
    setObjectName(QStringLiteral("TMainForm"));
    BuildPanels();
    BuildActions();
    BuildMenus();
    BuildToolBar();
    // Needs FHint, FChildren, FDatabases, FLogon and FLogoff, so it must come after BuildPanels
    // and BuildActions.
    ShowLogonState();
    if (LoggedOn())
        TWindowAction::Run([this] { FillTrees(); });
    resize(1100, 720);
}

// The SelectedSchema callback installed in BuildPanels captures this; clearing it keeps later
// wizards from calling into a destroyed form.
TMainForm::~TMainForm() {
    TWizardContext::Current().SelectedSchema = nullptr;
}

// ---- building ----

void TMainForm::BuildPanels() {
    auto *left = new QWidget;
    left->setObjectName(QStringLiteral("pnlBg"));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    // Tab 0 must be the source and tab 1 the target, because ShowLogonState renames the tabs by
    // those indices.
    FDatabases = new QTabWidget;
    FDatabases->setObjectName(QStringLiteral("pgDBs"));
    leftLayout->addWidget(FDatabases);

    auto *sourcePage = new QWidget;
    sourcePage->setObjectName(QStringLiteral("tsSourceDB"));
    auto *sourceLayout = new QVBoxLayout(sourcePage);
    auto *schemaRow = new QHBoxLayout;
    FSchemaLabel = new QLabel;
    FSchemaLabel->setObjectName(QStringLiteral("lblSchema"));
    FSchemas = new QComboBox;
    FSchemas->setObjectName(QStringLiteral("cbbSchema"));
    FSchemas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    schemaRow->addWidget(FSchemaLabel);
    schemaRow->addWidget(FSchemas);
    sourceLayout->addLayout(schemaRow);
    FSourceTree = new QTreeWidget;
    FSourceTree->setObjectName(QStringLiteral("tvSourceDB"));
    sourceLayout->addWidget(FSourceTree);
    FDatabases->addTab(sourcePage, QStringLiteral("Source DB"));

    auto *targetPage = new QWidget;
    targetPage->setObjectName(QStringLiteral("tsTargetDB"));
    auto *targetLayout = new QVBoxLayout(targetPage);
    FTargetTree = new QTreeWidget;
    FTargetTree->setObjectName(QStringLiteral("tvTargetDB"));
    targetLayout->addWidget(FTargetTree);
    FDatabases->addTab(targetPage, QStringLiteral("Target MongoDB"));

    auto *dbMenu = new QMenu(this);
    dbMenu->setObjectName(QStringLiteral("pmDBTree"));
    auto *mongoMenu = new QMenu(this);
    mongoMenu->setObjectName(QStringLiteral("pmMongoTree"));
    // Both views are parented to this form and work on the tree, label, combo and menu built here,
    // so those widgets must exist before the views are made.
    FSourceView = new TDBObjectView(*FSourceTree, *FSchemaLabel, *FSchemas, *dbMenu, this);
    // A new wizard starts in the schema chosen here.
    TWizardContext::Current().SelectedSchema = [this] { return FSourceView->Schema(); };
    FTargetView = new TMongoObjectView(*FTargetTree, *mongoMenu, this);
    // The second signal argument is dropped; ViewTableData reads the schema and selected object
    // straight from the source view, and the caption only titles the tab.
    connect(FSourceView, &TDBObjectView::ViewTableDataRequested, this,
            [this](const QString &caption, const QString &) { ViewTableData(caption); });
    connect(FSourceView, &TDBObjectView::CreateTableRequested, this,
            [this] { NotAvailable(QStringLiteral("The table creation window")); });
    connect(FSourceView, &TDBObjectView::ViewTableStructRequested, this,
            [this] { NotAvailable(QStringLiteral("The table structure window")); });
    connect(FTargetView, &TMongoObjectView::ViewCollectionRequested, this, &TMainForm::ViewCollection);

    // The child windows take what the left panel leaves.
    auto *right = new QWidget;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    // Closing goes through the pager, so each child can refuse and the next active tab follows
    // TMDIPager's rule.
    FChildren = new QTabWidget;
    FChildren->setObjectName(QStringLiteral("pgcChild"));
    FChildren->setTabsClosable(true);
    FChildren->setDocumentMode(true);
    rightLayout->addWidget(FChildren);
    // The hint sits under the tab strip; its text comes from ShowLogonState, and it is visible
    // only while no child tab is open.
    FHint = new QLabel;
    FHint->setObjectName(QStringLiteral("lblHint"));
    FHint->setAlignment(Qt::AlignCenter);
    FHint->setWordWrap(true);
    FHint->setEnabled(false);
    rightLayout->addWidget(FHint);
    // Creating the pager after FChildren is configured lets it manage the strip's visibility from
    // the first child on.
    FPager = new TMDIPager(*FChildren, this);
    // An empty window still says what to do next.
    connect(FChildren, &QTabWidget::currentChanged, this,
            [this] { FHint->setVisible(FChildren->count() == 0); });

    auto *split = new QSplitter;
    split->addWidget(left);
    split->addWidget(right);
    // Only the right panel grows when the window is resized; 300 and 800 are just the starting
    // widths.
    split->setStretchFactor(1, 1);
    split->setSizes({300, 800});
    setCentralWidget(split);
}

// Every action is parented to this form so that Action() can find it with findChildren. The
// callable is copied into the slot, so a temporary std::function passed by reference still
// outlives the call. Actions with needsLogon set are enabled only while both databases are
// connected.
QAction *TMainForm::AddAction(const QString &caption, const std::function<void()> &run, bool needsLogon) {
    auto *action = new QAction(caption, this);
    connect(action, &QAction::triggered, this, [run] { TWindowAction::Run(run); });
    if (needsLogon)
        FLogonActions.append(action);
    return action;
}

void TMainForm::BuildActions() {
    FLogon = AddAction(
        QStringLiteral("Logon"), [this] { Logon(); }, false);
    FLogoff = AddAction(
        QStringLiteral("Logoff"), [this] { Logoff(); }, false);
    FWizardMenu = new QMenu(this);
    FWizardMenu->setObjectName(QStringLiteral("pmExport"));
    FSessionMenu = new QMenu(QStringLiteral("Open Session"), this);
    FSessionMenu->setObjectName(QStringLiteral("pmSession"));
    // Each session kind gives two actions, one in the wizard menu and one in the open-session
    // menu, and both are gated on logon.
    for (const TSessionKind &kind : TSessionKind::All()) {
        FWizardMenu->addAction(AddAction(
            kind.WizardCaption, [this, &kind] { NewWizard(kind); }, true));
        FSessionMenu->addAction(AddAction(
            kind.OpenCaption, [this, &kind] { OpenSession(kind); }, true));
    }
    // Gating the submenu's own action greys out the whole Open Session entry while logged off, not
    // just its items.
    FLogonActions.append(FSessionMenu->menuAction());
    FQueryMenu = new QMenu(this);
    FQueryMenu->setObjectName(QStringLiteral("pmQuery"));
    FQueryMenu->addAction(AddAction(
        QStringLiteral("Source DB Sql Query"), [this] { NotAvailable(QStringLiteral("The SQL window")); },
        true));
    FQueryMenu->addAction(AddAction(
        QStringLiteral("Mongo Query"), [this] { NewMongoQuery(); }, true));
}

void TMainForm::BuildMenus() {
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    // The File menu reuses the wizard menu's QAction objects, so their enabled state stays
    // identical in both places.
    file->addActions(FWizardMenu->actions());
    file->addSeparator();
    // The lookup matches the exact caption used in BuildActions, so the two strings must stay
    // identical.
    file->addAction(Action(QStringLiteral("Mongo Query")));
    file->addAction(AddAction(
        QStringLiteral("Open Sql File"), [this] { NotAvailable(QStringLiteral("The SQL window")); }, true));
    file->addMenu(FSessionMenu);
    file->addSeparator();
    file->addAction(AddAction(
        QStringLiteral("Exit"), [this] { close(); }, false));

    QMenu *database = menuBar()->addMenu(QStringLiteral("&Database"));
    database->addAction(FLogon);
    database->addAction(FLogoff);
    database->addSeparator();
    database->addAction(Action(QStringLiteral("Source DB Sql Query")));
    database->addSeparator();
    database->addAction(AddAction(
        QStringLiteral("Database Information"), [this] { ShowDatabaseInformation(); }, false));

    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->addAction(AddAction(
        QStringLiteral("Create Batch File"), [this] { CreateBatchFile(); }, true));
    tools->addAction(AddAction(
        QStringLiteral("Scheduled Tasks"), [this] { ShowScheduledTasks(); }, false));

    QMenu *window = menuBar()->addMenu(QStringLiteral("&Window"));
    window->addAction(AddAction(
        QStringLiteral("C&lose"), [this] { FPager->Close(FChildren->currentIndex()); }, false));
    window->addAction(AddAction(
        QStringLiteral("Close &All"), [this] { FPager->CloseAll(); }, false));

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(AddAction(
        QStringLiteral("Content"), [] { THelp::Open(THelpTopics::Index); }, false));
    help->addAction(AddAction(
        QStringLiteral("Show Log"), [this] { ShowLog(); }, false));
    help->addAction(AddAction(
        QStringLiteral("Open Exception File"),
        [] {
            // When the exception file does not exist, the user gets a message naming the path
            // instead of an attempt to open it.
            const QString file = GetExceptionLogFileName();
            if (!QFileInfo::exists(file))
                TDialogService::Instance().ShowMessage(QStringLiteral("No error has been recorded in ") +
                                                       file + QStringLiteral("."));
            else
                THelp::ShowFile(file);
        },
        false));
    help->addSeparator();
    help->addAction(AddAction(
        QStringLiteral("Homepage"), [] { TDialogService::Instance().OpenUrl(QUrl(HomePage)); }, false));
    help->addAction(AddAction(
        QStringLiteral("Support Email"), [] { TDialogService::Instance().OpenUrl(QUrl(SupportMail)); },
        false));
    help->addAction(AddAction(
        QStringLiteral("Check Update"), [] { TDialogService::Instance().OpenUrl(QUrl(HomePage)); }, false));
    help->addAction(AddAction(
        QStringLiteral("About"), [this] { ShowAbout(); }, false));
}

// With a menu attached, any click pops the menu up (InstantPopup), not only a click on an arrow;
// without one, the caller supplies a default action or connects clicked.
QToolButton *TMainForm::AddToolButton(const QString &name, const QString &caption, const QString &hint,
                                      QMenu *menu) {
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (menu) {
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
    }
    return button;
}

void TMainForm::BuildToolBar() {
    QToolBar *tools = addToolBar(QStringLiteral("Main"));
    tools->setObjectName(QStringLiteral("tlbMain"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Caption and enabled state come from the default action, so these two buttons follow FLogon
    // and FLogoff without joining FLogonButtons.
    auto *logon = AddToolButton(QStringLiteral("btnLogon"), QString(), QString(), nullptr);
    logon->setDefaultAction(FLogon);
    auto *logoff = AddToolButton(QStringLiteral("btnLogoff"), QString(), QString(), nullptr);
    logoff->setDefaultAction(FLogoff);
    tools->addWidget(logon);
    tools->addWidget(logoff);
    tools->addSeparator();
    auto *taskList = AddToolButton(QStringLiteral("btnTaskList"), QStringLiteral("Select Task"),
                                   QStringLiteral("Select Task"), nullptr);
    // This button is not built by AddAction, so it wraps its own call in TWindowAction::Run.
    connect(taskList, &QToolButton::clicked, this,
            [this] { TWindowAction::Run([this] { ShowStartDialog(); }); });
    const QList<QToolButton *> buttons = {
        AddToolButton(QStringLiteral("btnExport"), QStringLiteral("Convert"), QStringLiteral("Import"),
                      FWizardMenu),
        AddToolButton(QStringLiteral("btnSession"), QStringLiteral("Open Session"),
                      QStringLiteral("Open Session File"), FSessionMenu),
        AddToolButton(QStringLiteral("btnQuery"), QStringLiteral("Sql Query"), QStringLiteral("Sql Query"),
                      FQueryMenu),
        taskList,
    };
    // These four buttons join FLogonButtons and, like the gated actions, are enabled only while
    // both databases are connected.
    for (QToolButton *button : buttons) {
        tools->addWidget(button);
        FLogonButtons.append(button);
    }
}

// Searches every QAction below the form recursively, including those owned by the tree views, and
// returns the first one whose text matches exactly; with duplicate captions, which one wins
// depends on child order.
QAction *TMainForm::Action(const QString &caption) const {
    for (QAction *action : findChildren<QAction *>())
        if (action->text() == caption)
            return action;
    return nullptr;
}

// ---- logon state ----

bool TMainForm::LoggedOn() const {
    // Both connections must be up; one connection alone counts as not logged on.
    return FSource.Connection()->Connected() && FTarget.GetLogon().IsConnected();
}

QString TMainForm::LoggedOnCaption() const {
    return QStringLiteral("Tallowmere -- Source ") + FSourceFactory.GetDBType() + QStringLiteral(": ") +
           FSource.ConnectionDesc() + QStringLiteral("  Target Mongo") + QStringLiteral(": ") +
           FTarget.GetLogon().GetConnectionDesc();
}

void TMainForm::ShowLogonState() {
    const bool on = LoggedOn();
    FLogon->setEnabled(!on);
    // Logoff stays enabled while either side is connected, so a half-connected state, in which
    // Logon is enabled too, can still be logged off.
    FLogoff->setEnabled(FSource.Connection()->Connected() || FTarget.GetLogon().IsConnected());
    for (QAction *action : std::as_const(FLogonActions))
        action->setEnabled(on);
    for (QWidget *button : std::as_const(FLogonButtons))
        button->setEnabled(on);
    setWindowTitle(on ? LoggedOnCaption() : QStringLiteral("Tallowmere -- Not Logged On"));
    FHint->setText(
        on ? QStringLiteral("Start a conversion with Convert or Select Task, or open a query window "
                            "with Sql Query.")
           : QStringLiteral("Not logged on. Use Logon to connect to the source DB2 database and the "
                            "target MongoDB server."));
    FHint->setVisible(FChildren->count() == 0);
    // Passing the text through Displayed keeps an ampersand in the database type from becoming a
    // shortcut mark; for example, a type of A&B shows as "A&B (Source)".
    FDatabases->setTabText(0,
                           on ? TMDIPager::Displayed(FSourceFactory.GetDBType() + QStringLiteral(" (Source)"))
                              : QStringLiteral("Source DB"));
    FDatabases->setTabText(1, on ? QStringLiteral("Mongo (Target)") : QStringLiteral("Target MongoDB"));
}

void TMainForm::FillTrees() {
    FSourceView->Fill(FSourceFactory);
    FTargetView->Fill(FTarget);
}

void TMainForm::ClearTrees() {
    FSourceView->Clear();
    FTargetView->Clear();
}

// The logon form lives in its own block, so it is destroyed before the state is refreshed. The
// method returns true, and fills the trees, only when both databases ended up connected.
bool TMainForm::Logon() {
    {
        TBrackenlyLogonForm form(FSource, FTarget.GetLogon(), this);
        form.Execute();
    }
    ShowLogonState();
    if (!LoggedOn())
        return false;
    FillTrees();
    return true;
}

void TMainForm::Logoff() {
    // A running conversion reads and writes through both connections: they
    // are closed only once it has stopped.
    TRunStopper::StopThen(QStringLiteral("log off"), AskUser, this, [this] { LogoffNow(); });
}

// When either connection survives the logoff attempts, only the displayed state is refreshed, and
// the trees and child windows stay. Only a full logoff clears the trees and asks every child to
// close; a child that refuses stays open.
void TMainForm::LogoffNow() {
    FSource.Logoff();
    FTarget.GetLogon().Logoff();
    if (FSource.Connection()->Connected() || FTarget.GetLogon().IsConnected()) {
        ShowLogonState();
        return;
    }
    ClearTrees();
    FPager->CloseAll();
    ShowLogonState();
}

// A failed or cancelled logon skips the start dialog; an existing full logon goes straight to it
// when the setting allows.
void TMainForm::StartUp() {
    if (!LoggedOn() && !Logon())
        return;
    if (TAppSettings::ShowLaunch())
        ShowStartDialog();
}

void TMainForm::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // FShown limits StartUp to the first show. A zero-delay timer defers it to the event loop, so
    // the logon window appears over a main window that is already on screen.
    if (FShown)
        return;
    FShown = true;
    // The logon asks once the window stands on the screen.
    QTimer::singleShot(0, this, [this] { TWindowAction::Run([this] { StartUp(); }); });
}

void TMainForm::closeEvent(QCloseEvent *event) {
    // While runs are active, this close is refused, the user is asked to stop them, and close() is
    // called again afterwards, re-entering this handler with no runs left.
    if (!TConvertRun::Active().isEmpty()) {
        // Closed again once the runs have stopped.
        event->ignore();
        TRunStopper::StopThen(QStringLiteral("close Tallowmere"), AskUser, this, [this] { close(); });
        return;
    }
    // A wizard or a child that keeps unsaved work keeps the program open too.
    if (!TOpenWizards::CloseAll() || !FPager->CloseAll()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// ---- child windows ----

void TMainForm::NewMongoQuery() {
    auto *query = new TMongoQueryForm;
    query->SetMongoObjectFactory(&FTarget);
    FPager->Open(query, QStringLiteral("MongoDB: ") + QStringLiteral(" Query"));
}

// The tab is opened first, then the query is filled and run at once; for a collection named
// orders, the text is db.orders.find().limit(20).
void TMainForm::ViewCollection(const QString &collection) {
    auto *query = new TMongoQueryForm;
    query->SetMongoObjectFactory(&FTarget);
    FPager->Open(query, QStringLiteral("MongoDB: ") + collection);
    query->SetQueryText(QStringLiteral("db.") + collection + QStringLiteral(".find().limit(20)"));
    query->RunQuery();
}

// The rows of the chosen table or view in a tab of their own, fetched a block
// at a time as the user scrolls.
void TMainForm::ViewTableData(const QString &caption) {
    TDBConnection *connection = FSourceFactory.Connection();
    // Without a connected source connection nothing opens and nothing is reported.
    if (!connection || !connection->Connected())
        return;
    auto *form = new TViewDataForm;
    // The Qt::Widget flag makes the form a plain child widget, so it can sit inside a tab rather
    // than in its own window.
    form->setWindowFlags(Qt::Widget);
    {
        // The wait cursor covers only the opening fetch. If Open throws, the form is not yet owned
        // by the pager, so it is deleted here and the exception passes on to the caller.
        TWaitCursor wait;
        try {
            form->Open(*connection, FSourceFactory.GetDictionary(), FSourceView->Schema(),
                       FSourceView->SelectedObject());
        } catch (...) {
            delete form;
            throw;
        }
    }
    FPager->Open(form, caption);
}

void TMainForm::NotAvailable(const QString &window) {
    TDialogService::Instance().ShowMessage(
        window + QStringLiteral(" is not available in this version of Tallowmere yet."));
}

// ---- wizards and sessions ----

TWizardLauncher *TMainForm::Launcher() {
    // The launcher is created on first use and kept for the life of the form.
    if (!FLauncher)
        FLauncher = std::make_unique<TWizardLauncher>();
    return FLauncher.get();
}

void TMainForm::NewWizard(const TSessionKind &kind) {
    if (TWizardLauncher *launcher = Launcher())
        launcher->NewSession(kind);
    else
        TDialogService::Instance().ShowMessage(TWizardLauncher::NotAvailableText(kind));
}

void TMainForm::OpenSession(const TSessionKind &kind) {
    if (TWizardLauncher *launcher = Launcher())
        launcher->OpenSession(kind);
    else
        TDialogService::Instance().ShowMessage(TWizardLauncher::NotAvailableText(kind));
}

void TMainForm::OpenSessionFile(const TSessionKind &kind, const QString &fileName) {
    if (TWizardLauncher *launcher = Launcher())
        launcher->OpenSessionFile(kind, fileName);
    else
        TDialogService::Instance().ShowMessage(TWizardLauncher::NotAvailableText(kind));
}

// A cancelled dialog or a choice without a session kind does nothing; otherwise the chosen action
// picks a new wizard, the open-session path or the recent file.
void TMainForm::ShowStartDialog() {
    TStartTaskDlg dialog(this);
    if (!TDialogService::Instance().ShowModal(dialog))
        return;
    const TStartTaskDlg::TChoice choice = dialog.Choice();
    if (!choice.Kind)
        return;
    switch (choice.Action) {
    case TStartTaskDlg::TAction::New:
        NewWizard(*choice.Kind);
        break;
    case TStartTaskDlg::TAction::Open:
        OpenSession(*choice.Kind);
        break;
    case TStartTaskDlg::TAction::Recent:
        OpenSessionFile(*choice.Kind, choice.FileName);
        break;
    }
}

// ---- tools and help ----

TLogonBatchFileCreator &TMainForm::BatchFileCreator() {
    // The application's own creator is preferred when a TConvertApp instance exists and has one.
    // Otherwise the form builds its own creator once and gives it the addresses of both logon
    // options.
    if (TConvertApp::HasInstance())
        if (auto *app = dynamic_cast<TConvertApp *>(&TConvertApp::GetInstance());
            app && app->BatchFileCreator())
            return *app->BatchFileCreator();
    if (!FOwnBatchFileCreator) {
        FOwnBatchFileCreator = std::make_unique<TLogonBatchFileCreator>();
        FOwnBatchFileCreator->SetSourceLogonOption(&FSource.GetOption());
        FOwnBatchFileCreator->SetTargetLogonOption(&FTarget.GetLogon().GetOption());
    }
    return *FOwnBatchFileCreator;
}

void TMainForm::CreateBatchFile() {
    TLogonBatchFileCreateDlg dialog(BatchFileCreator(), QString(), this);
    TDialogService::Instance().ShowModal(dialog);
}

void TMainForm::ShowScheduledTasks() {
    TTaskSchedulerDlg dialog(this);
    TDialogService::Instance().ShowModal(dialog);
}

void TMainForm::ShowDatabaseInformation() {
    TBrackenlyInfoDlg dialog(this);
    TDialogService::Instance().ShowModal(dialog);
}

void TMainForm::ShowLog() {
    TLogViewForm dialog(this);
    TDialogService::Instance().ShowModal(dialog);
}

void TMainForm::ShowAbout() {
    TAboutDlg dialog(this);
    TDialogService::Instance().ShowModal(dialog);
}
