/*
 * Lists are searched one line at a time. Value and SetValue both act on the first line whose name
 * matches, ignoring case.
 */
#include "source/UNameValueList.h"

qsizetype TNameValueList::IndexOf(const QStringList &list, const QString &name) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString &line = list[i];
        // A line matches only when "=" comes right after the name. Name "Id" matches "id=5" and
        // "ID=", but not "Ident=5" or "Id".
        if (line.size() > name.size() && line[name.size()] == u'=' &&
            QStringView(line).left(name.size()).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TNameValueList::Value(const QStringList &list, const QString &name) {
    const qsizetype index = IndexOf(list, name);
    return index < 0 ? QString() : list[index].mid(name.size() + 1);
}

void TNameValueList::SetValue(QStringList &list, const QString &name, const QString &value) {
    const qsizetype index = IndexOf(list, name);
    // The stored line takes the name as passed, so a replaced line may change its name's case.
    if (index < 0)
        list << name + u'=' + value;
    else
        list[index] = name + u'=' + value;
}
