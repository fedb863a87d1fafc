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

    // Raise "Can not via ini login database <db>. <message>" when the connection
    // fails; a malformed connection string is named by its key, section and file.
    // A section without a password takes passwordIfNone.
    bool LogonFromIni(const QString &fileName, const QString &section, const QString &passwordIfNone = {});
    // Raise "Can not via cmd login database <db>. <message>" when the connection
    // fails; a malformed connection string is named by its parameter.
    bool LogonFromParams(const QStringList &params);
    void Logoff();
    bool IsConnected() const;
    QString GetConnectionDesc() const;

private:
    // how: "ini" or "cmd"; uriSource: where the connection string came from.
    bool ConnectWrapped(const QString &how, const QString &uriSource);

    std::unique_ptr<TMongoLogonOption> FOption;
    std::unique_ptr<TMongoConnection> FConnection;
};
