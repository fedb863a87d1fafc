/*
 * Drives the misc part, which holds the "errors to allow" spin box and the log file edit. InitView
 * writes the day's default log file into the edit. It then wires both the end of editing and the
 * optional browse button to LogFileEdited. LogFileEdited tests a new name by opening it for
 * append, and FCheckedLogFile remembers the last name that passed so that it is not opened again.
 * The load and save methods move values between the part and TConvertMiscOptions, and they throw
 * when the options are of another type.
 */
#include "ui_wizard/UConvertMiscController.h"

#include "options/UConvertMiscOptions.h"
#include "platform/UFolders.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UWindowAction.h"
#include "ui_wizard/UPartUIPackage.h"

#include <QAbstractButton>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>

QString TConvertMiscController::DefaultLogFile() {
    // The result is the folder joined with the current date written as four year digits, two month
    // digits and two day digits, followed by ".log".
    const QString folder = GetAppDataFolder(QStringLiteral("Tallowmere"));
    return QDir(folder).filePath(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                                 QStringLiteral(".log"));
}

QString TConvertMiscController::CheckLogFile(const QString &fileName) {
    // Append mode creates a missing file and leaves the lines of an existing one. The QFile closes
    // the file when it goes out of scope, so the test holds nothing open.
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        return {};
    return QStringLiteral("Can not create log file \"%1\": %2, please select another file.")
        .arg(fileName, file.errorString());
}

TConvertMiscOptions &TConvertMiscController::Misc() const {
    // A null options pointer also makes the cast yield null, so this throws before any options
    // have been set.
    auto *misc = dynamic_cast<TConvertMiscOptions *>(Options());
    if (!misc)
        throw EError(QStringLiteral("TConvertMiscController needs misc options"));
    return *misc;
}

QLineEdit *TConvertMiscController::LogFileEdit() const {
    return Part()->Control<QLineEdit>(QStringLiteral("edtLogFile"));
}

std::unique_ptr<TDataConvertView> TConvertMiscController::InitView() {
    auto view = TDataConvertController::InitView();
    // The default is recorded as already checked without being opened. If the user keeps it, it is
    // never tested here.
    FCheckedLogFile = DefaultLogFile();
    LogFileEdit()->setText(FCheckedLogFile);
    // Tested when the edit is finished, not on every key: a half-typed name
    // must not leave files behind.
    connect(LogFileEdit(), &QLineEdit::editingFinished, this,
            [this] { TWindowAction::Run([this] { LogFileEdited(); }); });
    // The part may not host a browse button, so the button is looked up only when the part has
    // one.
    if (Part()->HasControl(QStringLiteral("btnLogFile")))
        connect(Part()->Control<QAbstractButton>(QStringLiteral("btnLogFile")), &QAbstractButton::clicked,
                this, [this] {
                    // The dialog opens in the folder of the name currently in the edit.
                    const QString name = TDialogService::Instance().SaveFileName(
                        QStringLiteral("Log File"), QStringLiteral("Log File (*.log)"), QStringLiteral("log"),
                        QFileInfo(LogFileEdit()->text()).absolutePath());
                    // A cancelled dialog returns an empty name, and the edit is left as it was.
                    if (name.isEmpty())
                        return;
                    LogFileEdit()->setText(name);
                    // setText does not emit editingFinished, so the chosen name is tested with an
                    // explicit call.
                    TWindowAction::Run([this] { LogFileEdited(); });
                });
    return view;
}

void TConvertMiscController::LogFileEdited() {
    const QString name = LogFileEdit()->text().trimmed();
    // An unchanged name is skipped, so focus leaving the edit does not open the same file again.
    // Example: the edit holds the default and the user tabs away, so nothing is opened.
    if (name.isEmpty() || name == FCheckedLogFile)
        return;
    const QString failure = CheckLogFile(name);
    if (!failure.isEmpty()) {
        // The remembered name is also cleared, so any name entered next is tested. An empty edit
        // is saved as an empty log file.
        FCheckedLogFile.clear();
        LogFileEdit()->clear();
        TDialogService::Instance().ShowMessage(failure);
        return;
    }
    FCheckedLogFile = name;
}

void TConvertMiscController::DoLoadSessionOptions() {
    const TConvertMiscOptions &misc = Misc();
    // An empty log file in the options keeps whatever the edit already shows, such as the default.
    if (!misc.LogFile().isEmpty()) {
        LogFileEdit()->setText(misc.LogFile());
        FCheckedLogFile = misc.LogFile();
    }
    Part()->Control<QSpinBox>(QStringLiteral("edtErrorsToAllow"))->setValue(misc.ErrorsToAllow());
}

void TConvertMiscController::DoSaveSessionOptions() {
    TConvertMiscOptions &misc = Misc();
    // The text is stored as it is. Only LogFileEdited tests a name, not saving.
    misc.SetLogFile(LogFileEdit()->text().trimmed());
    misc.SetErrorsToAllow(Part()->Control<QSpinBox>(QStringLiteral("edtErrorsToAllow"))->value());
}
