/*
 * Holds the DB2 settings on top of the shared database logon part and moves them between the
 * settings store, settings-file sections, the command line and a data-access connection. Each load
 * and save calls the base class first, so the password, Unicode and SSH values travel with the DB2
 * fields. OptionToConnection comes last and turns the texts into connection properties.
 */
#include "logon/UDB2DBLogonOption.h"

#include "dal/UDBConnection.h"
#include "logon/ULogonValues.h"
#include "logon/UPasswordSource.h"
#include "platform/UExceptions.h"
#include "platform/UMyIniFile.h"
#include "platform/USettingsStore.h"

#include <utility>

namespace {

const QString KeyHostname = QStringLiteral("Hostname");
const QString KeyPort = QStringLiteral("Port");
const QString KeyUsername = QStringLiteral("Username");
const QString KeyDatabase = QStringLiteral("Database");
const QString KeyProtocol = QStringLiteral("Protocol");

// The value of the prefixed key, or of the plain one when the prefixed key is missing or empty.
QString ParamOrFallback(const QStringList &params, const QString &key, const QString &fallback) {
    const QString value = TLogonValues::TrimmedParam(params, key);
    return value.isEmpty() ? TLogonValues::TrimmedParam(params, fallback) : value;
}

// Quoted("db2_port", "50000") gives ` db2_port="50000"` with its leading space, so the fragments
// join straight into one command line.
QString Quoted(const QString &key, const QString &value) {
    return QStringLiteral(" ") + key + QStringLiteral("=\"") + value + QStringLiteral("\"");
}

} // namespace

// Checks the fields in a fixed order and keeps only the first missing one's message. The database
// message says "Server", the name the command line uses for it.
bool TDB2DBLogonOption::Validate() {
    if (Username.isEmpty())
        ErrorMessage = QStringLiteral("Please enter Username.");
    else if (Password.isEmpty())
        ErrorMessage = QStringLiteral("Please enter Password.");
    else if (Database.isEmpty())
        ErrorMessage = QStringLiteral("Please choose/enter Server.");
    else
        return true;
    return false;
}

QString TDB2DBLogonOption::ConnectionDesc() const {
    // "Standard" gives "user@SAMPLE"; any other protocol gives "user@host:50000:SAMPLE", with
    // empty parts left empty.
    if (Protocol == QLatin1String("Standard"))
        return Username + QLatin1Char('@') + Database;
    return Username + QLatin1Char('@') + Hostname + QLatin1Char(':') + Port + QLatin1Char(':') + Database;
}

void TDB2DBLogonOption::LoadFromRegistry(const QString &name) {
    TDBLogonOption::LoadFromRegistry(name);
    const TSettingsStore store(EntryKey(name));
    Hostname = store.ReadString(KeyHostname);
    Port = store.ReadString(KeyPort);
    Username = store.ReadString(KeyUsername);
    // Entries of older versions kept the database as "Server".
    Database = store.ValueExists(KeyDatabase) ? store.ReadString(KeyDatabase)
                                              : store.ReadString(QStringLiteral("Server"));
    Protocol = store.ReadString(KeyProtocol);
}

void TDB2DBLogonOption::SaveToRegistry(const QString &name) {
    TDBLogonOption::SaveToRegistry(name);
    TSettingsStore store(EntryKey(name));
    store.WriteString(KeyHostname, Hostname);
    store.WriteString(KeyPort, Port);
    store.WriteString(KeyUsername, Username);
    store.WriteString(KeyDatabase, Database);
    store.WriteString(KeyProtocol, Protocol);
    store.Flush();
}

void TDB2DBLogonOption::LoadFromIni(const QString &fileName, const QString &section) {
    TDBLogonOption::LoadFromIni(fileName, section);
    const TMyIniFile ini(fileName);
    Hostname = ini.ReadString(section, KeyHostname);
    // A section without a port gets 50000, the usual DB2 port.
    Port = ini.ReadString(section, KeyPort, QStringLiteral("50000"));
    Username = ini.ReadString(section, KeyUsername);
    Database = ini.ReadString(section, KeyDatabase);
    Protocol = ini.ReadString(section, KeyProtocol);
}

void TDB2DBLogonOption::SaveToIni(const QString &fileName, const QString &section) {
    TDBLogonOption::SaveToIni(fileName, section);
    TMyIniFile ini(fileName);
    ini.WriteString(section, KeyHostname, Hostname);
    ini.WriteString(section, KeyPort, Port);
    ini.WriteString(section, KeyUsername, Username);
    ini.WriteString(section, KeyDatabase, Database);
    ini.WriteString(section, KeyProtocol, Protocol);
}

void TDB2DBLogonOption::LoadFromCmd(const QStringList &params) {
    // Each prefixed key wins over its plain one, but "db2_server=" with nothing after it still
    // falls back to "server=X".
    Username = ParamOrFallback(params, QStringLiteral("db2_username"), QStringLiteral("username"));
    Password = TPasswordSource::Db2(params);
    Database = ParamOrFallback(params, QStringLiteral("db2_server"), QStringLiteral("server"));
    Protocol = ParamOrFallback(params, QStringLiteral("db2_protocol"), QStringLiteral("protocol"));
    Hostname = ParamOrFallback(params, QStringLiteral("db2_hostname"), QStringLiteral("hostname"));
    Port = ParamOrFallback(params, QStringLiteral("db2_port"), QStringLiteral("port"));
    // Lowercased, so "TRUE" becomes "true"; only an absent or blank value becomes "False".
    UseUnicode = TLogonValues::TrimmedParam(params, QStringLiteral("db2_unicode")).toLower();
    if (UseUnicode.isEmpty())
        UseUnicode = QStringLiteral("False");
    // On the command line an absent protocol means a catalogued database, unlike the member's
    // "TCPIP" default.
    if (Protocol.isEmpty())
        Protocol = QStringLiteral("Standard");
}

QString TDB2DBLogonOption::CmdLineParams() const {
    // Points into this object, so the fragment reflects the fields at the time of the call. The
    // password goes out as clear text.
    const std::pair<const char *, const QString *> pairs[] = {
        {"db2_username", &Username},  {"db2_password", &Password}, {"db2_server", &Database},
        {"db2_protocol", &Protocol},  {"db2_hostname", &Hostname}, {"db2_port", &Port},
        {"db2_unicode", &UseUnicode},
    };
    QString line;
    for (const auto &[key, value] : pairs)
        line += Quoted(QString::fromLatin1(key), *value);
    return line;
}

void TDB2DBLogonOption::OptionToConnection(TDBConnection &connection) const {
    // The database first, so that a failure below can name it.
    connection.SetDatabase(Database);
    connection.SetServer(Hostname);
    // A catalogued database is reached without host and port, so an empty
    // port is no error there.
    const bool standard = Protocol == QLatin1String("Standard");
    // With "Standard" and a blank port the port is 0. Otherwise the text must be an integer, so
    // "abc" raises "DB2 Port: 'abc' is not a valid integer value", and a blank port under TCPIP
    // raises the same way.
    int port = 0;
    try {
        port = standard && Port.trimmed().isEmpty() ? 0 : TLogonValues::TextToInt(Port);
    } catch (const EConvertError &e) {
        throw EConvertError(QStringLiteral("DB2 Port: ") + e.Message());
    }
    connection.SetPort(port);
    connection.SetUsername(Username);
    connection.SetPassword(Password);
    // The layer needs the protocol to leave host and port out for a catalogued database.
    connection.SetProtocol(standard ? Protocol : QStringLiteral("TCPIP"));
    connection.SetSpecificOption(QStringLiteral("UseUnicode"), UseUnicode);
}
