/*
 * Puts the source logon form and the MongoDB logon form, both in multi-logon mode, on two tab
 * pages of one dialog, with OK, Cancel and Help below. Each page connects through its own
 * controller, and the dialog only reads their Connected state. OK runs the combined check: it
 * either accepts, or switches to the page the problem names and shows the problem's message.
 */
#include "ui_logon/UBrackenlyLogonForm.h"

#include "logon/UDBLogon.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UHelp.h"
#include "ui_logic/UBrackenlyLogonCheck.h"
#include "ui_logic/UHelpTopics.h"
#include "ui_logon/UDB2LogonForm.h"
#include "ui_logon/UMongoLogonForm.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TBrackenlyLogonForm::TBrackenlyLogonForm(TDBLogon &source, TMongoLogon &target, QWidget *parent)
    : QDialog(parent), FSourceLogon(source) {
    setObjectName(QStringLiteral("TBrackenlyLogonForm"));
    setWindowTitle(QStringLiteral("Tallowmere Logon"));
    FPages = new QTabWidget;
    FPages->setObjectName(QStringLiteral("pgcLogon"));
    // The pages are created without a parent; addTab hands them to the tab widget.
    FSource = new TDB2LogonForm(source, TFormUseMode::fumMultiLogon);
    FTarget = new TMongoLogonForm(target, TFormUseMode::fumMultiLogon);
    // The logon windows become pages without a border of their own.
    FSource->setWindowFlags(Qt::Widget);
    FTarget->setWindowFlags(Qt::Widget);
    // The source tab's title comes from the logon's database type followed by " (Source)".
    FPages->addTab(FSource, source.DBType() + QStringLiteral(" (Source)"));
    FPages->addTab(FTarget, QStringLiteral("Mongo (Target)"));

    auto *buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    // Enter belongs to the page's Connect button, not to OK.
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Help)->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FPages);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &TBrackenlyLogonForm::OkClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &TBrackenlyLogonForm::OpenHelp);
}

bool TBrackenlyLogonForm::BothConnected() const {
    return FSource->Controller().Connected() && FTarget->Controller().Connected();
}

bool TBrackenlyLogonForm::Execute() {
    TDialogService::Instance().ShowModal(*this);
    // The answer comes from the connections, not from how the dialog closed, so Cancel after both
    // have connected still returns true.
    return BothConnected();
}

void TBrackenlyLogonForm::showEvent(QShowEvent *event) {
    // Both status labels are refreshed each time the dialog appears, so they match the connections
    // as they are now.
    FSource->ShowConnectionState();
    FTarget->ShowConnectionState();
    QDialog::showEvent(event);
}

void TBrackenlyLogonForm::OkClicked() {
    const auto problem = TBrackenlyLogonCheck::Check(
        FSource->Controller().Connected(), FTarget->Controller().Connected(), FSourceLogon.DBType());
    if (!problem) {
        accept();
        return;
    }
    // The problem's Page is used as the tab index to show before the message.
    FPages->setCurrentIndex(problem->Page);
    TDialogService::Instance().ShowMessage(problem->Message);
}

void TBrackenlyLogonForm::OpenHelp() {
    THelp::Open(THelpTopics::Logon);
}
