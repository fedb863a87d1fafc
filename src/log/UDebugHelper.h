#pragma once

#include <QString>

class TMemoryLogAppender;

// The in-memory debug log on "Global" that exists for the whole process; the
// error report attaches its text.
class TDebugHelper {
public:
    static QString GetLogText();
    static void ClearLog();
    static TMemoryLogAppender &Memory();

    TDebugHelper() = delete;
};
