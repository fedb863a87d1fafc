#include "logon/UPasswordCipher.h"

#include "platform/UExceptions.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <array>
#include <memory>

namespace {

// The pass phrase the key is derived from; changing it makes every stored password unreadable.
constexpr char16_t PassPhrase[] = u"58137";
constexpr int BlockSize = 8;

struct TLibCtxDeleter {
    void operator()(OSSL_LIB_CTX *ctx) const { OSSL_LIB_CTX_free(ctx); }
};
struct TProviderDeleter {
    void operator()(OSSL_PROVIDER *provider) const { OSSL_PROVIDER_unload(provider); }
};
struct TCipherDeleter {
    void operator()(EVP_CIPHER *cipher) const { EVP_CIPHER_free(cipher); }
};
struct TCipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
struct TDigestDeleter {
    void operator()(EVP_MD *md) const { EVP_MD_free(md); }
};

// DES lives in OpenSSL 3's legacy provider. It is loaded into a library
// context of the cipher's own, so that the rest of the process (libmongoc,
// libssh) keeps OpenSSL's default configuration.
class TDesEngine {
public:
    static const TDesEngine &Get() {
        static const TDesEngine engine;
        return engine;
    }

    QByteArray Run(const QByteArray &input, bool encrypt) const;

private:
    TDesEngine();
    static QByteArray DeriveKey(OSSL_LIB_CTX *ctx);

    std::unique_ptr<OSSL_LIB_CTX, TLibCtxDeleter> FContext;
    std::unique_ptr<OSSL_PROVIDER, TProviderDeleter> FDefault;
    std::unique_ptr<OSSL_PROVIDER, TProviderDeleter> FLegacy;
    std::unique_ptr<EVP_CIPHER, TCipherDeleter> FCipher;
    QByteArray FKey;
};

EError CryptoError(const char *step) {
    return EError(QStringLiteral("Password cipher: %1 failed").arg(QString::fromLatin1(step)));
}

TDesEngine::TDesEngine()
    : FContext(OSSL_LIB_CTX_new()), FDefault(OSSL_PROVIDER_load(FContext.get(), "default")),
      FLegacy(OSSL_PROVIDER_load(FContext.get(), "legacy")) {
    if (!FContext || !FDefault || !FLegacy)
        throw CryptoError("loading the OpenSSL legacy provider");
    FCipher.reset(EVP_CIPHER_fetch(FContext.get(), "DES-ECB", nullptr));
    if (!FCipher)
        throw CryptoError("fetching DES-ECB");
    FKey = DeriveKey(FContext.get());
}

// MD5 over the first n bytes of the pass phrase's UTF-16LE form (n being its
// number of characters), written in upper-case hexadecimal; the key is the
// first eight of those digits taken as bytes.
QByteArray TDesEngine::DeriveKey(OSSL_LIB_CTX *ctx) {
    QByteArray phrase;
    for (const char16_t c : std::u16string_view(PassPhrase)) {
        phrase.append(static_cast<char>(c & 0xFF));
        phrase.append(static_cast<char>(c >> 8));
    }
    phrase.truncate(static_cast<qsizetype>(std::u16string_view(PassPhrase).size()));
    std::unique_ptr<EVP_MD, TDigestDeleter> md5(EVP_MD_fetch(ctx, "MD5", nullptr));
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!md5 || !EVP_Digest(phrase.constData(), static_cast<size_t>(phrase.size()), digest.data(), &length,
                            md5.get(), nullptr))
        throw CryptoError("MD5");
    const QByteArray hex =
        QByteArray(reinterpret_cast<const char *>(digest.data()), length).toHex().toUpper();
    return hex.left(BlockSize);
}

QByteArray TDesEngine::Run(const QByteArray &input, bool encrypt) const {
    std::unique_ptr<EVP_CIPHER_CTX, TCipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx ||
        !EVP_CipherInit_ex2(ctx.get(), FCipher.get(),
                            reinterpret_cast<const unsigned char *>(FKey.constData()), nullptr,
                            encrypt ? 1 : 0, nullptr) ||
        !EVP_CIPHER_CTX_set_padding(ctx.get(), 0))
        throw CryptoError("DES setup");
    QByteArray output(input.size() + BlockSize, '\0');
    int written = 0;
    int last = 0;
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    if (!EVP_CipherUpdate(ctx.get(), out, &written,
                          reinterpret_cast<const unsigned char *>(input.constData()),
                          static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(ctx.get(), out + written, &last))
        throw CryptoError("DES");
    output.truncate(written + last);
    return output;
}

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    throw EError(QStringLiteral("Error: not a Hex String"));
}

// A password of Latin-1 characters is kept as one byte a character, as every
// password stored so far is. Any other password is kept as a character 0
// followed by its UTF-8 form: no stored password starts with a character 0,
// so the two forms never meet.
constexpr char Utf8Mark = '\0';

bool IsLatin1(const QString &text) {
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

} // namespace

QString TPasswordCipher::EncryptPassword(const QString &text) {
    if (text.endsWith(QChar(0)))
        throw EError(QStringLiteral("Error: the last char is NULL char."));
    QByteArray bytes;
    bytes.reserve(text.size() * 3 + BlockSize + 1);
    if (IsLatin1(text)) {
        for (const QChar c : text)
            bytes.append(static_cast<char>(c.unicode()));
    } else {
        bytes.append(Utf8Mark);
        bytes.append(text.toUtf8());
    }
    const qsizetype padded = (bytes.size() + BlockSize - 1) / BlockSize * BlockSize;
    bytes.append(padded - bytes.size(), '\0');
    return QString::fromLatin1(TDesEngine::Get().Run(bytes, true).toHex());
}

QString TPasswordCipher::DecryptStored(const QString &hex, const QString &where) {
    try {
        return DecryptPassword(hex);
    } catch (const EError &e) {
        throw EError(where + QStringLiteral(": ") + e.Message());
    }
}

QString TPasswordCipher::DecryptPassword(const QString &hex) {
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
        bytes.append(static_cast<char>(HexDigit(hex.at(i)) * 16 + HexDigit(hex.at(i + 1))));
    bytes.truncate(bytes.size() / BlockSize * BlockSize);
    QByteArray clear = TDesEngine::Get().Run(bytes, false);
    while (clear.endsWith('\0'))
        clear.chop(1);
    if (clear.startsWith(Utf8Mark))
        return QString::fromUtf8(clear.mid(1));
    return QString::fromLatin1(clear);
}
