#pragma once

#include "engine/UConvertOutputer.h"

#include <functional>

// The command-line outputer: row errors, the stop message and the closing
// record line of every item go to the conversion log file only. While an
// item runs it adds a progress line every few seconds, and can keep a live
// one-line display (on a terminal) that never reaches the log file.
class TLogConvertOutputer : public TConvertOutputer {
public:
    // Milliseconds between two progress lines in the log file.
    static constexpr double LogProgressIntervalMs = 5000;
    // Milliseconds between two refreshes of the live line.
    static constexpr double LiveProgressIntervalMs = 250;

    // Receives the live line (empty to clear it); none by default.
    using TLiveSink = std::function<void(const QString &line)>;
    void SetLiveSink(TLiveSink sink) { FLiveSink = std::move(sink); }

    void HandleError() override;
    void HandleMessage() override;
    void HandleStart() override;
    void HandleEnd() override;
    void HandleProgress() override;

    // "Progress: 12000 records    Elapsed: 00:00:10    1200 records/s", with
    // "    12% of 100000" when the total is known.
    static QString ProgressLine(qint64 succeeded, qint64 total, double elapsedMs);
    // "12000 records, 1200 records/s, 12%, 00:01:13 left" (the last two when the total is known).
    static QString LiveLine(qint64 succeeded, qint64 total, double elapsedMs);

private:
    double FLastLogMs = 0;
    double FLastLiveMs = 0;
    TLiveSink FLiveSink;
};
