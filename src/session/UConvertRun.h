#pragma once

#include "engine/URunMailbox.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class TConvertSession;
class TConvertSessionExecutor;
class TOutputer;
class TProgressConvertOutputer;
class TBatchOutputer;

// One run of a conversion session on a thread of its own, for the window
// and the command line alike. The session (and what it reads and writes
// through) is used by the run's thread from Start until the run has ended:
// whoever owns them keeps them, and asks the run to stop and waits for it
// before freeing them (see Active). What the run has to show reaches the
// thread that made the run through its mailbox, at most a few times a second
// whatever the row rate; Finished follows once everything has been shown.
class TConvertRun : public QObject {
    Q_OBJECT

public:
    // Milliseconds between two deliveries of the mailbox to the display.
    static constexpr int DeliveryIntervalMs = 200;

    explicit TConvertRun(TConvertSession &session, QObject *parent = nullptr);
    // Stops a run still going and waits for it.
    ~TConvertRun() override;
    TConvertRun(const TConvertRun &) = delete;
    TConvertRun &operator=(const TConvertRun &) = delete;

    // The command line's way: lines go to this outputer (not owned) on the
    // run's thread.
    void SetOutputer(TOutputer *outputer);
    // The window's way: the run writes its lines into logFileName and shows
    // them, its progress and (with perItemTable) its items on the display,
    // on this object's thread.
    void ShowIn(const TRunMailbox::TDisplay &display, const QString &logFileName, bool perItemTable);
    // The window outputer ShowIn made; for lines before the run starts.
    TProgressConvertOutputer &WindowOutputer() const { return *FWindowOutputer; }
    // Asked between rows and items besides Stop (the command line's signals).
    void SetStopRequest(std::function<bool()> request) { FExtraStopRequest = std::move(request); }

    // Starts the run on its own thread; once only.
    void Start();
    // Waits for the run's thread; true when the session ran to its end (the
    // executor's Execute). Shows what is left and emits Finished if not done yet.
    bool Wait();
    // Callable from any thread: the run stops before its next row, and the
    // source's call in flight (a fetch waiting for the server) is cancelled.
    void Stop();
    // Started and not yet finished.
    bool Running() const { return FStarted && !FFinished; }
    bool StopAsked() const { return FStopAsked; }
    bool Completed() const { return FCompleted; }
    TConvertSessionExecutor &Executor() const { return *FExecutor; }
    TConvertSession &Session() const { return FSession; }

    // The runs started and not yet finished, oldest first (this object's thread).
    static QList<TConvertRun *> Active();
    // Stops every active run and waits for each (quitting the program).
    static void StopAllAndWait();

signals:
    void Finished(bool completed);

private:
    void Work();
    void Deliver();
    void ShowPending();
    void Finish();

    TConvertSession &FSession;
    std::unique_ptr<TConvertSessionExecutor> FExecutor;
    TRunMailbox FMailbox;
    TRunMailbox::TDisplay FDisplay;
    std::unique_ptr<TProgressConvertOutputer> FWindowOutputer;
    std::unique_ptr<TBatchOutputer> FRelayBatch;
    std::function<bool()> FExtraStopRequest;
    std::atomic<bool> FStopAsked{false};
    std::atomic<bool> FCompleted{false};
    bool FStarted = false;
    bool FFinished = false;
    std::thread FThread;
    QElapsedTimer FSinceDelivery;
    QTimer FDeliveryTimer;
};
