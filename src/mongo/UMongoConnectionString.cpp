#include "mongo/UMongoConnectionString.h"

#include <QByteArray>
#include <QStringList>

namespace {

const QString SchemeEnd = QStringLiteral("://");

QString Decoded(const QString &text) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

// The option and its older spelling that the driver still reads.
bool IsKeyPasswordOption(const QString &key) {
    return key.compare(QLatin1String("tlsCertificateKeyFilePassword"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("sslClientCertificateKeyPassword"), Qt::CaseInsensitive) == 0;
}

// Where the host list ends: at the "/" before the database or at the "?" of
// the options, whichever comes first. A password must percent-encode both.
qsizetype HostsEnd(const QString &uri, qsizetype start) {
    const qsizetype slash = uri.indexOf(QLatin1Char('/'), start);
    const qsizetype query = uri.indexOf(QLatin1Char('?'), start);
    if (slash < 0 && query < 0)
        return uri.size();
    if (slash < 0 || (query >= 0 && query < slash))
        return query;
    return slash;
}

// "user:password@hosts" without ":password"; the user name stays, since
// mechanisms that need one refuse a connection string without it.
QString AuthorityWithoutPassword(const QString &authority, QString &password) {
    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return authority;
    const QString userInfo = authority.left(at);
    const qsizetype colon = userInfo.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return authority;
    password = Decoded(userInfo.mid(colon + 1));
    return userInfo.left(colon) + authority.mid(at);
}

QString PathWithoutKeyPassword(const QString &path, QString &keyPassword) {
    const qsizetype query = path.indexOf(QLatin1Char('?'));
    if (query < 0)
        return path;
    QStringList kept;
    for (const QString &pair : path.mid(query + 1).split(QLatin1Char('&'))) {
        if (IsKeyPasswordOption(pair.section(QLatin1Char('='), 0, 0)))
            keyPassword = Decoded(pair.section(QLatin1Char('='), 1));
        else
            kept.append(pair);
    }
    const QString options = kept.join(QLatin1Char('&'));
    return path.left(query) + (options.isEmpty() ? QString() : QLatin1Char('?') + options);
}

} // namespace

QString TMongoConnectionString::WithoutSecrets(const QString &uri, TSecrets *secrets) {
    TSecrets found;
    const qsizetype scheme = uri.indexOf(SchemeEnd);
    if (scheme < 0) {
        if (secrets)
            *secrets = found;
        return uri;
    }
    const qsizetype hostsStart = scheme + SchemeEnd.size();
    const qsizetype hostsEnd = HostsEnd(uri, hostsStart);
    const QString authority =
        AuthorityWithoutPassword(uri.mid(hostsStart, hostsEnd - hostsStart), found.Password);
    const QString path = PathWithoutKeyPassword(uri.mid(hostsEnd), found.CertificateKeyPassword);
    if (secrets)
        *secrets = found;
    return uri.left(hostsStart) + authority + path;
}
