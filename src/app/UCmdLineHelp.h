#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line answers without logging on or writing any file: the
// usage text for "--help" or "-h" and the version for "--version".
class TCmdLineHelp {
public:
    TCmdLineHelp() = delete;

    // The text to print when a word of the command line is "--help", "-h" or
    // "--version" (the first such word decides); nothing for any other
    // command line, which keeps its meaning.
    static std::optional<QString> Answer(const QString &program, const QStringList &params);
    static QString Usage(const QString &program);
    static QString Version();
};
