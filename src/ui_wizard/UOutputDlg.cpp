/*
 * Builds the convert page: a notice, a progress bar with a percent label, a message label and a
 * read-only output box, followed by its own button row in place of the wizard's button bar. Back
 * clicks BackButton() and Close closes the page. Stop, Save Session and View run the action set
 * through SetOnStop, SetOnSaveSession or SetOnView inside TWindowAction::Run, and do nothing when
 * no action is set. SetRunning enables Stop against all the other buttons, and NewPart lists the
 * progress widgets' object names for the part package.
 */
#include "ui_wizard/UOutputDlg.h"

#include "ui_kit/UWindowAction.h"
#include "ui_kit/UWizardPageKit.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace TWizardPageKit;

namespace {

QLabel *NamedLabel(const QString &name) {
    auto *label = new QLabel;
    label->setObjectName(name);
    // Selectable, so the status texts can be copied.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TOutputDlg::TOutputDlg(QWidget *parent) : TWizardDlg(parent) {
    setObjectName(QStringLiteral("TOutputDlg"));
    auto *notify = NamedLabel(QStringLiteral("lblNotify"));
    notify->setWordWrap(true);
    auto *bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("pbConvert"));
    // The bar shows no text because the percent goes in its own label.
    bar->setTextVisible(false);
    auto *percent = NamedLabel(QStringLiteral("lblPercent"));
    // A minimum width keeps the bar's length steady as the percent text changes length.
    percent->setMinimumWidth(50);
    auto *message = NamedLabel(QStringLiteral("lblMessage"));
    message->setWordWrap(true);
    auto *output = new QPlainTextEdit;
    output->setObjectName(QStringLiteral("memOutput"));
    output->setReadOnly(true);
    output->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Wrapped, so that the long lines (the bad file's path, the summary) are read whole.
    output->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    WorkLayout()->addWidget(notify);
    auto *progress = new QHBoxLayout;
    progress->addWidget(bar, 1);
    progress->addWidget(percent);
    WorkLayout()->addLayout(progress);
    WorkLayout()->addWidget(message);
    WorkLayout()->addWidget(new QLabel(QStringLiteral("Output")));
    WorkLayout()->addWidget(output, 1);

    // This page has buttons of its own instead of Next and Cancel.
    ButtonBar()->hide();
    FBackOwn = Button(QStringLiteral("btnConvertBack"), QStringLiteral("Back"));
    FStop = Button(QStringLiteral("btnStop"), QStringLiteral("Stop"));
    FClose = Button(QStringLiteral("btnClose"), QStringLiteral("Close"));
    FSave = Button(QStringLiteral("btnSaveSession"), QStringLiteral("Save Session"));
    FView = Button(QStringLiteral("btnView"), QStringLiteral("View"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FSave);
    buttons->addWidget(FView);
    buttons->addStretch(1);
    for (QPushButton *button : {FBackOwn, FStop, FClose})
        buttons->addWidget(button);
    WorkLayout()->addLayout(buttons);

    // Delegates to BackButton(), so the wizard's usual back handling runs even though the button
    // bar is hidden.
    connect(FBackOwn, &QPushButton::clicked, this, [this] { BackButton()->click(); });
    connect(FStop, &QPushButton::clicked, this, [this] {
        if (FOnStop)
            TWindowAction::Run(FOnStop);
    });
    connect(FClose, &QPushButton::clicked, this, [this] { close(); });
    connect(FSave, &QPushButton::clicked, this, [this] {
        if (FOnSave)
            TWindowAction::Run(FOnSave);
    });
    connect(FView, &QPushButton::clicked, this, [this] {
        if (FOnView)
            TWindowAction::Run(FOnView);
    });
    // The page starts idle, with Stop disabled and the other buttons enabled.
    SetRunning(false);
}

void TOutputDlg::SetRunning(bool running) {
    FRunning = running;
    for (QPushButton *button : {FBackOwn, FClose, FSave, FView})
        button->setEnabled(!running);
    FStop->setEnabled(running);
}

void TOutputDlg::ShowStopped() {
    // "Close" follows once the run has ended (SetRunning(false)): nothing may
    // be freed under a conversion that is still finishing its row.
    findChild<QPlainTextEdit *>(QStringLiteral("memOutput"))->appendPlainText(QStringLiteral("Stopped"));
}

std::unique_ptr<TPartUIPackage> TOutputDlg::NewPart() {
    // These names match the ones set in the constructor; the page's buttons stay outside the part.
    return std::make_unique<TPartUIPackage>(
        QStringLiteral("ConvertExecuteUIPackage"),
        QStringList{QStringLiteral("lblNotify"), QStringLiteral("pbConvert"), QStringLiteral("lblPercent"),
                    QStringLiteral("lblMessage"), QStringLiteral("memOutput")});
}
