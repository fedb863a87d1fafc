#include "logon/UDB2DBLogonOption.h"
#include "logon/UMongoLogonOption.h"
#include "logon/UPasswordCipher.h"
#include "mongo/UMongoConnection.h"
#include "platform/UExceptions.h"
#include "platform/UMyIniFile.h"
#include "platform/USettingsStore.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString MessageOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const EError &e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

QString IniFile(const QString &name, const QByteArray &text = {}) {
    const QString fileName = testenv::HomeFolder() + QLatin1Char('/') + name;
    QFile file(fileName);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return fileName;
}

TDB2DBLogonOption &FillDb2(TDB2DBLogonOption &option) {
    option.Username = QStringLiteral("db2admin");
    option.Password = QStringLiteral("s3cret pw");
    option.Database = QStringLiteral("sample");
    option.Protocol = QStringLiteral("TCPIP");
    option.Hostname = QStringLiteral("127.0.0.1");
    option.Port = QStringLiteral("50000");
    option.UseUnicode = QStringLiteral("True");
    return option;
}

TEST(DB2LogonOption, RegistryEntryRoundTripsUnderItsConnectionDesc) {
    TDB2DBLogonOption saved;
    FillDb2(saved).SavePassword = true;
    const QString name = saved.ConnectionDesc();
    EXPECT_EQ(name, QStringLiteral("db2admin@127.0.0.1:50000:sample"));
    EXPECT_EQ(saved.EntryKey(name),
              QStringLiteral("Software\\Corvinex\\DB2List\\db2admin@127.0.0.1:50000:sample"));
    saved.SaveToRegistry(name);
    saved.WriteLastName(name);

    TDB2DBLogonOption loaded;
    EXPECT_TRUE(loaded.ListEntries().contains(name));
    EXPECT_EQ(loaded.ReadLastName(), name);
    EXPECT_EQ(TSettingsStore(loaded.ListKey()).ReadString(QStringLiteral("LastServer")), name);
    loaded.LoadFromRegistry(name);
    EXPECT_EQ(loaded.Username, saved.Username);
    EXPECT_EQ(loaded.Password, saved.Password);
    EXPECT_TRUE(loaded.PasswordEncrypted);
    EXPECT_EQ(loaded.Database, saved.Database);
    EXPECT_EQ(loaded.Hostname, saved.Hostname);
    EXPECT_EQ(loaded.Port, saved.Port);
    EXPECT_EQ(loaded.Protocol, saved.Protocol);
    EXPECT_EQ(loaded.UseUnicode, QStringLiteral("True"));
    EXPECT_FALSE(loaded.UseSSH);

    const TSettingsStore entry(saved.EntryKey(name));
    EXPECT_EQ(entry.ReadString(QStringLiteral("Password")), EncryptPassword(saved.Password));
}

TEST(DB2LogonOption, RegistryKeepsNoPasswordWithoutSavePasswordButTheFileDoes) {
    TDB2DBLogonOption option;
    FillDb2(option).SavePassword = false;
    option.SaveToRegistry(QStringLiteral("nosave"));
    EXPECT_EQ(
        TSettingsStore(option.EntryKey(QStringLiteral("nosave"))).ReadString(QStringLiteral("Password")),
        QString());

    const QString file = IniFile(QStringLiteral("nosave.uld"));
    option.SaveToIni(file, QStringLiteral("SourceDB"));
    const TMyIniFile ini(file);
    EXPECT_EQ(ini.ReadString(QStringLiteral("SourceDB"), QStringLiteral("Password")),
              EncryptPassword(option.Password));
    EXPECT_EQ(ini.ReadString(QStringLiteral("SourceDB"), QStringLiteral("PasswordEncrypted")),
              QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("SourceDB"), QStringLiteral("DBType")), QStringLiteral("DB2"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("SourceDB"), QStringLiteral("SSHHost")));

    TDB2DBLogonOption loaded;
    loaded.LoadFromIni(file, QStringLiteral("SourceDB"));
    EXPECT_EQ(loaded.Password, option.Password);
    EXPECT_EQ(loaded.ConnectionDesc(), option.ConnectionDesc());
    EXPECT_EQ(loaded.UseUnicode, QStringLiteral("True"));
}

