#pragma once

#include <QString>

#include <functional>

class TConvertStatus;

// A status event handler; every handler receives the status that fired it.
using TConvertStatusEvent = std::function<void(TConvertStatus &)>;

// Counters, texts and events of the item the record loop is running (or ran
// last). The loop never writes text itself: outputers bound to these events
// turn them into lines and progress displays.
class TConvertStatus {
public:
    TConvertStatusEvent OnStart;
    TConvertStatusEvent OnEnd;
    TConvertStatusEvent OnError;
    TConvertStatusEvent OnMessage;
    TConvertStatusEvent OnProgress;

    // Rows expected for the item; -1 when the source cannot count them.
    qint64 TotalRows = 0;
    qint64 SucceededCount = 0;
    qint64 ErrorCount = 0;
    double StartTick = 0;
    double EndTick = 0;
    // Why the item stopped early.
    QString Message;
    QString LastError;
    QString SourceDesc;
    QString DestDesc;

    // Counters and texts cleared, start time taken, OnStart fired.
    void Start();
    // End time taken, OnEnd fired.
    void Finish();
    // An item that ran without errors reports what it converted as its total.
    void FixTotal();
    void FireError() { Fire(OnError); }
    void FireMessage() { Fire(OnMessage); }
    void FireProgress() { Fire(OnProgress); }
    // Milliseconds since Start, to the current tick (not EndTick).
    double ElapsedMs() const;

private:
    void Fire(const TConvertStatusEvent &event) {
        if (event)
            event(*this);
    }
};
