/*
 * Shows the in-memory debug log in a read-only, unwrapped fixed-width view, loads it when the
 * dialog opens, and reloads it on Refresh or after Clear empties the log.
 */
#include "ui_main/ULogViewForm.h"

#include "log/UDebugHelper.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

TLogViewForm::TLogViewForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TLogViewForm"));
    setWindowTitle(QStringLiteral("Log"));
    auto *layout = new QVBoxLayout(this);
    FText = new QPlainTextEdit;
    FText->setObjectName(QStringLiteral("memLog"));
    FText->setReadOnly(true);
    FText->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A fixed-width font without wrapping keeps columns in log lines aligned.
    FText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(FText);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton *refresh = buttons->addButton(QStringLiteral("Refresh"), QDialogButtonBox::ActionRole);
    QPushButton *clear = buttons->addButton(QStringLiteral("Clear"), QDialogButtonBox::ActionRole);
    connect(refresh, &QPushButton::clicked, this, &TLogViewForm::Reload);
    connect(clear, &QPushButton::clicked, this, [this] {
        // The log itself is emptied, then reloaded so the view matches it.
        TDebugHelper::ClearLog();
        Reload();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(900, 520);
    // Later log lines appear only after Refresh.
    Reload();
}

void TLogViewForm::Reload() {
    FText->setPlainText(TDebugHelper::GetLogText());
    // Scrolls to the end so the newest lines are in view.
    FText->verticalScrollBar()->setValue(FText->verticalScrollBar()->maximum());
}

QString TLogViewForm::Text() const {
    return FText->toPlainText();
}
