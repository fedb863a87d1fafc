/*
 * Sends each line to AppendLogLine and turns an EError it throws into a TLogFailures report
 * instead of passing it to the caller that logged.
 */
#include "log/UFileLogAppender.h"

#include "log/ULogFailures.h"
#include "log/ULogLine.h"
#include "platform/UExceptions.h"

void TFileLogAppender::Append(const QString &text) {
    if (FileName.isEmpty())
        return;
    try {
        AppendLogLine(FileName, text);
    } catch (const EError &e) {
        TLogFailures::Report(FileName, e.Message());
    }
}
