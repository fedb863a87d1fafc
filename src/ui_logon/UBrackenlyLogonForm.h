#pragma once

#include <QDialog>

class QTabWidget;
class TDB2LogonForm;
class TDBLogon;
class TMongoLogon;
class TMongoLogonForm;

// "Tallowmere Logon": the source logon on its first page, the MongoDB logon
// on "Mongo (Target)"; OK closes it only when both are connected.
class TBrackenlyLogonForm : public QDialog {
    Q_OBJECT

public:
    TBrackenlyLogonForm(TDBLogon &source, TMongoLogon &target, QWidget *parent = nullptr);

    TDB2LogonForm &SourcePage() const { return *FSource; }
    TMongoLogonForm &TargetPage() const { return *FTarget; }
    QTabWidget &Pages() const { return *FPages; }

    // Shows the window modally; answers whether both connections are open afterwards.
    bool Execute();
    bool BothConnected() const;
    void OkClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OpenHelp();

    TDBLogon &FSourceLogon;
    QTabWidget *FPages = nullptr;
    TDB2LogonForm *FSource = nullptr;
    TMongoLogonForm *FTarget = nullptr;
};
