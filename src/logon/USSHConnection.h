#pragma once

#include <QString>

#include <memory>

class TLogonPrompt;
class TSSHTunnel;

// An SSH tunnel: logs on to an SSH server with a password and forwards a
// local port on 127.0.0.1 through it to a port on the server's host. The
// forwarding runs on a thread of its own until Disconnect.
class TSSHConnection {
public:
    static constexpr int FirstLocalPort = 4217;
    static constexpr int LocalPortTries = 20;

    TSSHConnection();
    ~TSSHConnection();
    TSSHConnection(const TSSHConnection &) = delete;
    TSSHConnection &operator=(const TSSHConnection &) = delete;

    QString HostName;
    int Port = 0;
    QString UserName;
    QString Password;
    // Password authentication when exactly "Password", public-key authentication otherwise.
    QString AuthenticationKind = QStringLiteral("Password");
    // The local end of the forwarding; a busy port moves it on, and it stays
    // where it was last used.
    int LocalPort = FirstLocalPort;
    // The database port on the far side, set before each connect.
    int RemotePort = 0;

    // Who is asked about an unknown server key; without one such a key is refused.
    void SetPrompt(TLogonPrompt *prompt) { FPrompt = prompt; }

    // Closes any tunnel still open, logs on, checks the server key, picks the
    // local port and starts forwarding. Raises EError on failure.
    void Connect();
    // Stops the forwarding and closes the SSH connection; never raises.
    void Disconnect();
    bool Active() const;
    // What went wrong in the forwarding since the connect, if anything.
    QString LastFailure() const;

    // The file where accepted server keys are kept.
    static QString KnownHostsFile();

private:
    void Authenticate(void *session);
    int BindLocalPort();

    TLogonPrompt *FPrompt = nullptr;
    std::unique_ptr<TSSHTunnel> FTunnel;
};
