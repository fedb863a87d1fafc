#pragma once

#include "log/ULogger.h"

#include <QString>

// The process-wide registry of named loggers; names compare without regard to
// case and the registry owns its loggers for the life of the process.
class TLog {
public:
    static TLogger &GetLogger(const QString &name = QStringLiteral("Global"));

    TLog() = delete;
};
