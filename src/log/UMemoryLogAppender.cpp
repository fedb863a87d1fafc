/*
 * Stores each formatted log line with its own time stamp in a list under one mutex, so a reader on
 * another thread sees only whole lines. Append trims the list through CheckSize when MaxSize is
 * set.
 */
#include "log/UMemoryLogAppender.h"

#include "log/ULogLine.h"

void TMemoryLogAppender::Append(const QString &text) {
    const std::lock_guard<std::mutex> guard(FLock);
    FLines.append(FormatLogTimeStamp(LogNow()) + QLatin1Char('\t') + text);
    if (MaxSize != 0)
        CheckSize();
}

QString TMemoryLogAppender::GetText() const {
    const std::lock_guard<std::mutex> guard(FLock);
    return FLines.join(QLatin1Char('\n'));
}

QStringList TMemoryLogAppender::Lines() const {
    const std::lock_guard<std::mutex> guard(FLock);
    return FLines;
}

void TMemoryLogAppender::Clear() {
    const std::lock_guard<std::mutex> guard(FLock);
    FLines.clear();
}

// Runs inside Append's lock and takes none itself, since the mutex is not recursive. The counter
// lets 1000 appends pass; the 1001st resets it and measures.
void TMemoryLogAppender::CheckSize() {
    // Measuring the whole text is costly, so it is done once in 1001 appends;
    // between checks the memory may outgrow MaxSize.
    if (FAppendCount < 1000) {
        ++FAppendCount;
        return;
    }
    FAppendCount = 0;
    const QString text = FLines.join(QLatin1Char('\n'));
    if (text.size() <= MaxSize)
        return;
    // With MaxSize 100 and 150 characters, this keeps "......" plus the last 94, exactly 100. The
    // first kept line is usually cut mid-way.
    const QString kept = QStringLiteral("......") + text.right(MaxSize - 6);
    FLines = kept.split(QLatin1Char('\n'));
}