TEST(DB2LogonOption, PasswordsBeyondLatin1ComeBackWholeFromTheStoreAndTheFile) {
    for (const QString &password : {QStringLiteral("пароль"), QStringLiteral("密码123")}) {
        TDB2DBLogonOption saved;
        FillDb2(saved).SavePassword = true;
        saved.Password = password;
        saved.SaveToRegistry(QStringLiteral("wide"));
        TDB2DBLogonOption fromStore;
        fromStore.LoadFromRegistry(QStringLiteral("wide"));
        EXPECT_EQ(fromStore.Password, password);

        const QString file = IniFile(QStringLiteral("wide.uld"));
        saved.SaveToIni(file, QStringLiteral("SourceDB"));
        TDB2DBLogonOption fromFile;
        fromFile.LoadFromIni(file, QStringLiteral("SourceDB"));
        EXPECT_EQ(fromFile.Password, password);
    }
}

TEST(DB2LogonOption, EntryNamesWithBackslashesAreListedAsGiven) {
    TDB2DBLogonOption option;
    FillDb2(option);
    const QString name = QStringLiteral("DOMAIN\\db2admin@sample");
    option.SaveToRegistry(name);
    TSettingsStore(option.ListKey() + QStringLiteral("\\LastTime"))
        .WriteString(QStringLiteral("x"), QStringLiteral("1"));

    const QStringList entries = option.ListEntries();
    EXPECT_TRUE(entries.contains(name)) << entries.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(entries.contains(QStringLiteral("LastTime")));
    TDB2DBLogonOption loaded;
    loaded.LoadFromRegistry(name);
    EXPECT_EQ(loaded.Username, option.Username);
}

TEST(DB2LogonOption, OldRegistryEntriesLoadWithTheirDefaults) {
    TDB2DBLogonOption option;
    TSettingsStore entry(option.EntryKey(QStringLiteral("old")));
    entry.WriteString(QStringLiteral("Server"), QStringLiteral("OLDDB"));
    entry.WriteString(QStringLiteral("Username"), QStringLiteral("u"));
    entry.Flush();
    option.LoadFromRegistry(QStringLiteral("old"));
    EXPECT_EQ(option.Database, QStringLiteral("OLDDB"));
    EXPECT_EQ(option.UseUnicode, QStringLiteral("0"));
    EXPECT_FALSE(option.SavePassword);
    EXPECT_TRUE(option.Password.isEmpty());
}

TEST(DB2LogonOption, HandWrittenSectionWithClearPasswordAndDefaults) {
    const QString file = IniFile(QStringLiteral("hand.uld"), "[Convert]\r\nSourceType=Table\r\n"
                                                             "[SourceDB]\r\nUsername=db2inst1\r\n"
                                                             "Password=plain pw\r\nDatabase=SAMPLE\r\n");
    TDB2DBLogonOption option;
    option.LoadFromIni(file, QStringLiteral("SourceDB"));
    EXPECT_EQ(option.Password, QStringLiteral("plain pw"));
    EXPECT_FALSE(option.PasswordEncrypted);
    EXPECT_EQ(option.Port, QStringLiteral("50000"));
    EXPECT_EQ(option.UseUnicode, QStringLiteral("False"));
    EXPECT_FALSE(option.UseSSH);
}

