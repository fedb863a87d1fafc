/*
 * Keeps one error-level memory appender on the Global logger between Open and Close.
 * ReportIfErrors hands its text to the installed reporter and then clears it, so each error is
 * reported once.
 */
#include "log/UExceptionStat.h"

#include "log/ULog.h"
#include "log/UMemoryLogAppender.h"

#include <memory>

namespace {

constexpr int ErrorMemorySize = 1024;

std::unique_ptr<TMemoryLogAppender> &ErrorMemory() {
    static std::unique_ptr<TMemoryLogAppender> memory;
    return memory;
}

TExceptionStat::TReporter &Reporter() {
    static TExceptionStat::TReporter reporter;
    return reporter;
}

} // namespace

void TExceptionStat::Open() {
    // A second Open does nothing, so the appender is never added twice.
    if (ErrorMemory())
        return;
    ErrorMemory() = std::make_unique<TMemoryLogAppender>(ErrorMemorySize);
    ErrorMemory()->Level = TLogLevel::Error;
    TLog::GetLogger().AddAppender(ErrorMemory().get());
}

void TExceptionStat::Close() {
    if (!ErrorMemory())
        return;
    // Removed from the logger before it is freed, since the logger does not own its appenders.
    TLog::GetLogger().RemoveAppender(ErrorMemory().get());
    ErrorMemory().reset();
}

bool TExceptionStat::HasErrors() {
    return ErrorMemory() && !ErrorMemory()->GetText().isEmpty();
}

QString TExceptionStat::GetText() {
    return ErrorMemory() ? ErrorMemory()->GetText() : QString();
}

void TExceptionStat::ReportIfErrors(const QString &text) {
    if (!HasErrors())
        return;
    if (Reporter())
        Reporter()(text, GetText());
    // The memory is cleared even when no reporter is installed.
    Clear();
}

void TExceptionStat::Clear() {
    if (ErrorMemory())
        ErrorMemory()->Clear();
}

void TExceptionStat::SetReporter(TReporter reporter) {
    Reporter() = std::move(reporter);
}
