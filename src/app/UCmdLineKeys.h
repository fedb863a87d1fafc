#pragma once

#include <QString>
#include <QStringList>

// Every key the command line reads, in one list: a parameter added to any
// reader is added here too, or the command line refuses it as unknown.
class TCmdLineKeys {
public:
    TCmdLineKeys() = delete;

    // The keys as the documentation spells them; matched without regard to case.
    static const QStringList &Known();
    static bool IsKnown(const QString &key);
    // The key of every word that names no known key, in command-line order
    // (a word without "=" is all key).
    static QStringList Unknown(const QStringList &params);
    // The known key nearest to a misspelling; empty when none is near.
    static QString Closest(const QString &key);
    // "unknown parameter 'sesion'; did you mean 'session'?", or without the
    // question when no known key is near.
    static QString UnknownMessage(const QString &key);
};
