#pragma once

#include "logon/ULogonOption.h"
#include "mongo/UMongoTlsOptions.h"

class TMongoConnection;

// The MongoDB logon settings: host and port or a connection string,
// database, user name and TLS. Old registry entries and sections without the
// connection string and TLS keys load as host-and-port logons without TLS.
class TMongoLogonOption : public TLogonOption {
public:
    QString Host = QStringLiteral("localhost");
    int Port = 27017;
    QString Database = QStringLiteral("test");
    QString Username;
    // A "mongodb://" or "mongodb+srv://" connection string that replaces host
    // and port when set; always kept without its passwords (see SetUri).
    QString Uri;
    TMongoTlsOptions Tls;

    // Keeps a connection string without its passwords: the user's password
    // goes to Password and the certificate key's to Tls, unless those are
    // given already, so that they are stored enciphered and never shown.
    void SetUri(const QString &uri);

    QString ListKey() const override { return QStringLiteral("Software\\Corvinex\\MongoList"); }
    bool Validate() override;
    // "Port" must be present in an entry.
    void LoadFromRegistry(const QString &name) override;
    void SaveToRegistry(const QString &name) override;
    void LoadFromIni(const QString &fileName, const QString &section) override;
    void SaveToIni(const QString &fileName, const QString &section) override;
    QString GetDBType() const override { return QStringLiteral("Mongo"); }
    // Reads "Host", "Port", "Database", "Username", "Password", "Uri" and the
    // TLS keys, each also under the "mongo_" name that CmdLineParams writes. A
    // missing port keeps 27017; a port that is no integer raises EConvertError.
    void LoadFromCmd(const QStringList &params) override;
    QString CmdLineParams() const override;

    void CopyToConnection(TMongoConnection &connection) const;
    // User name + "@" (both left out without a user) + host + ":" + port + ":" + database of the connection;
    // with a connection string its hosts (or SRV name) stand for host and port.
    // Never a password.
    static QString ConnectionDesc(const TMongoConnection &connection);

private:
    // The words of the connection string and of TLS, only those that are set.
    QString UriAndTlsParams() const;
};
