/*
 * Loads the MongoDB logon settings from a registry entry, a settings-file section or command-line
 * words, saves them back, and copies them into a connection. Each loader fills the fields and then
 * passes the connection string through SetUri, so passwords embedded in it move into Password or
 * the TLS key password and only the stripped string is kept. Ports go through PortOf, which turns
 * an empty text into 27017 and an invalid one into an error that names where it was written.
 * CmdLineParams writes lower-case "mongo_" words that LoadFromCmd reads back.
 */
#include "logon/UMongoLogonOption.h"

#include "logon/ULogonValues.h"
#include "logon/UPasswordSource.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoConnectionString.h"
#include "platform/UExceptions.h"
#include "platform/UMyIniFile.h"
#include "platform/USettingsStore.h"

#include <QFileInfo>

namespace {

// These key names are shared by the registry entry and the settings-file section. LoadFromCmd also
// looks them up, ignoring case, with or without the "mongo_" prefix.
const QString KeyHost = QStringLiteral("Host");
const QString KeyPort = QStringLiteral("Port");
const QString KeyDatabase = QStringLiteral("Database");
const QString KeyUsername = QStringLiteral("Username");
const QString KeyUri = QStringLiteral("Uri");
const QString KeyUseTls = QStringLiteral("UseTLS");
const QString KeyTlsCAFile = QStringLiteral("TLSCAFile");
const QString KeyTlsCertificateKeyFile = QStringLiteral("TLSCertificateKeyFile");
const QString KeyTlsCertificateKeyPassword = QStringLiteral("TLSCertificateKeyPassword");
const QString KeyTlsAllowInvalidCertificates = QStringLiteral("TLSAllowInvalidCertificates");
const QString KeyTlsAllowInvalidHostnames = QStringLiteral("TLSAllowInvalidHostnames");

// The plain key, or the "mongo_" one when the plain key is missing or empty.
QString MongoParam(const QStringList &params, const QString &key) {
    // Example: the words "Host=" and "mongo_host=db1" give "db1". Because keys match without
    // regard to case, "mongo_" + "Host" finds the lower-case "mongo_host" that CmdLineParams
    // writes.
    const QString value = TLogonValues::TrimmedParam(params, key);
    return value.isEmpty() ? TLogonValues::TrimmedParam(params, QStringLiteral("mongo_") + key) : value;
}

bool MongoBoolParam(const QStringList &params, const QString &key) {
    // A missing word reads as false, and so does any text that is neither True/False nor an
    // integer, such as "yes".
    return TLogonValues::TextToBool(MongoParam(params, key), false);
}

QString Quoted(const QString &key, const QString &value) {
    // The leading blank separates consecutive words. Example: Quoted("mongo_port", "27017") gives
    // mongo_port="27017".
    return QStringLiteral(" ") + key + QStringLiteral("=\"") + value + QStringLiteral("\"");
}

QString BoolText(bool value) {
    // This is lower case, which TextToBool still reads because it ignores case.
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A section's database: "test" when it is missing, unless a connection
// string names one, which then serves.
QString DefaultDatabase(const QString &uri) {
    // Example: with no Uri the default is "test"; with a Uri set the default is empty, so a
    // section without a Database key leaves Database empty.
    return uri.isEmpty() ? QStringLiteral("test") : QString();
}

// A port as written, 27017 when empty; a text that is no number fails with
// where it was written, never silently becomes the default.
int PortOf(const QString &text, const QString &where) {
    // Only the emptiness check uses the trimmed text. Examples: "" and "  " give 27017, while
    // "abc" raises "MongoDB Port: 'abc' is not a valid integer value".
    if (text.trimmed().isEmpty())
        return 27017;
    try {
        return TLogonValues::TextToInt(text);
    } catch (const EConvertError &e) {
        throw EConvertError(where + QStringLiteral(": ") + e.Message());
    }
}

} // namespace

void TMongoLogonOption::SetUri(const QString &uri) {
    TMongoConnectionString::TSecrets secrets;
    // WithoutSecrets puts what it removes into secrets, and Uri keeps the rest.
    Uri = TMongoConnectionString::WithoutSecrets(uri, &secrets);
    // A password that is already set wins over the one in the string.
    if (Password.isEmpty())
        Password = secrets.Password;
    if (Tls.CertificateKeyPassword.isEmpty())
        Tls.CertificateKeyPassword = secrets.CertificateKeyPassword;
}

bool TMongoLogonOption::Validate() {
    // Either a host or a connection string is enough.
    if (!Host.isEmpty() || !Uri.isEmpty())
        return true;
    ErrorMessage = QStringLiteral("Please enter Host (hostname or ip).");
    return false;
}

void TMongoLogonOption::LoadFromRegistry(const QString &name) {
    TLogonOption::LoadFromRegistry(name);
    const TSettingsStore store(EntryKey(name));
    Host = store.ReadString(KeyHost);
    // This raises when the entry has no Port, whereas the settings-file load falls back to 27017.
    Port = TLogonValues::ReadRequiredInt(store, KeyPort);
    Database = store.ReadString(KeyDatabase);
    Username = store.ReadString(KeyUsername);
    Tls.UseTls = TLogonValues::ReadBool(store, KeyUseTls, false);
    Tls.CAFile = store.ReadString(KeyTlsCAFile);
    Tls.CertificateKeyFile = store.ReadString(KeyTlsCertificateKeyFile);
    // The third argument names where the text was stored: the entry's key followed by
    // "\TLSCertificateKeyPassword".
    Tls.CertificateKeyPassword =
        LoadedPassword(store.ReadString(KeyTlsCertificateKeyPassword), PasswordEncrypted,
                       EntryKey(name) + QStringLiteral("\\") + KeyTlsCertificateKeyPassword);
    Tls.AllowInvalidCertificates = TLogonValues::ReadBool(store, KeyTlsAllowInvalidCertificates, false);
    Tls.AllowInvalidHostnames = TLogonValues::ReadBool(store, KeyTlsAllowInvalidHostnames, false);
    // This comes last so that a Password already set and the key password read above win over any
    // in the stored string.
    SetUri(store.ReadString(KeyUri));
}

void TMongoLogonOption::SaveToRegistry(const QString &name) {
    TLogonOption::SaveToRegistry(name);
    TSettingsStore store(EntryKey(name));
    store.WriteString(KeyHost, Host);
    TLogonValues::WriteInt(store, KeyPort, Port);
    store.WriteString(KeyDatabase, Database);
    store.WriteString(KeyUsername, Username);
    // Uri is written as kept, so it never holds the passwords that SetUri took out.
    store.WriteString(KeyUri, Uri);
    TLogonValues::WriteBool(store, KeyUseTls, Tls.UseTls);
    store.WriteString(KeyTlsCAFile, Tls.CAFile);
    store.WriteString(KeyTlsCertificateKeyFile, Tls.CertificateKeyFile);
    // The key's password is kept like the user's: only when passwords are saved.
    store.WriteString(KeyTlsCertificateKeyPassword,
                      SavePassword ? StoredPassword(Tls.CertificateKeyPassword) : QString());
    TLogonValues::WriteBool(store, KeyTlsAllowInvalidCertificates, Tls.AllowInvalidCertificates);
    TLogonValues::WriteBool(store, KeyTlsAllowInvalidHostnames, Tls.AllowInvalidHostnames);
    store.Flush();
}

void TMongoLogonOption::LoadFromIni(const QString &fileName, const QString &section) {
    // The path is resolved once so that the base load, the settings file and the error locations
    // all use the absolute path. Example: "app.ini" read with /srv as the current directory
    // becomes /srv/app.ini.
    const QString fullName = QFileInfo(fileName).absoluteFilePath();
    TLogonOption::LoadFromIni(fullName, section);
    const TMyIniFile ini(fullName);
    // A section without Host gets localhost, unlike the registry and command-line loads.
    Host = ini.ReadString(section, KeyHost, QStringLiteral("localhost"));
    Port = PortOf(ini.ReadString(section, KeyPort),
                  QStringLiteral("%1: [%2] %3").arg(fullName, section, KeyPort));
    Username = ini.ReadString(section, KeyUsername);
    Tls.UseTls = ini.ReadBool(section, KeyUseTls, false);
    Tls.CAFile = ini.ReadString(section, KeyTlsCAFile);
    Tls.CertificateKeyFile = ini.ReadString(section, KeyTlsCertificateKeyFile);
    Tls.CertificateKeyPassword =
        LoadedPassword(ini.ReadString(section, KeyTlsCertificateKeyPassword), PasswordEncrypted,
                       QStringLiteral("%1: [%2] %3").arg(fullName, section, KeyTlsCertificateKeyPassword));
    Tls.AllowInvalidCertificates = ini.ReadBool(section, KeyTlsAllowInvalidCertificates, false);
    Tls.AllowInvalidHostnames = ini.ReadBool(section, KeyTlsAllowInvalidHostnames, false);
    SetUri(ini.ReadString(section, KeyUri));
    // Database is read after SetUri because its default depends on whether Uri is set.
    Database = ini.ReadString(section, KeyDatabase, DefaultDatabase(Uri));
}

void TMongoLogonOption::SaveToIni(const QString &fileName, const QString &section) {
    // This writes to fileName as given, whereas LoadFromIni resolves the name to an absolute path.
    TLogonOption::SaveToIni(fileName, section);
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("DBType"), GetDBType());
    ini.WriteString(section, KeyHost, Host);
    ini.WriteInteger(section, KeyPort, Port);
    ini.WriteString(section, KeyDatabase, Database);
    ini.WriteString(section, KeyUsername, Username);
    ini.WriteString(section, KeyUri, Uri);
    ini.WriteBool(section, KeyUseTls, Tls.UseTls);
    ini.WriteString(section, KeyTlsCAFile, Tls.CAFile);
    ini.WriteString(section, KeyTlsCertificateKeyFile, Tls.CertificateKeyFile);
    // Enciphered whenever it is set, like the user's password in a section.
    ini.WriteString(section, KeyTlsCertificateKeyPassword, StoredPassword(Tls.CertificateKeyPassword));
    ini.WriteBool(section, KeyTlsAllowInvalidCertificates, Tls.AllowInvalidCertificates);
    ini.WriteBool(section, KeyTlsAllowInvalidHostnames, Tls.AllowInvalidHostnames);
}

