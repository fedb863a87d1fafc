/*
 * Builds the start dialog's two groups from TSessionKind::All(): one wizard link per kind, and for
 * each kind a session link plus an arrow button whose menu lists that kind's recent files. Every
 * link and menu entry ends in Choose, which records the kind, the action and any file in FChoice
 * and then accepts the dialog. Close rejects and leaves FChoice as it was. The index a kind has in
 * All() is the index that WizardLink, SessionLink, RecentButton and RecentMenu take.
 */
#include "ui_main/UStartTaskDlg.h"

#include "app/UAppSettings.h"
#include "ui_main/UMDIPager.h"
#include "ui_wizard/USessionKind.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A flat push button styled as a hyperlink: the palette's link colour, text aligned left,
// underlined under the mouse, and a pointing-hand cursor.
QPushButton *Link(const QString &caption, const QString &name) {
    auto *link = new QPushButton(caption);
    link->setObjectName(name);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QPushButton { color: palette(link); text-align: left; padding: 4px; }"
                                       "QPushButton:hover { text-decoration: underline; }"));
    return link;
}

} // namespace

TStartTaskDlg::TStartTaskDlg(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TStartTaskDlg"));
    setWindowTitle(QStringLiteral("Start a task - Tallowmere"));
    auto *layout = new QVBoxLayout(this);
    auto *groups = new QHBoxLayout;
    groups->addWidget(WizardGroup());
    groups->addWidget(SessionGroup());
    layout->addLayout(groups);
    auto *bottom = new QHBoxLayout;
    FDoNotShow = new QCheckBox(QStringLiteral("Do not show on start"));
    FDoNotShow->setObjectName(QStringLiteral("chkDoNotShow"));
    // The box shows the opposite of the stored setting, so a true ShowLaunch leaves it unchecked.
    FDoNotShow->setChecked(!TAppSettings::ShowLaunch());
    // Saved on every click, as the user expects of a box like this.
    connect(FDoNotShow, &QCheckBox::toggled, this, [](bool on) { TAppSettings::SetShowLaunch(!on); });
    bottom->addWidget(FDoNotShow);
    bottom->addStretch();
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(close);
    layout->addLayout(bottom);
}

QWidget *TStartTaskDlg::WizardGroup() {
    auto *box = new QGroupBox(QStringLiteral("Start a new conversion"));
    auto *column = new QVBoxLayout(box);
    int index = 0;
    // Links are numbered in the order All() yields the kinds, so lnkWizard0 belongs to the first
    // kind and WizardLink(0) returns it.
    for (const TSessionKind &kind : TSessionKind::All()) {
        QPushButton *link = Link(kind.LinkCaption, QStringLiteral("lnkWizard") + QString::number(index++));
        connect(link, &QPushButton::clicked, this, [this, &kind] { Choose(kind, TAction::New); });
        FWizardLinks.push_back(link);
        column->addWidget(link);
    }
    column->addStretch();
    return box;
}

QWidget *TStartTaskDlg::SessionGroup() {
    auto *box = new QGroupBox(QStringLiteral("Open a saved session"));
    auto *grid = new QGridLayout(box);
    int row = 0;
    for (const TSessionKind &kind : TSessionKind::All()) {
        // row is both the suffix of the object names and the grid row, so one kind's session link
        // and its arrow share a number and a row.
        QPushButton *link = Link(kind.LinkCaption, QStringLiteral("lnkSession") + QString::number(row));
        link->setToolTip(kind.OpenCaption);
        connect(link, &QPushButton::clicked, this, [this, &kind] { Choose(kind, TAction::Open); });
        auto *arrow = new QToolButton;
        arrow->setObjectName(QStringLiteral("btnRecent") + QString::number(row));
        arrow->setArrowType(Qt::DownArrow);
        arrow->setToolTip(QStringLiteral("Recent ") + kind.OpenCaption + QStringLiteral(" files"));
        arrow->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(arrow);
        const QStringList recent = kind.RecentFiles();
        for (const QString &file : recent) {
            // The menu shows the name; the entry keeps the path exactly as it was recorded.
            QAction *entry = menu->addAction(TMDIPager::Displayed(QFileInfo(file).fileName()));
            entry->setToolTip(file);
            entry->setData(file);
            connect(entry, &QAction::triggered, this,
                    [this, &kind, file] { Choose(kind, TAction::Recent, file); });
        }
        // A disabled placeholder keeps the arrow's menu from opening empty when a kind has no
        // recent files.
        if (recent.isEmpty())
            menu->addAction(QStringLiteral("(no recent sessions)"))->setEnabled(false);
        arrow->setMenu(menu);
        FSessionLinks.push_back(link);
        FRecentButtons.push_back(arrow);
        grid->addWidget(link, row, 0);
        grid->addWidget(arrow, row, 1);
        ++row;
    }
    grid->setRowStretch(row, 1);
    return box;
}

QMenu &TStartTaskDlg::RecentMenu(int kind) const {
    // at throws std::out_of_range for an index outside the kinds; the menu returned is the one
    // SessionGroup set on the arrow.
    return *FRecentButtons.at(kind)->menu();
}

void TStartTaskDlg::Choose(const TSessionKind &kind, TAction action, const QString &fileName) {
    // FChoice is written only here, and accept() then makes exec() return Accepted, so a caller
    // finds a filled choice only with an accepted dialog.
    FChoice = {&kind, action, fileName};
    accept();
}
