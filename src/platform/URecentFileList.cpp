#include "platform/URecentFileList.h"

#include "platform/USettingsStore.h"

namespace {

// File names compare case-sensitively, as the file system does. Entries are kept the way the Windows list
// functions keep them: one value per letter and "MRUList" naming the letters from the most recent on.
const QString OrderValue = QStringLiteral("MRUList");

} // namespace

QStringList TRecentFileList::Items() const {
    if (FKeyPath.isEmpty())
        return {};
    TSettingsStore store(FKeyPath);
    QStringList items;
    for (const QChar letter : store.ReadString(OrderValue)) {
        const QString name = store.ReadString(QString(letter));
        if (!name.isEmpty())
            items.append(name);
    }
    return items;
}

void TRecentFileList::Add(const QString &name) {
    QStringList items = Items();
    items.removeIf([&](const QString &item) { return item.compare(name, Qt::CaseSensitive) == 0; });
    items.prepend(name);
    Store(items.mid(0, MaxCount));
}

void TRecentFileList::Remove(const QString &name) {
    QStringList items = Items();
    items.removeIf([&](const QString &item) { return item.compare(name, Qt::CaseSensitive) == 0; });
    Store(items);
}

void TRecentFileList::Store(const QStringList &items) {
    if (FKeyPath.isEmpty())
        return;
    TSettingsStore store(FKeyPath);
    QString order;
    for (int i = 0; i < MaxCount; ++i) {
        const QString letter(QChar(u'a' + i));
        if (i < items.size()) {
            store.WriteString(letter, items[i]);
            order += letter;
        } else {
            store.DeleteValue(letter);
        }
    }
    store.WriteString(OrderValue, order);
    store.Flush();
}
