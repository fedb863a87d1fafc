#pragma once

#include "engine/UProgressMonitor.h"

// A monitor for code that needs one without a window: it shows nothing.
class TMockProgressMonitor : public TProgressMonitor {
public:
    void SetTotal(qint64) override {}
    void Progress(qint64) override {}
    void Finish(qint64) override {}
    void Reset() override {}
    void ShowError(const QString &) override {}
    void ShowStatus(const QString &) override {}
};