TEST(DB2LogonOption, SshSettingsTravelOnlyWithUseSSH) {
    TDB2DBLogonOption option;
    FillDb2(option).UseSSH = true;
    option.SSHOption->SSHHost = QStringLiteral("gateway");
    option.SSHOption->SSHPort = 2222;
    option.SSHOption->SSHUserName = QStringLiteral("tunnel");
    option.SSHOption->SSHPassword = QStringLiteral("ssh pw");
    option.SSHOption->SSHSavePassword = false;
    const QString file = IniFile(QStringLiteral("ssh.uld"));
    option.SaveToIni(file, QStringLiteral("SourceDB"));
    option.SaveToRegistry(QStringLiteral("ssh"));

    TDB2DBLogonOption fromFile;
    fromFile.LoadFromIni(file, QStringLiteral("SourceDB"));
    EXPECT_TRUE(fromFile.UseSSH);
    EXPECT_EQ(fromFile.SSHOption->SSHHost, QStringLiteral("gateway"));
    EXPECT_EQ(fromFile.SSHOption->SSHPort, 2222);
    EXPECT_EQ(fromFile.SSHOption->SSHUserName, QStringLiteral("tunnel"));
    EXPECT_EQ(fromFile.SSHOption->SSHPassword, QStringLiteral("ssh pw")); // files always carry it
    EXPECT_NE(TMyIniFile(file).ReadString(QStringLiteral("SourceDB"), QStringLiteral("SSHPassword")),
              QStringLiteral("ssh pw"));

    TDB2DBLogonOption fromRegistry;
    fromRegistry.LoadFromRegistry(QStringLiteral("ssh"));
    EXPECT_EQ(fromRegistry.SSHOption->SSHHost, QStringLiteral("gateway"));
    EXPECT_TRUE(fromRegistry.SSHOption->SSHPassword.isEmpty()); // SSHSavePassword off

    // Switched off, the stored tunnel settings are neither written nor read.
    TMyIniFile ini(file);
    ini.WriteString(QStringLiteral("SourceDB"), QStringLiteral("UseSSH"), QStringLiteral("0"));
    TDB2DBLogonOption off;
    off.LoadFromIni(file, QStringLiteral("SourceDB"));
    EXPECT_FALSE(off.UseSSH);
    EXPECT_TRUE(off.SSHOption->SSHHost.isEmpty());
}

TEST(DB2LogonOption, SshPortDefaultsTo22InAFileButIsRequiredInTheRegistry) {
    const QString file = IniFile(QStringLiteral("ssh22.uld"), "[SourceDB]\r\nUseSSH=1\r\nSSHHost=gw\r\n");
    TDB2DBLogonOption option;
    option.LoadFromIni(file, QStringLiteral("SourceDB"));
    EXPECT_EQ(option.SSHOption->SSHPort, 22);

    TSettingsStore entry(option.EntryKey(QStringLiteral("sshbroken")));
    entry.WriteString(QStringLiteral("UseSSH"), QStringLiteral("1"));
    entry.Flush();
    EXPECT_EQ(MessageOf([&] { option.LoadFromRegistry(QStringLiteral("sshbroken")); }),
              QStringLiteral("Invalid data type for 'SSHPort'"));
}

TEST(DB2LogonOption, StoredPasswordThatIsNoHexFailsTheLoad) {
    const QString file =
        IniFile(QStringLiteral("badhex.uld"), "[SourceDB]\r\nPasswordEncrypted=1\r\nPassword=not hex\r\n");
    TDB2DBLogonOption option;
    EXPECT_EQ(MessageOf([&] { option.LoadFromIni(file, QStringLiteral("SourceDB")); }),
              file + QStringLiteral(": [SourceDB] Password: Error: not a Hex String"));
}

TEST(DB2LogonOption, ValidateStopsAtTheFirstMissingValue) {
    struct TCase {
        const char *User, *Password, *Database, *Message;
    };
    const TCase cases[] = {{"", "p", "d", "Please enter Username."},
                           {"u", "", "d", "Please enter Password."},
                           {"u", "p", "", "Please choose/enter Server."},
                           {"u", "p", "d", ""}};
    for (const TCase &c : cases) {
        TDB2DBLogonOption option;
        option.Username = QString::fromLatin1(c.User);
        option.Password = QString::fromLatin1(c.Password);
        option.Database = QString::fromLatin1(c.Database);
        EXPECT_EQ(option.Validate(), *c.Message == '\0') << c.Message;
        EXPECT_EQ(option.ErrorMessage, QString::fromLatin1(c.Message));
    }
}

TEST(DB2LogonOption, ConnectionDescDependsOnTheProtocol) {
    TDB2DBLogonOption option;
    option.Username = QStringLiteral("db2admin");
    option.Database = QStringLiteral("sample");
    option.Hostname = QStringLiteral("dbhost");
    option.Port = QStringLiteral("50000");
    option.Protocol = QStringLiteral("Standard");
    EXPECT_EQ(option.ConnectionDesc(), QStringLiteral("db2admin@sample"));
    option.Protocol = QStringLiteral("TCPIP");
    EXPECT_EQ(option.ConnectionDesc(), QStringLiteral("db2admin@dbhost:50000:sample"));
}

