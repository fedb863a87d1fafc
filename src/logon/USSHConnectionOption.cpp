/*
 * Moves SSH tunnel settings between a TSSHConnectionOption and two stores, a settings store and an
 * ini section, and copies the logon values into a TSSHConnection. Saving writes the password
 * enciphered or empty, with the encrypted flag set to true. Loading deciphers only when that flag
 * was stored as true, so entries lacking the flag are read as clear text.
 */
#include "logon/USSHConnectionOption.h"

#include "logon/ULogonValues.h"
#include "logon/UPasswordCipher.h"
#include "logon/USSHConnection.h"
#include "platform/UMyIniFile.h"
#include "platform/USettingsStore.h"

namespace {

const QString KeyHost = QStringLiteral("SSHHost");
const QString KeyPort = QStringLiteral("SSHPort");
const QString KeyUserName = QStringLiteral("SSHUserName");
const QString KeySavePassword = QStringLiteral("SSHSavePassword");
const QString KeyPasswordEncrypted = QStringLiteral("SSHPasswordEncrypted");
const QString KeyPassword = QStringLiteral("SSHPassword");

QString Enciphered(const QString &clear) {
    // An empty password stays empty rather than being enciphered.
    return clear.isEmpty() ? QString() : EncryptPassword(clear);
}

QString Deciphered(const QString &stored, bool encrypted, const QString &where) {
    // where names the stored entry for TPasswordCipher; for an ini section named Source it is
    // "[Source] SSHPassword".
    return encrypted && !stored.isEmpty() ? TPasswordCipher::DecryptStored(stored, where) : stored;
}

} // namespace

// Only host, port, user name and password are copied. The tunnel's authentication kind and its
// local and remote ports keep their values.
void TSSHConnectionOption::ApplyTo(TSSHConnection &tunnel) const {
    tunnel.HostName = SSHHost;
    tunnel.Port = SSHPort;
    tunnel.UserName = SSHUserName;
    tunnel.Password = SSHPassword;
}

void TSSHConnectionOption::LoadFromRegistry(const TSettingsStore &store) {
    SSHHost = store.ReadString(KeyHost);
    // Unlike the ini reader, port and save flag have no default here and must be present.
    SSHPort = TLogonValues::ReadRequiredInt(store, KeyPort);
    SSHUserName = store.ReadString(KeyUserName);
    SSHSavePassword = TLogonValues::ReadRequiredBool(store, KeySavePassword);
    SSHPasswordEncrypted = TLogonValues::ReadBool(store, KeyPasswordEncrypted, false);
    SSHPassword = Deciphered(store.ReadString(KeyPassword), SSHPasswordEncrypted, KeyPassword);
}

void TSSHConnectionOption::SaveToRegistry(TSettingsStore &store) const {
    store.WriteString(KeyHost, SSHHost);
    TLogonValues::WriteInt(store, KeyPort, SSHPort);
    store.WriteString(KeyUserName, SSHUserName);
    TLogonValues::WriteBool(store, KeySavePassword, SSHSavePassword);
    // True on every save, since the password below is either enciphered or empty.
    TLogonValues::WriteBool(store, KeyPasswordEncrypted, true);
    // Without SSHSavePassword the entry is written empty, which wipes any password saved before.
    store.WriteString(KeyPassword, SSHSavePassword ? Enciphered(SSHPassword) : QString());
}

void TSSHConnectionOption::LoadFromIni(const TMyIniFile &ini, const QString &section) {
    SSHHost = ini.ReadString(section, KeyHost);
    // A missing port falls back to 22 and a missing save flag to false.
    SSHPort = ini.ReadInteger(section, KeyPort, 22);
    SSHUserName = ini.ReadString(section, KeyUserName);
    SSHSavePassword = ini.ReadBool(section, KeySavePassword, false);
    SSHPasswordEncrypted = ini.ReadBool(section, KeyPasswordEncrypted, false);
    SSHPassword = Deciphered(ini.ReadString(section, KeyPassword), SSHPasswordEncrypted,
                             QStringLiteral("[%1] %2").arg(section, KeyPassword));
}

void TSSHConnectionOption::SaveToIni(TMyIniFile &ini, const QString &section) const {
    ini.WriteString(section, KeyHost, SSHHost);
    ini.WriteInteger(section, KeyPort, SSHPort);
    ini.WriteString(section, KeyUserName, SSHUserName);
    ini.WriteBool(section, KeySavePassword, SSHSavePassword);
    ini.WriteBool(section, KeyPasswordEncrypted, true);
    // Unlike SaveToRegistry, this writes the password whatever SSHSavePassword holds.
    ini.WriteString(section, KeyPassword, Enciphered(SSHPassword));
}
