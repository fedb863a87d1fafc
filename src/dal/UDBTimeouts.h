#pragma once

#include <QString>

// How long the database side may keep the program waiting, in seconds; 0 is
// no limit. Read from the kind's section of config.ini ("LoginTimeout",
// "QueryTimeout", "ConnectionTimeout"). Drivers that do not honour a limit
// keep their own; TCP keep-alive options can then go into the connection
// template of the same section.
struct TDBTimeouts {
    static constexpr int DefaultLoginSeconds = 30;

    int LoginSeconds = DefaultLoginSeconds;
    int QuerySeconds = 0;
    int ConnectionSeconds = 0;

    static TDBTimeouts ForKind(const QString &kind);
};
