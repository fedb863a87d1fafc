#pragma once

#include "source/UDBLogonBase.h"

#include <QString>
#include <QStringList>

#include <memory>

class TDBLogonOption;
class TLogonPrompt;
class TSSHConnection;

// Opens the program's one source-database connection: from a settings-file
// section (through the SSH tunnel when the section asks for it), from
// command-line parameters, or for the logon window. Owns the connection
// (through its base), the tunnel and the logon option.
class TDBLogon : public TDBLogonBase {
public:
    // Makes the kind's connection, tunnel and logon option (the class with the
    // suffix "DBLogonOption", made by name).
    explicit TDBLogon(const QString &kind = QStringLiteral("DB2"));
    ~TDBLogon() override;

    // Registers the logon classes for creation by name and makes the database
    // object factory create its logons as TDBLogon. Call once before the
    // first TDBObjectFactory is made.
    static void Install();

    TSSHConnection &Tunnel() { return *FTunnel; }
    TDBLogonOption &GetOption() { return *FOption; }

    // The window that answers the logon's questions; none in command-line mode.
    void SetPrompt(TLogonPrompt *prompt);
    // The statement that proves the connection alive: the kind's dialect's
    // CurrentTimeSql unless set here; empty: the connection's own state counts.
    void SetCurrentTimeSql(const QString &sql) { FCurrentTimeSql = sql; }

    // Raise "Can not via ini login database <db>. [At SSH connect: ]<message>".
    // A section without a password takes passwordIfNone.
    bool LogonFromIni(const QString &fileName, const QString &section, const QString &passwordIfNone = {});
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
    void Open(bool throughTunnel);
    void ConnectTunnel();
    bool IsAlive();

    std::unique_ptr<TSSHConnection> FTunnel;
    std::unique_ptr<TDBLogonOption> FOption;
    TLogonPrompt *FPrompt = nullptr;
    // Whether the last logon went through the tunnel (the command line's never does).
    bool FTunnelUsed = false;
    QString FCurrentTimeSql;
};
