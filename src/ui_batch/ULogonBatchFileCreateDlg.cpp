/*
 * A dialog that collects what a logon batch file needs and then has TLogonBatchOptions write it.
 * The constructor lets the creator fill FOptions from the session file. It then shows the source
 * and target logons as read-only labels and three editable file rows seeded from FOptions. Both
 * action buttons go through Create, which copies the trimmed row texts back into FOptions,
 * validates them and writes the file. Only after that succeeds does the dialog open the batch file
 * or run the scheduler, and then accept. Every question to the user goes through TDialogService,
 * and the scheduler step is a replaceable function.
 */
#include "ui_batch/ULogonBatchFileCreateDlg.h"

#include "batch/ULogonBatchFileCreator.h"
#include "logon/ULogonOption.h"
#include "ui_batch/UTaskSchedulerDlg.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UWindowAction.h"
#include "ui_wizard/USessionKind.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// One pattern per session kind, in the order All() lists them. Kinds with default extensions "a"
// and "b" give "Session files (*.a *.b)".
QString SessionFilter() {
    QStringList patterns;
    for (const TSessionKind &kind : TSessionKind::All())
        patterns << QStringLiteral("*.") + kind.DefaultExt;
    return QStringLiteral("Session files (") + patterns.join(u' ') + QLatin1Char(')');
}

// The extension is appended right after "*", so BatchExtension() carries its leading dot. For
// example, ".sh" gives "Batch files (*.sh)".
QString BatchFilter() {
    const QString extension = TLogonBatchFileCreator::BatchExtension();
    return QStringLiteral("Batch files (*") + extension + QLatin1Char(')');
}

} // namespace

