#include "logon/USSHConnection.h"

#include "log/ULog.h"
#include "logon/ULogonPrompt.h"
#include "platform/UExceptions.h"
#include "platform/UFolders.h"

#include <libssh/libssh.h>

#include <QtEndian>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <list>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr long ConnectTimeoutSeconds = 15;
constexpr int PollIntervalMs = 50;
constexpr int ReadChunk = 32 * 1024;

// One file descriptor, closed with its owner.
class TFileHandle {
public:
    explicit TFileHandle(int fd = -1) : FFd(fd) {}
    ~TFileHandle() { Reset(); }
    TFileHandle(TFileHandle &&other) noexcept : FFd(other.FFd) { other.FFd = -1; }
    TFileHandle &operator=(TFileHandle &&other) noexcept {
        if (this != &other) {
            Reset();
            FFd = other.FFd;
            other.FFd = -1;
        }
        return *this;
    }
    TFileHandle(const TFileHandle &) = delete;
    TFileHandle &operator=(const TFileHandle &) = delete;

    int Get() const { return FFd; }
    int Release() { return std::exchange(FFd, -1); }
    bool Valid() const { return FFd >= 0; }
    void Reset() {
        if (FFd >= 0)
            ::close(FFd);
        FFd = -1;
    }

private:
    int FFd;
};

struct TSessionDeleter {
    void operator()(ssh_session session) const {
        if (ssh_is_connected(session))
            ssh_disconnect(session);
        ssh_free(session);
    }
};
using TSession = std::unique_ptr<ssh_session_struct, TSessionDeleter>;

struct TChannelDeleter {
    void operator()(ssh_channel channel) const {
        if (ssh_channel_is_open(channel))
            ssh_channel_close(channel);
        ssh_channel_free(channel);
    }
};
using TChannel = std::unique_ptr<ssh_channel_struct, TChannelDeleter>;

struct TKeyDeleter {
    void operator()(ssh_key key) const { ssh_key_free(key); }
};
using TKey = std::unique_ptr<ssh_key_struct, TKeyDeleter>;

QString SessionError(ssh_session session) {
    return QString::fromUtf8(ssh_get_error(session));
}

// One forwarded local connection: a client socket and its direct-tcpip channel.
struct TForward {
    TFileHandle Socket;
    TChannel Channel;
    QByteArray ToSocket;
    bool SocketEof = false;
    bool Done = false;
};

QString Fingerprint(ssh_key key) {
    unsigned char *hash = nullptr;
    size_t length = 0;
    if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) != SSH_OK)
        return QStringLiteral("(unknown)");
    char *text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
    const QString fingerprint = QString::fromLatin1(text);
    ssh_string_free_char(text);
    ssh_clean_pubkey_hash(&hash);
    return fingerprint;
}

// The size of an RSA key is that of its modulus, the last field of the public
// key blob (string type, mpint e, mpint n); the other kinds have fixed sizes.
int RsaBits(ssh_key key) {
    char *base64 = nullptr;
    if (ssh_pki_export_pubkey_base64(key, &base64) != SSH_OK)
        return 0;
    const QByteArray blob = QByteArray::fromBase64(QByteArray(base64));
    ssh_string_free_char(base64);
    qsizetype pos = 0;
    QByteArray field;
    for (int i = 0; i < 3; ++i) {
        if (pos + 4 > blob.size())
            return 0;
        const quint32 length = qFromBigEndian<quint32>(blob.constData() + pos);
        pos += 4;
        if (pos + static_cast<qsizetype>(length) > blob.size())
            return 0;
        field = blob.mid(pos, length);
        pos += length;
    }
    while (!field.isEmpty() && field.at(0) == '\0')
        field.remove(0, 1);
    if (field.isEmpty())
        return 0;
    int bits = static_cast<int>(field.size() - 1) * 8;
    for (auto top = static_cast<unsigned char>(field.at(0)); top; top >>= 1)
        ++bits;
    return bits;
}

int KeyBits(ssh_key key) {
    switch (ssh_key_type(key)) {
    case SSH_KEYTYPE_RSA:
        return RsaBits(key);
    case SSH_KEYTYPE_ED25519:
    case SSH_KEYTYPE_ECDSA_P256:
        return 256;
    case SSH_KEYTYPE_ECDSA_P384:
        return 384;
    case SSH_KEYTYPE_ECDSA_P521:
        return 521;
    default:
        return 0;
    }
}

void SetNonBlocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

} // namespace

