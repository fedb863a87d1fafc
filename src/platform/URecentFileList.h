#pragma once

#include <QString>
#include <QStringList>

// A most-recently-used list of at most MaxCount names kept under a key of the
// settings store: most recent first, a name added again moves to the top.
class TRecentFileList {
public:
    static constexpr int MaxCount = 10;

    TRecentFileList() = default;
    explicit TRecentFileList(QString keyPath) : FKeyPath(std::move(keyPath)) {}

    void SetKeyPath(const QString &keyPath) { FKeyPath = keyPath; }
    const QString &KeyPath() const { return FKeyPath; }

    void Add(const QString &name);
    void Remove(const QString &name);
    QStringList Items() const;

private:
    void Store(const QStringList &items);

    QString FKeyPath;
};
