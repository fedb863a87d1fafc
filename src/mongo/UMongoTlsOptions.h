#pragma once

#include <QString>

// How the connection to MongoDB uses TLS. The driver does the work; these are
// the settings it is given, as a logon stores them.
struct TMongoTlsOptions {
    bool UseTls = false;
    // PEM file of the certificate authorities to trust; empty for the system's.
    QString CAFile;
    // PEM file with the client certificate and its key; empty for none.
    QString CertificateKeyFile;
    // The password of that key, clear text in memory only.
    QString CertificateKeyPassword;
    // For test set-ups only: accept any server certificate, or any host name in it.
    bool AllowInvalidCertificates = false;
    bool AllowInvalidHostnames = false;

    bool operator==(const TMongoTlsOptions &) const = default;
};
