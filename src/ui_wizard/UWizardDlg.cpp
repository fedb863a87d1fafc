#include "ui_wizard/UWizardDlg.h"

#include "ui_kit/UWindowAction.h"

#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TWizardDlg::TWizardDlg(QWidget *parent) : QDialog(parent) {
    FSteps = new QListWidget;
    FSteps->setObjectName(QStringLiteral("lstSteps"));
    FSteps->setFixedWidth(170);
    FSteps->setSelectionMode(QAbstractItemView::NoSelection);
    FSteps->setFocusPolicy(Qt::NoFocus);
    FSteps->setWordWrap(true);

    auto *workPanel = new QWidget;
    workPanel->setObjectName(QStringLiteral("pnlWork"));
    FWork = new QVBoxLayout(workPanel);
    FWork->setContentsMargins(0, 0, 0, 0);

    FBack = new QPushButton(QStringLiteral("Back"));
    FBack->setObjectName(QStringLiteral("btnBack"));
    FNext = new QPushButton(QStringLiteral("Next"));
    FNext->setObjectName(QStringLiteral("btnNext"));
    FCancel = new QPushButton(QStringLiteral("Cancel"));
    FCancel->setObjectName(QStringLiteral("btnCancel"));
    FButtonBar = new QWidget(this);
    auto *buttons = new QHBoxLayout(FButtonBar);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(FBack);
    buttons->addWidget(FNext);
    buttons->addWidget(FCancel);
    // Enter goes forward, whatever button had the focus last: a focused "Back"
    // or "Cancel" would otherwise become the page's default for good. The
    // default is named once the button is inside this window, or the window
    // never learns it.
    FBack->setAutoDefault(false);
    FCancel->setAutoDefault(false);
    FNext->setDefault(true);

    auto *right = new QVBoxLayout;
    FRight = right;
    right->addWidget(workPanel, 1);
    right->addWidget(FButtonBar);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(FSteps);
    layout->addLayout(right, 1);
    resize(820, 560);

    connect(FBack, &QPushButton::clicked, this, [this] {
        if (FOnBack)
            TWindowAction::Run(FOnBack);
    });
    connect(FNext, &QPushButton::clicked, this, [this] {
        if (FOnNext)
            TWindowAction::Run(FOnNext);
    });
    connect(FCancel, &QPushButton::clicked, this, [this] { close(); });
}

void TWizardDlg::SetSteps(const TSteps &steps, int index) {
    FStepIndex = index;
    FSteps->clear();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        auto *item = new QListWidgetItem(
            QStringLiteral("%1. %2\n    %3").arg(i + 1).arg(steps[i].first, steps[i].second));
        if (int(i) == index) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setBackground(palette().highlight());
            item->setForeground(palette().highlightedText());
        } else {
            item->setForeground(palette().placeholderText());
        }
        FSteps->addItem(item);
    }
    if (index >= 0 && std::size_t(index) < steps.size())
        setWindowTitle(steps[std::size_t(index)].first);
}

void TWizardDlg::showEvent(QShowEvent *event) {
    // The buttons are made before the page's controls, so Tab would reach them
    // first. A widget joins the end of the tab order when it is put into the
    // window: once the page is complete, the button bar is put in again.
    if (!FTabOrderSet) {
        FTabOrderSet = true;
        const bool hidden = FButtonBar->isHidden();
        FRight->removeWidget(FButtonBar);
        FButtonBar->setParent(nullptr);
        FRight->addWidget(FButtonBar);
        FButtonBar->setHidden(hidden);
    }
    QDialog::showEvent(event);
}

void TWizardDlg::CloseQuietly() {
    FQuiet = true;
    close();
    FQuiet = false;
}

void TWizardDlg::closeEvent(QCloseEvent *event) {
    if (!FQuiet && FOnClosing) {
        bool allowed = true;
        // A failure while asking must not trap the user in the window.
        if (!TWindowAction::Run([&] { allowed = FOnClosing(); }))
            allowed = true;
        if (!allowed) {
            event->ignore();
            return;
        }
    }
    event->accept();
    // done() hides the page and ends a modal loop; QDialog's own close
    // handling would call reject() again.
    QDialog::done(QDialog::Rejected);
}

void TWizardDlg::reject() {
    // Escape goes through the same closing rules as the title-bar close.
    close();
}
