/*
 * Builds the MongoDB logon dialog, copies values between its controls and a TMongoLogonFields
 * value, and leaves checking, connecting, recent-logon storage and database listing to
 * TMongoLogonController. The constructor builds the controls first, applies the use mode, shows
 * default fields, then loads the last recent logon and shows the connection state. ConnectClicked
 * reads the fields, checks them, connects, updates the status line and the recent list, and closes
 * the dialog only in single-logon mode. FillDatabases runs just before the Database list drops
 * down and asks the server only when the controller says the list is stale.
 */
#include "ui_logon/UMongoLogonForm.h"

#include "logon/UMongoLogon.h"
#include "platform/UExceptions.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UDropDownComboBox.h"
#include "ui_kit/UHelp.h"
#include "ui_kit/UWaitCursor.h"
#include "ui_kit/UWindowAction.h"
#include "ui_logic/UHelpTopics.h"
#include "ui_logon/ULogonFormMode.h"
#include "ui_logon/UStatusLabel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Returns the same pointer it was given, so a control can be created, named and stored in one
// assignment.
template <class TControl> TControl *Named(TControl *control, const char *name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

} // namespace

TMongoLogonForm::TMongoLogonForm(TMongoLogon &logon, TFormUseMode mode, QWidget *parent)
    : QDialog(parent), FController(logon, mode) {
    setObjectName(QStringLiteral("TMongoLogonForm"));
    setWindowTitle(QStringLiteral("MongoDB Logon"));
    // BuildControls must come first: ApplyMode, ShowFields and ShowConnectionState all dereference
    // control pointers that are null until then.
    BuildControls();
    ApplyMode();
    // Default fields put every control in a known state; RefreshRecent then overwrites them only
    // when a recent logon exists.
    ShowFields(TMongoLogonFields{});
    TWindowAction::Run([this] { RefreshRecent(); });
    ShowConnectionState();
}

void TMongoLogonForm::BuildControls() {
    FRecent = Named(new QComboBox, "cbbRecentDatabases");
    FServer = Named(new QLineEdit, "edtServer");
    FPort = Named(new QSpinBox, "edtPort");
    // Port 0 is not accepted; a stored port outside 1..65535 is clamped by the spin box when
    // shown.
    FPort->setRange(1, 65535);
    FPort->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Editable so a database name can be typed before the server has been asked; the drop-down
    // signal of this class drives FillDatabases.
    FDatabase = Named(new TDropDownComboBox, "cbbDatabase");
    FDatabase->setEditable(true);
    FUsername = Named(new QLineEdit, "edtUsername");
    FPassword = Named(new QLineEdit, "edtPassword");
    FPassword->setEchoMode(QLineEdit::Password);
    FSavePassword = Named(new QCheckBox(QStringLiteral("Save Password")), "chkSavePassword");
    FUri = Named(new QLineEdit, "edtUri");
    // The short text fits the edit; the tooltip says the rest.
    FUri->setPlaceholderText(QStringLiteral("mongodb://... or mongodb+srv://..."));
    FUri->setToolTip(QStringLiteral("A connection string, used instead of Server and Port"));
    FStatus = Named(new TStatusLabel, "lblConnect");
    FHelp = Named(new QPushButton(QStringLiteral("Help")), "btnHelp");
    FConnect = Named(new QPushButton(QStringLiteral("Connect")), "btnConnect");
    // As the default button, Connect is pressed by Enter anywhere in the dialog.
    FConnect->setDefault(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Recent Databases:"), FRecent);
    form->addRow(QStringLiteral("Server:"), FServer);
    form->addRow(QStringLiteral("Port:"), FPort);
    form->addRow(QStringLiteral("Database:"), FDatabase);
    form->addRow(QStringLiteral("Username:"), FUsername);
    form->addRow(QStringLiteral("Password:"), FPassword);
    // An empty label puts the check box in the field column, under the Password edit.
    form->addRow(QString(), FSavePassword);
    form->addRow(QStringLiteral("Connection String:"), FUri);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FStatus, 1);
    buttons->addWidget(FHelp);
    buttons->addWidget(FConnect);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(BuildTlsControls());
    // The stretch keeps the status line and buttons at the bottom when the dialog is taller than
    // its contents.
    layout->addStretch();
    layout->addLayout(buttons);

    // activated is emitted only for a choice the user makes, so the items set in ShowRecent do not
    // load an entry.
    connect(FRecent, &QComboBox::activated, this, &TMongoLogonForm::RecentChosen);
    connect(FConnect, &QPushButton::clicked, this, &TMongoLogonForm::ConnectClicked);
    connect(FDatabase, &TDropDownComboBox::AboutToDropDown, this, &TMongoLogonForm::FillDatabases);
    connect(FHelp, &QPushButton::clicked, this, [] { THelp::Open(THelpTopics::Logon); });
}

