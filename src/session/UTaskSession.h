#pragma once

#include "platform/URecentFileList.h"
#include "session/USessionFileSetting.h"

#include <QString>

#include <memory>

// A unit the user saves, opens and runs, kept in a file of its kind. Knows the
// file it came from, keeps a ".bak" of the file it overwrites and records every
// file it saves or reads in the kind's recent list.
class TTaskSession {
public:
    static inline const QString RecentListKeyRoot = QStringLiteral("Software\\Corvinex\\Tallowmere\\");
    static inline const QString DefaultSection = QStringLiteral("Convert");

    TTaskSession() = default;
    virtual ~TTaskSession() = default;
    TTaskSession(const TTaskSession &) = delete;
    TTaskSession &operator=(const TTaskSession &) = delete;

    // Points the recent list at RecentListKeyRoot + MruSubKey and takes the
    // filter, extension and section of the kind.
    void ApplySetting(const TSessionFileSetting &setting);

    // Records the name, copies an existing file to name + ".bak" and adds the
    // name to the recent list; subclasses then write their options.
    virtual void SaveToFile(const QString &fileName);
    // Records the name and adds it to the recent list; subclasses then read.
    virtual void LoadFromFile(const QString &fileName);
    virtual bool SameAs(const TTaskSession &other) const = 0;
    // The option keys only: no backup copy, no recent-list entry.
    virtual void WriteOptions(const QString &fileName) = 0;
    virtual bool IsEmpty() const = 0;
    virtual std::unique_ptr<TTaskSession> NewOfSameKind() const = 0;
    virtual QString Describe() const = 0;

    // True for a session that differs from what its file holds now; one
    // never saved or read is changed unless it is still as MarkUntouched
    // found it.
    bool IsChanged() const;
    // Takes the session as it stands as the state a new session starts from:
    // until it differs from that, there is nothing to save.
    void MarkUntouched();
    // The file name once there is one, else the description.
    QString Caption() const;

    const QString &FileName() const { return FFileName; }
    const QString &Filter() const { return FFilter; }
    const QString &DefaultExt() const { return FDefaultExt; }
    const QString &Section() const { return FSection; }
    void SetSection(const QString &section) { FSection = section; }
    TRecentFileList &RecentFiles() { return FRecentFiles; }
    const TRecentFileList &RecentFiles() const { return FRecentFiles; }

protected:
    // Section falls back to "Convert" when a kind left it empty.
    void EnsureSection();

private:
    // The option keys as WriteOptions writes them; empty when they cannot be written.
    QString OptionsText() const;
    void KeepBackup(const QString &fileName) const;
    void AddToRecentFiles(const QString &fileName);

    TRecentFileList FRecentFiles;
    QString FFilter;
    QString FDefaultExt;
    QString FSection;
    QString FFileName;
    // The options of a new session as MarkUntouched found them; null before.
    QString FUntouched;
};
