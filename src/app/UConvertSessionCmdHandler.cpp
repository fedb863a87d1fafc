/*
 * Runs one session file unattended. It loads the session and an outputer through the factory,
 * optionally overrides the verify level, and starts a TConvertRun that the caller waits on. A run
 * stop is tied to SIGINT and SIGTERM. When the run ends, the handler copies out the per-item
 * results and maps the executor's counts and stop state onto the command-line exit status.
 */
#include "app/UConvertSessionCmdHandler.h"

#include "app/UCmdLineProcessor.h"
#include "engine/ULogConvertOutputer.h"
#include "engine/UOutputer.h"
#include "options/UConvertMiscOptions.h"
#include "platform/UExceptions.h"
#include "platform/UStopSignals.h"
#include "session/UConvertRun.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionExecutor.h"
#include "session/USessionObjectFactory.h"
#include "session/UTaskSession.h"

#include <cstdio>

#include <unistd.h>

namespace {

// The live progress line on a terminal: rewritten in place, never logged.
void ShowLiveLine(const QString &line) {
    // "\r" returns to the start of the line and "\x1b[K" erases to its end, so each update
    // replaces the previous one.
    std::fputs("\r\x1b[K", stderr);
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

} // namespace

int TConvertSessionCmdHandler::Run(const QString &sessionFile, const QString &logFile,
                                   std::vector<TRunSummary::TItem> *items, const QString &verify) {
    const std::unique_ptr<TTaskSession> session = FSessionObjectFactory->LoadSession(sessionFile);
    const std::unique_ptr<TOutputer> outputer = FSessionObjectFactory->NewOutputer(sessionFile, logFile);
    auto *convertSession = dynamic_cast<TConvertSession *>(session.get());
    if (!convertSession)
        throw EError(QStringLiteral("TConvertSessionExecutor.SetSession: not a convert session"));
    TConvertMiscOptions::TVerifyLevel level = TConvertMiscOptions::TVerifyLevel::Off;
    // Only a level that ParseVerify accepts replaces the session's own level. An unparsable value
    // silently leaves the session's level in place.
    if (!verify.isEmpty() && TConvertMiscOptions::ParseVerify(verify, level))
        convertSession->MiscOptions().SetVerify(level);
    // The same run object as the window's, waited for here.
    TConvertRun run(*convertSession);
    run.SetOutputer(outputer.get());
    // The live line is attached only when stderr is a terminal, so redirected output gets no
    // escape sequences.
    if (auto *log = dynamic_cast<TLogConvertOutputer *>(outputer.get()); log && ::isatty(STDERR_FILENO))
        log->SetLiveSink(&ShowLiveLine);
    // SIGINT and SIGTERM stop the run as the Stop button does: the current row
    // finishes and the counts and "End Convert" are still logged.
    const TStopSignals stopSignals;
    run.SetStopRequest(&TStopSignals::Requested);
    run.Start();
    const bool completed = run.Wait();
    // Item results are copied even when the run did not complete.
    if (items)
        *items = run.Executor().ItemResults();

    const TConvertSessionExecutor &convert = run.Executor();
    if (!completed)
        return TCmdLineProcessor::Failure;
    // VerifyFailed is returned only when every failed item failed its check. For example, 3 failed
    // with 3 verify failures gives VerifyFailed, while 3 failed with 2 gives Failure.
    if (convert.FailedItemCount() > 0)
        return convert.FailedItemCount() == convert.VerifyFailedItemCount() ? TCmdLineProcessor::VerifyFailed
                                                                            : TCmdLineProcessor::Failure;
    // A stop on request yields Partly; any other stop falls through to Failure below.
    if (convert.StoppedOnRequest())
        return TCmdLineProcessor::Partly;
    if (convert.Stopped())
        return TCmdLineProcessor::Failure;
    if (convert.PartlyItemCount() > 0)
        return TCmdLineProcessor::Partly;
    return TCmdLineProcessor::Success;
}
