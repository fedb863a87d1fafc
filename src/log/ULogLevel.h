#pragma once

// Ordered levels; a line reaches an appender when its level is at least the appender's.
enum class TLogLevel : int { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4 };
