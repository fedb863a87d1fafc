#pragma once

#include <QString>

#include <functional>
#include <mutex>
#include <vector>

class TProgressMonitor;
class TBatchOutputer;

// What a run on a worker thread has for the window: output lines, the calls
// on its progress monitor and on its per-item table, kept in order until the
// window's thread takes them. A newer progress count replaces one not yet
// taken, so the box holds no more than the window can show, whatever the row
// rate. Post may be called from any thread, Take and Replay belong to the
// window's.
class TRunMailbox {
public:
    struct TEvent {
        enum class TKind {
            Line,
            ClearBox,
            MonitorReset,
            MonitorTotal,
            MonitorProgress,
            MonitorFinish,
            MonitorError,
            MonitorStatus,
            BatchStart,
            BatchItemCount,
            BatchSource,
            BatchState,
            BatchCount,
            BatchDest,
            BatchTotal,
            BatchMessage
        };
        TKind Kind = TKind::Line;
        qint64 Number = 0;
        QString Text;
        // The monitor's start tick and noun when the call was made.
        double StartTick = 0;
        QString Noun;
    };

    // Where Replay shows the events; any part may be missing.
    struct TDisplay {
        TProgressMonitor *Monitor = nullptr;
        TBatchOutputer *Batch = nullptr;
        // Lines in order, several at once joined by line feeds.
        std::function<void(const QString &lines)> AddLines;
        std::function<void()> ClearBox;
    };

    // Called on the posting thread when the box gets its first event since
    // the last Take: the window is told once, however many events follow.
    void SetNotify(std::function<void()> notify) { FNotify = std::move(notify); }

    void Post(TEvent event);
    void PostLine(const QString &text);
    // Everything posted since the last Take, oldest first.
    std::vector<TEvent> Take();
    bool Empty() const;

    static void Replay(const std::vector<TEvent> &events, const TDisplay &display);

private:
    static void ReplayOne(const TEvent &event, const TDisplay &display);

    mutable std::mutex FLock;
    std::vector<TEvent> FEvents;
    bool FNotified = false;
    std::function<void()> FNotify;
};
