#include "engine/UOutputer.h"

#include "log/ULogLine.h"

void TOutputer::WriteLine(const QString &text) {
    if (!FLogFileName.isEmpty())
        AppendLogLine(FLogFileName, text);
}
