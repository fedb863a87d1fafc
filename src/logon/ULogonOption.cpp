/*
 * Keeps the password part of a logon and the recent-connection bookkeeping shared by all kinds.
 * Entries live under ListKey, one subkey per entry name, beside a "Last...Server" value naming the
 * one used last; LoadRecent and Remember are the read and write ends of that cycle. Passwords are
 * enciphered on every save and deciphered on load only when the entry says they were stored
 * enciphered.
 */
#include "logon/ULogonOption.h"

#include "logon/ULogonValues.h"
#include "logon/UPasswordCipher.h"
#include "platform/UMyIniFile.h"
#include "platform/USettingsStore.h"

namespace {

const QString Backslash = QStringLiteral("\\");
// The settings store on this platform separates key levels with "/", so a
// "\" inside an entry name is kept as this marker; "//", which older stores
// used, is still read back.
const QString SlashMarker = QStringLiteral("_$slash$_");
const QString OldSlashMarker = QStringLiteral("//");

} // namespace

QString TLogonOption::StoredPassword(const QString &clear) {
    return clear.isEmpty() ? QString() : EncryptPassword(clear);
}

QString TLogonOption::LoadedPassword(const QString &stored, bool encrypted, const QString &where) {
    // An empty stored text is returned as is. The where argument names the value's place and is
    // passed on to DecryptStored.
    return encrypted && !stored.isEmpty() ? TPasswordCipher::DecryptStored(stored, where) : stored;
}

void TLogonOption::LoadFromRegistry(const QString &name) {
    const TSettingsStore store(EntryKey(name));
    SavePassword = TLogonValues::ReadBool(store, QStringLiteral("Save Password"), false);
    PasswordEncrypted = TLogonValues::ReadBool(store, QStringLiteral("PasswordEncrypted"), false);
    Password = LoadedPassword(store.ReadString(QStringLiteral("Password")), PasswordEncrypted,
                              EntryKey(name) + QStringLiteral("\\Password"));
}

void TLogonOption::SaveToRegistry(const QString &name) {
    TSettingsStore store(EntryKey(name));
    TLogonValues::WriteBool(store, QStringLiteral("Save Password"), SavePassword);
    // Every save marks the password as enciphered, so a later load deciphers it. Without
    // SavePassword the stored password is emptied.
    TLogonValues::WriteBool(store, QStringLiteral("PasswordEncrypted"), true);
    store.WriteString(QStringLiteral("Password"), SavePassword ? StoredPassword(Password) : QString());
    store.Flush();
}

void TLogonOption::LoadFromIni(const QString &fileName, const QString &section) {
    const TMyIniFile ini(fileName);
    SavePassword = ini.ReadBool(section, QStringLiteral("SavePassword"), false);
    PasswordEncrypted = ini.ReadBool(section, QStringLiteral("PasswordEncrypted"), false);
    Password = LoadedPassword(ini.ReadString(section, QStringLiteral("Password")), PasswordEncrypted,
                              QStringLiteral("%1: [%2] Password").arg(fileName, section));
}

void TLogonOption::SaveToIni(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    ini.WriteBool(section, QStringLiteral("SavePassword"), SavePassword);
    ini.WriteBool(section, QStringLiteral("PasswordEncrypted"), true);
    // A settings file carries the password whatever SavePassword says: an
    // unattended run has no one to ask for it.
    ini.WriteString(section, QStringLiteral("Password"), StoredPassword(Password));
}

QString TLogonOption::EntryKey(const QString &name) const {
    QString escaped = name;
    // The name "db\prod" becomes ListKey + "\db_$slash$_prod", one subkey instead of two levels.
    escaped.replace(Backslash, SlashMarker);
    return ListKey() + Backslash + escaped;
}

QStringList TLogonOption::ListEntries() const {
    QStringList list;
    const TSettingsStore store(ListKey());
    for (QString name : store.SubKeys()) {
        // "LastTime" is a subkey of the list but not an entry.
        if (name == QLatin1String("LastTime"))
            continue;
        // The old "//" marker is undone first, then the current one, so names saved either way
        // come back with their "\".
        name.replace(OldSlashMarker, Backslash);
        name.replace(SlashMarker, Backslash);
        list.append(name);
    }
    return list;
}

QString TLogonOption::ReadLastName(const QString &kind) const {
    return TSettingsStore(ListKey()).ReadString(QStringLiteral("Last") + kind + QStringLiteral("Server"));
}

void TLogonOption::WriteLastName(const QString &name, const QString &kind) {
    TSettingsStore store(ListKey());
    store.WriteString(QStringLiteral("Last") + kind + QStringLiteral("Server"), name);
    store.Flush();
}

QString TLogonOption::LoadRecent(const QString &kind) {
    const QStringList entries = ListEntries();
    if (entries.isEmpty())
        return {};
    const QString last = ReadLastName(kind);
    // The match is exact and case-sensitive; a last name no longer in the list falls back to the
    // first subkey.
    const QString name = entries.contains(last) ? last : entries.first();
    LoadFromRegistry(name);
    return name;
}

void TLogonOption::Remember(const QString &name, const QString &kind) {
    // The entry is written before the last-used name, so once both succeed the name points at a
    // saved entry.
    SaveToRegistry(name);
    WriteLastName(name, kind);
}
