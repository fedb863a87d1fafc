/*
 * Decides whether the key an SSH server presents is trusted, using libssh's known-hosts lookup for
 * the session. Check must run after ssh_connect. A matching stored key passes silently, and a
 * lookup error or a key differing from the stored one raises EError. An unknown key is put to the
 * user through TLogonPrompt with its SHA-256 fingerprint and size, then written to the known-hosts
 * file when accepted. Fingerprint and KeyBits only format what that question shows.
 */
#include "logon/USSHHostKeyCheck.h"

#include "logon/ULogonPrompt.h"
#include "logon/USSHHandles.h"
#include "platform/UExceptions.h"

#include <QByteArray>
#include <QtEndian>

namespace {

// The size of an RSA key is that of its modulus, the last field of the public
// key blob (string type, mpint e, mpint n); the other kinds have fixed sizes.
int RsaBits(ssh_key key) {
    char *base64 = nullptr;
    if (ssh_pki_export_pubkey_base64(key, &base64) != SSH_OK)
        return 0;
    const QByteArray blob = QByteArray::fromBase64(QByteArray(base64));
    ssh_string_free_char(base64);
    qsizetype pos = 0;
    QByteArray field;
    // Reads the three length-prefixed fields in turn and keeps the last, the modulus. A length
    // running past the blob returns 0 rather than reading outside it.
    for (int i = 0; i < 3; ++i) {
        if (pos + 4 > blob.size())
            return 0;
        const quint32 length = qFromBigEndian<quint32>(blob.constData() + pos);
        pos += 4;
        if (pos + static_cast<qsizetype>(length) > blob.size())
            return 0;
        field = blob.mid(pos, length);
        pos += length;
    }
    // An mpint carries a leading zero byte when its top bit is set; dropping zero bytes puts the
    // first significant byte in front.
    while (!field.isEmpty() && field.at(0) == '\0')
        field.remove(0, 1);
    if (field.isEmpty())
        return 0;
    // Whole bytes after the first, plus the bit length of the first. A 2048-bit modulus is stored
    // as 257 bytes with a leading zero, trimmed to 256 bytes with a top byte of at least 0x80,
    // giving 255 * 8 + 8 = 2048.
    int bits = static_cast<int>(field.size() - 1) * 8;
    for (auto top = static_cast<unsigned char>(field.at(0)); top; top >>= 1)
        ++bits;
    return bits;
}

} // namespace

QString TSSHHostKeyCheck::Fingerprint(ssh_key key) {
    unsigned char *hash = nullptr;
    size_t length = 0;
    // The hash and the formatted text both come from libssh and are freed with its own functions
    // before returning.
    if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) != SSH_OK)
        return QStringLiteral("(unknown)");
    char *text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
    const QString fingerprint = QString::fromLatin1(text);
    ssh_string_free_char(text);
    ssh_clean_pubkey_hash(&hash);
    return fingerprint;
}

int TSSHHostKeyCheck::KeyBits(ssh_key key) {
    switch (ssh_key_type(key)) {
    case SSH_KEYTYPE_RSA:
        return RsaBits(key);
    case SSH_KEYTYPE_ED25519:
    case SSH_KEYTYPE_ECDSA_P256:
        return 256;
    case SSH_KEYTYPE_ECDSA_P384:
        return 384;
    case SSH_KEYTYPE_ECDSA_P521:
        return 521;
    default:
        return 0;
    }
}

void TSSHHostKeyCheck::Check(ssh_session session, const QString &hostName, const QString &knownHostsFile,
                             TLogonPrompt *prompt) {
    // Only OK returns here. Every other state except ERROR needs the server's key for the messages
    // below.
    const ssh_known_hosts_e state = ssh_session_is_known_server(session);
    if (state == SSH_KNOWN_HOSTS_OK)
        return;
    if (state == SSH_KNOWN_HOSTS_ERROR)
        throw EError(SessionError(session));
    ssh_key rawKey = nullptr;
    if (ssh_get_server_publickey(session, &rawKey) != SSH_OK)
        throw EError(SessionError(session));
    // The key is owned from here, so it is freed on each of the raising paths below.
    const TKey key(rawKey);
    const QString fingerprint = Fingerprint(key.get());
    // A changed key, or a stored key of another type, is refused without asking; the message tells
    // the user where the old key is kept.
    if (state == SSH_KNOWN_HOSTS_CHANGED || state == SSH_KNOWN_HOSTS_OTHER)
        throw EError(
            QStringLiteral("The key of SSH server %1 does not match the key stored for it in %2 "
                           "(received %3). If the server's key was changed on purpose, remove the old "
                           "key from that file.")
                .arg(hostName, knownHostsFile, fingerprint));
    // What remains is a server with no stored key, or no known-hosts file yet.
    if (!prompt)
        throw EError(
            QStringLiteral("The authenticity of SSH server %1 can not be verified (fingerprint %2). "
                           "Connect once from the logon window and accept the key, or add the key to %3.")
                .arg(hostName, fingerprint, knownHostsFile));
    const QString question = QStringLiteral("The authenticity of server can not be verified.\r\n"
                                            "Fingerprint for the key received from server: ") +
                             fingerprint + QStringLiteral(".\r\n") + QStringLiteral("Key length: ") +
                             QString::number(KeyBits(key.get())) + QStringLiteral(" bits.\r\n") +
                             QStringLiteral("Are you sure you want to continue connecting?");
    if (!prompt->ConfirmHostKey(question))
        throw EError(QStringLiteral("The key of SSH server %1 was not accepted").arg(hostName));
    // Stores the accepted key in the session's known-hosts file, so the next connect passes at the
    // first test.
    if (ssh_session_update_known_hosts(session) != SSH_OK)
        throw EError(SessionError(session));
}
