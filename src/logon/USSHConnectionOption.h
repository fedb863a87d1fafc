#pragma once

#include <QString>

class TSettingsStore;
class TMyIniFile;
class TSSHConnection;

// The settings of an SSH tunnel kept inside a relational-database logon
// option and stored next to its other values.
class TSSHConnectionOption {
public:
    QString SSHHost;
    int SSHPort = 22;
    QString SSHUserName;
    bool SSHSavePassword = false;
    QString SSHPassword;
    // Set by loading: the stored password was enciphered.
    bool SSHPasswordEncrypted = false;

    void ApplyTo(TSSHConnection &tunnel) const;

    // "SSHPort" and "SSHSavePassword" must be present in an entry.
    void LoadFromRegistry(const TSettingsStore &store);
    void SaveToRegistry(TSettingsStore &store) const;
    void LoadFromIni(const TMyIniFile &ini, const QString &section);
    void SaveToIni(TMyIniFile &ini, const QString &section) const;
};
