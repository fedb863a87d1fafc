#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class TFileLogAppender;
class TLogger;
class TSessionObjectFactory;

// What any product's command line needs: the parameter words, the "cmdline"
// logger writing to the file named by "logfile", and the outcome of the run
// as the process' exit status.
class TCmdLineProcessor {
public:
    // Exit status: 0 when every step succeeded, 2 when items ended "Partly",
    // 3 when the only failures were items whose check after the copy found
    // documents missing, 1 for any other logon, session-file or item failure.
    enum TOutcome { Success = 0, Failure = 1, Partly = 2, VerifyFailed = 3 };

    TCmdLineProcessor();
    virtual ~TCmdLineProcessor();
    TCmdLineProcessor(const TCmdLineProcessor &) = delete;
    TCmdLineProcessor &operator=(const TCmdLineProcessor &) = delete;

    void SetSessionObjectFactory(TSessionObjectFactory *factory) { FSessionObjectFactory = factory; }

    // Runs the whole command line; false when there was nothing to run or it failed.
    bool Execute(const QStringList &params);
    int Outcome() const { return FOutcome; }

    const QStringList &Params() const { return FParams; }
    const QString &LogFile() const { return FLogFile; }
    // When Execute began.
    const QDateTime &StartTime() const { return FStartTime; }

protected:
    virtual bool Process() { return false; }
    // Called last, however the run ended (also when a parameter was refused
    // or Process raised), with the outcome as it stands.
    virtual void Finish() {}

    // The trimmed value of the first word key=value whose key matches without regard to case.
    QString Param(const QString &key) const;
    TLogger &Logger() const { return *FLogger; }
    // False when the run ended before its log was opened (a log file that cannot be written).
    bool HasLogger() const { return FLogger != nullptr; }
    TSessionObjectFactory *SessionObjectFactory() const { return FSessionObjectFactory; }
    void SetOutcome(int outcome);

private:
    bool Init(const QStringList &params);
    bool RefuseUnknownKeys();
    // Why the log file cannot be written, or empty.
    static QString LogFileProblem(const QString &fileName);

    QStringList FParams;
    QString FLogFile;
    QDateTime FStartTime;
    TSessionObjectFactory *FSessionObjectFactory = nullptr;
    TLogger *FLogger = nullptr;
    std::unique_ptr<TFileLogAppender> FLogAppender;
    int FOutcome = Success;
};
