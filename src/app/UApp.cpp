/*
 * Keeps the process-wide application state in function-local statics: the published TApp pointer,
 * the recorded command line and the error reporter. Because these are statics, they exist before
 * any TApp does. The entry point records the command line, and a derived object publishes itself.
 * Run then takes command-line mode when any parameter was recorded, else window mode. Window mode
 * opens an error-level exception log and the exception statistics around RunWindow, and closes
 * both whether RunWindow returns or throws.
 */
#include "app/UApp.h"

#include "log/UExceptionStat.h"
#include "log/UFileLogAppender.h"
#include "log/ULog.h"
#include "platform/UExceptions.h"
#include "platform/UFolders.h"

#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>
#include <QVersionNumber>

#include <cstdio>

namespace {

// Returns a reference so that Publish and Unpublish can assign to it; the static is built on first
// use, whatever order other statics start in.
TApp *&Singleton() {
    static TApp *app = nullptr;
    return app;
}

struct TCommandLine {
    QString Program;
    QStringList Params;
};

TCommandLine &CommandLine() {
    static TCommandLine commandLine;
    return commandLine;
}

TApp::TErrorReporter &ErrorReporter() {
    static TApp::TErrorReporter reporter;
    return reporter;
}

} // namespace

TApp::TApp() {
    // Only the first ".exe" goes, and only in lower case: an upper-case
    // extension stays part of the name.
    FAppName = QFileInfo(CommandLine().Program).fileName();
    const qsizetype exe = FAppName.indexOf(QLatin1String(".exe"));
    if (exe >= 0)
        FAppName.remove(exe, 4);
}

TApp::~TApp() = default;

void TApp::SetCommandLine(const QString &program, const QStringList &params) {
    CommandLine().Program = program;
    CommandLine().Params = params;
}

const QStringList &TApp::CommandLineParams() {
    return CommandLine().Params;
}

// Throws instead of returning null; code that may run outside the object's life checks HasInstance
// or uses Current.
TApp &TApp::GetInstance() {
    if (!Singleton())
        throw EError(QStringLiteral("TApp not create."));
    return *Singleton();
}

bool TApp::HasInstance() {
    return Singleton() != nullptr;
}

bool TApp::IsWindowMode() {
    return Singleton() && Singleton()->FIsWindowMode;
}

void TApp::Publish(TApp *app) {
    Singleton() = app;
}

// Clears only when the pointer still names this object, so an object going away never erases
// another that published itself later.
void TApp::Unpublish(TApp *app) {
    if (Singleton() == app)
        Singleton() = nullptr;
}

TApp *TApp::Current() {
    return Singleton();
}

bool TApp::IsCmdLineMode() const {
    return !CommandLine().Params.isEmpty();
}

bool TApp::RunCmdLine() {
    return false;
}

void TApp::Run() {
    TLog::GetLogger().Debug(QStringLiteral("Start ") + FAppName);
    // In command-line mode errors end in a debug line and a normal return, so the caller never
    // sees them; window-mode exceptions are rethrown once the logs are closed.
    if (IsCmdLineMode()) {
        try {
            RunCmdLine();
        } catch (const EError &e) {
            TLog::GetLogger().Debug(e.Message());
        } catch (const std::exception &e) {
            TLog::GetLogger().Debug(QString::fromLocal8Bit(e.what()));
        }
        return;
    }
    FIsWindowMode = true;
    OpenWindowModeLogs();
    try {
        RunWindow();
    } catch (...) {
        CloseWindowModeLogs();
        throw;
    }
    CloseWindowModeLogs();
}

void TApp::OpenWindowModeLogs() {
    ExceptionLogAppender = std::make_unique<TFileLogAppender>(GetExceptionLogFileName());
    ExceptionLogAppender->Level = TLogLevel::Error;
    TLog::GetLogger().AddAppender(ExceptionLogAppender.get());
    TExceptionStat::Open();
}

void TApp::CloseWindowModeLogs() {
    // The logger must not keep a pointer to the appender it is about to lose.
    TLog::GetLogger().RemoveAppender(ExceptionLogAppender.get());
    ExceptionLogAppender.reset();
    TExceptionStat::Close();
}

// For example, a kernel version "10.0.19045" gives "Version 10.0, Build 19045", and a missing part
// reads as 0; the edition is 64-bit whenever the architecture name contains "64".
QString TApp::GetSystemInfo() const {
    const QVersionNumber kernel = QVersionNumber::fromString(QSysInfo::kernelVersion());
    const QString edition = QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"))
                                ? QStringLiteral("64-bit Edition")
                                : QStringLiteral("32-bit Edition");
    QString info = QStringLiteral("%1 (Version %2.%3, Build %4, %5)")
                       .arg(QSysInfo::prettyProductName())
                       .arg(kernel.majorVersion())
                       .arg(kernel.minorVersion())
                       .arg(kernel.microVersion())
                       .arg(edition);
    const QLocale locale = QLocale::system();
    info += QStringLiteral("\r\nSystem Language: ") + QLocale::languageToString(locale.language());
    info += QStringLiteral("\r\nSystem Decimal Separator: ") + locale.decimalPoint();
    return info;
}

void TApp::HandleException(const QString &message) {
    TLog::GetLogger().Error(message);
    if (IsWindowMode())
        ReportError(message);
    TExceptionStat::Clear();
}

void TApp::SetErrorReporter(TErrorReporter reporter) {
    ErrorReporter() = std::move(reporter);
}

// An installed reporter gets the message alone; without one it goes to standard error in the local
// 8-bit encoding, followed by a newline.
void TApp::ReportError(const QString &message) {
    if (ErrorReporter()) {
        ErrorReporter()(message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}
