/*
 * Builds the summary page: a read-only box for the session's description above a form for rows to
 * convert, rows to skip, errors to allow and the log file. FillFrom finds the box by its object
 * name, so that name must stay as given. The Next button reads "Convert" on this page.
 */
#include "ui_wizard/USimpleSummaryDlg.h"

#include "session/UTaskSession.h"
#include "ui_kit/UWizardPageKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace TWizardPageKit;

namespace {

// Every count box shares the range 0 to 2,000,000,000, which stays under the largest int a spin
// box holds (2,147,483,647).
QSpinBox *Count(const QString &name) {
    auto *box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(0, 2'000'000'000);
    box->setMinimumWidth(120);
    return box;
}

} // namespace

TSimpleSummaryDlg::TSimpleSummaryDlg(QWidget *parent) : TWizardDlg(parent) {
    setObjectName(QStringLiteral("TSimpleSummaryDlg"));
    auto *summary = new QPlainTextEdit;
    summary->setObjectName(QStringLiteral("memSummary"));
    summary->setReadOnly(true);
    WorkLayout()->addWidget(new QLabel(QStringLiteral("Summary")));
    WorkLayout()->addWidget(summary, 1);

    auto *rowsType =
        ListCombo(QStringLiteral("cbbConvertRows"), {QStringLiteral("All"), QStringLiteral("Part")});
    // The row count sits on one line with the "All"/"Part" combo.
    auto *rows = Count(QStringLiteral("edtConvertRows"));
    auto *skip = Count(QStringLiteral("edtSkipRows"));
    auto *errors = Count(QStringLiteral("edtErrorsToAllow"));
    auto *logFile = new QLineEdit;
    logFile->setObjectName(QStringLiteral("edtLogFile"));
    auto *browse = Button(QStringLiteral("btnLogFile"), QStringLiteral("..."));
    browse->setFixedWidth(32);

    auto *form = new QGridLayout;
    form->addWidget(Caption(QStringLiteral("Convert Rows "), rowsType), 0, 0);
    auto *rowsLine = new QHBoxLayout;
    rowsLine->addWidget(rowsType);
    rowsLine->addWidget(rows);
    rowsLine->addStretch(1);
    // The row line spans columns 1 and 2, so it lines up with the log file field and its browse
    // button below.
    form->addLayout(rowsLine, 0, 1, 1, 2);
    form->addWidget(Caption(QStringLiteral("Skip Rows"), skip), 1, 0);
    form->addWidget(skip, 1, 1, Qt::AlignLeft);
    form->addWidget(Caption(QStringLiteral("Errors to allow"), errors), 2, 0);
    form->addWidget(errors, 2, 1, Qt::AlignLeft);
    form->addWidget(Caption(QStringLiteral("Log File"), logFile), 3, 0);
    form->addWidget(logFile, 3, 1);
    form->addWidget(browse, 3, 2);
    form->setColumnStretch(1, 1);
    WorkLayout()->addLayout(form);
    // Only the text changes; the base page's handler and its default role for Enter stay.
    NextButton()->setText(QStringLiteral("Convert"));
}

void TSimpleSummaryDlg::FillFrom(const TTaskSession &session) {
    // The description replaces any earlier text, so calling again for a changed session refreshes
    // the box.
    findChild<QPlainTextEdit *>(QStringLiteral("memSummary"))->setPlainText(session.Describe());
}
