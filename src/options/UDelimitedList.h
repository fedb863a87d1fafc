#pragma once

#include <QString>
#include <QStringList>

class TMyIniFile;

// Comma-delimited lists as session files hold them ("SelectedItems",
// "SelectedFields", "FieldsMaps"): items joined by ","; an item holding a
// double quote, a "," or a character up to U+0020 is written in double quotes
// with inner quotes doubled; one empty item is written "" and no item as an
// empty value.
class TDelimitedList {
public:
    static QString Compose(const QStringList &items);
    // Leading blanks are skipped; a quoted item runs to its closing quote (a
    // doubled quote stands for one); an unquoted item ends at "," or at any
    // character up to U+0020; a "," at the very end adds one empty item.
    static QStringList Parse(const QString &text);

    // Through a session file. Writing keeps the composed text intact across
    // the profile reader, which strips one pair of enclosing quotes.
    static void Write(TMyIniFile &ini, const QString &section, const QString &key, const QStringList &items);
    static QStringList Read(const TMyIniFile &ini, const QString &section, const QString &key);

    TDelimitedList() = delete;
};
