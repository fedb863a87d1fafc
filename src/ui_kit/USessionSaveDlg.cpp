/*
 * Edits a TSessionSaveRequest held by reference: the constructor fills the name and the
 * description from it, and the request is changed only after Accept passes
 * TSessionSaver::CheckFileName. Both save buttons call Accept with a flag that records whether a
 * batch file was asked for. A refusal shows the check's message and keeps the dialog open, and
 * Cancel leaves the request untouched. Browse offers a save dialog that starts in the folder of
 * the typed name.
 */
#include "ui_kit/USessionSaveDlg.h"

#include "session/USessionSaver.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UWizardPageKit.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSessionSaveDlg::TSessionSaveDlg(TSessionSaveRequest &request, QWidget *parent)
    : QDialog(parent), FRequest(request) {
    setObjectName(QStringLiteral("TSessionSaveDlg"));
    setWindowTitle(QStringLiteral("Save Session"));
    FFileName = new QLineEdit(request.FileName);
    FFileName->setObjectName(QStringLiteral("edtFileName"));
    FFileName->setMinimumWidth(420);
    auto *browse = TWizardPageKit::Button(QStringLiteral("btnBrowse"), QStringLiteral("..."));
    browse->setFixedWidth(32);
    auto *description = new QLabel(request.Description);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);
    auto *ok = TWizardPageKit::Button(QStringLiteral("btnOK"), QStringLiteral("OK"));
    // OK is the default button, so Enter in the name field triggers it. The kit's buttons are not
    // auto-default, so focusing another button does not change this.
    ok->setDefault(true);
    // The doubled && shows as a single ampersand in the caption instead of marking a shortcut key.
    auto *batch =
        TWizardPageKit::Button(QStringLiteral("btnSaveAndBatch"), QStringLiteral("Save && Make Batch File"));
    auto *cancel = TWizardPageKit::Button(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));

    auto *name = new QHBoxLayout;
    name->addWidget(FFileName, 1);
    name->addWidget(browse);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(batch);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Session File")));
    layout->addLayout(name);
    layout->addWidget(description);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, &TSessionSaveDlg::Browse);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Accept(false))
            accept();
    });
    connect(batch, &QPushButton::clicked, this, [this] {
        if (Accept(true))
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TSessionSaveDlg::Accept(bool makeBatchFile) {
    const TSessionFileNameCheck check = TSessionSaver::CheckFileName(FFileName->text(), FRequest.DefaultExt);
    // The check may return an adjusted name, which replaces the typed text even when the name is
    // refused, so the user sees what was checked.
    if (!check.FileName.isEmpty())
        FFileName->setText(check.FileName);
    if (!check.Accepted) {
        TDialogService::Instance().ShowMessage(check.Message);
        FFileName->setFocus();
        return false;
    }
    // The request is written only here, after acceptance, so a refused or cancelled dialog leaves
    // its name and flag as they were.
    FRequest.FileName = check.FileName;
    FRequest.MakeBatchFile = makeBatchFile;
    return true;
}

void TSessionSaveDlg::Browse() {
    QString filter = FRequest.Filter;
    // "Table To Collection Session(*.uld)|*.uld" as the file dialog's filter.
    filter = filter.section(QLatin1Char('|'), 0, 0);
    const QString name =
        TDialogService::Instance().SaveFileName(QStringLiteral("Save Session"), filter, FRequest.DefaultExt,
                                                QFileInfo(FFileName->text()).absolutePath());
    // A cancelled browse leaves the typed name unchanged.
    if (!name.isEmpty())
        FFileName->setText(name);
}
