/*
 * Builds the DB2 logon form: recent databases, credentials, protocol with host and port, ODBC
 * driver and connection template, a checkable SSH tunnel box, and a link to the CLI driver dialog.
 * Decisions go to TDB2LogonController; the form moves values between the controls and
 * TDB2LogonFields through ReadFields and ShowFields. Recent entries and drivers are loaded once
 * during construction, each inside TWindowAction::Run. Connect checks the fields, saves the
 * template, connects, refreshes the recent list, and closes the form only in single-logon mode.
 */
#include "ui_logon/UDB2LogonForm.h"

#include "dal/UDBConnection.h"
#include "logon/UDBLogon.h"
#include "platform/UExceptions.h"
#include "ui_kit/UDialogLogonPrompt.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UHelp.h"
#include "ui_kit/UWaitCursor.h"
#include "ui_kit/UWindowAction.h"
#include "ui_logic/UHelpTopics.h"
#include "ui_logon/UConfigCliDlg.h"
#include "ui_logon/ULogonFormMode.h"
#include "ui_logon/UStatusLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Names the control and returns the same pointer, so a control is created and named in one
// expression.
template <class TControl> TControl *Named(TControl *control, const char *name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

QSpinBox *PortBox(const char *name) {
    auto *port = Named(new QSpinBox, name);
    // The range covers every TCP port number, 0 included as the empty value.
    port->setRange(0, 65535);
    // 0 is no port at all: the field shows empty and the check asks for one.
    port->setSpecialValueText(QStringLiteral(" "));
    // Without arrow buttons the box is typed into like a text field.
    port->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return port;
}

QLineEdit *PasswordEdit(const char *name) {
    auto *edit = Named(new QLineEdit, name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

TDB2LogonForm::TDB2LogonForm(TDBLogon &logon, TFormUseMode mode, QWidget *parent)
    : QDialog(parent), FController(logon, mode, &TDialogLogonPrompt::Shared()) {
    setObjectName(QStringLiteral("TDB2LogonForm"));
    setWindowTitle(QStringLiteral("DB2 Logon"));
    BuildControls();
    ApplyMode();
    // Defaults are shown first, so the controls hold values even when no recent entry loads.
    ShowFields(TDB2LogonFields{});
    TWindowAction::Run([this] { RefreshRecent(); });
    TWindowAction::Run([this] { RefreshDrivers(); });
    // The status is set after the recent entry has loaded, from the controller's Connected state.
    ShowConnectionState();
}

void TDB2LogonForm::RefreshDrivers() {
    const TDB2DriverChoice choice = TDB2LogonController::DriverChoice();
    // Signals are blocked while the combo box is cleared and refilled.
    const QSignalBlocker block(FDriver);
    FDriver->clear();
    FDriver->addItems(choice.Drivers);
    // A chosen driver that is not in the list gives index -1, which leaves no item selected.
    FDriver->setCurrentIndex(choice.Drivers.indexOf(choice.Driver));
    FTemplate->setText(choice.Template);
    // The cursor is put at the start, so the beginning of a long template is visible.
    FTemplate->setCursorPosition(0);
}

QString TDB2LogonForm::TemplateText() const {
    return FTemplate->text();
}

void TDB2LogonForm::SetTemplateText(const QString &text) {
    FTemplate->setText(text);
}

void TDB2LogonForm::DriverChosen(int index) {
    // An index of -1 means no item and changes nothing.
    if (index < 0)
        return;
    // Choosing a driver replaces the template text with that driver's template, and any edits to
    // the text are lost.
    FTemplate->setText(TDB2LogonController::TemplateForDriver(FDriver->itemText(index)));
    FTemplate->setCursorPosition(0);
}

void TDB2LogonForm::BuildControls() {
    FRecent = Named(new QComboBox, "cbbRecentDatabases");
    FUsername = Named(new QLineEdit, "edtUsername");
    FPassword = PasswordEdit("edtPassword");
    FDatabase = Named(new QComboBox, "cbbDatabase");
    FDatabase->setEditable(true);
    FProtocol = Named(new QComboBox, "cbbProtocol");
    FProtocol->addItems({QStringLiteral("TCPIP"), QStringLiteral("Standard")});
    FHostname = Named(new QLineEdit, "edtHostname");
    FPort = PortBox("edtPort");
    FSavePassword = Named(new QCheckBox(QStringLiteral("Save Password")), "chkSavePassword");
    FUseUnicode = Named(new QCheckBox(QStringLiteral("Use Unicode")), "chkUseUnicode");
    FDriver = Named(new QComboBox, "cbbOdbcDriver");
    FDriver->setToolTip(QStringLiteral("The ODBC drivers unixODBC knows (odbcinst.ini)"));
    FTemplate = Named(new QLineEdit, "edtConnectionTemplate");
    FTemplate->setToolTip(
        QStringLiteral("The ODBC connection string, with %host%, %port%, %database%, %user% "
                       "and %password%; kept in config.ini ([DB2] ConnectionString)"));
    // Made here, so that Tab reaches the tunnel before the link and the buttons.
    QWidget *tunnel = BuildSSHBox();
    FConfigCli =
        Named(new QLabel(QStringLiteral("<a href=\"cli\">Configure DB2 CLI Driver</a>")), "lblConfigCli");
    FStatus = Named(new TStatusLabel, "lblConnect");
    FHelp = Named(new QPushButton(QStringLiteral("Help")), "btnHelp");
    FConnect = Named(new QPushButton(QStringLiteral("Connect")), "btnConnect");
    // As the default button, Connect is pressed by Enter anywhere in the form.
    FConnect->setDefault(true);

    FForm = new QFormLayout;
    FForm->addRow(QStringLiteral("Recent Databases:"), FRecent);
    FForm->addRow(QStringLiteral("Username:"), FUsername);
    FForm->addRow(QStringLiteral("Password:"), FPassword);
    FForm->addRow(QStringLiteral("Database:"), FDatabase);
    FForm->addRow(QStringLiteral("Protocol:"), FProtocol);
    FForm->addRow(QStringLiteral("Hostname:"), FHostname);
    FForm->addRow(QStringLiteral("Port:"), FPort);
    FForm->addRow(QStringLiteral("ODBC Driver:"), FDriver);
    FForm->addRow(QStringLiteral("Connection Template:"), FTemplate);
    auto *checks = new QHBoxLayout;
    checks->addWidget(FSavePassword);
    checks->addWidget(FUseUnicode);
    checks->addStretch();
    // An empty label puts the two check boxes under the fields, in the value column.
    FForm->addRow(QString(), checks);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FStatus, 1);
    buttons->addWidget(FHelp);
    buttons->addWidget(FConnect);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(FForm);
    layout->addWidget(tunnel);
    layout->addWidget(FConfigCli);
    layout->addStretch();
    layout->addLayout(buttons);

    // activated fires only on a user's choice, so ShowRecent's refill and selection do not load an
    // entry.
    connect(FRecent, &QComboBox::activated, this, &TDB2LogonForm::RecentChosen);
    connect(FProtocol, &QComboBox::currentTextChanged, this, &TDB2LogonForm::ProtocolChanged);
    connect(FDriver, &QComboBox::activated, this, &TDB2LogonForm::DriverChosen);
    connect(FConnect, &QPushButton::clicked, this, &TDB2LogonForm::ConnectClicked);
    connect(FHelp, &QPushButton::clicked, this, [] { THelp::Open(THelpTopics::Logon); });
    connect(FConfigCli, &QLabel::linkActivated, this, &TDB2LogonForm::ConfigureCliDriver);
}

QWidget *TDB2LogonForm::BuildSSHBox() {
    FSSH = Named(new QGroupBox(QStringLiteral("Use SSH Tunnel")), "grpSSH");
    // When checked, the box's state becomes UseSSH in ReadFields, and Qt disables the tunnel
    // fields while the box is unchecked.
    FSSH->setCheckable(true);
    FSSHHost = Named(new QLineEdit, "edtSSHHost");
    FSSHPort = PortBox("edtSSHPort");
    FSSHUserName = Named(new QLineEdit, "edtSSHUserName");
    FSSHPassword = PasswordEdit("edtSSHPassword");
    FSSHSavePassword = Named(new QCheckBox(QStringLiteral("Save SSH Password")), "chkSSHSavePassword");
    auto *form = new QFormLayout(FSSH);
    form->addRow(QStringLiteral("SSH Host:"), FSSHHost);
    form->addRow(QStringLiteral("SSH Port:"), FSSHPort);
    form->addRow(QStringLiteral("SSH Username:"), FSSHUserName);
    form->addRow(QStringLiteral("SSH Password:"), FSSHPassword);
    form->addRow(QString(), FSSHSavePassword);
    return FSSH;
}

void TDB2LogonForm::ApplyMode() {
    // The mode decides the form's behaviour through the Connect button, the status label and the
    // Help button.
    TLogonFormMode::Apply(*this, FController.Mode(), *FConnect, *FStatus, *FHelp);
}

void TDB2LogonForm::RefreshRecent() {
    const QStringList names = FController.RecentEntries();
    // LoadRecent loads the entry into the logon and returns its name. Fields are shown only when
    // something was loaded, so an empty store keeps the defaults.
    const QString selected = FController.LoadRecent();
    ShowRecent(names, selected);
    if (!selected.isEmpty())
        ShowFields(FController.Fields());
}

void TDB2LogonForm::ShowRecent(const QStringList &names, const QString &selected) {
    const QSignalBlocker block(FRecent);
    FRecent->clear();
    FRecent->addItems(names);
    // An empty or unknown name gives index -1, leaving the combo box without a selection.
    FRecent->setCurrentIndex(names.indexOf(selected));
}

void TDB2LogonForm::ShowConnectionState() {
    FStatus->SetStatus(TLogonTexts::State(FController.Mode(), FController.Connected()));
}

void TDB2LogonForm::RecentChosen(int index) {
    if (index < 0)
        return;
    const QString name = FRecent->itemText(index);
    TWindowAction::Run([&] {
        // The entry is loaded into the logon first; the fields shown are then read back from it.
        FController.LoadEntry(name);
        ShowFields(FController.Fields());
    });
}

void TDB2LogonForm::ProtocolChanged() {
    // For a protocol without host and port, those rows are hidden, but their values are still read
    // by ReadFields.
    const bool tcp = TDB2LogonController::UsesHostAndPort(FProtocol->currentText());
    FForm->setRowVisible(FHostname, tcp);
    FForm->setRowVisible(FPort, tcp);
}

TDB2LogonFields TDB2LogonForm::ReadFields() const {
    TDB2LogonFields fields;
    fields.Username = FUsername->text();
    fields.Password = FPassword->text();
    fields.Database = FDatabase->currentText();
    fields.Protocol = FProtocol->currentText();
    fields.Hostname = FHostname->text();
    fields.Port = FPort->value();
    fields.SavePassword = FSavePassword->isChecked();
    fields.UseUnicode = FUseUnicode->isChecked();
    fields.UseSSH = FSSH->isChecked();
    fields.SSHHost = FSSHHost->text();
    fields.SSHPort = FSSHPort->value();
    fields.SSHUserName = FSSHUserName->text();
    fields.SSHPassword = FSSHPassword->text();
    fields.SSHSavePassword = FSSHSavePassword->isChecked();
    return fields;
}

void TDB2LogonForm::ShowFields(const TDB2LogonFields &fields) {
    FUsername->setText(fields.Username);
    FPassword->setText(fields.Password);
    FDatabase->setCurrentText(fields.Database);
    // A protocol that is not one of the two choices is kept as typed into the option, shown as the first.
    FProtocol->setCurrentIndex(std::max(0, FProtocol->findText(fields.Protocol)));
    FHostname->setText(fields.Hostname);
    // Port 0 shows as the blank special text.
    FPort->setValue(fields.Port);
    FSavePassword->setChecked(fields.SavePassword);
    FUseUnicode->setChecked(fields.UseUnicode);
    FSSH->setChecked(fields.UseSSH);
    FSSHHost->setText(fields.SSHHost);
    FSSHPort->setValue(fields.SSHPort);
    FSSHUserName->setText(fields.SSHUserName);
    FSSHPassword->setText(fields.SSHPassword);
    FSSHSavePassword->setChecked(fields.SSHSavePassword);
    // Runs last, so the host and port rows follow the protocol just set even when setting it
    // emitted no change signal.
    ProtocolChanged();
}

// Moves focus to the control that the check named in its problem.
void TDB2LogonForm::Focus(TDB2LogonField field) {
    switch (field) {
    case TDB2LogonField::Hostname:
        FHostname->setFocus();
        break;
    case TDB2LogonField::Port:
        FPort->setFocus();
        break;
    case TDB2LogonField::Database:
        FDatabase->setFocus();
        break;
    case TDB2LogonField::Username:
        FUsername->setFocus();
        break;
    case TDB2LogonField::Password:
        FPassword->setFocus();
        break;
    case TDB2LogonField::SSHHost:
        FSSHHost->setFocus();
        break;
    case TDB2LogonField::SSHPort:
        FSSHPort->setFocus();
        break;
    case TDB2LogonField::SSHUserName:
        FSSHUserName->setFocus();
        break;
    }
}

void TDB2LogonForm::ConnectClicked() {
    const TDB2LogonFields fields = ReadFields();
    // The check returns a problem only when a field is missing or wrong. Nothing is saved or
    // connected in that case.
    if (const auto problem = TDB2LogonController::Check(fields)) {
        TDialogService::Instance().ShowMessage(problem->Message);
        Focus(problem->Field);
        return;
    }
    // The status reads Connecting before the wait cursor and the connect begin.
    FStatus->SetStatus(TLogonTexts::Connecting());
    try {
        const TWaitCursor wait;
        // The template is saved before connecting, so it is kept even when the connection fails.
        TDB2LogonController::SaveTemplate(FTemplate->text());
        FController.Connect(fields);
    } catch (const EError &e) {
        // On failure, the status reads Failed and the message is reported. The recent list stays
        // as it was.
        FStatus->SetStatus(TLogonTexts::Failed());
        TWindowAction::ReportFailure(e.Message());
        return;
    }
    // The label is refreshed whether or not the connect left the connection open.
    ShowConnectionState();
    if (!FController.Connected())
        return;
    // The recent list is rebuilt with the entry under the new connection's description selected.
    ShowRecent(FController.RecentEntries(), FController.Logon().ConnectionDesc());
    // In multi-logon mode the form stays open, and the surrounding dialog decides when to close.
    if (FController.Mode() == TFormUseMode::fumSingleLogon)
        accept();
}

void TDB2LogonForm::ConfigureCliDriver() {
    // The dialog is created with this form as its parent and shown modally through the dialog
    // service.
    TConfigCliDlg dialog(this);
    TDialogService::Instance().ShowModal(dialog);
}