void TMongoLogonOption::LoadFromCmd(const QStringList &params) {
    // A missing Host stays empty here, so Validate then passes only with a Uri.
    Host = MongoParam(params, KeyHost);
    const QString port = MongoParam(params, KeyPort);
    // A bad port raises at this point, after Host is set, leaving the fields below with their
    // earlier values.
    Port = PortOf(port, QStringLiteral("MongoDB Port"));
    Database = MongoParam(params, KeyDatabase);
    Username = MongoParam(params, KeyUsername);
    // Password is read before SetUri so that a Password word beats one in the connection string.
    Password = MongoParam(params, QStringLiteral("Password"));
    Tls.UseTls = MongoBoolParam(params, KeyUseTls);
    Tls.CAFile = MongoParam(params, KeyTlsCAFile);
    Tls.CertificateKeyFile = MongoParam(params, KeyTlsCertificateKeyFile);
    Tls.CertificateKeyPassword = MongoParam(params, KeyTlsCertificateKeyPassword);
    Tls.AllowInvalidCertificates = MongoBoolParam(params, KeyTlsAllowInvalidCertificates);
    Tls.AllowInvalidHostnames = MongoBoolParam(params, KeyTlsAllowInvalidHostnames);
    SetUri(MongoParam(params, KeyUri));
    // A password in the connection string counts before one from a file or the environment.
    if (Password.isEmpty())
        Password = TPasswordSource::Mongo(params);
}

