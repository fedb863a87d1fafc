#include "log/UDebugHelper.h"

#include "log/ULog.h"
#include "log/UMemoryLogAppender.h"

namespace {

constexpr int DebugMemorySize = 524288;

// Created on first use and registered on "Global" at once; it lives until the
// process ends, as the registry does.
TMemoryLogAppender &DebugMemory() {
    static TMemoryLogAppender *memory = [] {
        auto *appender = new TMemoryLogAppender(DebugMemorySize);
        appender->Level = TLogLevel::Debug;
        TLog::GetLogger().AddAppender(appender);
        return appender;
    }();
    return *memory;
}

} // namespace

QString TDebugHelper::GetLogText() {
    return DebugMemory().GetText();
}

void TDebugHelper::ClearLog() {
    DebugMemory().Clear();
}

TMemoryLogAppender &TDebugHelper::Memory() {
    return DebugMemory();
}
