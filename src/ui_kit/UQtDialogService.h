#pragma once

#include "ui_kit/UDialogService.h"

class QWidget;

// The dialog service of the running program: Qt's standard dialogs, owned by
// the window the user works in.
class TQtDialogService : public TDialogService {
public:
    void ShowMessage(const QString &text) override;
    void ShowError(const QString &text) override;
    bool Confirm(const QString &text) override;
    std::optional<QString> InputText(const QString &caption, const QString &prompt,
                                     const QString &value) override;
    QString OpenFileName(const QString &caption, const QString &filter, const QString &folder) override;
    QString SaveFileName(const QString &caption, const QString &filter, const QString &defaultSuffix,
                         const QString &folder) override;
    QString ChooseFolder(const QString &caption, const QString &folder) override;
    bool OpenUrl(const QUrl &url) override;

private:
    static QWidget *Owner();
};
