#pragma once

#include <QString>
#include <QStringList>

// Lists of "name=value" lines, the shape every column and index list of the
// metadata has. Names compare without regard to case.
class TNameValueList {
public:
    // The value of name, empty when the list has no such line.
    static QString Value(const QStringList &list, const QString &name);
    // Replaces the value of name, or appends "name=value".
    static void SetValue(QStringList &list, const QString &name, const QString &value);
    static QString Name(const QString &line) { return line.section(u'=', 0, 0); }

private:
    static qsizetype IndexOf(const QStringList &list, const QString &name);
};
