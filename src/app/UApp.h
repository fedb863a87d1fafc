#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TFileLogAppender;

// The generic application object: start-up, the choice between command-line
// and window mode, and the singleton every part of the program reaches the
// shared services through.
class TApp {
public:
    virtual ~TApp();
    TApp(const TApp &) = delete;
    TApp &operator=(const TApp &) = delete;

    // The parameters the process was started with (without the program);
    // the entry point records them before the singleton is built.
    static void SetCommandLine(const QString &program, const QStringList &params);
    static const QStringList &CommandLineParams();

    // The singleton; raises "TApp not create." when none exists.
    static TApp &GetInstance();
    static bool HasInstance();
    // True while the singleton exists and runs the window.
    static bool IsWindowMode();

    virtual bool IsCmdLineMode() const;
    // The whole life of the process; in the conversion products it ends by
    // freeing the singleton, so nothing may touch the object afterwards.
    virtual void Run();
    virtual bool RunCmdLine();
    virtual void RunWindow() = 0;
    virtual QString GetSystemInfo() const;

    const QString &AppName() const { return FAppName; }

    // Global exception hook: error line on "Global", the error report in
    // window mode, then the error memory cleared.
    static void HandleException(const QString &message);

    // Shows a message to the user in the error-report window; without a window
    // (command line, tests) the message goes to standard error.
    using TErrorReporter = std::function<void(const QString &message)>;
    static void SetErrorReporter(TErrorReporter reporter);
    static void ReportError(const QString &message);

protected:
    TApp();
    static void Publish(TApp *app);
    static void Unpublish(TApp *app);
    static TApp *Current();

    bool FIsWindowMode = false;
    std::unique_ptr<TFileLogAppender> ExceptionLogAppender;

private:
    void OpenWindowModeLogs();
    void CloseWindowModeLogs();

    QString FAppName;
};
