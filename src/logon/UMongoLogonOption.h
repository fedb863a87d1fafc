#pragma once

#include "logon/ULogonOption.h"

class TMongoConnection;

// The MongoDB logon settings: host, port, database and user name.
class TMongoLogonOption : public TLogonOption {
public:
    QString Host = QStringLiteral("localhost");
    int Port = 27017;
    QString Database = QStringLiteral("test");
    QString Username;

    QString ListKey() const override { return QStringLiteral("Software\\Corvinex\\MongoList"); }
    bool Validate() override;
    // "Port" must be present in an entry.
    void LoadFromRegistry(const QString &name) override;
    void SaveToRegistry(const QString &name) override;
    void LoadFromIni(const QString &fileName, const QString &section) override;
    void SaveToIni(const QString &fileName, const QString &section) override;
    QString GetDBType() const override { return QStringLiteral("Mongo"); }
    // Reads "Host", "Port", "Database", "Username" and "Password", each also
    // under the "mongo_" name that CmdLineParams writes. A missing port keeps
    // 27017; a port that is no integer raises EConvertError.
    void LoadFromCmd(const QStringList &params) override;
    QString CmdLineParams() const override;

    void CopyToConnection(TMongoConnection &connection) const;
    // User name + "@" + host + ":" + port + ":" + database of the connection.
    static QString ConnectionDesc(const TMongoConnection &connection);
};
