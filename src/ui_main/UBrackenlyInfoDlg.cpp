/*
 * Builds a read-only dialog holding the application object's system information so it can be read
 * or copied.
 */
#include "ui_main/UBrackenlyInfoDlg.h"

#include "app/UApp.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TBrackenlyInfoDlg::TBrackenlyInfoDlg(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TBrackenlyInfoDlg"));
    setWindowTitle(QStringLiteral("Database Information"));
    auto *layout = new QVBoxLayout(this);
    FText = new QPlainTextEdit;
    FText->setObjectName(QStringLiteral("memInfo"));
    FText->setReadOnly(true);
    // Without an application object a fixed note is shown instead, so the dialog can still be
    // created.
    const QString info = TApp::HasInstance() ? TApp::GetInstance().GetSystemInfo()
                                             : QStringLiteral("The application object is not running.");
    // The text is copied and Windows line ends become single newlines before it is shown.
    FText->setPlainText(QString(info).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    layout->addWidget(FText);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 300);
}

QString TBrackenlyInfoDlg::Text() const {
    return FText->toPlainText();
}