QGroupBox *TMongoLogonForm::BuildTlsControls() {
    FTls = Named(new QGroupBox(QStringLiteral("Use TLS")), "grpUseTls");
    // Unchecking a checkable group box disables every control inside it, so the TLS settings stay
    // visible but cannot be edited.
    FTls->setCheckable(true);
    FTlsCAFile = Named(new QLineEdit, "edtTlsCAFile");
    FTlsCAFile->setPlaceholderText(QStringLiteral("the system's authorities when empty"));
    FTlsCertificateKeyFile = Named(new QLineEdit, "edtTlsCertificateKeyFile");
    FTlsCertificateKeyPassword = Named(new QLineEdit, "edtTlsCertificateKeyPassword");
    FTlsCertificateKeyPassword->setEchoMode(QLineEdit::Password);
    FTlsAllowInvalidCertificates =
        Named(new QCheckBox(QStringLiteral("Allow invalid certificates (tests only)")),
              "chkTlsAllowInvalidCertificates");
    FTlsAllowInvalidHostnames = Named(new QCheckBox(QStringLiteral("Allow invalid host names (tests only)")),
                                      "chkTlsAllowInvalidHostnames");
    auto *form = new QFormLayout(FTls);
    form->addRow(QStringLiteral("CA File:"), FTlsCAFile);
    form->addRow(QStringLiteral("Client Certificate:"), FTlsCertificateKeyFile);
    form->addRow(QStringLiteral("Certificate Password:"), FTlsCertificateKeyPassword);
    form->addRow(QString(), FTlsAllowInvalidCertificates);
    form->addRow(QString(), FTlsAllowInvalidHostnames);
    return FTls;
}

void TMongoLogonForm::ApplyMode() {
    TLogonFormMode::Apply(*this, FController.Mode(), *FConnect, *FStatus, *FHelp);
}

void TMongoLogonForm::RefreshRecent() {
    const QStringList names = FController.RecentEntries();
    // With no recent logons only the server is set, to localhost; the other fields keep the
    // defaults shown by the constructor.
    if (names.isEmpty()) {
        FServer->setText(QStringLiteral("localhost"));
        ShowRecent(names, {});
        return;
    }
    // LoadRecent returns the name of the entry it loaded, and the controller's Fields() then hold
    // that entry.
    const QString selected = FController.LoadRecent();
    ShowRecent(names, selected);
    ShowFields(FController.Fields());
}

void TMongoLogonForm::ShowRecent(const QStringList &names, const QString &selected) {
    // Blocking signals keeps clear, addItems and setCurrentIndex from reaching RecentChosen;
    // indexOf gives -1 for a name not in the list, which leaves no item current, so with names
    // "a", "b" and selected "c" the box shows empty.
    const QSignalBlocker block(FRecent);
    FRecent->clear();
    FRecent->addItems(names);
    FRecent->setCurrentIndex(names.indexOf(selected));
}

void TMongoLogonForm::ShowConnectionState() {
    FStatus->SetStatus(TLogonTexts::State(FController.Mode(), FController.Connected()));
}

void TMongoLogonForm::RecentChosen(int index) {
    // A negative index means no item was chosen.
    if (index < 0)
        return;
    const QString name = FRecent->itemText(index);
    TWindowAction::Run([&] {
        FController.LoadEntry(name);
        ShowFields(FController.Fields());
    });
}

