#pragma once

#include "ui_logic/UMongoLogonController.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDropDownComboBox;
class TMongoLogon;
class TStatusLabel;

// The MongoDB logon window: alone ("Logon - Tallowmere"), as the "Mongo
// (Target)" page of the combined logon window, to test a connection, or for
// the settings only. It wires its controls to TMongoLogonController.
class TMongoLogonForm : public QDialog {
    Q_OBJECT

public:
    TMongoLogonForm(TMongoLogon &logon, TFormUseMode mode, QWidget *parent = nullptr);

    // Fills "Recent Databases" and shows the logon used last.
    void RefreshRecent();
    void ShowConnectionState();

    TMongoLogonFields ReadFields() const;
    void ShowFields(const TMongoLogonFields &fields);
    TMongoLogonController &Controller() { return FController; }

    void ConnectClicked();
    // Before the "Database" list drops down: asks the server for its databases when needed.
    void FillDatabases();

private:
    void BuildControls();
    QGroupBox *BuildTlsControls();
    void ApplyMode();
    void RecentChosen(int index);
    void ShowRecent(const QStringList &names, const QString &selected);

    TMongoLogonController FController;
    QComboBox *FRecent = nullptr;
    QLineEdit *FServer = nullptr;
    QSpinBox *FPort = nullptr;
    TDropDownComboBox *FDatabase = nullptr;
    QLineEdit *FUsername = nullptr;
    QLineEdit *FPassword = nullptr;
    QCheckBox *FSavePassword = nullptr;
    QLineEdit *FUri = nullptr;
    // Checkable: its check mark is "Use TLS".
    QGroupBox *FTls = nullptr;
    QLineEdit *FTlsCAFile = nullptr;
    QLineEdit *FTlsCertificateKeyFile = nullptr;
    QLineEdit *FTlsCertificateKeyPassword = nullptr;
    QCheckBox *FTlsAllowInvalidCertificates = nullptr;
    QCheckBox *FTlsAllowInvalidHostnames = nullptr;
    TStatusLabel *FStatus = nullptr;
    QPushButton *FHelp = nullptr;
    QPushButton *FConnect = nullptr;
};
