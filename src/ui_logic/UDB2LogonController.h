#pragma once

#include "ui_logic/UFormUseMode.h"

#include <QString>
#include <QStringList>

#include <optional>

class TDBLogon;
class TLogonPrompt;
class TDB2DBLogonOption;

// What the DB2 logon window shows and the user types, with the window's defaults.
struct TDB2LogonFields {
    QString Username;
    QString Password;
    QString Database = QStringLiteral("sample");
    QString Protocol = QStringLiteral("TCPIP");
    QString Hostname = QStringLiteral("127.0.0.1");
    // 0 shows as an empty field.
    int Port = 50000;
    bool SavePassword = false;
    bool UseUnicode = true;
    bool UseSSH = false;
    QString SSHHost;
    int SSHPort = 22;
    QString SSHUserName;
    QString SSHPassword;
    bool SSHSavePassword = false;

    bool operator==(const TDB2LogonFields &) const = default;
};

enum class TDB2LogonField { Hostname, Port, Database, Username, Password, SSHHost, SSHPort, SSHUserName };

// The first field the window refuses to connect without, and what it says.
struct TDB2FieldProblem {
    TDB2LogonField Field;
    QString Message;
};

// The ODBC driver the DB2 logon uses: the drivers unixODBC knows, the one the
// connection template names and the template itself (config.ini's [DB2]
// ConnectionString, or the built-in one for IBM's driver).
struct TDB2DriverChoice {
    QStringList Drivers;
    QString Driver;
    QString Template;
};

// Decides everything the DB2 logon window does: which recent logon it shows,
// what it checks before connecting, how it connects and what it remembers.
class TDB2LogonController {
public:
    // The logon's questions (host key, reconnect failures) go to prompt when
    // one is given; the window gives the dialog service's.
    TDB2LogonController(TDBLogon &logon, TFormUseMode mode, TLogonPrompt *prompt = nullptr);

    TFormUseMode Mode() const { return FMode; }
    TDBLogon &Logon() { return FLogon; }

    // The names of the stored logons, as the "Recent Databases" list shows them.
    QStringList RecentEntries() const;
    // Loads the logon used last (the first when that one is gone) and returns
    // its name; empty, with nothing loaded, when none is stored.
    QString LoadRecent();
    void LoadEntry(const QString &name);
    // The fields of the logon option as it stands.
    TDB2LogonFields Fields() const;

    // Host and port are asked for only when the protocol contains "TCP".
    static bool UsesHostAndPort(const QString &protocol);
    // In the window's order: host and port (TCP only), database, user name,
    // password, then the tunnel's host, port and user when it is used.
    static std::optional<TDB2FieldProblem> Check(const TDB2LogonFields &fields);

    // Puts the fields into the logon option and opens the connection, through
    // the tunnel when asked for; an open connection is remembered under its
    // name and made the one used last. Raises the failure.
    void Connect(const TDB2LogonFields &fields);
    bool Connected() const;

    static void ToOption(const TDB2LogonFields &fields, TDB2DBLogonOption &option);

    // The driver choice as it stands; a driver the template names that
    // unixODBC does not know is still listed, so that it shows.
    static TDB2DriverChoice DriverChoice();
    // The template the window proposes when the user picks a driver.
    static QString TemplateForDriver(const QString &driver);
    // Keeps the template for the next connection (config.ini) when it differs
    // from the one in use.
    static void SaveTemplate(const QString &templ);
    static TDB2LogonFields FromOption(const TDB2DBLogonOption &option);

private:
    TDB2DBLogonOption &Option() const;

    TDBLogon &FLogon;
    TFormUseMode FMode;
};
