#include "engine/UOutputer.h"

#include "log/ULogFailures.h"
#include "log/ULogLine.h"
#include "platform/UExceptions.h"

void TOutputer::WriteLine(const QString &text) {
    if (FLogFileName.isEmpty())
        return;
    try {
        AppendLogLine(FLogFileName, text);
    } catch (const EError &e) {
        // The step that wrote the line fails as well: a run must not go on
        // unrecorded.
        TLogFailures::Report(FLogFileName, e.Message());
        throw;
    }
}