TLogonBatchFileCreateDlg::TLogonBatchFileCreateDlg(TLogonBatchFileCreator &creator,
                                                   const QString &sessionFile, QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TLogonBatchFileCreateDlg"));
    setWindowTitle(QStringLiteral("Create Batch File"));
    // Must run first: the panels and file rows below read FOptions.
    creator.InitOptions(FOptions, sessionFile);
    // The default scheduler shows a modal TTaskSchedulerDlg with the batch file and task name
    // already filled in. SetScheduler replaces it.
    FScheduler = [this](const QString &batchFile) {
        TTaskSchedulerDlg scheduler(this);
        scheduler.PrepareTask(batchFile);
        TDialogService::Instance().ShowModal(scheduler);
    };

    auto *layout = new QVBoxLayout(this);
    // Without a logon option the panel shows a fixed caption and "(no logon)". Otherwise the
    // caption comes from the creator and the text is the masked option string, trimmed. The label
    // and caption are written through the reference parameters into the members that SourceText(),
    // SourceCaption() and the target getters read later.
    const auto panel = [this, layout](TLogonOption *option, bool source, QLabel *&label, QString &caption,
                                      const char *name) {
        caption = option ? TLogonBatchFileCreator::PanelCaption(*option, source)
                         : (source ? QStringLiteral("DB2 (Source DB)") : QStringLiteral("Mongo (Target DB)"));
        const QString text = option ? TLogonBatchFileCreator::MaskedOptionString(*option).trimmed()
                                    : QStringLiteral("(no logon)");
        layout->addWidget(LogonPanel(caption, text, label, name));
    };
    panel(FOptions.SourceLogonOption, true, FSource, FSourceCaption, "pnlSource");
    panel(FOptions.TargetLogonOption, false, FTarget, FTargetCaption, "pnlTarget");

    auto *files = new QGroupBox(QStringLiteral("Files"));
    auto *grid = new QGridLayout(files);
    // The browse dialog starts in the folder of the session file currently typed.
    FSessionFile = FileRow(grid, 0, QStringLiteral("Session File:"), "edtSessionFile", [this] {
        return TDialogService::Instance().OpenFileName(QStringLiteral("Session File"), SessionFilter(),
                                                       QFileInfo(SessionFile()).path());
    });
    FLogFile = FileRow(grid, 1, QStringLiteral("Log File:"), "edtLogFile", [this] {
        return TDialogService::Instance().SaveFileName(QStringLiteral("Log File"),
                                                       QStringLiteral("Log files (*.log)"),
                                                       QStringLiteral("log"), QFileInfo(LogFile()).path());
    });
    // The save dialog's default suffix is the batch extension without its dot, so ".sh" becomes
    // "sh".
    FBatchFile = FileRow(grid, 2, QStringLiteral("Batch File:"), "edtBatchFile", [this] {
        return TDialogService::Instance().SaveFileName(QStringLiteral("Batch File"), BatchFilter(),
                                                       TLogonBatchFileCreator::BatchExtension().mid(1),
                                                       QFileInfo(BatchFile()).path());
    });
    layout->addWidget(files);
    // The rows are seeded only after all three exist and their members are assigned.
    FSessionFile->setText(FOptions.SessionFile);
    FLogFile->setText(FOptions.LogFile);
    FBatchFile->setText(FOptions.BatchFile);

    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    // "&&" shows a single "&" on the button, because a lone "&" would mark a keyboard shortcut.
    QPushButton *schedule =
        buttons->addButton(QStringLiteral("Create && Schedule Task"), QDialogButtonBox::ActionRole);
    schedule->setObjectName(QStringLiteral("btnSchedule"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(schedule, &QPushButton::clicked, this, [this] { CreateAndScheduleClicked(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The width is fixed at 720; the height is whatever the layout asks for.
    resize(720, sizeHint().height());
}

QWidget *TLogonBatchFileCreateDlg::LogonPanel(const QString &caption, const QString &text, QLabel *&label,
                                              const char *name) {
    auto *box = new QGroupBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    auto *boxLayout = new QVBoxLayout(box);
    label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    boxLayout->addWidget(label);
    return box;
}

// Builds one grid row of label, edit and "..." button. The label is the edit's buddy, so its
// shortcut focuses the edit. An empty result from browse means the user cancelled, and the edit is
// left unchanged.
QLineEdit *TLogonBatchFileCreateDlg::FileRow(QGridLayout *grid, int row, const QString &caption,
                                             const char *name, const std::function<QString()> &browse) {
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    auto *label = new QLabel(caption);
    label->setBuddy(edit);
    auto *button = new QToolButton;
    button->setText(QStringLiteral("..."));
    connect(button, &QToolButton::clicked, this, [this, edit, browse] {
        const QString chosen = browse();
        if (chosen.isEmpty())
            return;
        // FSessionFile is compared when the button is clicked, not when the row is built, because
        // at build time the member is still null. Choosing a session file also rewrites the log
        // and batch names; the other rows just take the chosen name.
        if (edit == FSessionFile)
            SessionFileChosen(chosen);
        else
            edit->setText(chosen);
    });
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(button, row, 2);
    return edit;
}

// Overwrites any log and batch names already typed. Both are derived from the new session file by
// the creator, one with ".log" and one with the batch extension.
void TLogonBatchFileCreateDlg::SessionFileChosen(const QString &fileName) {
    SetSessionFile(fileName);
    SetLogFile(TLogonBatchFileCreator::DeriveFileName(fileName, QStringLiteral(".log")));
    SetBatchFile(TLogonBatchFileCreator::DeriveFileName(fileName, TLogonBatchFileCreator::BatchExtension()));
}

void TLogonBatchFileCreateDlg::SetSessionFile(const QString &fileName) {
    FSessionFile->setText(fileName);
}
void TLogonBatchFileCreateDlg::SetLogFile(const QString &fileName) {
    FLogFile->setText(fileName);
}
void TLogonBatchFileCreateDlg::SetBatchFile(const QString &fileName) {
    FBatchFile->setText(fileName);
}
// The getters trim, so validation and the browse folders never see leading or trailing spaces.
QString TLogonBatchFileCreateDlg::SessionFile() const {
    return FSessionFile->text().trimmed();
}
QString TLogonBatchFileCreateDlg::LogFile() const {
    return FLogFile->text().trimmed();
}
QString TLogonBatchFileCreateDlg::BatchFile() const {
    return FBatchFile->text().trimmed();
}
QString TLogonBatchFileCreateDlg::SourceText() const {
    return FSource->text();
}
QString TLogonBatchFileCreateDlg::TargetText() const {
    return FTarget->text();
}
QString TLogonBatchFileCreateDlg::SourceCaption() const {
    return FSourceCaption;
}
QString TLogonBatchFileCreateDlg::TargetCaption() const {
    return FTargetCaption;
}

// The edits are copied into FOptions before Validate(), so validation checks what is on screen
// now. On failure the message is FOptions.ErrorText and nothing is written. Otherwise the result
// is what TWindowAction::Run reports for writing the file and showing the confirmation.
bool TLogonBatchFileCreateDlg::Create() {
    FOptions.SessionFile = SessionFile();
    FOptions.LogFile = LogFile();
    FOptions.BatchFile = BatchFile();
    if (!FOptions.Validate()) {
        TDialogService::Instance().ShowMessage(FOptions.ErrorText);
        return false;
    }
    return TWindowAction::Run([this] {
        FOptions.CreateBatchFile();
        TDialogService::Instance().ShowMessage(QStringLiteral("File ") + FOptions.BatchFile +
                                               QStringLiteral(" Created."));
    });
}

// The batch file is opened with the desktop's program only after it was created. The result of
// OpenUrl does not stop the dialog from closing.
bool TLogonBatchFileCreateDlg::OkClicked() {
    if (!Create())
        return false;
    TDialogService::Instance().OpenUrl(QUrl::fromLocalFile(FOptions.BatchFile));
    accept();
    return true;
}

// The dialog is accepted whatever Run reports for the scheduler step; the batch file already
// exists at this point.
bool TLogonBatchFileCreateDlg::CreateAndScheduleClicked() {
    if (!Create())
        return false;
    TWindowAction::Run([this] { FScheduler(FOptions.BatchFile); });
    accept();
    return true;
}
