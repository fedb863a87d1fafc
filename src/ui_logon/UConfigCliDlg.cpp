/*
 * Lets the user type or browse for the DB2 CLI driver folder, offers a link to the driver
 * download, and stores the folder through TConfigCliController on OK. The stored folder is loaded
 * into the field during construction. Both the load and the store run through TWindowAction::Run,
 * and the dialog accepts only when the store's Run returns true.
 */
#include "ui_logon/UConfigCliDlg.h"

#include "ui_kit/UDialogService.h"
#include "ui_kit/UWindowAction.h"
#include "ui_logic/UConfigCliController.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TConfigCliDlg::TConfigCliDlg(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TConfigCliDlg"));
    setWindowTitle(QStringLiteral("Configure DB2 CLI Driver"));
    FFolder = new QLineEdit;
    FFolder->setObjectName(QStringLiteral("edtFolder"));
    FFolder->setMinimumWidth(360);
    auto *browse = new QPushButton(QStringLiteral("..."));
    browse->setObjectName(QStringLiteral("btnBrowse"));
    browse->setToolTip(QStringLiteral("Choose the folder"));
    // The link's target is the controller's download address. The click arrives through
    // linkActivated and is opened by the dialog service.
    auto *download = new QLabel(QStringLiteral("<a href=\"%1\">Download DB2 CLI Driver</a>")
                                    .arg(TConfigCliController::DownloadUrl()));
    download->setObjectName(QStringLiteral("lblDownload"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto *row = new QHBoxLayout;
    row->addWidget(FFolder, 1);
    row->addWidget(browse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("DB2 CLI Driver Folder:")));
    layout->addLayout(row);
    layout->addWidget(download);
    layout->addStretch();
    layout->addWidget(buttons);

    connect(browse, &QPushButton::clicked, this, &TConfigCliDlg::Browse);
    connect(download, &QLabel::linkActivated, this,
            [](const QString &url) { TDialogService::Instance().OpenUrl(QUrl(url)); });
    connect(buttons, &QDialogButtonBox::accepted, this, &TConfigCliDlg::OkClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Runs last, after the field exists, so the stored folder can be written into it.
    TWindowAction::Run([this] { SetFolder(TConfigCliController::StoredFolder()); });
}

QString TConfigCliDlg::Folder() const {
    return FFolder->text();
}

void TConfigCliDlg::SetFolder(const QString &folder) {
    FFolder->setText(folder);
}

void TConfigCliDlg::Browse() {
    const QString folder =
        TDialogService::Instance().ChooseFolder(QStringLiteral("DB2 CLI Driver Folder"), FFolder->text());
    // An empty choice, as from a cancelled folder dialog, keeps the text already in the field.
    if (!folder.isEmpty())
        FFolder->setText(folder);
}

void TConfigCliDlg::OkClicked() {
    // A problem reported by the controller's check is shown, and focus returns to the field for
    // correcting.
    const QString problem = TConfigCliController::Check(Folder());
    if (!problem.isEmpty()) {
        TDialogService::Instance().ShowMessage(problem);
        FFolder->setFocus();
        return;
    }
    // When storing does not succeed, the dialog stays open with the folder as typed.
    if (TWindowAction::Run([this] { TConfigCliController::Store(Folder()); }))
        accept();
}
