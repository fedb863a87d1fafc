#include "log/ULogger.h"

#include <algorithm>
#include <mutex>

namespace {

// Lines come from the window's thread and from a run's thread; the lock
// keeps the appender lists and each appender's state whole.
std::recursive_mutex &LoggersLock() {
    static std::recursive_mutex lock;
    return lock;
}

} // namespace

void TLogger::AddAppender(TLogAppender *appender) {
    const std::lock_guard<std::recursive_mutex> guard(LoggersLock());
    FAppenders.push_back(appender);
}

void TLogger::RemoveAppender(TLogAppender *appender) {
    const std::lock_guard<std::recursive_mutex> guard(LoggersLock());
    FAppenders.erase(std::remove(FAppenders.begin(), FAppenders.end(), appender), FAppenders.end());
}

void TLogger::Log(TLogLevel level, const QString &text) {
    // Formatting is done once per line, and only when some appender wants it:
    // the debug trace is the most frequent caller.
    QString line;
    const std::lock_guard<std::recursive_mutex> guard(LoggersLock());
    for (TLogAppender *appender : FAppenders) {
        if (static_cast<int>(level) < static_cast<int>(appender->Level))
            continue;
        if (line.isNull())
            line = FormatLine(level, text);
        appender->Append(line);
    }
}

QString TLogger::FormatLine(TLogLevel level, const QString &text) {
    const char *prefix = "[debug]\t";
    switch (level) {
    case TLogLevel::Info:
        prefix = "[info]\t";
        break;
    case TLogLevel::Warn:
        prefix = "[warn]\t";
        break;
    case TLogLevel::Error:
        prefix = "[error]\t";
        break;
    case TLogLevel::Fatal:
        prefix = "[fatal]\t";
        break;
    default:
        break;
    }
    return QLatin1String(prefix) + text;
}
