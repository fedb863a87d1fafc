#include "app/UCmdLineProcessor.h"

#include "app/UCmdLineKeys.h"
#include "log/UFileLogAppender.h"
#include "log/ULog.h"
#include "log/ULogFailures.h"
#include "logon/ULogonValues.h"
#include "platform/UExceptions.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

TCmdLineProcessor::TCmdLineProcessor() = default;

TCmdLineProcessor::~TCmdLineProcessor() {
    // The logger outlives this processor; it must not keep the freed appender.
    if (FLogger && FLogAppender)
        FLogger->RemoveAppender(FLogAppender.get());
}

QString TCmdLineProcessor::Param(const QString &key) const {
    return TLogonValues::TrimmedParam(FParams, key);
}

namespace {

// From the best outcome to the worst.
int Severity(int outcome) {
    switch (outcome) {
    case TCmdLineProcessor::Success:
        return 0;
    case TCmdLineProcessor::Partly:
        return 1;
    case TCmdLineProcessor::VerifyFailed:
        return 2;
    default:
        return 3;
    }
}

} // namespace

void TCmdLineProcessor::SetOutcome(int outcome) {
    // The worst outcome of the run stands: a failure is never overwritten.
    if (Severity(outcome) > Severity(FOutcome))
        FOutcome = outcome;
}

// Opening for append neither empties an existing log nor leaves a new empty
// one behind when the run then adds nothing.
QString TCmdLineProcessor::LogFileProblem(const QString &fileName) {
    if (fileName.isEmpty())
        return {};
    const bool existed = QFileInfo::exists(fileName);
    QFile file(fileName);
    if (QFileInfo(fileName).isDir())
        return QStringLiteral("it is a folder");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return file.errorString();
    file.close();
    if (!existed)
        file.remove();
    return {};
}

bool TCmdLineProcessor::Init(const QStringList &params) {
    if (params.isEmpty())
        return false;
    FParams = params;
    FLogFile = Param(QStringLiteral("logfile"));
    // A run whose log cannot be written would report to nobody: refuse it
    // before anything is converted.
    const QString problem = LogFileProblem(FLogFile);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "tallowmere: cannot write the log file \"%s\": %s\n", qUtf8Printable(FLogFile),
                     qUtf8Printable(problem));
        SetOutcome(Failure);
        return false;
    }
    FLogAppender = std::make_unique<TFileLogAppender>(FLogFile);
    FLogAppender->Level = TLogLevel::Info;
    FLogger = &TLog::GetLogger(QStringLiteral("cmdline"));
    FLogger->AddAppender(FLogAppender.get());
    return RefuseUnknownKeys();
}

// A misspelt key would otherwise be ignored and the run go on without it
// (no session, another logon): nothing runs until every word is understood.
bool TCmdLineProcessor::RefuseUnknownKeys() {
    const QStringList unknown = TCmdLineKeys::Unknown(FParams);
    for (const QString &key : unknown) {
        const QString message = TCmdLineKeys::UnknownMessage(key);
        std::fprintf(stderr, "tallowmere: %s\n", qUtf8Printable(message));
        FLogger->Error(message);
    }
    if (unknown.isEmpty())
        return true;
    SetOutcome(Failure);
    return false;
}

bool TCmdLineProcessor::Execute(const QStringList &params) {
    TLogFailures::Clear();
    FStartTime = QDateTime::currentDateTime();
    bool result = false;
    if (Init(params)) {
        try {
            result = Process();
        } catch (const EError &e) {
            SetOutcome(Failure);
            FLogger->Error(e.Message());
        } catch (const std::exception &e) {
            SetOutcome(Failure);
            FLogger->Error(QString::fromLocal8Bit(e.what()));
        }
    }
    // A run whose log lost lines (told on stderr as they were lost) has no
    // full account anywhere: schedulers must see it failed.
    if (TLogFailures::Any()) {
        SetOutcome(Failure);
        result = false;
    }
    if (!FParams.isEmpty()) {
        Finish();
        result = result && FOutcome == Success;
    }
    return result;
}
