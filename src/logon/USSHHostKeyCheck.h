#pragma once

#include <libssh/libssh.h>

#include <QString>

class TLogonPrompt;

// Whether the key an SSH server shows may be trusted: a key stored for the
// server passes, a changed one fails, an unknown one is put to the user
// (fingerprint and key length) and stored when accepted.
class TSSHHostKeyCheck {
public:
    // Raises EError when the key is not to be trusted. Without a prompt an
    // unknown key is refused.
    static void Check(ssh_session session, const QString &hostName, const QString &knownHostsFile,
                      TLogonPrompt *prompt);
    // "SHA256:..." of a key, or "(unknown)".
    static QString Fingerprint(ssh_key key);
    // The size of a key in bits, 0 when unknown.
    static int KeyBits(ssh_key key);
};
