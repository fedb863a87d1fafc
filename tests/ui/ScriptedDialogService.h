#pragma once

#include "ui_kit/UDialogService.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// A dialog service that answers from a script and records every question,
// so a window test can assert what the user was asked and never blocks. A
// question without a scripted answer fails the test and is cancelled.
class TScriptedDialogService : public TDialogService {
public:
    struct TQuestion {
        QString Kind; // "message", "error", "confirm", "input", "open", "save", "folder", "url"
        QString Text;
    };

    // The answers to the questions that take one, in order: "ok" or "cancel"
    // for a confirmation; the text, file or folder otherwise ("" cancels).
    void Answer(const QString &answer) { FAnswers.push_back(answer); }
    // What the user does in the next modal window (kind "window", text = its
    // title): the handler works the window's controls; the window's own
    // buttons decide whether it was accepted.
    void OnWindow(std::function<void(QDialog &)> handler) { FWindows.push_back(std::move(handler)); }
    bool AllAnswered() const { return FAnswers.empty() && FWindows.empty(); }
    // Whether the desktop has a program to open files and addresses with
    // (OpenUrl's answer); it has unless told otherwise.
    void SetLauncher(bool present) { FLauncher = present; }

    const std::vector<TQuestion> &Asked() const { return FAsked; }
    // The texts of the questions of one kind, in order.
    QStringList Texts(const QString &kind) const;
    void Clear() { FAsked.clear(); }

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
    // Kind "session": the answer is the typed name ("" cancels; a "batch:"
    // prefix presses "Save && Make Batch File"); a refused name is shown as a
    // message and the next answer is typed.
    bool SaveSession(TSessionSaveRequest &request) override;
    // Kind "window": runs the next OnWindow handler; unscripted, the window is cancelled.
    bool ShowModal(QDialog &dialog) override;

private:
    std::optional<QString> Next(const QString &kind, const QString &text);

    std::vector<TQuestion> FAsked;
    std::deque<QString> FAnswers;
    std::deque<std::function<void(QDialog &)>> FWindows;
    bool FLauncher = true;
};

// Installs a scripted dialog service for the life of a test and puts the
// previous one back afterwards.
class TScopedDialogService {
public:
    TScopedDialogService();
    ~TScopedDialogService();
    TScopedDialogService(const TScopedDialogService &) = delete;
    TScopedDialogService &operator=(const TScopedDialogService &) = delete;

    TScriptedDialogService *operator->() const { return FService; }
    TScriptedDialogService &operator*() const { return *FService; }

private:
    TScriptedDialogService *FService;
    std::unique_ptr<TDialogService> FPrevious;
};
