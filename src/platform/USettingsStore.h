#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

// The current user's settings store, addressed by registry-style key paths
// below "Software\Corvinex\" (for example "Software\Corvinex\DB2List\db1").
// On Linux it lives in ~/.config/Corvinex/, one file per second-level key.
class TSettingsStore {
public:
    explicit TSettingsStore(const QString &keyPath);
    ~TSettingsStore();
    TSettingsStore(const TSettingsStore &) = delete;
    TSettingsStore &operator=(const TSettingsStore &) = delete;

    const QString &KeyPath() const { return FKeyPath; }

    QString ReadString(const QString &name, const QString &def = {}) const;
    void WriteString(const QString &name, const QString &value);
    bool ValueExists(const QString &name) const;
    void DeleteValue(const QString &name);
    QStringList ValueNames() const;
    QStringList SubKeys() const;
    bool KeyExists() const;
    // Removes a sub key with all its values.
    void DeleteSubKey(const QString &name);
    // Writes pending changes to the store.
    void Flush();

private:
    QString FKeyPath;
    std::unique_ptr<QSettings> FSettings;
};
