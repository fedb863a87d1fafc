#include "session/UTaskSession.h"

#include <QFile>

void TTaskSession::ApplySetting(const TSessionFileSetting &setting) {
    FRecentFiles.SetKeyPath(RecentListKeyRoot + setting.MruSubKey);
    FFilter = setting.Filter;
    FDefaultExt = setting.DefaultExt;
    FSection = setting.Section;
}

void TTaskSession::SaveToFile(const QString &fileName) {
    FFileName = fileName;
    KeepBackup(fileName);
    AddToRecentFiles(fileName);
}

void TTaskSession::LoadFromFile(const QString &fileName) {
    FFileName = fileName;
    AddToRecentFiles(fileName);
}

bool TTaskSession::IsChanged() const {
    if (FFileName.isEmpty())
        return true;
    std::unique_ptr<TTaskSession> saved = NewOfSameKind();
    saved->LoadFromFile(FFileName);
    return !SameAs(*saved);
}

QString TTaskSession::Caption() const {
    return FFileName.isEmpty() ? Describe() : FFileName;
}

void TTaskSession::EnsureSection() {
    if (FSection.isEmpty())
        FSection = DefaultSection;
}

void TTaskSession::KeepBackup(const QString &fileName) const {
    if (!QFile::exists(fileName))
        return;
    // The backup is a courtesy: a failed copy must not stop the save.
    const QString backup = fileName + QStringLiteral(".bak");
    QFile::remove(backup);
    QFile::copy(fileName, backup);
    QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TTaskSession::AddToRecentFiles(const QString &fileName) {
    // A recent list that cannot be stored costs the user a shortcut, not the session.
    try {
        FRecentFiles.Add(fileName);
    } catch (...) {
    }
}
