#pragma once

#include "dal/UDBTimeouts.h"
#include "dal/UOdbcHandle.h"

#include <QMap>
#include <QString>

// One database connection through ODBC: where and as whom to connect, the
// provider (database kind, "DB2"), the layer's specific options such as
// "UseUnicode", open and close, and what the server says about itself.
// Queries, scripts and metadata objects borrow it; it must outlive them.
class TDBConnection {
public:
    TDBConnection();
    ~TDBConnection();
    TDBConnection(const TDBConnection &) = delete;
    TDBConnection &operator=(const TDBConnection &) = delete;

    const QString &Server() const { return FServer; }
    void SetServer(const QString &value) { FServer = value; }
    int Port() const { return FPort; }
    void SetPort(int value) { FPort = value; }
    const QString &Database() const { return FDatabase; }
    void SetDatabase(const QString &value) { FDatabase = value; }
    const QString &Username() const { return FUsername; }
    void SetUsername(const QString &value) { FUsername = value; }
    const QString &Password() const { return FPassword; }
    void SetPassword(const QString &value) { FPassword = value; }
    // "TCPIP" (host and port) or "Standard" (the catalogued database name alone).
    const QString &Protocol() const { return FProtocol; }
    void SetProtocol(const QString &value) { FProtocol = value; }
    const QString &ProviderName() const { return FProviderName; }
    void SetProviderName(const QString &value) { FProviderName = value; }
    bool LoginPrompt() const { return FLoginPrompt; }
    void SetLoginPrompt(bool value) { FLoginPrompt = value; }

    // Options by name, such as "UseUnicode" = "True"; empty when unset.
    QString SpecificOption(const QString &name) const;
    void SetSpecificOption(const QString &name, const QString &value);
    // Whether character columns come as the layer's wide field types.
    bool UseUnicode() const;

    // The connection string the next Open uses (it holds the password).
    QString ConnectionString() const;

    // Connects; raises EDatabaseError with the driver's message on failure.
    void Open();
    void Close();
    bool Connected() const { return FConnected; }

    // The limits read from config.ini at the last Open.
    const TDBTimeouts &Timeouts() const { return FTimeouts; }

    // The server's product version as the driver reports it (SQL_DBMS_VER).
    QString ServerVersion() const;
    // The connection handle of an open connection; raises when closed.
    SQLHDBC Handle() const;

private:
    QString DriverName() const;
    QString Kind() const;
    void SetConnectAttr(SQLINTEGER attribute, int seconds);
    // elapsedMs: how long the driver tried before it gave up.
    [[noreturn]] void RaiseConnectError(qint64 elapsedMs);

    QString FServer;
    int FPort = 0;
    QString FDatabase;
    QString FUsername;
    QString FPassword;
    QString FProtocol = QStringLiteral("TCPIP");
    QString FProviderName;
    bool FLoginPrompt = false;
    QMap<QString, QString> FSpecificOptions;
    TOdbcHandle FEnvironment;
    TOdbcHandle FConnection;
    bool FConnected = false;
    TDBTimeouts FTimeouts;
};
