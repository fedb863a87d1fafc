#pragma once

#include "ui_logic/UDB2LogonController.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDBLogon;
class TStatusLabel;

// The DB2 logon window: alone ("Logon - Tallowmere"), as the first page of the
// combined logon window, to test a connection, or for the settings only. It
// wires its controls to TDB2LogonController, which decides.
class TDB2LogonForm : public QDialog {
    Q_OBJECT

public:
    TDB2LogonForm(TDBLogon &logon, TFormUseMode mode, QWidget *parent = nullptr);

    // Fills "Recent Databases" and shows the logon used last; called whenever
    // the window gets its connection.
    void RefreshRecent();
    // Shows the connection's state in the status line.
    void ShowConnectionState();

    TDB2LogonFields ReadFields() const;
    void ShowFields(const TDB2LogonFields &fields);
    TDB2LogonController &Controller() { return FController; }

    // The Connect button (and Enter): checks the fields, keeps the connection
    // template, connects, remembers.
    void ConnectClicked();
    // Lists the drivers unixODBC knows and shows the template in use.
    void RefreshDrivers();
    QString TemplateText() const;
    void SetTemplateText(const QString &text);

private:
    void BuildControls();
    QWidget *BuildSSHBox();
    void ApplyMode();
    void RecentChosen(int index);
    void ProtocolChanged();
    void ConfigureCliDriver();
    void DriverChosen(int index);
    void Focus(TDB2LogonField field);
    void ShowRecent(const QStringList &names, const QString &selected);

    TDB2LogonController FController;
    QFormLayout *FForm = nullptr;
    QComboBox *FRecent = nullptr;
    QLineEdit *FUsername = nullptr;
    QLineEdit *FPassword = nullptr;
    QComboBox *FDatabase = nullptr;
    QComboBox *FProtocol = nullptr;
    QLineEdit *FHostname = nullptr;
    QSpinBox *FPort = nullptr;
    QCheckBox *FSavePassword = nullptr;
    QCheckBox *FUseUnicode = nullptr;
    QGroupBox *FSSH = nullptr;
    QLineEdit *FSSHHost = nullptr;
    QSpinBox *FSSHPort = nullptr;
    QLineEdit *FSSHUserName = nullptr;
    QLineEdit *FSSHPassword = nullptr;
    QCheckBox *FSSHSavePassword = nullptr;
    QComboBox *FDriver = nullptr;
    QLineEdit *FTemplate = nullptr;
    QLabel *FConfigCli = nullptr;
    TStatusLabel *FStatus = nullptr;
    QPushButton *FHelp = nullptr;
    QPushButton *FConnect = nullptr;
};
