#pragma once

#include "log/ULogAppender.h"

#include <QStringList>

#include <mutex>

// Keeps lines in memory, trimming itself to MaxSize characters (0: never) on
// one append in every thousand and one. A run's thread appends while the
// window's thread reads, so every access takes the lock.
class TMemoryLogAppender : public TLogAppender {
public:
    explicit TMemoryLogAppender(int maxSize = 0) : MaxSize(maxSize) {}

    void Append(const QString &text) override;
    QString GetText() const;
    void Clear();
    QStringList Lines() const;

    int MaxSize = 0;

private:
    void CheckSize();

    mutable std::mutex FLock;
    int FAppendCount = 0;
    QStringList FLines;
};
