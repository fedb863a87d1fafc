#include "session/UTaskSession.h"

#include <QFile>
#include <QTemporaryDir>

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
    if (FFileName.isEmpty()) {
        if (FUntouched.isNull())
            return true;
        const QString now = OptionsText();
        return now.isEmpty() || now != FUntouched;
    }
    std::unique_ptr<TTaskSession> saved = NewOfSameKind();
    saved->LoadFromFile(FFileName);
    return !SameAs(*saved);
}

void TTaskSession::MarkUntouched() {
    FUntouched = OptionsText();
}

QString TTaskSession::OptionsText() const {
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString fileName = folder.filePath(QStringLiteral("options.ini"));
    try {
        // Writing the keys changes nothing of the session but the section it
        // falls back to, which every write sets alike.
        const_cast<TTaskSession *>(this)->WriteOptions(fileName);
    } catch (...) {
        return {};
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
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
