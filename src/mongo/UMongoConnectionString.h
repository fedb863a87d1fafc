#pragma once

#include <QString>

// A MongoDB connection string as the program keeps, stores and shows it:
// without the password of its user and without the password of its client
// certificate's key. Those travel in fields of their own, are stored
// enciphered like every other password and never reach a log. Everything
// else in the text is the driver's to read.
class TMongoConnectionString {
public:
    TMongoConnectionString() = delete;

    struct TSecrets {
        QString Password;
        QString CertificateKeyPassword;
    };

    // The text with the user's password and the option
    // "tlsCertificateKeyFilePassword" removed; what was removed, decoded,
    // goes to secrets. A text that is no connection string at all comes back
    // unchanged for the driver to refuse.
    static QString WithoutSecrets(const QString &uri, TSecrets *secrets = nullptr);
};
