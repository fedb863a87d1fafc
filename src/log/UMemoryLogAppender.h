#pragma once

#include "log/ULogAppender.h"

#include <QStringList>

// Keeps lines in memory, trimming itself to MaxSize characters (0: never) on
// one append in every thousand and one.
class TMemoryLogAppender : public TLogAppender {
public:
    explicit TMemoryLogAppender(int maxSize = 0) : MaxSize(maxSize) {}

    void Append(const QString &text) override;
    QString GetText() const;
    void Clear();
    const QStringList &Lines() const { return FLines; }

    int MaxSize = 0;

private:
    void CheckSize();

    int FAppendCount = 0;
    QStringList FLines;
};
