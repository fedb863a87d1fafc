#include "log/UMemoryLogAppender.h"

#include "log/ULogLine.h"

void TMemoryLogAppender::Append(const QString &text) {
    FLines.append(FormatLogTimeStamp(LogNow()) + QLatin1Char('\t') + text);
    if (MaxSize != 0)
        CheckSize();
}

QString TMemoryLogAppender::GetText() const {
    return FLines.join(QLatin1Char('\n'));
}

void TMemoryLogAppender::Clear() {
    FLines.clear();
}

void TMemoryLogAppender::CheckSize() {
    // Measuring the whole text is costly, so it is done once in 1001 appends;
    // between checks the memory may outgrow MaxSize.
    if (FAppendCount < 1000) {
        ++FAppendCount;
        return;
    }
    FAppendCount = 0;
    const QString text = GetText();
    if (text.size() <= MaxSize)
        return;
    const QString kept = QStringLiteral("......") + text.right(MaxSize - 6);
    FLines = kept.split(QLatin1Char('\n'));
}
