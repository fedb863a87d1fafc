#include "batch/UBatchOptions.h"

#include "platform/UExceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace {

QString &ExecutableOverride() {
    static QString path;
    return path;
}

// Inside double quotes a POSIX shell still expands "$", "`" and "\": a path
// holding one of them must reach the program as written.
QString ShellQuoted(const QString &text) {
#ifdef Q_OS_WIN
    return text;
#else
    QString quoted;
    quoted.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'"' || c == u'$' || c == u'`' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return quoted;
#endif
}

// Two names of one file: the same path once made absolute and cleaned, or
// the same existing file reached through a link.
bool SameFile(const QString &a, const QString &b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath()))
        return true;
    const QString canonical = first.canonicalFilePath();
    return !canonical.isEmpty() && canonical == second.canonicalFilePath();
}

} // namespace

QString TBatchOptions::ExecutablePath() {
    if (!ExecutableOverride().isEmpty())
        return ExecutableOverride();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

void TBatchOptions::SetExecutablePath(const QString &path) {
    ExecutableOverride() = path;
}

bool TBatchOptions::Validate() {
    if (SessionFile.isEmpty())
        ErrorText = QStringLiteral("Please enter sessoin file name.");
    else if (LogFile.isEmpty())
        ErrorText = QStringLiteral("Please enter log file name.");
    else if (BatchFile.isEmpty())
        ErrorText = QStringLiteral("Please enter batch file name.");
    else if (SameFile(BatchFile, SessionFile))
        ErrorText =
            QStringLiteral("The batch file must not be the session file \"") + SessionFile +
            QStringLiteral("\": writing it would destroy the session. Please enter another batch file name.");
    else if (SameFile(LogFile, SessionFile))
        ErrorText =
            QStringLiteral("The log file must not be the session file \"") + SessionFile +
            QStringLiteral("\": the run would write into the session. Please enter another log file name.");
    else if (SameFile(LogFile, BatchFile))
        ErrorText = QStringLiteral("The log file must not be the batch file \"") + BatchFile +
                    QStringLiteral("\". Please enter another log file name.");
    else
        return true;
    return false;
}

QString TBatchOptions::BatchLine() const {
    return QLatin1Char('"') + ShellQuoted(ExecutablePath()) + QStringLiteral("\"  ") + SessionKey +
           QStringLiteral("=\"") + ShellQuoted(SessionFile) + QStringLiteral("\" logfile=\"") +
           ShellQuoted(LogFile) + QLatin1Char('"');
}

QByteArray TBatchOptions::BatchFileContent() const {
#ifdef Q_OS_WIN
    const QString text = BatchLine() + QStringLiteral("\r\n");
#else
    // A carriage return would end up inside the last word of a shell script.
    const QString text = QStringLiteral("#!/bin/sh\n") + BatchLine() + QLatin1Char('\n');
#endif
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

void TBatchOptions::CreateBatchFile() {
    const QByteArray content = BatchFileContent();
    QFile file(BatchFile);
    // The file holds the logon words: only its owner reads and runs it.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !file.setPermissions(ownerOnly) ||
        file.write(content) != content.size())
        throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(BatchFile, file.errorString()));
    file.close();
}
