#pragma once

#include <QString>

#include <memory>

class TDBConnection;

// What the object factory needs of the logon it owns: the one connection of
// the database kind, made when the logon is made and owned by it. The logon
// of the connections subsystem derives from it and adds the logon window,
// the stored options and the tunnel.
class TDBLogonBase {
public:
    // Makes the kind's connection (TDBObjectFactory::CreateConnection).
    explicit TDBLogonBase(const QString &kind);
    virtual ~TDBLogonBase();
    TDBLogonBase(const TDBLogonBase &) = delete;
    TDBLogonBase &operator=(const TDBLogonBase &) = delete;

    const QString &DBType() const { return FDBType; }
    TDBConnection *Connection() const { return FConnection.get(); }

protected:
    QString FDBType;
    std::unique_ptr<TDBConnection> FConnection;
};