QString TMongoLogonOption::CmdLineParams() const {
    // Username, password, host, database and port are always written, even when empty. The
    // connection string and TLS words are written only when set.
    return Quoted(QStringLiteral("mongo_username"), Username) +
           Quoted(QStringLiteral("mongo_password"), Password) + Quoted(QStringLiteral("mongo_host"), Host) +
           Quoted(QStringLiteral("mongo_database"), Database) +
           Quoted(QStringLiteral("mongo_port"), QString::number(Port)) + UriAndTlsParams();
}

QString TMongoLogonOption::UriAndTlsParams() const {
    QString words;
    if (!Uri.isEmpty())
        words += Quoted(QStringLiteral("mongo_uri"), Uri);
    // Without TLS, no TLS word is written even when files are set; a reader gets UseTLS false
    // either way, since LoadFromCmd reads an absent flag as false.
    if (!Tls.UseTls)
        return words;
    words += Quoted(QStringLiteral("mongo_usetls"), BoolText(true));
    if (!Tls.CAFile.isEmpty())
        words += Quoted(QStringLiteral("mongo_tlscafile"), Tls.CAFile);
    if (!Tls.CertificateKeyFile.isEmpty())
        words += Quoted(QStringLiteral("mongo_tlscertificatekeyfile"), Tls.CertificateKeyFile);
    if (!Tls.CertificateKeyPassword.isEmpty())
        words += Quoted(QStringLiteral("mongo_tlscertificatekeypassword"), Tls.CertificateKeyPassword);
    // Only true flags are written, because an absent flag reads back as false.
    if (Tls.AllowInvalidCertificates)
        words += Quoted(QStringLiteral("mongo_tlsallowinvalidcertificates"), BoolText(true));
    if (Tls.AllowInvalidHostnames)
        words += Quoted(QStringLiteral("mongo_tlsallowinvalidhostnames"), BoolText(true));
    return words;
}

void TMongoLogonOption::CopyToConnection(TMongoConnection &connection) const {
    // Every field is copied, Tls as a whole, so the connection sees the option exactly as it
    // stands at the call. ConnectWrapped calls this before each attempt.
    connection.Host = Host;
    connection.Port = Port;
    connection.Database = Database;
    connection.UserName = Username;
    connection.Password = Password;
    connection.Uri = Uri;
    connection.Tls = Tls;
}

QString TMongoLogonOption::ConnectionDesc(const TMongoConnection &connection) {
    const QString user = connection.AuthUserName();
    // Without a user there is nobody to put before an "@".
    return (user.isEmpty() ? QString() : user + QLatin1Char('@')) + connection.Address() + QLatin1Char(':') +
           connection.Database;
}