// The open tunnel: the SSH session, the local listener and the thread that
// accepts local connections and pumps their data through channels. Once the
// thread runs, only it touches the session.
class TSSHConnection::TTunnel {
public:
    TTunnel(TSession session, TFileHandle listener, QString destination, int destinationPort, int localPort)
        : FSession(std::move(session)), FListener(std::move(listener)), FWake(::eventfd(0, EFD_CLOEXEC)),
          FDestination(destination.toUtf8()), FDestinationPort(destinationPort), FLocalPort(localPort) {
        FThread = std::thread([this] { Run(); });
    }

    ~TTunnel() {
        FStop = true;
        const quint64 one = 1;
        if (FWake.Valid() && ::write(FWake.Get(), &one, sizeof one) < 0)
            TLog::GetLogger().Debug(QStringLiteral("TSSHConnection: cannot wake the tunnel thread"));
        if (FThread.joinable())
            FThread.join();
        FForwards.clear();
    }

    bool Running() const { return !FStop && !FFailed; }
    QString Failure() const {
        const std::lock_guard<std::mutex> lock(FFailureLock);
        return FFailure;
    }

private:
    void Run();
    void Accept();
    void Pump(TForward &forward, short events);
    void ReadChannel(TForward &forward);
    // The thread never logs (the loggers belong to the main thread); it keeps
    // its last failure for the owner to ask.
    void Fail(const QString &message) {
        const std::lock_guard<std::mutex> lock(FFailureLock);
        FFailure = message;
    }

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

void TSSHConnection::TTunnel::Run() {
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
        size_t index = 3;
        for (TForward &forward : FForwards)
            Pump(forward, index < fds.size() ? fds[index++].revents : 0);
        FForwards.remove_if([](const TForward &forward) { return forward.Done; });
        if (!ssh_is_connected(FSession.get())) {
            Fail(QStringLiteral("SSH tunnel closed: ") + SessionError(FSession.get()));
            FFailed = true;
            break;
        }
    }
}

void TSSHConnection::TTunnel::Accept() {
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
    SetNonBlocking(client.Get());
    FForwards.push_back(TForward{std::move(client), std::move(channel), {}, false, false});
}

void TSSHConnection::TTunnel::ReadChannel(TForward &forward) {
    char buffer[ReadChunk];
    const int n = ssh_channel_read_nonblocking(forward.Channel.get(), buffer, sizeof buffer, 0);
    if (n > 0)
        forward.ToSocket.append(buffer, n);
    else if (n == SSH_ERROR)
        forward.Done = true;
}

void TSSHConnection::TTunnel::Pump(TForward &forward, short events) {
    ssh_channel channel = forward.Channel.get();
    if (forward.ToSocket.isEmpty())
        ReadChannel(forward);
    if (!forward.ToSocket.isEmpty()) {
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
            forward.SocketEof = true;
            ssh_channel_send_eof(channel);
        }
    }
    const bool channelFinished = !ssh_channel_is_open(channel) || ssh_channel_is_eof(channel);
    if (channelFinished && forward.ToSocket.isEmpty()) {
        ::shutdown(forward.Socket.Get(), SHUT_WR);
        if (forward.SocketEof || !ssh_channel_is_open(channel))
            forward.Done = true;
    }
}

TSSHConnection::TSSHConnection() = default;

TSSHConnection::~TSSHConnection() {
    Disconnect();
}

bool TSSHConnection::Active() const {
    return FTunnel && FTunnel->Running();
}

void TSSHConnection::Disconnect() {
    FTunnel.reset();
}

QString TSSHConnection::KnownHostsFile() {
    return GetAppDataFolder(QStringLiteral("Tallowmere")) + "known_hosts";
}

