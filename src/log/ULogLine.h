#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// "yyyy-mm-dd hh:mm:ss:zzz": the time stamp of every log line.
QString FormatLogTimeStamp(const QDateTime &time);

// Appends "[" + time stamp + "] " + text + CR LF to fileName, opening and
// closing the file for each line under one process-wide lock, in the system
// code page. Does nothing for an empty file name; raises EInOutError when the
// file cannot be written.
void AppendLogLine(const QString &fileName, const QString &text);

// The clock the log lines read; tests fix it to pin the line format.
using TLogClock = std::function<QDateTime()>;
void SetLogClock(TLogClock clock);
QDateTime LogNow();
