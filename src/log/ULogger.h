#pragma once

#include "log/ULogAppender.h"

#include <QString>
#include <vector>

class TLogger {
public:
    explicit TLogger(QString name) : FName(std::move(name)) {}

    const QString &Name() const { return FName; }

    void AddAppender(TLogAppender *appender);
    // Detaches an appender its owner is about to free; loggers otherwise keep
    // every appender for the life of the process.
    void RemoveAppender(TLogAppender *appender);

    void Log(TLogLevel level, const QString &text);
    void Debug(const QString &text) { Log(TLogLevel::Debug, text); }
    void Info(const QString &text) { Log(TLogLevel::Info, text); }
    void Error(const QString &text) { Log(TLogLevel::Error, text); }

    static QString FormatLine(TLogLevel level, const QString &text);

private:
    QString FName;
    std::vector<TLogAppender *> FAppenders;
};