// Only the two TLS file paths are trimmed; the other text, passwords included, is read exactly as
// typed, and Database is the edit text, so a typed name counts.
TMongoLogonFields TMongoLogonForm::ReadFields() const {
    TMongoLogonFields fields;
    fields.Host = FServer->text();
    fields.Port = FPort->value();
    fields.Database = FDatabase->currentText();
    fields.Username = FUsername->text();
    fields.Password = FPassword->text();
    fields.SavePassword = FSavePassword->isChecked();
    fields.Uri = FUri->text();
    fields.Tls.UseTls = FTls->isChecked();
    fields.Tls.CAFile = FTlsCAFile->text().trimmed();
    fields.Tls.CertificateKeyFile = FTlsCertificateKeyFile->text().trimmed();
    fields.Tls.CertificateKeyPassword = FTlsCertificateKeyPassword->text();
    fields.Tls.AllowInvalidCertificates = FTlsAllowInvalidCertificates->isChecked();
    fields.Tls.AllowInvalidHostnames = FTlsAllowInvalidHostnames->isChecked();
    return fields;
}

void TMongoLogonForm::ShowFields(const TMongoLogonFields &fields) {
    FServer->setText(fields.Host);
    FPort->setValue(fields.Port);
    FDatabase->setCurrentText(fields.Database);
    FUsername->setText(fields.Username);
    FPassword->setText(fields.Password);
    FSavePassword->setChecked(fields.SavePassword);
    FUri->setText(fields.Uri);
    FTls->setChecked(fields.Tls.UseTls);
    FTlsCAFile->setText(fields.Tls.CAFile);
    FTlsCertificateKeyFile->setText(fields.Tls.CertificateKeyFile);
    FTlsCertificateKeyPassword->setText(fields.Tls.CertificateKeyPassword);
    FTlsAllowInvalidCertificates->setChecked(fields.Tls.AllowInvalidCertificates);
    FTlsAllowInvalidHostnames->setChecked(fields.Tls.AllowInvalidHostnames);
}

void TMongoLogonForm::ConnectClicked() {
    const TMongoLogonFields fields = ReadFields();
    // Check returns an empty text when the fields are acceptable; otherwise its message is shown
    // and focus goes to Server whichever field is at fault.
    const QString problem = TMongoLogonController::Check(fields);
    if (!problem.isEmpty()) {
        TDialogService::Instance().ShowMessage(problem);
        FServer->setFocus();
        return;
    }
    // TStatusLabel repaints at once, so "connecting" is visible while Connect blocks.
    FStatus->SetStatus(TLogonTexts::Connecting());
    try {
        // The wait cursor lives only inside the try block, so it is restored before a failure is
        // shown.
        const TWaitCursor wait;
        FController.Connect(fields);
    } catch (const EError &e) {
        FStatus->SetStatus(TLogonTexts::Failed());
        TWindowAction::ReportFailure(e.Message());
        return;
    }
    ShowConnectionState();
    // Connect can return without throwing and still leave no connection; the status line then says
    // so and nothing is remembered.
    if (!FController.Connected())
        return;
    // The recent list is read again and the entry matching the new connection's description is
    // selected.
    ShowRecent(FController.RecentEntries(), FController.Logon().GetConnectionDesc());
    // Only a window of its own closes on success; the other modes stay open.
    if (FController.Mode() == TFormUseMode::fumSingleLogon)
        accept();
}

void TMongoLogonForm::FillDatabases() {
    const TMongoLogonFields fields = ReadFields();
    // A list that is not stale is left as it is, so opening the drop-down again does not ask the
    // server again.
    if (!FController.DatabaseListStale(fields))
        return;
    const QString problem = TMongoLogonController::Check(fields);
    if (!problem.isEmpty()) {
        TDialogService::Instance().ShowMessage(problem);
        FServer->setFocus();
        return;
    }
    TWindowAction::Run([&] {
        const TWaitCursor wait;
        const auto list = FController.DatabaseNames(fields);
        // Signals are blocked only while the items are replaced; the selected name the controller
        // returns is then shown in the editable text.
        const QSignalBlocker block(FDatabase);
        FDatabase->clear();
        FDatabase->addItems(list.Names);
        FDatabase->setCurrentText(list.Selected);
    });
}
