#pragma once

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

// Every question a window puts to the user goes through the one installed
// dialog service: the program shows Qt dialogs, tests install a service that
// answers from a script and records what was asked, so no test ever waits on
// a modal dialog.
struct TSessionSaveRequest;
class QDialog;

class TDialogService {
public:
    virtual ~TDialogService() = default;

    // A note the user acknowledges with "OK".
    virtual void ShowMessage(const QString &text) = 0;
    // A failure the user must see.
    virtual void ShowError(const QString &text) = 0;
    // A question answered with "OK" (true) or "Cancel" (false).
    virtual bool Confirm(const QString &text) = 0;
    // One line of text; no value when the user cancels.
    virtual std::optional<QString> InputText(const QString &caption, const QString &prompt,
                                             const QString &value) = 0;
    // A file to open or to save, with a filter such as "Mongo Query File (*.mq)";
    // empty when the user cancels.
    virtual QString OpenFileName(const QString &caption, const QString &filter, const QString &folder) = 0;
    // The default suffix is added to a name typed without one.
    virtual QString SaveFileName(const QString &caption, const QString &filter, const QString &defaultSuffix,
                                 const QString &folder) = 0;
    // A folder; empty when the user cancels.
    virtual QString ChooseFolder(const QString &caption, const QString &folder) = 0;
    // The "Save Session" dialog: true when a name was accepted (the request
    // then holds it and whether "Save && Make Batch File" was used). The
    // default shows TSessionSaveDlg.
    virtual bool SaveSession(TSessionSaveRequest &request);
    // Opens a file or web address with the desktop's program for it.
    virtual bool OpenUrl(const QUrl &url) = 0;
    // A window that asks for more than one answer ("Map Fields"), shown
    // modally: true when it was closed with "OK".
    virtual bool ShowModal(QDialog &dialog);

    // The service installed now; the Qt dialogs until another is installed.
    static TDialogService &Instance();
    // Installs a service and hands back the one it replaces.
    static std::unique_ptr<TDialogService> Install(std::unique_ptr<TDialogService> service);
};
