#pragma once

#include "log/ULogAppender.h"

class TFileLogAppender : public TLogAppender {
public:
    explicit TFileLogAppender(QString fileName) : FileName(std::move(fileName)) {}

    void Append(const QString &text) override;

    // An empty file name disables the appender.
    QString FileName;
};
