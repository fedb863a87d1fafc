#include "engine/ULogConvertOutputer.h"

#include "engine/UConvertStatus.h"
#include "engine/UFormatDuration.h"

void TLogConvertOutputer::HandleError() {
    WriteLine(Status()->LastError);
}

void TLogConvertOutputer::HandleMessage() {
    WriteLine(Status()->Message);
}

void TLogConvertOutputer::HandleEnd() {
    const TConvertStatus &status = *Status();
    QString line = QString::number(status.SucceededCount) + QStringLiteral(" records") +
                   QStringLiteral("    Elapsed: ") + FormatDuration(status.ElapsedMs());
    if (status.ErrorCount > 0)
        line += QStringLiteral(".  ") + QString::number(status.ErrorCount) +
                QStringLiteral(" rows can not convert.");
    if (!status.SourceDesc.isEmpty() && !status.DestDesc.isEmpty()) {
        WriteLine(status.SourceDesc);
        WriteLine(status.DestDesc);
    }
    WriteLine(line);
}
