#include "log/ULogger.h"

#include <algorithm>

void TLogger::AddAppender(TLogAppender *appender) {
    FAppenders.push_back(appender);
}

void TLogger::RemoveAppender(TLogAppender *appender) {
    FAppenders.erase(std::remove(FAppenders.begin(), FAppenders.end(), appender), FAppenders.end());
}

void TLogger::Log(TLogLevel level, const QString &text) {
    // Formatting is done once per line, and only when some appender wants it:
    // the debug trace is the most frequent caller.
    QString line;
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
