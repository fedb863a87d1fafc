#pragma once

#include "logon/UDBLogonOption.h"

// The DB2 logon settings: user, database (catalogued alias or name),
// protocol, host and port.
class TDB2DBLogonOption : public TDBLogonOption {
public:
    QString Username;
    // The DB2 database name or catalogued alias; the command line calls it the server.
    QString Database;
    // "TCPIP", or "Standard" for a catalogued database that needs no host and port.
    QString Protocol = QStringLiteral("TCPIP");
    QString Hostname;
    QString Port;

    QString DBTypeName() const override { return QStringLiteral("DB2"); }
    bool Validate() override;
    QString ConnectionDesc() const override;
    void LoadFromRegistry(const QString &name) override;
    void SaveToRegistry(const QString &name) override;
    void LoadFromIni(const QString &fileName, const QString &section) override;
    void SaveToIni(const QString &fileName, const QString &section) override;
    void LoadFromCmd(const QStringList &params) override;
    QString CmdLineParams() const override;
    void OptionToConnection(TDBConnection &connection) const override;
};
