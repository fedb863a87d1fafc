#pragma once

#include <QString>
#include <QStringList>

// A profile (INI) file read and written by the Windows profile rules: section
// and key names compare without regard to case; writing a key replaces its
// line in place or appends it at the end of its section; every other section
// and line stays as it is; a value wholly enclosed in one pair of double or
// single quotes loses them on read. Files are in the system code page with
// CR LF line ends. Every call reads the file afresh, as the profile functions do.
class TMyIniFile {
public:
    static constexpr int MaxValueLength = 307200;
    static constexpr int StdMaxValueLength = 2047;

    explicit TMyIniFile(QString fileName);

    const QString &FileName() const { return FFileName; }

    // Values up to MaxValueLength characters; longer ones are cut.
    QString ReadString(const QString &section, const QString &key, const QString &def = {}) const;
    // The standard reader's limit of StdMaxValueLength characters.
    QString ReadStringStd(const QString &section, const QString &key, const QString &def = {}) const;
    // Decimal, or hexadecimal after "0x"/"0X"; text that does not parse gives def.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // The integer a profile text stands for: decimal, or hexadecimal after
    // "0x"/"0X"; text that does not parse gives def.
    static int ParseInteger(const QString &text, int def);
    // An integer; any non-zero value is true.
    bool ReadBool(const QString &section, const QString &key, bool def) const;

    // Raise EInOutError "Unable to write to <file>" when the file cannot be written.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const; // key names
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);

private:
    QString FFileName;
};
