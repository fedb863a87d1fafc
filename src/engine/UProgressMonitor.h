#pragma once

#include <QString>

// Shows a running count (of records, or of tables for a batch); the window's
// monitor drives a progress bar and three labels.
class TProgressMonitor {
public:
    TProgressMonitor() = default;
    TProgressMonitor(const TProgressMonitor &) = delete;
    TProgressMonitor &operator=(const TProgressMonitor &) = delete;
    virtual ~TProgressMonitor() = default;

    double StartTick = 0;
    // Refresh step, never 0.
    int Step = 1;
    // The counted unit.
    QString Noun = QStringLiteral("records");

    void SetStep(int n) { Step = n == 0 ? 1 : n; }

    // n is -1 when the total is not known.
    virtual void SetTotal(qint64 n) = 0;
    virtual void Progress(qint64 n) = 0;
    virtual void Finish(qint64 n) = 0;
    virtual void Reset() = 0;
    virtual void ShowError(const QString &text) = 0;
    virtual void ShowStatus(const QString &text) = 0;
};
