#include "app/UConvertSessionCmdHandler.h"

#include "app/UCmdLineProcessor.h"
#include "engine/UOutputer.h"
#include "session/UConvertSessionExecutor.h"
#include "session/USessionObjectFactory.h"
#include "session/UTaskSession.h"

int TConvertSessionCmdHandler::Run(const QString &sessionFile, const QString &logFile) {
    const std::unique_ptr<TTaskSession> session = FSessionObjectFactory->LoadSession(sessionFile);
    const std::unique_ptr<TOutputer> outputer = FSessionObjectFactory->NewOutputer(sessionFile, logFile);
    const std::unique_ptr<TSessionExecutor> executor = FSessionObjectFactory->NewExecutor();
    executor->SetSession(session.get());
    executor->SetOutputer(outputer.get());
    const bool completed = executor->Execute();

    const auto *convert = dynamic_cast<const TConvertSessionExecutor *>(executor.get());
    if (!completed || !convert)
        return completed ? TCmdLineProcessor::Success : TCmdLineProcessor::Failure;
    if (convert->Stopped() || convert->FailedItemCount() > 0)
        return TCmdLineProcessor::Failure;
    if (convert->PartlyItemCount() > 0)
        return TCmdLineProcessor::Partly;
    return TCmdLineProcessor::Success;
}
