#pragma once

#include <QString>

// Every user of the machine can read a process's command line (ps,
// /proc/<pid>/cmdline) for as long as it runs. Once the program has read its
// parameter words, the passwords in them are overwritten in the process's
// own argument memory, so that the list shows the words without them.
class TCommandLineSecrets {
public:
    TCommandLineSecrets() = delete;

    // The word as others may see it: the value of a key that names a password
    // ("db2_password", "Password", "TLSCertificateKeyPassword", ...) as "***",
    // a connection string without its passwords; any other word unchanged.
    static QString Masked(const QString &word);
    // Overwrites argv[1] to argv[argc - 1] in place with their masked forms,
    // cut to the length of the original word and padded with zero bytes.
    static void Scrub(int argc, char **argv);
};
