/*
 * Classifies a failed MongoDB connect into a cause and words it for the user. CauseOf trusts the
 * error's own authentication flag first, then searches the message for marker words. The first
 * group that matches wins, so the order of the checks decides the result. Describe puts the
 * address and the cause text in front of the driver's message.
 */
#include "mongo/UMongoConnectFailure.h"

#include "mongo/UMongoError.h"

#include <QStringList>

namespace {

// Case-insensitive substring match: "Connection Refused" matches "refused".
bool Mentions(const QString &text, const QStringList &words) {
    for (const QString &word : words)
        if (text.contains(word, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

TMongoConnectFailure::TCause TMongoConnectFailure::CauseOf(const EError &error) {
    const auto *mongo = dynamic_cast<const EMongoError *>(&error);
    if (mongo && mongo->IsAuthenticationFailure())
        return TCause::Authentication;
    const QString text = error.Message();
    // The driver's texts: "TLS handshake failed", "SSL", "certificate", ...
    if (Mentions(text, {QStringLiteral("TLS"), QStringLiteral("SSL"), QStringLiteral("certificate"),
                        QStringLiteral("handshake"), QStringLiteral("PEM")}))
        return TCause::Tls;
    if (Mentions(text, {QStringLiteral("refused")}))
        return TCause::Refused;
    if (Mentions(text, {QStringLiteral("timeout"), QStringLiteral("timed out")}))
        return TCause::TimedOut;
    if (Mentions(text, {QStringLiteral("Failed to resolve"), QStringLiteral("resolve")}))
        return TCause::UnknownHost;
    // The broad "auth" test comes last, so a message that also names a refusal, a timeout or
    // resolving is classified by those checks first.
    if (Mentions(text, {QStringLiteral("Authentication failed"), QStringLiteral("auth")}))
        return TCause::Authentication;
    return TCause::Other;
}

QString TMongoConnectFailure::CauseText(TCause cause) {
    switch (cause) {
    case TCause::Refused:
        return QStringLiteral("the connection was refused (no MongoDB server listens on that port)");
    case TCause::TimedOut:
        return QStringLiteral("the server did not answer in time");
    case TCause::Tls:
        return QStringLiteral("the TLS handshake failed (check TLS, the CA file, the client certificate "
                              "and its password)");
    case TCause::Authentication:
        return QStringLiteral("authentication failed (check the user name, the password and the database "
                              "that holds the user)");
    case TCause::UnknownHost:
        return QStringLiteral("the host name cannot be resolved");
    // Other leaves the switch and gets the generic text below.
    case TCause::Other:
        break;
    }
    return QStringLiteral("the connection failed");
}

QString TMongoConnectFailure::Describe(const QString &address, const EError &error) {
    return QStringLiteral("Cannot connect to MongoDB at %1: %2. %3")
        .arg(address, CauseText(CauseOf(error)), error.Message());
}
