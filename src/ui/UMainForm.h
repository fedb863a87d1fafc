#pragma once

#include <QMainWindow>

class QAction;
class QTabWidget;
class TDBLogon;
class TMongoObjectFactory;

// The main window: the host of the logons and of the child windows.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    TMainForm(TDBLogon &source, TMongoObjectFactory &target, QWidget *parent = nullptr);

    // "Logon": the combined logon window; answers whether both databases are connected.
    bool Logon();
    void Logoff();
    // "Mongo Query": a new query window on the target connection.
    void NewMongoQuery();
    bool LoggedOn() const;
    QTabWidget &Children() const { return *FChildren; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildMenus();
    void ShowLogonState();

    TDBLogon &FSource;
    TMongoObjectFactory &FTarget;
    QTabWidget *FChildren = nullptr;
    QAction *FLogon = nullptr;
    QAction *FLogoff = nullptr;
    QAction *FMongoQuery = nullptr;
    bool FShown = false;
};
