/*
 * Sets up a libssh session for one SSH server, checks the server's key, logs on, and hands the
 * session and a listening local socket to a TSSHTunnel, which forwards connections from then on.
 * Connect does its main-thread work in a fixed order: options, connect, key check, authentication,
 * local port, tunnel. Any failure raises EError, and the half-built session is freed by its owner.
 * Once the tunnel exists it owns the session, and Active and Disconnect only ask about it or
 * destroy it.
 */
#include "logon/USSHConnection.h"

#include "log/ULog.h"
#include "logon/USSHHandles.h"
#include "logon/USSHHostKeyCheck.h"
#include "logon/USSHTunnel.h"
#include "platform/UExceptions.h"
#include "platform/UFileHandle.h"
#include "platform/UFolders.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <utility>

namespace {

// Passed to libssh as SSH_OPTIONS_TIMEOUT, which takes a long counting seconds.
constexpr long ConnectTimeoutSeconds = 15;

} // namespace

TSSHConnection::TSSHConnection() = default;

TSSHConnection::~TSSHConnection() {
    // Destroying the tunnel stops its thread before the session is freed, so the connection closes
    // even when the owner never calls Disconnect.
    Disconnect();
}

bool TSSHConnection::Active() const {
    // False before the first Connect and after Disconnect. Also false once the tunnel's thread has
    // stopped or has seen the SSH connection drop.
    return FTunnel && FTunnel->Running();
}

void TSSHConnection::Disconnect() {
    // The tunnel's destructor wakes and joins its thread; then its session owner disconnects and
    // frees the session. With no tunnel this does nothing.
    FTunnel.reset();
}

QString TSSHConnection::KnownHostsFile() {
    return GetAppDataFolder(QStringLiteral("Tallowmere")) + "known_hosts";
}

namespace {

// A socket listening on 127.0.0.1 at port, or an invalid handle when the port is busy.
TFileHandle TryListen(int port) {
    // SOCK_CLOEXEC keeps the listener out of any child process. A failed socket call also yields
    // an invalid handle, which BindLocalPort treats like a busy port.
    TFileHandle listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!listener.Valid())
        return listener;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    // Binds to the loopback address only. A bind or listen failure, such as a port already in use,
    // closes the socket so the caller gets an invalid handle.
    if (::bind(listener.Get(), reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listener.Get(), SOMAXCONN) != 0)
        listener.Reset();
    return listener;
}

void SetOption(ssh_session session, ssh_options_e option, const void *value) {
    // Turns any libssh option failure into EError carrying the session's own error text.
    if (ssh_options_set(session, option, value) != SSH_OK)
        throw EError(SessionError(session));
}

} // namespace

// Listens on 127.0.0.1 from LocalPort on, trying at most LocalPortTries
// ports; the port found stays in LocalPort for the next connect. The
// forwarding serves only this machine: other hosts never reach the database
// through it.
int TSSHConnection::BindLocalPort() {
    // With LocalPort 4217 and 20 tries, ports 4217 to 4236 are tried. After the twentieth failure
    // EError is raised and LocalPort is left at 4236.
    for (int tried = 1;; ++tried) {
        TFileHandle listener = TryListen(LocalPort);
        // Release hands over the raw descriptor, and Connect wraps it again in a TFileHandle.
        if (listener.Valid())
            return listener.Release();
        if (tried == LocalPortTries)
            throw EError(QStringLiteral("Can not use SSH tunneling: bing listen port error."));
        ++LocalPort;
    }
}

void TSSHConnection::Connect() {
    // A tunnel left from an earlier Connect is closed first, so this object holds at most one
    // session.
    Disconnect();
    TSession session(ssh_new());
    if (!session)
        throw EError(QStringLiteral("Can not create an SSH session"));
    const QByteArray host = HostName.toUtf8();
    const QByteArray user = UserName.toUtf8();
    const QByteArray knownHosts = KnownHostsFile().toUtf8();
    // libssh reads SSH_OPTIONS_PORT as an unsigned int and SSH_OPTIONS_TIMEOUT as a long, so both
    // go through variables of exactly those types.
    const unsigned int port = static_cast<unsigned int>(Port);
    const long timeout = ConnectTimeoutSeconds;
    const int processConfig = 0;
    // Only the program's own settings count: no ~/.ssh/config, no system-wide known hosts.
    SetOption(session.get(), SSH_OPTIONS_PROCESS_CONFIG, &processConfig);
    SetOption(session.get(), SSH_OPTIONS_HOST, host.constData());
    SetOption(session.get(), SSH_OPTIONS_PORT, &port);
    SetOption(session.get(), SSH_OPTIONS_USER, user.constData());
    SetOption(session.get(), SSH_OPTIONS_TIMEOUT, &timeout);
    // The same file serves as both the user and the global known-hosts file. A key accepted in the
    // key check is written to it and read back on the next connect.
    SetOption(session.get(), SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData());
    SetOption(session.get(), SSH_OPTIONS_GLOBAL_KNOWNHOSTS, knownHosts.constData());
    if (ssh_connect(session.get()) != SSH_OK)
        throw EError(SessionError(session.get()));
    // The key is checked before Authenticate, so no password goes to a server whose key was
    // refused.
    TSSHHostKeyCheck::Check(session.get(), HostName, KnownHostsFile(), FPrompt);
    Authenticate(session.get());
    // The port is bound only after the logon succeeded, so a failed logon leaves no listener open.
    TFileHandle listener(BindLocalPort());
    // From here the tunnel owns the session and the listener, and only its thread uses the
    // session.
    FTunnel = std::make_unique<TSSHTunnel>(std::move(session), std::move(listener), HostName, RemotePort,
                                           LocalPort);
    // LocalPort is logged after BindLocalPort, which may have moved it past busy ports.
    TLog::GetLogger().Debug(QStringLiteral("TSSHConnection.Connect forwarding 127.0.0.1:%1 to %2:%3")
                                .arg(LocalPort)
                                .arg(HostName)
                                .arg(RemotePort));
}

void TSSHConnection::Authenticate(void *sessionHandle) {
    auto session = static_cast<ssh_session>(sessionHandle);
    // The comparison is case-sensitive, so "password" selects public-key authentication. The
    // temporary UTF-8 copy of Password lives until the call returns. Public-key authentication
    // passes no passphrase and leaves the choice of keys to libssh.
    const int result = AuthenticationKind == QLatin1String("Password")
                           ? ssh_userauth_password(session, nullptr, Password.toUtf8().constData())
                           : ssh_userauth_publickey_auto(session, nullptr, nullptr);
    // Anything short of full success, a partial logon included, raises EError.
    if (result != SSH_AUTH_SUCCESS)
        throw EError(SessionError(session));
}
