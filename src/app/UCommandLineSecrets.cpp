/*
 * Masks password values and connection-string secrets in "key=value" parameter words, then writes
 * the masked words back over the process's own argument memory. Masked chooses by the key before
 * the first '='. Scrub applies Masked to each argument after the program name and rewrites only
 * the words it changed.
 */
#include "app/UCommandLineSecrets.h"

#include "mongo/UMongoConnectionString.h"

#include <QByteArray>

#include <cstring>

namespace {

const QString Mask = QStringLiteral("***");

// "db2_password", "mongo_password", "TLSCertificateKeyPassword", but not
// "password_file", whose value only names where the password is.
bool NamesPassword(const QString &key) {
    const QString lower = key.trimmed().toLower();
    return lower.contains(QLatin1String("password")) && !lower.endsWith(QLatin1String("_file"));
}

bool NamesConnectionString(const QString &key) {
    const QString lower = key.trimmed().toLower();
    return lower == QLatin1String("uri") || lower == QLatin1String("mongo_uri");
}

} // namespace

QString TCommandLineSecrets::Masked(const QString &word) {
    const qsizetype eq = word.indexOf(QLatin1Char('='));
    if (eq < 0)
        return word;
    const QString key = word.left(eq + 1);
    const QString value = word.mid(eq + 1);
    // chopped(1) drops the '=' kept in key, so the test sees only the key's name.
    if (NamesPassword(key.chopped(1)))
        return value.isEmpty() ? word : key + Mask;
    if (NamesConnectionString(key.chopped(1)))
        return key + TMongoConnectionString::WithoutSecrets(value);
    return word;
}

void TCommandLineSecrets::Scrub(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        const QString word = QString::fromLocal8Bit(argv[i]);
        const QString masked = Masked(word);
        if (masked == word)
            continue;
        // The masked bytes are cut to the original length, so the copy stays within the word's own
        // bytes. For example, "db2_password=secret" (19 bytes) becomes "db2_password=***" followed
        // by three zero bytes.
        const size_t length = std::strlen(argv[i]);
        const QByteArray bytes = masked.toLocal8Bit().left(static_cast<qsizetype>(length));
        std::memset(argv[i], 0, length);
        std::memcpy(argv[i], bytes.constData(), static_cast<size_t>(bytes.size()));
    }
}
