/*
 * Main window that holds child windows as closable tabs, with File and Database menus and a
 * toolbar sharing the same actions. The logon state decides which actions are enabled and what the
 * title says. It is true only when both the source connection and the target Mongo logon are
 * connected. Logging off closes every child tab, and the first show asks for a logon when needed.
 */
#include "ui/UMainForm.h"

#include "dal/UDBConnection.h"
#include "logon/UDBLogon.h"
#include "logon/UMongoLogon.h"
#include "logon/UMongoObjectFactory.h"
#include "ui/UBrackenlyLogonForm.h"
#include "ui/UMongoQueryForm.h"
#include "ui/UWindowAction.h"

#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

TMainForm::TMainForm(TDBLogon &source, TMongoObjectFactory &target, QWidget *parent)
    : QMainWindow(parent), FSource(source), FTarget(target) {
    setObjectName(QStringLiteral("TMainForm"));
    FChildren = new QTabWidget;
    FChildren->setObjectName(QStringLiteral("pgcChild"));
    FChildren->setTabsClosable(true);
    FChildren->setDocumentMode(true);
    // A closed tab's widget is taken off the tab bar first and deleted later, so it is not
    // destroyed while its signal is still being handled.
    connect(FChildren, &QTabWidget::tabCloseRequested, this, [this](int index) {
        QWidget *child = FChildren->widget(index);
        FChildren->removeTab(index);
        child->deleteLater();
    });
    setCentralWidget(FChildren);
    // BuildMenus must run before ShowLogonState, which dereferences the three actions it creates.
    BuildMenus();
    ShowLogonState();
    resize(1024, 700);
}

void TMainForm::BuildMenus() {
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    FMongoQuery = file->addAction(QStringLiteral("Mongo Query"), this, &TMainForm::NewMongoQuery);
    file->addSeparator();
    file->addAction(QStringLiteral("Exit"), this, &QWidget::close);
    QMenu *database = menuBar()->addMenu(QStringLiteral("&Database"));
    FLogon = database->addAction(QStringLiteral("Logon"), this,
                                 [this] { TWindowAction::Run([this] { Logon(); }); });
    FLogoff = database->addAction(QStringLiteral("Logoff"), this, &TMainForm::Logoff);

    QToolBar *tools = addToolBar(QStringLiteral("Main"));
    tools->setObjectName(QStringLiteral("tlbMain"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addAction(FLogon);
    tools->addAction(FLogoff);
    tools->addSeparator();
    tools->addAction(FMongoQuery);
}

bool TMainForm::LoggedOn() const {
    // Both sides must be connected, and either one alone counts as logged off.
    return FSource.Connection()->Connected() && FTarget.GetLogon().IsConnected();
}

void TMainForm::ShowLogonState() {
    const bool on = LoggedOn();
    FLogon->setEnabled(!on);
    FLogoff->setEnabled(on);
    FMongoQuery->setEnabled(on);
    setWindowTitle(on ? QStringLiteral("Tallowmere -- ") + FTarget.GetLogon().GetConnectionDesc()
                      : QStringLiteral("Tallowmere -- Not Logged On"));
}

bool TMainForm::Logon() {
    TBrackenlyLogonForm form(FSource, FTarget.GetLogon(), this);
    const bool on = form.Execute();
    // The actions and title are refreshed whatever the dialog answered.
    ShowLogonState();
    return on;
}

void TMainForm::Logoff() {
    FSource.Logoff();
    FTarget.GetLogon().Logoff();
    // Only when both sides still report connected after the logoffs are the tabs and state left as
    // they were.
    if (LoggedOn())
        return;
    // Tabs are always taken from index 0 until none remain, and each widget is deleted later.
    while (FChildren->count() > 0) {
        QWidget *child = FChildren->widget(0);
        FChildren->removeTab(0);
        child->deleteLater();
    }
    ShowLogonState();
}

void TMainForm::NewMongoQuery() {
    auto *query = new TMongoQueryForm;
    query->SetMongoObjectFactory(&FTarget);
    FChildren->setCurrentIndex(
        FChildren->addTab(query, QStringLiteral("MongoDB: ") + QStringLiteral(" Query")));
    query->show();
}

void TMainForm::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // FShown limits the logon prompt to the first show.
    if (FShown)
        return;
    FShown = true;
    // The logon asks once the window stands on the screen.
    if (!LoggedOn())
        QTimer::singleShot(0, this, [this] { TWindowAction::Run([this] { Logon(); }); });
}
