#pragma once

#include "ui_logic/UMongoQueryController.h"

#include <QDialog>

#include <memory>

class QAction;
class QLabel;
class QPlainTextEdit;
class TBackgroundCall;
class TMongoObjectFactory;

// The MongoDB query window: a query in the shell's notation above, the
// documents it reads below as pretty-printed JSON. A tabbed child of the main
// window, or a modal dialog for a wizard's "View".
class TMongoQueryForm : public QDialog {
    Q_OBJECT

public:
    explicit TMongoQueryForm(QWidget *parent = nullptr);

    // Every query runs on the factory's connection.
    void SetMongoObjectFactory(TMongoObjectFactory *factory);
    void SetQueryText(const QString &text);
    QString QueryText() const;
    QString ResultText() const;
    QString StatusText() const;
    TMongoQueryController &Controller() { return FController; }

    // "Run" (F8, F5): runs the whole text on a thread of its own (over a
    // connection of its own) and shows the outcome when it arrives; the
    // window stays usable meanwhile, and "Cancel" drops the answer.
    void RunQuery();
    void CancelQuery();
    // A query is running and its answer not yet shown.
    bool Busy() const;
    void LoadQueryFile();
    void SaveQueryFile();
    void ClearQuery();
    // Makes the window an ordinary modal window with the text already run;
    // ShowQueryModal then waits until the user closes it.
    void PrepareModal(const QString &text);
    void ShowQueryModal(const QString &text);

    QAction *RunAction() const { return FRun; }
    QAction *CancelAction() const { return FCancel; }
    QAction *WrapAction() const { return FWrap; }

protected:
    void showEvent(QShowEvent *event) override;
    // Unsaved text is never dropped without asking.
    void closeEvent(QCloseEvent *event) override;
    // Escape: a tab stays as it is; the modal window closes by the same rules
    // as its title-bar button.
    void reject() override;

private:
    QAction *AddTool(const QString &caption, const QString &hint, const char *name);
    void SetWrap(bool on);
    void SetBusy(bool busy);
    void ShowOutcome(const TMongoQueryOutcome &outcome);

    TMongoQueryController FController;
    QPlainTextEdit *FQuery = nullptr;
    QPlainTextEdit *FJson = nullptr;
    QLabel *FStatus = nullptr;
    QAction *FRun = nullptr;
    QAction *FWrap = nullptr;
    QAction *FCancel = nullptr;
    std::shared_ptr<TBackgroundCall> FCall;
    class QToolBar *FTools = nullptr;
};
