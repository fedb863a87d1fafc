#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TConvertSessionObjectFactory;
class TDBLogon;
class TDBObjectFactory;
class TDBObjectView;
class TLogonBatchFileCreator;
class TMDIPager;
class TMongoObjectFactory;
class TMongoObjectView;
class TWizardLauncher;
struct TSessionKind;

// The main window: the logon state of both databases, the DB2 and MongoDB
// object trees on the left, the child windows as tabs on the right, the
// wizards, the open-session actions, batch files, scheduled tasks and help.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // The session factory makes the wizards; without one the process-wide
    // factory is used when there is one.
    TMainForm(TDBObjectFactory &source, TMongoObjectFactory &target,
              TConvertSessionObjectFactory *sessions = nullptr, QWidget *parent = nullptr);
    ~TMainForm() override;

    // "Logon": the combined logon window; answers whether both databases are connected.
    bool Logon();
    // Logs both databases off; while a conversion runs the user is asked to
    // stop it first, and the logoff follows once it has stopped.
    void Logoff();
    bool LoggedOn() const;
    // What the window does once it stands on the screen: the logon when a
    // database is not connected, then the start dialog unless switched off.
    void StartUp();
    // "Select Task".
    void ShowStartDialog();
    // "Mongo Query": a new query window on the target connection.
    void NewMongoQuery();
    // A query window showing the first documents of a collection.
    void ViewCollection(const QString &collection);
    void NewWizard(const TSessionKind &kind);
    void OpenSession(const TSessionKind &kind);
    void OpenSessionFile(const TSessionKind &kind, const QString &fileName);
    void CreateBatchFile();
    void ShowScheduledTasks();
    void ShowDatabaseInformation();
    void ShowLog();
    void ShowAbout();

    QTabWidget &Children() const { return *FChildren; }
    TMDIPager &Pager() const { return *FPager; }
    TDBObjectView &SourceTree() const { return *FSourceView; }
    TMongoObjectView &TargetTree() const { return *FTargetView; }
    QTabWidget &DatabaseTabs() const { return *FDatabases; }
    // The action with this caption (menus and trees); null when there is none.
    QAction *Action(const QString &caption) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildPanels();
    QToolButton *AddToolButton(const QString &name, const QString &caption, const QString &hint, QMenu *menu);
    QAction *AddAction(const QString &caption, const std::function<void()> &run, bool needsLogon);
    void LogoffNow();
    void ShowLogonState();
    void FillTrees();
    void ClearTrees();
    QString LoggedOnCaption() const;
    // The message for a window this version does not have yet.
    void ViewTableData(const QString &caption);
    void NotAvailable(const QString &window);
    TWizardLauncher *Launcher();
    TLogonBatchFileCreator &BatchFileCreator();

    TDBObjectFactory &FSourceFactory;
    TDBLogon &FSource;
    TMongoObjectFactory &FTarget;
    TConvertSessionObjectFactory *FSessions = nullptr;
    std::unique_ptr<TWizardLauncher> FLauncher;
    std::unique_ptr<TLogonBatchFileCreator> FOwnBatchFileCreator;

    QTabWidget *FChildren = nullptr;
    QLabel *FHint = nullptr;
    TMDIPager *FPager = nullptr;
    QTabWidget *FDatabases = nullptr;
    QTreeWidget *FSourceTree = nullptr;
    QTreeWidget *FTargetTree = nullptr;
    QComboBox *FSchemas = nullptr;
    QLabel *FSchemaLabel = nullptr;
    TDBObjectView *FSourceView = nullptr;
    TMongoObjectView *FTargetView = nullptr;
    QMenu *FWizardMenu = nullptr;
    QMenu *FQueryMenu = nullptr;
    QMenu *FSessionMenu = nullptr;
    QAction *FLogon = nullptr;
    QAction *FLogoff = nullptr;
    // Enabled only while both databases are connected.
    QList<QAction *> FLogonActions;
    QList<QWidget *> FLogonButtons;
    bool FShown = false;
};
