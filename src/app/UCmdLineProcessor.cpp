#include "app/UCmdLineProcessor.h"

#include "log/UFileLogAppender.h"
#include "log/ULog.h"
#include "logon/ULogonValues.h"
#include "platform/UExceptions.h"

TCmdLineProcessor::TCmdLineProcessor() = default;

TCmdLineProcessor::~TCmdLineProcessor() {
    // The logger outlives this processor; it must not keep the freed appender.
    if (FLogger && FLogAppender)
        FLogger->RemoveAppender(FLogAppender.get());
}

QString TCmdLineProcessor::Param(const QString &key) const {
    return TLogonValues::TrimmedParam(FParams, key);
}

void TCmdLineProcessor::SetOutcome(int outcome) {
    // The worst outcome of the run stands: a failure is never overwritten.
    if (outcome == Failure || FOutcome == Success)
        FOutcome = outcome;
}

bool TCmdLineProcessor::Init(const QStringList &params) {
    if (params.isEmpty())
        return false;
    FParams = params;
    FLogFile = Param(QStringLiteral("logfile"));
    FLogAppender = std::make_unique<TFileLogAppender>(FLogFile);
    FLogAppender->Level = TLogLevel::Info;
    FLogger = &TLog::GetLogger(QStringLiteral("cmdline"));
    FLogger->AddAppender(FLogAppender.get());
    return true;
}

bool TCmdLineProcessor::Execute(const QStringList &params) {
    if (!Init(params))
        return false;
    try {
        return Process();
    } catch (const EError &e) {
        SetOutcome(Failure);
        FLogger->Error(e.Message());
    } catch (const std::exception &e) {
        SetOutcome(Failure);
        FLogger->Error(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
