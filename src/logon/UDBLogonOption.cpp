/*
 * Adds the Unicode switch, the SSH tunnel settings and the database kind to every store the base
 * logon option uses, always after the base's own load or save. The SSH settings are read and
 * written only when UseSSH is set; otherwise the tunnel option keeps what it held.
 */
#include "logon/UDBLogonOption.h"

#include "logon/ULogonValues.h"
#include "logon/USSHConnection.h"
#include "platform/UMyIniFile.h"
#include "platform/USettingsStore.h"

TDBLogonOption::TDBLogonOption() : SSHOption(std::make_unique<TSSHConnectionOption>()) {}

TDBLogonOption::~TDBLogonOption() = default;

QString TDBLogonOption::ListKey() const {
    // For "PostgreSQL" the key ends in "\PostgresList", for "SQL Server" in "\SqlServerList", and
    // for DB2 in "\DB2List".
    QString kind = DBTypeName();
    if (kind == QLatin1String("PostgreSQL"))
        kind = QStringLiteral("Postgres");
    else if (kind == QLatin1String("SQL Server"))
        kind = QStringLiteral("SqlServer");
    return QStringLiteral("Software\\Corvinex\\") + kind + QStringLiteral("List");
}

void TDBLogonOption::LoadFromRegistry(const QString &name) {
    TLogonOption::LoadFromRegistry(name);
    const TSettingsStore store(EntryKey(name));
    const QString unicode = QStringLiteral("UseUnicode");
    // A stored value is normalized through ReadBool and BoolToText; an entry without one gets "0".
    UseUnicode = store.ValueExists(unicode)
                     ? TLogonValues::BoolToText(TLogonValues::ReadBool(store, unicode, false))
                     : QStringLiteral("0");
    UseSSH = TLogonValues::ReadBool(store, QStringLiteral("UseSSH"), false);
    if (UseSSH)
        SSHOption->LoadFromRegistry(store);
}

void TDBLogonOption::SaveToRegistry(const QString &name) {
    TLogonOption::SaveToRegistry(name);
    TSettingsStore store(EntryKey(name));
    TLogonValues::WriteBool(store, QStringLiteral("UseUnicode"), TLogonValues::TextToBool(UseUnicode, false));
    TLogonValues::WriteBool(store, QStringLiteral("UseSSH"), UseSSH);
    if (UseSSH)
        SSHOption->SaveToRegistry(store);
    store.Flush();
}

void TDBLogonOption::LoadFromIni(const QString &fileName, const QString &section) {
    TLogonOption::LoadFromIni(fileName, section);
    const TMyIniFile ini(fileName);
    UseUnicode = TLogonValues::BoolToText(ini.ReadBool(section, QStringLiteral("UseUnicode"), false));
    UseSSH = ini.ReadBool(section, QStringLiteral("UseSSH"), false);
    if (UseSSH)
        SSHOption->LoadFromIni(ini, section);
}

void TDBLogonOption::SaveToIni(const QString &fileName, const QString &section) {
    TLogonOption::SaveToIni(fileName, section);
    TMyIniFile ini(fileName);
    ini.WriteBool(section, QStringLiteral("UseUnicode"), TLogonValues::TextToBool(UseUnicode, false));
    ini.WriteBool(section, QStringLiteral("UseSSH"), UseSSH);
    // Only the settings file records the kind, as DBTypeName.
    ini.WriteString(section, QStringLiteral("DBType"), DBTypeName());
    if (UseSSH)
        SSHOption->SaveToIni(ini, section);
}

QString TDBLogonOption::Description() const {
    // UseSSH is shown as "-1" or "0", and the password is left out.
    return QStringLiteral("DBType: %1, UseSSH: %2, UseUnicode: %3")
        .arg(DBTypeName(), UseSSH ? QStringLiteral("-1") : QStringLiteral("0"), UseUnicode);
}

void TDBLogonOption::ApplyToConnection(TDBConnection &connection, TSSHConnection &tunnel) const {
    // The tunnel gets its settings even when UseSSH is off; whether it is connected is up to the
    // caller.
    SSHOption->ApplyTo(tunnel);
    OptionToConnection(connection);
}
