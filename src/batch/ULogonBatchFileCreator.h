#pragma once

#include <QString>

#include <functional>

class TLogonOption;
class TLogonBatchOptions;

// Creates batch files that run a saved session with the logons stored in it.
// The window ("Create Batch File") is shown through a hook the window library
// installs; the rules it follows live here.
class TLogonBatchFileCreator {
public:
    void SetSourceLogonOption(TLogonOption *option) { FSourceLogonOption = option; }
    void SetTargetLogonOption(TLogonOption *option) { FTargetLogonOption = option; }
    TLogonOption *SourceLogonOption() const { return FSourceLogonOption; }
    TLogonOption *TargetLogonOption() const { return FTargetLogonOption; }

    // Opens the window with empty names, or for a session file with the log
    // and batch file names derived from it. Answers whether a file was created.
    bool Show();
    bool ShowForSession(const QString &sessionFile);

    // Fills options with the logons and, for a session file, the derived names.
    void InitOptions(TLogonBatchOptions &options, const QString &sessionFile) const;

    // The session file with its own suffix replaced by newExtension (added when it has none).
    static QString DeriveFileName(const QString &sessionFile, const QString &newExtension);
    // The batch file's extension on this system: ".bat" on Windows, ".sh" elsewhere.
    static QString BatchExtension();
    // Masks the first password="..." value of an option string with six
    // asterisks; given the password, the whole of it is masked even when it
    // holds a quote.
    static QString MaskPassword(const QString &optionString, const QString &password = {});
    // The logon's command-line option string with its password masked.
    static QString MaskedOptionString(const TLogonOption &option);
    // The caption of a logon's panel: its database type and " (Source DB)" or " (Target DB)".
    static QString PanelCaption(const TLogonOption &option, bool source);

    using TDialog = std::function<bool(TLogonBatchFileCreator &creator, const QString &sessionFile)>;
    static void SetDialog(TDialog dialog);

private:
    TLogonOption *FSourceLogonOption = nullptr;
    TLogonOption *FTargetLogonOption = nullptr;
};