TEST(DB2LogonOption, CommandLineUsesPrefixedKeysThenPlainOnes) {
    TDB2DBLogonOption option;
    option.LoadFromCmd({QStringLiteral("session=x.uld"), QStringLiteral("USERNAME= u1 "),
                        QStringLiteral("password=p1\t"), QStringLiteral("server=SAMPLE"),
                        QStringLiteral("db2_username="), QStringLiteral("username=second")});
    EXPECT_EQ(option.Username, QStringLiteral("u1"));
    EXPECT_EQ(option.Password, QStringLiteral("p1"));
    EXPECT_EQ(option.Database, QStringLiteral("SAMPLE"));
    EXPECT_EQ(option.Protocol, QStringLiteral("Standard"));
    EXPECT_EQ(option.UseUnicode, QStringLiteral("False"));
    EXPECT_FALSE(option.UseSSH);

    option.LoadFromCmd({QStringLiteral("db2_username=a"), QStringLiteral("username=b"),
                        QStringLiteral("db2_protocol=TCPIP"), QStringLiteral("db2_hostname=h"),
                        QStringLiteral("db2_port=50001"), QStringLiteral("db2_unicode=TRUE")});
    EXPECT_EQ(option.Username, QStringLiteral("a"));
    EXPECT_EQ(option.Protocol, QStringLiteral("TCPIP"));
    EXPECT_EQ(option.Hostname, QStringLiteral("h"));
    EXPECT_EQ(option.Port, QStringLiteral("50001"));
    EXPECT_EQ(option.UseUnicode, QStringLiteral("true"));
}

TEST(DB2LogonOption, CmdLineParamsReproduceTheLogon) {
    TDB2DBLogonOption option;
    FillDb2(option);
    EXPECT_EQ(option.CmdLineParams(),
              QStringLiteral(" db2_username=\"db2admin\" db2_password=\"s3cret pw\" db2_server=\"sample\" "
                             "db2_protocol=\"TCPIP\" db2_hostname=\"127.0.0.1\" db2_port=\"50000\" "
                             "db2_unicode=\"True\""));
}

TEST(DB2LogonOption, DescriptionLeavesThePasswordOut) {
    TDB2DBLogonOption option;
    FillDb2(option).UseSSH = true;
    option.SSHOption->SSHPassword = QStringLiteral("tunnelpw");
    EXPECT_EQ(option.Description(), QStringLiteral("DBType: DB2, UseSSH: -1, UseUnicode: True"));
    EXPECT_FALSE(option.ConnectionDesc().contains(option.Password));
}

TEST(MongoLogonOption, RegistryEntryIsRememberedUnderItsConnectionDesc) {
    TMongoLogonOption saved;
    saved.Host = QStringLiteral("db1");
    saved.Port = 27018;
    saved.Database = QStringLiteral("sales");
    saved.Username = QStringLiteral("admin");
    saved.Password = QStringLiteral("mongo pw");
    saved.SavePassword = true;
    const QString name = QStringLiteral("admin@db1:27018:sales");
    saved.SaveToRegistry(name);
    saved.WriteLastName(name, QStringLiteral("Dest"));
    EXPECT_EQ(saved.EntryKey(name), QStringLiteral("Software\\Corvinex\\MongoList\\admin@db1:27018:sales"));

    TMongoLogonOption loaded;
    EXPECT_TRUE(loaded.ListEntries().contains(name));
    EXPECT_EQ(loaded.ReadLastName(QStringLiteral("Dest")), name);
    loaded.LoadFromRegistry(name);
    EXPECT_EQ(loaded.Host, saved.Host);
    EXPECT_EQ(loaded.Port, saved.Port);
    EXPECT_EQ(loaded.Database, saved.Database);
    EXPECT_EQ(loaded.Username, saved.Username);
    EXPECT_EQ(loaded.Password, saved.Password);

    TSettingsStore(loaded.EntryKey(QStringLiteral("noport")))
        .WriteString(QStringLiteral("Host"), QStringLiteral("h"));
    EXPECT_EQ(MessageOf([&] { loaded.LoadFromRegistry(QStringLiteral("noport")); }),
              QStringLiteral("Invalid data type for 'Port'"));
}

