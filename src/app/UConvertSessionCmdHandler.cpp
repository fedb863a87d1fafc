#include "app/UConvertSessionCmdHandler.h"

#include "app/UCmdLineProcessor.h"
#include "engine/ULogConvertOutputer.h"
#include "engine/UOutputer.h"
#include "platform/UStopSignals.h"
#include "session/UConvertSessionExecutor.h"
#include "session/USessionObjectFactory.h"
#include "session/UTaskSession.h"

#include <cstdio>

#include <unistd.h>

namespace {

// The live progress line on a terminal: rewritten in place, never logged.
void ShowLiveLine(const QString &line) {
    std::fputs("\r\x1b[K", stderr);
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

} // namespace

int TConvertSessionCmdHandler::Run(const QString &sessionFile, const QString &logFile,
                                   std::vector<TRunSummary::TItem> *items) {
    const std::unique_ptr<TTaskSession> session = FSessionObjectFactory->LoadSession(sessionFile);
    const std::unique_ptr<TOutputer> outputer = FSessionObjectFactory->NewOutputer(sessionFile, logFile);
    const std::unique_ptr<TSessionExecutor> executor = FSessionObjectFactory->NewExecutor();
    executor->SetSession(session.get());
    executor->SetOutputer(outputer.get());
    if (auto *log = dynamic_cast<TLogConvertOutputer *>(outputer.get()); log && ::isatty(STDERR_FILENO))
        log->SetLiveSink(&ShowLiveLine);
    auto *convert = dynamic_cast<TConvertSessionExecutor *>(executor.get());
    // SIGINT and SIGTERM stop the run as the Stop button does: the current row
    // finishes and the counts and "End Convert" are still logged.
    const TStopSignals stopSignals;
    if (convert)
        convert->SetStopRequest(&TStopSignals::Requested);
    const bool completed = executor->Execute();
    if (items && convert)
        *items = convert->ItemResults();

    if (!completed || !convert)
        return completed ? TCmdLineProcessor::Success : TCmdLineProcessor::Failure;
    if (convert->FailedItemCount() > 0)
        return TCmdLineProcessor::Failure;
    if (convert->StoppedOnRequest())
        return TCmdLineProcessor::Partly;
    if (convert->Stopped())
        return TCmdLineProcessor::Failure;
    if (convert->PartlyItemCount() > 0)
        return TCmdLineProcessor::Partly;
    return TCmdLineProcessor::Success;
}
