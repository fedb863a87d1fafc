#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class TMongoConnection;
class TMongoLogonOption;

// Opens the program's MongoDB connection from a settings-file section or
// from command-line parameters, and closes it. Owns the logon option (which
// the logon window edits in place) and the connection.
class TMongoLogon {
public:
    TMongoLogon();
    ~TMongoLogon();
    TMongoLogon(const TMongoLogon &) = delete;
    TMongoLogon &operator=(const TMongoLogon &) = delete;

    TMongoLogonOption &GetOption() { return *FOption; }
    TMongoConnection &Connection() { return *FConnection; }

    // Raise "Can not via ini login database <db>. <message>" when the connection fails.
    bool LogonFromIni(const QString &fileName, const QString &section);
    // Raise "Can not via cmd login database <db>. <message>" when the connection fails.
    bool LogonFromParams(const QStringList &params);
    void Logoff();
    bool IsConnected() const;
    QString GetConnectionDesc() const;

private:
    bool ConnectWrapped(const QString &how);

    std::unique_ptr<TMongoLogonOption> FOption;
    std::unique_ptr<TMongoConnection> FConnection;
};
