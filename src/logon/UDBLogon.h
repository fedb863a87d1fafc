#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class TDBConnection;
class TDBLogonOption;
class TLogonPrompt;
class TSSHConnection;

// Opens the program's one source-database connection: from a settings-file
// section (through the SSH tunnel when the section asks for it), from
// command-line parameters, or for the logon window. Owns the connection,
// the tunnel and the logon option.
class TDBLogon {
public:
    // A logon for the kind "DB2" with its own DB2 logon option.
    TDBLogon();
    // A logon for kind with the option made for that kind.
    TDBLogon(QString kind, std::unique_ptr<TDBLogonOption> option);
    ~TDBLogon();
    TDBLogon(const TDBLogon &) = delete;
    TDBLogon &operator=(const TDBLogon &) = delete;

    const QString &DBType() const { return FDBType; }
    TDBConnection &Connection() { return *FConnection; }
    TSSHConnection &Tunnel() { return *FTunnel; }
    TDBLogonOption &GetOption() { return *FOption; }

    // The window that answers the logon's questions; none in command-line mode.
    void SetPrompt(TLogonPrompt *prompt);
    // The dialect's statement that proves the connection alive; empty: the connection's own state counts.
    void SetCurrentTimeSql(const QString &sql) { FCurrentTimeSql = sql; }

    // Raise "Can not via ini login database <db>. [At SSH connect: ]<message>".
    bool LogonFromIni(const QString &fileName, const QString &section);
    // Raises "Can not via cmd login database <db>. <message>"; never uses the tunnel.
    bool LogonFromParams(const QStringList &params);
    // Connects with the option as it stands, through the tunnel when UseSSH is
    // set; the window's connect. Raises the layer's or the tunnel's error.
    void Connect();
    void Logoff();
    // Whether the connection still answers; reopens it when not. A failure to
    // reopen is shown through the prompt (logged without one).
    bool CheckConnection();
    QString ConnectionDesc() const;

private:
    void ConnectTunnel();
    bool IsAlive();

    QString FDBType;
    std::unique_ptr<TDBConnection> FConnection;
    std::unique_ptr<TSSHConnection> FTunnel;
    std::unique_ptr<TDBLogonOption> FOption;
    TLogonPrompt *FPrompt = nullptr;
    QString FCurrentTimeSql;
};
