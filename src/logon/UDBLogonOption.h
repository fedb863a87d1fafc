#pragma once

#include "logon/ULogonOption.h"
#include "logon/USSHConnectionOption.h"

#include <memory>

class TDBConnection;
class TSSHConnection;

// What every relational-database logon has besides the common part: the
// Unicode switch, the SSH tunnel settings and the database kind.
class TDBLogonOption : public TLogonOption {
public:
    TDBLogonOption();
    ~TDBLogonOption() override;

    // "True" or "False", as the data-access layer's "UseUnicode" option wants it.
    QString UseUnicode = QStringLiteral("True");
    bool UseSSH = false;
    std::unique_ptr<TSSHConnectionOption> SSHOption;

    // "Software\Corvinex\" + the kind's short name + "List".
    QString ListKey() const override;
    void LoadFromRegistry(const QString &name) override;
    void SaveToRegistry(const QString &name) override;
    void LoadFromIni(const QString &fileName, const QString &section) override;
    void SaveToIni(const QString &fileName, const QString &section) override;
    QString GetDBType() const override { return DBTypeName(); }
    QString Description() const override;

    virtual QString DBTypeName() const = 0;
    // The name under which a successful logon is remembered.
    virtual QString ConnectionDesc() const = 0;

    // Puts host, port, database, user, password and options on a connection
    // of the data-access layer; raises EConvertError for a port that is no integer.
    virtual void OptionToConnection(TDBConnection &connection) const = 0;
    // Copies the tunnel settings into the tunnel object, then OptionToConnection.
    void ApplyToConnection(TDBConnection &connection, TSSHConnection &tunnel) const;
};
