#include "logon/UMongoLogonOption.h"

#include "logon/ULogonValues.h"
#include "mongo/UMongoConnection.h"
#include "platform/UMyIniFile.h"
#include "platform/USettingsStore.h"

#include <QFileInfo>

namespace {

const QString KeyHost = QStringLiteral("Host");
const QString KeyPort = QStringLiteral("Port");
const QString KeyDatabase = QStringLiteral("Database");
const QString KeyUsername = QStringLiteral("Username");

// The plain key, or the "mongo_" one when the plain key is missing or empty.
QString MongoParam(const QStringList &params, const QString &key) {
    const QString value = TLogonValues::TrimmedParam(params, key);
    return value.isEmpty() ? TLogonValues::TrimmedParam(params, QStringLiteral("mongo_") + key) : value;
}

QString Quoted(const QString &key, const QString &value) {
    return QStringLiteral(" ") + key + QStringLiteral("=\"") + value + QStringLiteral("\"");
}

} // namespace

bool TMongoLogonOption::Validate() {
    if (!Host.isEmpty())
        return true;
    ErrorMessage = QStringLiteral("Please enter Host (hostname or ip).");
    return false;
}

void TMongoLogonOption::LoadFromRegistry(const QString &name) {
    TLogonOption::LoadFromRegistry(name);
    const TSettingsStore store(EntryKey(name));
    Host = store.ReadString(KeyHost);
    Port = TLogonValues::ReadRequiredInt(store, KeyPort);
    Database = store.ReadString(KeyDatabase);
    Username = store.ReadString(KeyUsername);
}

void TMongoLogonOption::SaveToRegistry(const QString &name) {
    TLogonOption::SaveToRegistry(name);
    TSettingsStore store(EntryKey(name));
    store.WriteString(KeyHost, Host);
    TLogonValues::WriteInt(store, KeyPort, Port);
    store.WriteString(KeyDatabase, Database);
    store.WriteString(KeyUsername, Username);
    store.Flush();
}

void TMongoLogonOption::LoadFromIni(const QString &fileName, const QString &section) {
    const QString fullName = QFileInfo(fileName).absoluteFilePath();
    TLogonOption::LoadFromIni(fullName, section);
    const TMyIniFile ini(fullName);
    Host = ini.ReadString(section, KeyHost, QStringLiteral("localhost"));
    Port = ini.ReadInteger(section, KeyPort, 27017);
    Database = ini.ReadString(section, KeyDatabase, QStringLiteral("test"));
    Username = ini.ReadString(section, KeyUsername);
}

void TMongoLogonOption::SaveToIni(const QString &fileName, const QString &section) {
    TLogonOption::SaveToIni(fileName, section);
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("DBType"), GetDBType());
    ini.WriteString(section, KeyHost, Host);
    ini.WriteInteger(section, KeyPort, Port);
    ini.WriteString(section, KeyDatabase, Database);
    ini.WriteString(section, KeyUsername, Username);
}

void TMongoLogonOption::LoadFromCmd(const QStringList &params) {
    Host = MongoParam(params, KeyHost);
    const QString port = MongoParam(params, KeyPort);
    Port = port.isEmpty() ? 27017 : TLogonValues::TextToInt(port);
    Database = MongoParam(params, KeyDatabase);
    Username = MongoParam(params, KeyUsername);
    Password = MongoParam(params, QStringLiteral("Password"));
}

QString TMongoLogonOption::CmdLineParams() const {
    return Quoted(QStringLiteral("mongo_username"), Username) +
           Quoted(QStringLiteral("mongo_password"), Password) + Quoted(QStringLiteral("mongo_host"), Host) +
           Quoted(QStringLiteral("mongo_database"), Database) +
           Quoted(QStringLiteral("mongo_port"), QString::number(Port));
}

void TMongoLogonOption::CopyToConnection(TMongoConnection &connection) const {
    connection.Host = Host;
    connection.Port = Port;
    connection.Database = Database;
    connection.UserName = Username;
    connection.Password = Password;
}

QString TMongoLogonOption::ConnectionDesc(const TMongoConnection &connection) {
    return connection.UserName + QLatin1Char('@') + connection.Host + QLatin1Char(':') +
           QString::number(connection.Port) + QLatin1Char(':') + connection.Database;
}
