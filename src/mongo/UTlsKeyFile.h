#pragma once

#include <QString>

// The client certificate's key file of a TLS connection, read before the
// driver reads it. OpenSSL asks for a missing key password on the terminal
// and waits there for ever; checked here first, a key that cannot be
// unlocked is an error that says why, and nothing ever asks.
class TTlsKeyFile {
public:
    TTlsKeyFile() = delete;

    // Raises EError when the file cannot be read, holds no private key, or
    // holds one protected by a password that is missing (passwordGiven
    // false) or wrong.
    static void Check(const QString &fileName, const QByteArray &password, bool passwordGiven);
};
