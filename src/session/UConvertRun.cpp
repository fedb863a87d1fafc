/*
 * Runs one session's executor on its own thread and relays its progress to a display on the
 * owner's thread. The worker posts lines and events into FMailbox. The mailbox's notify queues
 * Deliver on this object's thread, which replays pending events at most once per
 * DeliveryIntervalMs and uses a single-shot timer to catch up. Finish joins the thread, empties
 * the mailbox to the display and emits Finished once. It runs either queued from Work when an
 * application exists, or from Wait. Every started run stays in a process-wide list until it
 * finishes or is destroyed, which lets StopAllAndWait reach all of them.
 */
#include "session/UConvertRun.h"

#include "engine/UProgressConvertOutputer.h"
#include "engine/URelayBatchOutputer.h"
#include "engine/URelayProgressMonitor.h"
#include "log/ULog.h"
#include "platform/UClassName.h"
#include "platform/UInFlightCall.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionExecutor.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// A function-local static list of raw pointers with no lock; Finish and the destructor take runs
// out of it.
QList<TConvertRun *> &ActiveRuns() {
    static QList<TConvertRun *> runs;
    return runs;
}

} // namespace

TConvertRun::TConvertRun(TConvertSession &session, QObject *parent)
    : QObject(parent), FSession(session), FExecutor(std::make_unique<TConvertSessionExecutor>()) {
    FExecutor->SetSession(&session);
    // The executor stops once Stop has been called or the extra stop check, when set, returns
    // true.
    FExecutor->SetStopRequest([this] { return FStopAsked || (FExtraStopRequest && FExtraStopRequest()); });
    FSinceDelivery.start();
    FDeliveryTimer.setSingleShot(true);
    connect(&FDeliveryTimer, &QTimer::timeout, this, &TConvertRun::ShowPending);
}

TConvertRun::~TConvertRun() {
    if (Running()) {
        // The display may be gone already; whoever waits for Finished still hears it.
        FDisplay = TRunMailbox::TDisplay();
        Stop();
        Wait();
    }
    // removeAll does nothing when the pointer is absent, which covers runs never started or
    // already finished.
    ActiveRuns().removeAll(this);
}

void TConvertRun::SetOutputer(TOutputer *outputer) {
    FExecutor->SetOutputer(outputer);
}

void TConvertRun::ShowIn(const TRunMailbox::TDisplay &display, const QString &logFileName,
                         bool perItemTable) {
    FDisplay = display;
    // The window outputer reports progress only through the mailbox, so the worker thread never
    // touches the display.
    FWindowOutputer =
        std::make_unique<TProgressConvertOutputer>(std::make_unique<TRelayProgressMonitor>(FMailbox));
    FWindowOutputer->SetOutputBox([this](const QString &line) { FMailbox.PostLine(line); },
                                  [this] {
                                      TRunMailbox::TEvent event;
                                      event.Kind = TRunMailbox::TEvent::TKind::ClearBox;
                                      FMailbox.Post(std::move(event));
                                  });
    FWindowOutputer->SetLogFileName(logFileName);
    FExecutor->SetOutputer(FWindowOutputer.get());
    // Per-item batch results are relayed only when the caller asks for a per-item table.
    if (perItemTable) {
        FRelayBatch = std::make_unique<TRelayBatchOutputer>(FMailbox);
        FExecutor->SetBatchOutputer(FRelayBatch.get());
    }
    // Posted from the run's thread: the delivery itself runs on this object's.
    FMailbox.SetNotify(
        [this] { QMetaObject::invokeMethod(this, &TConvertRun::Deliver, Qt::QueuedConnection); });
}

void TConvertRun::Start() {
    // A run starts at most once; a later Start is ignored, even after the run finished.
    if (FStarted)
        return;
    FStarted = true;
    ActiveRuns().append(this);
    FSinceDelivery.restart();
    FThread = std::thread([this] { Work(); });
}

void TConvertRun::Work() {
    bool completed = false;
    try {
        completed = FExecutor->Execute();
    } catch (const std::exception &e) {
        // Execute keeps its failures; this is the last guard of the thread.
        TLog::GetLogger().Error(QStringLiteral("In TConvertRun, ") + ExceptionMessage(e));
    }
    // Set before Finish is queued or Wait reads it, so Finished and Wait report this result.
    FCompleted = completed;
    // Without an event loop (the command line) Wait finishes the run.
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(this, &TConvertRun::Finish, Qt::QueuedConnection);
}

bool TConvertRun::Wait() {
    if (FThread.joinable())
        FThread.join();
    // Covers the case with no event loop. If the queued Finish has already run, its FFinished flag
    // makes this call do nothing.
    Finish();
    return FCompleted;
}

void TConvertRun::Stop() {
    FStopAsked = true;
    // A statement or fetch the run waits on ends now, not when the server answers.
    TInFlightCall::CancelAll();
}

void TConvertRun::Deliver() {
    // A timer that is already pending will show everything, so extra notifications are absorbed.
    if (FDeliveryTimer.isActive())
        return;
    const qint64 since = FSinceDelivery.elapsed();
    // If DeliveryIntervalMs is 100 and 30 ms have passed, the timer is set for 70 ms.
    if (since < DeliveryIntervalMs) {
        FDeliveryTimer.start(int(DeliveryIntervalMs - since));
        return;
    }
    ShowPending();
}

void TConvertRun::ShowPending() {
    FDeliveryTimer.stop();
    FSinceDelivery.restart();
    // Take empties the mailbox, so each event is replayed once.
    TRunMailbox::Replay(FMailbox.Take(), FDisplay);
}

void TConvertRun::Finish() {
    // A run that never started, or has already finished, emits nothing.
    if (FFinished || !FStarted)
        return;
    if (FThread.joinable())
        FThread.join();
    FFinished = true;
    ShowPending();
    ActiveRuns().removeAll(this);
    emit Finished(FCompleted);
}

QList<TConvertRun *> TConvertRun::Active() {
    return ActiveRuns();
}

void TConvertRun::StopAllAndWait() {
    // Copied first because Wait calls Finish, which removes runs from the list during the loop.
    const QList<TConvertRun *> runs = ActiveRuns();
    // Every run is asked to stop before any is waited on, so they all wind down at the same time.
    for (TConvertRun *run : runs)
        run->Stop();
    for (TConvertRun *run : runs) {
        run->Wait();
        TLog::GetLogger().Info(
            QStringLiteral("A conversion was stopped as the program ended: %1 records converted.")
                .arg(run->Executor().TotalRecords()));
    }
}
