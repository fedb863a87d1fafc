#include "log/ULog.h"

#include "log/UDebugHelper.h"
#include "log/UMemoryLogAppender.h"

#include <memory>
#include <mutex>
#include <vector>

namespace {

struct TLoggerRegistry {
    std::mutex Lock;
    std::vector<std::unique_ptr<TLogger>> Loggers;
};

TLoggerRegistry &Registry() {
    static TLoggerRegistry registry;
    return registry;
}

} // namespace

TLogger &TLog::GetLogger(const QString &name) {
    // Loggers are never freed, so a reference stays good after the lock.
    const std::lock_guard<std::mutex> guard(Registry().Lock);
    auto &loggers = Registry().Loggers;
    for (const auto &logger : loggers)
        if (logger->Name().compare(name, Qt::CaseInsensitive) == 0)
            return *logger;
    loggers.push_back(std::make_unique<TLogger>(name));
    TLogger &logger = *loggers.back();
    // The debug memory hears "Global" from its first line on.
    if (name.compare(QLatin1String("Global"), Qt::CaseInsensitive) == 0)
        logger.AddAppender(&TDebugHelper::Memory());
    return logger;
}
