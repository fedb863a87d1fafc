/*
 * Runs one thread that serves every local connection of a forwarding over a single libssh session.
 * Each pass of Run polls the wake eventfd, the listener, the session socket and every client
 * socket. It then accepts a new client by opening a direct-tcpip channel for it, pumps each
 * forward both ways and drops the finished ones. The destructor sets FStop and writes to the
 * eventfd so the poll returns at once, then joins the thread before any channel or the session is
 * freed. Failures are kept under a mutex for the owning thread to read.
 */
#include "logon/USSHTunnel.h"

#include "log/ULog.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace {

// The poll timeout also bounds how long channel data already buffered by libssh waits, since every
// pass reads each channel whatever poll reported.
constexpr int PollIntervalMs = 50;
constexpr int ReadChunk = 32 * 1024;

void SetNonBlocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

} // namespace

// One forwarded local connection: a client socket and its direct-tcpip channel.
struct TSSHTunnel::TForward {
    TFileHandle Socket;
    TChannel Channel;
    // Data read from the channel and not yet sent to the client. It is filled only when empty, so
    // it never holds more than one read chunk.
    QByteArray ToSocket;
    // The client stopped sending, and EOF has been passed on to the channel.
    bool SocketEof = false;
    // Marks the forward for removal at the end of the pass.
    bool Done = false;
};

TSSHTunnel::TSSHTunnel(TSession session, TFileHandle listener, const QString &destination,
                       int destinationPort, int localPort)
    : FSession(std::move(session)), FListener(std::move(listener)), FWake(::eventfd(0, EFD_CLOEXEC)),
      FDestination(destination.toUtf8()), FDestinationPort(destinationPort), FLocalPort(localPort) {
    // Started last, once every member Run uses has its value.
    FThread = std::thread([this] { Run(); });
}

TSSHTunnel::~TSSHTunnel() {
    FStop = true;
    const quint64 one = 1;
    if (FWake.Valid() && ::write(FWake.Get(), &one, sizeof one) < 0)
        TLog::GetLogger().Debug(QStringLiteral("TSSHConnection: cannot wake the tunnel thread"));
    if (FThread.joinable())
        FThread.join();
    // Channels are closed and freed here, after the thread has stopped and before the session
    // member is destroyed.
    FForwards.clear();
}

QString TSSHTunnel::Failure() const {
    const std::lock_guard<std::mutex> lock(FFailureLock);
    return FFailure;
}

void TSSHTunnel::Fail(const QString &message) {
    const std::lock_guard<std::mutex> lock(FFailureLock);
    FFailure = message;
}

void TSSHTunnel::Run() {
    std::vector<pollfd> fds;
    while (!FStop) {
        fds.clear();
        fds.push_back({FWake.Get(), POLLIN, 0});
        fds.push_back({FListener.Get(), POLLIN, 0});
        fds.push_back({ssh_get_fd(FSession.get()), static_cast<short>(FForwards.empty() ? 0 : POLLIN), 0});
        for (const TForward &forward : FForwards) {
            short events = forward.SocketEof ? 0 : POLLIN;
            if (!forward.ToSocket.isEmpty())
                events |= POLLOUT;
            fds.push_back({forward.Socket.Get(), events, 0});
        }
        if (::poll(fds.data(), fds.size(), PollIntervalMs) < 0 && errno != EINTR)
            break;
        if (FStop)
            break;
        if (fds[1].revents & POLLIN)
            Accept();
        // Client sockets start at index 3, in list order. A forward that Accept added in this pass
        // has no entry yet and is pumped with no events.
        size_t index = 3;
        for (TForward &forward : FForwards)
            Pump(forward, index < fds.size() ? fds[index++].revents : 0);
        FForwards.remove_if([](const TForward &forward) { return forward.Done; });
        // A dropped SSH connection ends the thread, and FFailed makes Running report false from
        // then on.
        if (!ssh_is_connected(FSession.get())) {
            Fail(QStringLiteral("SSH tunnel closed: ") + SessionError(FSession.get()));
            FFailed = true;
            break;
        }
    }
}

void TSSHTunnel::Accept() {
    // A failed accept is ignored until the next pass.
    TFileHandle client(::accept4(FListener.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!client.Valid())
        return;
    TChannel channel(ssh_channel_new(FSession.get()));
    if (!channel || ssh_channel_open_forward(channel.get(), FDestination.constData(), FDestinationPort,
                                             "127.0.0.1", FLocalPort) != SSH_OK) {
        Fail(QStringLiteral("SSH tunnel: cannot open the forwarding to %1:%2: %3")
                 .arg(QString::fromUtf8(FDestination))
                 .arg(FDestinationPort)
                 .arg(SessionError(FSession.get())));
        return;
    }
    // Made non-blocking so that send and recv in Pump never stall the loop for the other forwards.
    SetNonBlocking(client.Get());
    FForwards.push_back(TForward{std::move(client), std::move(channel), {}, false, false});
}

void TSSHTunnel::ReadChannel(TForward &forward) {
    char buffer[ReadChunk];
    // A result of 0 means no data for now. Only SSH_ERROR ends the forward; channel EOF is handled
    // in Pump.
    const int n = ssh_channel_read_nonblocking(forward.Channel.get(), buffer, sizeof buffer, 0);
    if (n > 0)
        forward.ToSocket.append(buffer, n);
    else if (n == SSH_ERROR)
        forward.Done = true;
}

void TSSHTunnel::Pump(TForward &forward, short events) {
    ssh_channel channel = forward.Channel.get();
    // A new chunk is read only after the previous one was fully sent, which holds the channel back
    // while the client is slow.
    if (forward.ToSocket.isEmpty())
        ReadChannel(forward);
    if (!forward.ToSocket.isEmpty()) {
        // MSG_NOSIGNAL turns a write to a closed client into an error instead of SIGPIPE. EAGAIN
        // leaves the data for the next pass.
        const ssize_t sent = ::send(forward.Socket.Get(), forward.ToSocket.constData(),
                                    static_cast<size_t>(forward.ToSocket.size()), MSG_NOSIGNAL);
        if (sent > 0)
            forward.ToSocket.remove(0, sent);
        else if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            forward.Done = true;
    }
    if ((events & (POLLIN | POLLHUP | POLLERR)) && !forward.SocketEof) {
        char buffer[ReadChunk];
        const ssize_t n = ::recv(forward.Socket.Get(), buffer, sizeof buffer, 0);
        if (n > 0) {
            if (ssh_channel_write(channel, buffer, static_cast<uint32_t>(n)) == SSH_ERROR)
                forward.Done = true;
        } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            // Client EOF or a hard read error ends the client-to-server direction, and the server
            // is told with a channel EOF.
            forward.SocketEof = true;
            ssh_channel_send_eof(channel);
        }
    }
    // Once the server side has ended and all its data is delivered, the client gets EOF. The
    // forward stays until the client has ended too or the channel is closed, so a client may still
    // send after the server's EOF.
    const bool channelFinished = !ssh_channel_is_open(channel) || ssh_channel_is_eof(channel);
    if (channelFinished && forward.ToSocket.isEmpty()) {
        ::shutdown(forward.Socket.Get(), SHUT_WR);
        if (forward.SocketEof || !ssh_channel_is_open(channel))
            forward.Done = true;
    }
}
