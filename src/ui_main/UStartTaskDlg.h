#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QCheckBox;
class QMenu;
class QPushButton;
class QToolButton;
struct TSessionKind;

// "Start a task - Tallowmere": a link per wizard, a link per kind of saved
// session with the kind's recent files behind an arrow, and "Do not show on
// start". A link or a recent file closes the dialog; the main window then
// carries out the choice.
class TStartTaskDlg : public QDialog {
    Q_OBJECT

public:
    enum class TAction { New, Open, Recent };
    struct TChoice {
        const TSessionKind *Kind = nullptr;
        TAction Action = TAction::New;
        QString FileName;
    };

    explicit TStartTaskDlg(QWidget *parent = nullptr);

    const TChoice &Choice() const { return FChoice; }
    QPushButton &WizardLink(int kind) const { return *FWizardLinks.at(kind); }
    QPushButton &SessionLink(int kind) const { return *FSessionLinks.at(kind); }
    QToolButton &RecentButton(int kind) const { return *FRecentButtons.at(kind); }
    QMenu &RecentMenu(int kind) const;
    QCheckBox &DoNotShow() const { return *FDoNotShow; }

private:
    void Choose(const TSessionKind &kind, TAction action, const QString &fileName = {});
    QWidget *WizardGroup();
    QWidget *SessionGroup();

    TChoice FChoice;
    std::vector<QPushButton *> FWizardLinks;
    std::vector<QPushButton *> FSessionLinks;
    std::vector<QToolButton *> FRecentButtons;
    QCheckBox *FDoNotShow = nullptr;
};
