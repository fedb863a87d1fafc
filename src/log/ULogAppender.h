#pragma once

#include "log/ULogLevel.h"

#include <QString>

// Receives formatted lines from the loggers it is registered on. A logger
// never owns its appenders: the owner keeps an appender alive while any
// logger may still hand it a line.
class TLogAppender {
public:
    virtual ~TLogAppender() = default;
    virtual void Append(const QString &text) = 0;

    TLogLevel Level = TLogLevel::Debug;
};
