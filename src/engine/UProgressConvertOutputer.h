#pragma once

#include "engine/UConvertOutputer.h"
#include "engine/UProgressMonitor.h"

#include <functional>
#include <memory>

// The window's outputer: lines go to the window's output box and to the
// conversion log file, and the rows of the running item drive a progress
// monitor. The window gives it its monitor (attached to the window's
// controls) and its output box; without them it shows nothing but still logs.
class TProgressConvertOutputer : public TConvertOutputer {
public:
    // Owns the monitor; a monitor that shows nothing when none is given.
    explicit TProgressConvertOutputer(std::unique_ptr<TProgressMonitor> monitor = nullptr);

    TProgressMonitor &Monitor() const { return *FMonitor; }

    // The window's multi-line output box: how to add a line and how to empty it.
    using TAddLine = std::function<void(const QString &)>;
    using TClearBox = std::function<void()>;
    void SetOutputBox(TAddLine addLine, TClearBox clear);

    void WriteLine(const QString &text) override;
    void Clear() override;

    void HandleError() override;
    void HandleMessage() override {}
    void HandleStart() override;
    void HandleEnd() override;
    void HandleProgress() override;

    // Refresh step for a total: about 100 refreshes per run.
    static qint64 ProgressStep(qint64 total);

private:
    std::unique_ptr<TProgressMonitor> FMonitor;
    TAddLine FAddLine;
    TClearBox FClearBox;
};
