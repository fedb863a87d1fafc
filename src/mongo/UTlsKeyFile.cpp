/*
 * Checks a TLS client key file by loading its private key with OpenSSL, with any password prompt
 * answered from memory by a callback that records whether it was asked. When no key comes out, two
 * facts choose the error that is raised: whether the callback was asked, and whether a password
 * was given.
 */
#include "mongo/UTlsKeyFile.h"

#include "platform/UExceptions.h"

#include <QByteArray>
#include <QFile>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstring>
#include <memory>

namespace {

// OpenSSL's question for the password; answered from memory, never from a terminal.
struct TPasswordQuestion {
    const QByteArray *Password = nullptr;
    bool Asked = false;
};

// Returns -1 when no password is given, so OpenSSL fails instead of prompting; otherwise it copies
// the password, cut to the buffer's size, and returns the copied length.
extern "C" int AnswerPassword(char *buffer, int size, int, void *data) {
    auto *question = static_cast<TPasswordQuestion *>(data);
    question->Asked = true;
    if (!question->Password)
        return -1;
    const int length = static_cast<int>(qMin<qsizetype>(question->Password->size(), size));
    std::memcpy(buffer, question->Password->constData(), static_cast<size_t>(length));
    return length;
}

struct TBioDeleter {
    void operator()(BIO *bio) const { BIO_free(bio); }
};
struct TKeyDeleter {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};

QString Quoted(const QString &fileName) {
    return QStringLiteral("\"") + fileName + QStringLiteral("\"");
}

} // namespace

void TTlsKeyFile::Check(const QString &fileName, const QByteArray &password, bool passwordGiven) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EError(QStringLiteral("Cannot read the TLS certificate key file %1: %2")
                         .arg(Quoted(fileName), file.errorString()));
    const QByteArray pem = file.readAll();
    const std::unique_ptr<BIO, TBioDeleter> bio(
        BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    TPasswordQuestion question;
    question.Password = passwordGiven ? &password : nullptr;
    const std::unique_ptr<EVP_PKEY, TKeyDeleter> key(
        PEM_read_bio_PrivateKey(bio.get(), nullptr, AnswerPassword, &question));
    // Errors queued by a failed read are cleared so that later OpenSSL calls on this thread do not
    // find them.
    ERR_clear_error();
    if (key)
        return;
    // A callback that ran means the key is encrypted: with no password given, the password is
    // missing; with one given, it was wrong. If the callback never ran, the file held no readable
    // key.
    if (question.Asked && !passwordGiven)
        throw EError(QStringLiteral("The key in the TLS certificate key file %1 is protected by a password, "
                                    "and no password is given for it (TLSCertificateKeyPassword, or "
                                    "tlsCertificateKeyFilePassword in the connection string)")
                         .arg(Quoted(fileName)));
    if (question.Asked)
        throw EError(QStringLiteral("The password of the key in the TLS certificate key file %1 is wrong")
                         .arg(Quoted(fileName)));
    throw EError(
        QStringLiteral("The TLS certificate key file %1 holds no private key").arg(Quoted(fileName)));
}