TEST(MongoLogonOption, OpeningLoadsTheEntryUsedLastOrElseTheFirst) {
    TMongoLogonOption option;
    TSettingsStore list(option.ListKey());
    for (const QString &entry : list.SubKeys())
        list.DeleteSubKey(entry);
    list.Flush();
    EXPECT_EQ(option.LoadRecent(QStringLiteral("Dest")), QString());
    EXPECT_EQ(option.Host, QStringLiteral("localhost"));
    for (const char *host : {"alpha", "beta"}) {
        option.Host = QString::fromLatin1(host);
        option.Remember(option.Host + QStringLiteral("@entry"), QStringLiteral("Dest"));
    }
    TMongoLogonOption reopened;
    EXPECT_EQ(reopened.LoadRecent(QStringLiteral("Dest")), QStringLiteral("beta@entry"));
    EXPECT_EQ(reopened.Host, QStringLiteral("beta"));
    TSettingsStore(reopened.ListKey()).DeleteSubKey(QStringLiteral("beta@entry"));
    const QString first = reopened.ListEntries().value(0);
    EXPECT_EQ(reopened.LoadRecent(QStringLiteral("Dest")), first);
}

TEST(MongoLogonOption, SectionWithOnlyHostGetsTheDefaults) {
    const QString file = IniFile(QStringLiteral("target.uld"), "[TargetDB]\r\nHost=db9\r\n");
    TMongoLogonOption option;
    option.Port = 1;
    option.LoadFromIni(file, QStringLiteral("TargetDB"));
    EXPECT_EQ(option.Host, QStringLiteral("db9"));
    EXPECT_EQ(option.Port, 27017);
    EXPECT_EQ(option.Database, QStringLiteral("test"));
    EXPECT_TRUE(option.Username.isEmpty());

    option.Password = QStringLiteral("pw");
    option.SaveToIni(file, QStringLiteral("TargetDB"));
    const TMyIniFile ini(file);
    EXPECT_EQ(ini.ReadString(QStringLiteral("TargetDB"), QStringLiteral("DBType")), QStringLiteral("Mongo"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("TargetDB"), QStringLiteral("Password")),
              EncryptPassword(QStringLiteral("pw")));
}

TEST(MongoLogonOption, CommandLineReadsPlainAndPrefixedNames) {
    TMongoLogonOption option;
    option.LoadFromCmd({QStringLiteral("host= db1 "), QStringLiteral("PORT=27018"),
                        QStringLiteral("Database=sales"), QStringLiteral("username=admin"),
                        QStringLiteral("password=pw")});
    EXPECT_EQ(option.Host, QStringLiteral("db1"));
    EXPECT_EQ(option.Port, 27018);
    EXPECT_EQ(option.Database, QStringLiteral("sales"));
    EXPECT_EQ(option.Username, QStringLiteral("admin"));
    EXPECT_EQ(option.Password, QStringLiteral("pw"));

    option.LoadFromCmd({QStringLiteral("mongo_host=db2"), QStringLiteral("mongo_database=crm")});
    EXPECT_EQ(option.Host, QStringLiteral("db2"));
    EXPECT_EQ(option.Port, 27017);
    EXPECT_EQ(option.Database, QStringLiteral("crm"));

    EXPECT_EQ(MessageOf([&] {
                  option.LoadFromCmd({QStringLiteral("Host=h"), QStringLiteral("Port=27o17")});
              }),
              QStringLiteral("MongoDB Port: '27o17' is not a valid integer value"));
}

TEST(MongoLogonOption, CmdLineParamsAndValidate) {
    TMongoLogonOption option;
    option.Username = QStringLiteral("admin");
    option.Password = QStringLiteral("pw");
    option.Host = QStringLiteral("db1");
    option.Database = QStringLiteral("sales");
    option.Port = 27018;
    EXPECT_EQ(option.CmdLineParams(),
              QStringLiteral(" mongo_username=\"admin\" mongo_password=\"pw\" "
                             "mongo_host=\"db1\" mongo_database=\"sales\" mongo_port=\"27018\""));
    EXPECT_TRUE(option.Validate());
    option.Host.clear();
    EXPECT_FALSE(option.Validate());
    EXPECT_EQ(option.ErrorMessage, QStringLiteral("Please enter Host (hostname or ip)."));
    EXPECT_TRUE(option.Description().isEmpty());
}

