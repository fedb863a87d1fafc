#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QListWidget;
class QPushButton;
class QVBoxLayout;

// One step window of a wizard: the step list on the left with the current step
// highlighted, a work panel the page fills, and "Back", "Next", "Cancel". The
// wizard sets three callbacks: back, next, and closing (which may refuse).
class TWizardDlg : public QDialog {
public:
    // (step name, step description) in page order.
    using TSteps = std::vector<std::pair<QString, QString>>;
    using TAction = std::function<void()>;
    using TClosing = std::function<bool()>;

    explicit TWizardDlg(QWidget *parent = nullptr);

    // One entry per step; highlights index and takes that step's name as caption.
    void SetSteps(const TSteps &steps, int index);
    int StepIndex() const { return FStepIndex; }

    void SetOnBack(TAction action) { FOnBack = std::move(action); }
    void SetOnNext(TAction action) { FOnNext = std::move(action); }
    // Asked before the page closes; false keeps it open.
    void SetOnClosing(TClosing closing) { FOnClosing = std::move(closing); }

    // Closes the page without asking the closing callback (the wizard closes
    // its other pages this way).
    void CloseQuietly();

    QPushButton *BackButton() const { return FBack; }
    QPushButton *NextButton() const { return FNext; }
    QPushButton *CancelButton() const { return FCancel; }

protected:
    // Where a page puts its controls.
    QVBoxLayout *WorkLayout() const { return FWork; }
    QWidget *ButtonBar() const { return FButtonBar; }
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    QListWidget *FSteps;
    QVBoxLayout *FWork;
    QWidget *FButtonBar;
    QPushButton *FBack;
    QPushButton *FNext;
    QPushButton *FCancel;
    int FStepIndex = 0;
    bool FQuiet = false;
    bool FTabOrderSet = false;
    QVBoxLayout *FRight;
    TAction FOnBack;
    TAction FOnNext;
    TClosing FOnClosing;
};
