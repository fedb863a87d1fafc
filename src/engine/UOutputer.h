#pragma once

#include <QString>

// Where a run writes its lines: the conversion log file, and for the window
// outputer also the window's output box.
class TOutputer {
public:
    TOutputer() = default;
    TOutputer(const TOutputer &) = delete;
    TOutputer &operator=(const TOutputer &) = delete;
    virtual ~TOutputer() = default;

    // Installs the outputer's handlers on what it reports.
    virtual void Bind() = 0;
    virtual void Clear() {}
    // One time-stamped line in LogFileName (nothing when that is empty); a
    // line the file does not take is reported to TLogFailures and raises.
    virtual void WriteLine(const QString &text);

    void SetLogFileName(const QString &name) { FLogFileName = name; }
    const QString &LogFileName() const { return FLogFileName; }

private:
    QString FLogFileName;
};