TMongoLogonOption &FillSecureMongo(TMongoLogonOption &option) {
    option.Database = QStringLiteral("sales");
    option.Username = QStringLiteral("loader");
    option.Password = QStringLiteral("mongo pw");
    option.SavePassword = true;
    option.SetUri(QStringLiteral("mongodb://loader:inline@h1:1,h2:2/?replicaSet=rs0&authSource=admin"));
    option.Tls.UseTls = true;
    option.Tls.CAFile = QStringLiteral("/etc/ssl/ca.pem");
    option.Tls.CertificateKeyFile = QStringLiteral("/home/u/client.pem");
    option.Tls.CertificateKeyPassword = QStringLiteral("key pw");
    option.Tls.AllowInvalidCertificates = true;
    option.Tls.AllowInvalidHostnames = true;
    return option;
}

void ExpectSameSecureMongo(const TMongoLogonOption &loaded, const TMongoLogonOption &saved) {
    EXPECT_EQ(loaded.Uri, saved.Uri);
    EXPECT_EQ(loaded.Database, saved.Database);
    EXPECT_EQ(loaded.Username, saved.Username);
    EXPECT_EQ(loaded.Password, saved.Password);
    EXPECT_TRUE(loaded.Tls == saved.Tls);
}

TEST(MongoLogonOption, ConnectionStringKeepsNoPasswordAndGivesItsOwnOnlyWhenNoneIsSet) {
    TMongoLogonOption option;
    option.SetUri(QStringLiteral("mongodb://loader:p%40ss@db1/?tlsCertificateKeyFilePassword=k"));
    EXPECT_EQ(option.Uri, QStringLiteral("mongodb://loader@db1/"));
    EXPECT_EQ(option.Password, QStringLiteral("p@ss"));
    EXPECT_EQ(option.Tls.CertificateKeyPassword, QStringLiteral("k"));
    option.SetUri(QStringLiteral("mongodb://loader:other@db1/"));
    EXPECT_EQ(option.Password, QStringLiteral("p@ss"));
    EXPECT_TRUE(option.Validate());
    option.Host.clear();
    EXPECT_TRUE(option.Validate());
}

TEST(MongoLogonOption, ConnectionStringAndTlsSurviveASectionWithPasswordsEnciphered) {
    TMongoLogonOption saved;
    FillSecureMongo(saved);
    const QString file =
        IniFile(QStringLiteral("secure.uld"), "[Convert]\r\nConvertType=TableToMongoCollection\r\n");
    saved.SaveToIni(file, QStringLiteral("TargetDB"));

    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(raw.readAll());
    for (const char *secret : {"mongo pw", "key pw", "inline"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(secret))) << secret << " in " << text.toStdString();
    const TMyIniFile ini(file);
    EXPECT_EQ(ini.ReadString(QStringLiteral("TargetDB"), QStringLiteral("TLSCertificateKeyPassword")),
              EncryptPassword(QStringLiteral("key pw")));

    TMongoLogonOption loaded;
    loaded.LoadFromIni(file, QStringLiteral("TargetDB"));
    ExpectSameSecureMongo(loaded, saved);

    // Saving a plain logon over it leaves nothing of the connection string or of TLS behind.
    TMongoLogonOption plain;
    plain.Host = QStringLiteral("db9");
    plain.SaveToIni(file, QStringLiteral("TargetDB"));
    loaded.LoadFromIni(file, QStringLiteral("TargetDB"));
    EXPECT_TRUE(loaded.Uri.isEmpty());
    EXPECT_TRUE(loaded.Tls == TMongoTlsOptions());
    EXPECT_EQ(loaded.Host, QStringLiteral("db9"));
}

