#include "log/UDebugHelper.h"

#include "log/ULog.h"
#include "log/UMemoryLogAppender.h"

namespace {

constexpr int DebugMemorySize = 524288;

} // namespace

// The registry adds this memory to "Global" when it creates that logger.
TMemoryLogAppender &TDebugHelper::Memory() {
    static TMemoryLogAppender memory(DebugMemorySize);
    return memory;
}

QString TDebugHelper::GetLogText() {
    TLog::GetLogger();
    return Memory().GetText();
}

void TDebugHelper::ClearLog() {
    Memory().Clear();
}
