#include "log/UFileLogAppender.h"

#include "log/ULogLine.h"

void TFileLogAppender::Append(const QString &text) {
    if (!FileName.isEmpty())
        AppendLogLine(FileName, text);
}
