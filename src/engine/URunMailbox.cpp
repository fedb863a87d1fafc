/*
 * Queues a worker run's events under one lock for the window's thread. Post appends an event or
 * overwrites a trailing progress event, and it calls the notify function only for the first event
 * since the last Take. Take swaps out the queue and rearms that notice. Replay walks a taken batch
 * in order, joining consecutive lines into one AddLines call and sending every other event to the
 * box, the monitor or the table.
 */
#include "engine/URunMailbox.h"

#include "engine/UBatchOutputer.h"
#include "engine/UProgressMonitor.h"

using TKind = TRunMailbox::TEvent::TKind;

void TRunMailbox::Post(TEvent event) {
    bool notify = false;
    {
        const std::lock_guard<std::mutex> guard(FLock);
        // Only a progress event directly behind another is merged. A total or status between them
        // keeps both, so the window still sees the calls in order.
        if (event.Kind == TKind::MonitorProgress && !FEvents.empty() &&
            FEvents.back().Kind == TKind::MonitorProgress)
            FEvents.back() = std::move(event);
        else
            FEvents.push_back(std::move(event));
        if (!FNotified) {
            FNotified = true;
            notify = true;
        }
    }
    if (notify && FNotify)
        FNotify();
}

void TRunMailbox::PostLine(const QString &text) {
    TEvent event;
    event.Kind = TKind::Line;
    event.Text = text;
    Post(std::move(event));
}

std::vector<TRunMailbox::TEvent> TRunMailbox::Take() {
    const std::lock_guard<std::mutex> guard(FLock);
    std::vector<TEvent> events;
    // Resetting FNotified under the same lock as the swap makes the next Post notify again.
    events.swap(FEvents);
    FNotified = false;
    return events;
}

bool TRunMailbox::Empty() const {
    const std::lock_guard<std::mutex> guard(FLock);
    return FEvents.empty();
}

void TRunMailbox::Replay(const std::vector<TEvent> &events, const TDisplay &display) {
    QString lines;
    bool haveLines = false;
    const auto flushLines = [&] {
        if (haveLines && display.AddLines)
            display.AddLines(lines);
        lines.clear();
        haveLines = false;
    };
    for (const TEvent &event : events) {
        if (event.Kind == TKind::Line) {
            if (haveLines)
                lines += QLatin1Char('\n');
            lines += event.Text;
            haveLines = true;
            continue;
        }
        // Any other event flushes the gathered lines first. So "a", "b", a progress, then "c" give
        // AddLines("a\nb"), the progress, then AddLines("c").
        flushLines();
        ReplayOne(event, display);
    }
    flushLines();
}

void TRunMailbox::ReplayOne(const TEvent &event, const TDisplay &display) {
    if (event.Kind == TKind::ClearBox) {
        if (display.ClearBox)
            display.ClearBox();
        return;
    }
    // Relies on the enum order: every kind from MonitorReset to MonitorStatus is a monitor call.
    if (event.Kind >= TKind::MonitorReset && event.Kind <= TKind::MonitorStatus) {
        TProgressMonitor *monitor = display.Monitor;
        if (!monitor)
            return;
        // The window's monitor takes the worker's start tick and noun, so its elapsed time and
        // unit match the run's.
        monitor->StartTick = event.StartTick;
        monitor->Noun = event.Noun;
        // The worker already left out the counts between two refresh steps.
        monitor->SetStep(1);
        switch (event.Kind) {
        case TKind::MonitorReset:
            monitor->Reset();
            break;
        case TKind::MonitorTotal:
            monitor->SetTotal(event.Number);
            break;
        case TKind::MonitorProgress:
            monitor->Progress(event.Number);
            break;
        case TKind::MonitorFinish:
            monitor->Finish(event.Number);
            break;
        case TKind::MonitorError:
            monitor->ShowError(event.Text);
            break;
        // Only MonitorStatus reaches the default.
        default:
            monitor->ShowStatus(event.Text);
            break;
        }
        return;
    }
    TBatchOutputer *batch = display.Batch;
    if (!batch)
        return;
    switch (event.Kind) {
    case TKind::BatchStart:
        batch->Start();
        break;
    case TKind::BatchItemCount:
        batch->SetItemCount(int(event.Number));
        break;
    case TKind::BatchSource:
        batch->SetSource(event.Text);
        break;
    case TKind::BatchState:
        batch->SetState(event.Text);
        break;
    case TKind::BatchCount:
        batch->SetCount(int(event.Number));
        break;
    case TKind::BatchDest:
        batch->SetDest(event.Text);
        break;
    case TKind::BatchTotal:
        batch->ShowTotal(event.Number);
        break;
    // Only BatchMessage reaches the default.
    default:
        batch->ShowMessage(event.Text);
        break;
    }
}
