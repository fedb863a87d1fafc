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
    const QString suffix = QFileInfo(sessionFile).suffix();
    if (suffix.isEmpty())
        return sessionFile;
    // The first occurrence, even one earlier in the path, as users have always seen it.
    QString name = sessionFile;
    const QString extension = QLatin1Char('.') + suffix;
    name.replace(name.indexOf(extension), extension.size(), newExtension);
    return name;
}

QString TLogonBatchFileCreator::BatchExtension() {
#ifdef Q_OS_WIN
    return QStringLiteral(".bat");
#else
    return QStringLiteral(".sh");
#endif
}

QString TLogonBatchFileCreator::MaskPassword(const QString &optionString) {
    const QString marker = QStringLiteral("password=\"");
    const qsizetype at = optionString.indexOf(marker);
    if (at < 0)
        return optionString;
    const qsizetype start = at + marker.size();
    const qsizetype end = optionString.indexOf(u'"', start);
    if (end < 0)
        return optionString;
    QString masked = optionString;
    masked.replace(start, end - start, QStringLiteral("******"));
    return masked;
}

QString TLogonBatchFileCreator::PanelCaption(const TLogonOption &option, bool source) {
    return option.GetDBType() + (source ? QStringLiteral(" (Source DB)") : QStringLiteral(" (Target DB)"));
}