void TSSHConnection::CheckHostKey(void *sessionHandle) {
    auto session = static_cast<ssh_session>(sessionHandle);
    const ssh_known_hosts_e state = ssh_session_is_known_server(session);
    if (state == SSH_KNOWN_HOSTS_OK)
        return;
    if (state == SSH_KNOWN_HOSTS_ERROR)
        throw EError(SessionError(session));
    ssh_key rawKey = nullptr;
    if (ssh_get_server_publickey(session, &rawKey) != SSH_OK)
        throw EError(SessionError(session));
    const TKey key(rawKey);
    const QString fingerprint = Fingerprint(key.get());
    if (state == SSH_KNOWN_HOSTS_CHANGED || state == SSH_KNOWN_HOSTS_OTHER)
        throw EError(
            QStringLiteral("The key of SSH server %1 does not match the key stored for it in %2 "
                           "(received %3). If the server's key was changed on purpose, remove the old "
                           "key from that file.")
                .arg(HostName, KnownHostsFile(), fingerprint));
    if (!FPrompt)
        throw EError(
            QStringLiteral("The authenticity of SSH server %1 can not be verified (fingerprint %2). "
                           "Connect once from the logon window and accept the key, or add the key to %3.")
                .arg(HostName, fingerprint, KnownHostsFile()));
    const QString question = QStringLiteral("The authenticity of server can not be verified.\r\n"
                                            "Fingerprint for the key received from server: ") +
                             fingerprint + QStringLiteral(".\r\n") + QStringLiteral("Key length: ") +
                             QString::number(KeyBits(key.get())) + QStringLiteral(" bits.\r\n") +
                             QStringLiteral("Are you sure you want to continue connecting?");
    if (!FPrompt->ConfirmHostKey(question))
        throw EError(QStringLiteral("The key of SSH server %1 was not accepted").arg(HostName));
    if (ssh_session_update_known_hosts(session) != SSH_OK)
        throw EError(SessionError(session));
}

namespace {

// A socket listening on 127.0.0.1 at port, or an invalid handle when the port is busy.
TFileHandle TryListen(int port) {
    TFileHandle listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!listener.Valid())
        return listener;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(listener.Get(), reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listener.Get(), SOMAXCONN) != 0)
        listener.Reset();
    return listener;
}

void SetOption(ssh_session session, ssh_options_e option, const void *value) {
    if (ssh_options_set(session, option, value) != SSH_OK)
        throw EError(SessionError(session));
}

} // namespace

// Listens on 127.0.0.1 from LocalPort on, trying at most LocalPortTries
// ports; the port found stays in LocalPort for the next connect. The
// forwarding serves only this machine: other hosts never reach the database
// through it.
int TSSHConnection::BindLocalPort() {
    for (int tried = 1;; ++tried) {
        TFileHandle listener = TryListen(LocalPort);
        if (listener.Valid())
            return listener.Release();
        if (tried == LocalPortTries)
            throw EError(QStringLiteral("Can not use SSH tunneling: bing listen port error."));
        ++LocalPort;
    }
}

void TSSHConnection::Connect() {
    Disconnect();
    TSession session(ssh_new());
    if (!session)
        throw EError(QStringLiteral("Can not create an SSH session"));
    const QByteArray host = HostName.toUtf8();
    const QByteArray user = UserName.toUtf8();
    const QByteArray knownHosts = KnownHostsFile().toUtf8();
    const unsigned int port = static_cast<unsigned int>(Port);
    const long timeout = ConnectTimeoutSeconds;
    const int processConfig = 0;
    // Only the program's own settings count: no ~/.ssh/config, no system-wide known hosts.
    SetOption(session.get(), SSH_OPTIONS_PROCESS_CONFIG, &processConfig);
    SetOption(session.get(), SSH_OPTIONS_HOST, host.constData());
    SetOption(session.get(), SSH_OPTIONS_PORT, &port);
    SetOption(session.get(), SSH_OPTIONS_USER, user.constData());
    SetOption(session.get(), SSH_OPTIONS_TIMEOUT, &timeout);
    SetOption(session.get(), SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData());
    SetOption(session.get(), SSH_OPTIONS_GLOBAL_KNOWNHOSTS, knownHosts.constData());
    if (ssh_connect(session.get()) != SSH_OK)
        throw EError(SessionError(session.get()));
    CheckHostKey(session.get());
    Authenticate(session.get());
    TFileHandle listener(BindLocalPort());
    FTunnel =
        std::make_unique<TTunnel>(std::move(session), std::move(listener), HostName, RemotePort, LocalPort);
    TLog::GetLogger().Debug(QStringLiteral("TSSHConnection.Connect forwarding 127.0.0.1:%1 to %2:%3")
                                .arg(LocalPort)
                                .arg(HostName)
                                .arg(RemotePort));
}

void TSSHConnection::Authenticate(void *sessionHandle) {
    auto session = static_cast<ssh_session>(sessionHandle);
    const int result = AuthenticationKind == QLatin1String("Password")
                           ? ssh_userauth_password(session, nullptr, Password.toUtf8().constData())
                           : ssh_userauth_publickey_auto(session, nullptr, nullptr);
    if (result != SSH_AUTH_SUCCESS)
        throw EError(SessionError(session));
}
