/*
 * Maps registry-style key paths onto QSettings: the third part of the path picks the settings file
 * of the organisation Corvinex, and the remaining parts become a group that every read and write
 * is relative to. Each store flushes when it is destroyed, so changes reach the file by the time
 * the object goes out of scope.
 */
#include "platform/USettingsStore.h"

#include "platform/UExceptions.h"

#include <QFile>
#include <QSettings>

namespace {

// "Software\Corvinex\<application>\<group>\..." → the application's settings
// file of the organisation and the group path inside it.
struct TKeyParts {
    QString Application;
    QString Group;
};

TKeyParts SplitKeyPath(const QString &keyPath) {
    QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // Example: Software\Corvinex\DB2List\db1 gives application DB2List and group db1; fewer than
    // three parts, or first two parts other than these (compared without regard to case), throw
    // EError.
    if (parts.size() < 3 || parts[0].compare(QLatin1String("Software"), Qt::CaseInsensitive) != 0 ||
        parts[1].compare(QLatin1String("Corvinex"), Qt::CaseInsensitive) != 0)
        throw EError(QStringLiteral("Invalid settings key: %1").arg(keyPath));
    TKeyParts key;
    key.Application = parts[2];
    // Deeper parts are joined with '/', the QSettings group separator.
    key.Group = parts.mid(3).join(QLatin1Char('/'));
    return key;
}

} // namespace

TSettingsStore::TSettingsStore(const QString &keyPath) : FKeyPath(keyPath) {
    const TKeyParts key = SplitKeyPath(keyPath);
    FSettings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("Corvinex"), key.Application);
    if (!key.Group.isEmpty())
        FSettings->beginGroup(key.Group);
}

TSettingsStore::~TSettingsStore() {
    Flush();
}

QString TSettingsStore::ReadString(const QString &name, const QString &def) const {
    return FSettings->value(name, def).toString();
}

void TSettingsStore::WriteString(const QString &name, const QString &value) {
    FSettings->setValue(name, value);
}

bool TSettingsStore::ValueExists(const QString &name) const {
    return FSettings->contains(name);
}

void TSettingsStore::DeleteValue(const QString &name) {
    // QSettings removes the name together with anything below it, which is why DeleteSubKey uses
    // the same call.
    FSettings->remove(name);
}

QStringList TSettingsStore::ValueNames() const {
    return FSettings->childKeys();
}

QStringList TSettingsStore::SubKeys() const {
    return FSettings->childGroups();
}

bool TSettingsStore::KeyExists() const {
    return !FSettings->childKeys().isEmpty() || !SubKeys().isEmpty();
}

void TSettingsStore::DeleteSubKey(const QString &name) {
    FSettings->remove(name);
}

// The store holds enciphered passwords: once written, only its owner reads it.
void TSettingsStore::Flush() {
    FSettings->sync();
    const QString fileName = FSettings->fileName();
    // Permissions are set after the sync, and only when the file exists.
    if (QFile::exists(fileName))
        QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
