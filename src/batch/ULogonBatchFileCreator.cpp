#include "batch/ULogonBatchFileCreator.h"

#include "batch/ULogonBatchOptions.h"
#include "logon/ULogonOption.h"

#include <QFileInfo>

namespace {

TLogonBatchFileCreator::TDialog &Dialog() {
    static TLogonBatchFileCreator::TDialog dialog;
    return dialog;
}

} // namespace

void TLogonBatchFileCreator::SetDialog(TDialog dialog) {
    Dialog() = std::move(dialog);
}

bool TLogonBatchFileCreator::Show() {
    return ShowForSession(QString());
}

bool TLogonBatchFileCreator::ShowForSession(const QString &sessionFile) {
    return Dialog() ? Dialog()(*this, sessionFile) : false;
}

void TLogonBatchFileCreator::InitOptions(TLogonBatchOptions &options, const QString &sessionFile) const {
    options.SourceLogonOption = FSourceLogonOption;
    options.TargetLogonOption = FTargetLogonOption;
    options.SessionFile = sessionFile;
    if (sessionFile.isEmpty())
        return;
    options.LogFile = DeriveFileName(sessionFile, QStringLiteral(".log"));
    options.BatchFile = DeriveFileName(sessionFile, BatchExtension());
}

QString TLogonBatchFileCreator::DeriveFileName(const QString &sessionFile, const QString &newExtension) {
    // Only the file's own suffix is replaced: a folder named like the
    // extension stays, and a file without a suffix gets the new one added, so
    // the derived name never is the session file itself.
    const QFileInfo info(sessionFile);
    const QString suffix = info.suffix();
    if (suffix.isEmpty() || info.fileName() == QLatin1Char('.') + suffix)
        return sessionFile + newExtension;
    return sessionFile.left(sessionFile.size() - suffix.size() - 1) + newExtension;
}

QString TLogonBatchFileCreator::BatchExtension() {
#ifdef Q_OS_WIN
    return QStringLiteral(".bat");
#else
    return QStringLiteral(".sh");
#endif
}

QString TLogonBatchFileCreator::MaskPassword(const QString &optionString, const QString &password) {
    const QString marker = QStringLiteral("password=\"");
    const qsizetype at = optionString.indexOf(marker);
    if (at < 0)
        return optionString;
    const qsizetype start = at + marker.size();
    // The known password ends the mask, whatever it holds (a quote included);
    // without it the value ends at the next quote.
    qsizetype end = -1;
    if (!password.isEmpty() && optionString.mid(start, password.size() + 1) == password + QLatin1Char('"'))
        end = start + password.size();
    else
        end = optionString.indexOf(u'"', start);
    if (end < 0)
        end = optionString.size();
    QString masked = optionString;
    masked.replace(start, end - start, QStringLiteral("******"));
    if (end == optionString.size())
        masked += QLatin1Char('"');
    return masked;
}

QString TLogonBatchFileCreator::MaskedOptionString(const TLogonOption &option) {
    return MaskPassword(option.CmdLineParams(), option.Password);
}

QString TLogonBatchFileCreator::PanelCaption(const TLogonOption &option, bool source) {
    return option.GetDBType() + (source ? QStringLiteral(" (Source DB)") : QStringLiteral(" (Target DB)"));
}
