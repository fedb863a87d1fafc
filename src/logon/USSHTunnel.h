#pragma once

#include "logon/USSHHandles.h"
#include "platform/UFileHandle.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

// An open tunnel: the SSH session, the local listener and the thread that
// accepts local connections and pumps their data through channels. Once the
// thread runs, only it touches the session.
class TSSHTunnel {
public:
    TSSHTunnel(TSession session, TFileHandle listener, const QString &destination, int destinationPort,
               int localPort);
    ~TSSHTunnel();
    TSSHTunnel(const TSSHTunnel &) = delete;
    TSSHTunnel &operator=(const TSSHTunnel &) = delete;

    bool Running() const { return !FStop && !FFailed; }
    QString Failure() const;

private:
    // One forwarded local connection.
    struct TForward;

    void Run();
    void Accept();
    void Pump(TForward &forward, short events);
    void ReadChannel(TForward &forward);
    // The thread never logs (the loggers belong to the main thread); it keeps
    // its last failure for the owner to ask.
    void Fail(const QString &message);

    TSession FSession;
    TFileHandle FListener;
    TFileHandle FWake;
    QByteArray FDestination;
    int FDestinationPort;
    int FLocalPort;
    std::list<TForward> FForwards;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FFailed{false};
    mutable std::mutex FFailureLock;
    QString FFailure;
    std::thread FThread;
};
