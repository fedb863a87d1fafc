#pragma once

#include <QString>
#include <QStringList>

class TSettingsStore;

// Everything needed to open one database connection, and how it is kept: as
// an entry of the kind's recent-connection list in the settings store, as a
// section of a session or batch settings file, and on the command line.
// Stored passwords are always enciphered; in memory they are clear text and
// they never appear in a description.
class TLogonOption {
public:
    TLogonOption() = default;
    virtual ~TLogonOption() = default;
    TLogonOption(const TLogonOption &) = delete;
    TLogonOption &operator=(const TLogonOption &) = delete;

    QString Password;
    bool SavePassword = false;
    // Set by loading: whether the stored password was enciphered.
    bool PasswordEncrypted = false;
    // The message of the last failed Validate.
    QString ErrorMessage;

    // The settings-store key that holds the kind's recent-connection entries.
    virtual QString ListKey() const = 0;
    virtual bool Validate() = 0;
    virtual void LoadFromRegistry(const QString &name);
    virtual void SaveToRegistry(const QString &name);
    virtual void LoadFromIni(const QString &fileName, const QString &section);
    virtual void SaveToIni(const QString &fileName, const QString &section);
    virtual QString GetDBType() const = 0;
    virtual void LoadFromCmd(const QStringList &params) = 0;
    // The command-line fragment that reproduces this logon, password included.
    virtual QString CmdLineParams() const = 0;
    // One line for the log, without the password.
    virtual QString Description() const { return {}; }

    // ListKey + "\" + name, with every "\" of the name replaced so that the name stays one key.
    QString EntryKey(const QString &name) const;
    // The names of all entries of ListKey, as they were given to SaveToRegistry.
    QStringList ListEntries() const;
    void ListEntries(QStringList &list) const { list = ListEntries(); }
    // The value "Last" + kind + "Server" of ListKey: the entry used last.
    QString ReadLastName(const QString &kind = {}) const;
    void WriteLastName(const QString &name, const QString &kind = {});
    // What a logon window does when it opens: loads the entry used last (the
    // first entry when that one is gone) and returns its name; with no entries
    // nothing is loaded and the name is empty.
    QString LoadRecent(const QString &kind = {});
    // What a successful logon leaves behind: the entry under name, made the last one used.
    void Remember(const QString &name, const QString &kind = {});

protected:
    // The enciphered form to store, or the empty text for an empty password.
    static QString StoredPassword(const QString &clear);
    // The clear text of a stored password: deciphered when it was stored enciphered.
    static QString LoadedPassword(const QString &stored, bool encrypted, const QString &where);
};