TEST(MongoLogonOption, OldSectionsAndHandWrittenOnesLoad) {
    const QString old = IniFile(QStringLiteral("old.uld"),
                                "[TargetDB]\r\nDBType=Mongo\r\nHost=db1\r\nPort=27018\r\nDatabase=sales\r\n"
                                "Username=admin\r\nSavePassword=1\r\nPasswordEncrypted=1\r\nPassword=" +
                                    EncryptPassword(QStringLiteral("pw")).toLatin1() + "\r\n");
    TMongoLogonOption option;
    option.LoadFromIni(old, QStringLiteral("TargetDB"));
    EXPECT_EQ(option.Host, QStringLiteral("db1"));
    EXPECT_EQ(option.Port, 27018);
    EXPECT_EQ(option.Password, QStringLiteral("pw"));
    EXPECT_TRUE(option.Uri.isEmpty());
    EXPECT_TRUE(option.Tls == TMongoTlsOptions());

    // A section written by hand: a connection string with its password, no
    // database key (the string's serves) and TLS in clear.
    const QString hand = IniFile(QStringLiteral("hand.uld"),
                                 "[TargetDB]\r\nUri=mongodb://u:pw@h1/crm?authSource=admin\r\nUseTLS=1\r\n"
                                 "TLSCertificateKeyPassword=kp\r\n");
    option.LoadFromIni(hand, QStringLiteral("TargetDB"));
    EXPECT_EQ(option.Uri, QStringLiteral("mongodb://u@h1/crm?authSource=admin"));
    EXPECT_EQ(option.Password, QStringLiteral("pw"));
    EXPECT_TRUE(option.Database.isEmpty());
    EXPECT_TRUE(option.Tls.UseTls);
    EXPECT_EQ(option.Tls.CertificateKeyPassword, QStringLiteral("kp"));
}

TEST(MongoLogonOption, ConnectionStringAndTlsSurviveARegistryEntry) {
    TMongoLogonOption saved;
    FillSecureMongo(saved);
    const QString name = QStringLiteral("loader@h1:1,h2:2:sales");
    saved.SaveToRegistry(name);
    TMongoLogonOption loaded;
    loaded.LoadFromRegistry(name);
    ExpectSameSecureMongo(loaded, saved);

    // Without saved passwords the entry keeps neither of them.
    saved.SavePassword = false;
    saved.SaveToRegistry(name);
    loaded.LoadFromRegistry(name);
    EXPECT_TRUE(loaded.Password.isEmpty());
    EXPECT_TRUE(loaded.Tls.CertificateKeyPassword.isEmpty());
    EXPECT_TRUE(loaded.Tls.UseTls);
}

TEST(MongoLogonOption, CommandLineReadsTheConnectionStringAndTls) {
    TMongoLogonOption option;
    option.LoadFromCmd(
        {QStringLiteral("URI= mongodb://u:pw@h1,h2/?replicaSet=rs0 "), QStringLiteral("usetls=TRUE"),
         QStringLiteral("mongo_tlscafile=/ca.pem"), QStringLiteral("TLSCertificateKeyFile=/c.pem"),
         QStringLiteral("TLSCertificateKeyPassword=kp"), QStringLiteral("TLSAllowInvalidHostnames=1")});
    EXPECT_EQ(option.Uri, QStringLiteral("mongodb://u@h1,h2/?replicaSet=rs0"));
    EXPECT_EQ(option.Password, QStringLiteral("pw"));
    EXPECT_TRUE(option.Tls.UseTls);
    EXPECT_EQ(option.Tls.CAFile, QStringLiteral("/ca.pem"));
    EXPECT_EQ(option.Tls.CertificateKeyFile, QStringLiteral("/c.pem"));
    EXPECT_EQ(option.Tls.CertificateKeyPassword, QStringLiteral("kp"));
    EXPECT_FALSE(option.Tls.AllowInvalidCertificates);
    EXPECT_TRUE(option.Tls.AllowInvalidHostnames);
    EXPECT_EQ(option.CmdLineParams(),
              QStringLiteral(" mongo_username=\"\" mongo_password=\"pw\" mongo_host=\"\" mongo_database=\"\" "
                             "mongo_port=\"27017\" mongo_uri=\"mongodb://u@h1,h2/?replicaSet=rs0\" "
                             "mongo_usetls=\"true\" mongo_tlscafile=\"/ca.pem\" "
                             "mongo_tlscertificatekeyfile=\"/c.pem\" mongo_tlscertificatekeypassword=\"kp\" "
                             "mongo_tlsallowinvalidhostnames=\"true\""));

    TMongoConnection connection;
    option.CopyToConnection(connection);
    EXPECT_EQ(TMongoLogonOption::ConnectionDesc(connection), QStringLiteral("u@h1:27017,h2:27017:"));
}

} // namespace
