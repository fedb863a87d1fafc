#pragma once

#include "log/ULogAppender.h"

// Writes every line to one file. A line the file does not take is reported
// to TLogFailures instead of failing the code that logged it.
class TFileLogAppender : public TLogAppender {
public:
    explicit TFileLogAppender(QString fileName) : FileName(std::move(fileName)) {}

    void Append(const QString &text) override;

    // An empty file name disables the appender.
    QString FileName;
};
