/*
 * Holds the single list of accepted command-line keys and uses it to refuse unknown words and to
 * suggest the nearest known key. The list is built once, on first use: the fixed keys, then each
 * MongoDB key bare and again as "mongo_" plus its lower-case form. Lookups ignore case.
 * Suggestions use an edit distance that also counts a swap of neighbours as one edit, bounded by
 * the key's length.
 */
#include "app/UCmdLineKeys.h"

#include <algorithm>
#include <vector>

namespace {

const QStringList &MongoKeys() {
    static const QStringList keys = {QStringLiteral("Host"),
                                     QStringLiteral("Port"),
                                     QStringLiteral("Database"),
                                     QStringLiteral("Username"),
                                     QStringLiteral("Password"),
                                     QStringLiteral("password_file"),
                                     QStringLiteral("Uri"),
                                     QStringLiteral("UseTLS"),
                                     QStringLiteral("TLSCAFile"),
                                     QStringLiteral("TLSCertificateKeyFile"),
                                     QStringLiteral("TLSCertificateKeyPassword"),
                                     QStringLiteral("TLSAllowInvalidCertificates"),
                                     QStringLiteral("TLSAllowInvalidHostnames")};
    return keys;
}

QStringList BuildKnown() {
    QStringList keys = {
        QStringLiteral("session"),      QStringLiteral("logfile"),      QStringLiteral("db2_server"),
        QStringLiteral("server"),       QStringLiteral("db2_hostname"), QStringLiteral("hostname"),
        QStringLiteral("db2_port"),     QStringLiteral("db2_protocol"), QStringLiteral("protocol"),
        QStringLiteral("db2_username"), QStringLiteral("db2_password"), QStringLiteral("db2_password_file"),
        QStringLiteral("db2_unicode"),  QStringLiteral("summary"),      QStringLiteral("verify")};
    // The MongoDB keys are read bare and with the prefix the batch-file dialog shows.
    for (const QString &key : MongoKeys())
        keys << key;
    for (const QString &key : MongoKeys())
        keys << QStringLiteral("mongo_") + key.toLower();
    return keys;
}

// Edits (insert, delete, replace, swap of neighbours) that turn one text into
// the other, without regard to case.
qsizetype Distance(const QString &a, const QString &b) {
    // d[i][j] is the distance between the first i letters of x and the first j letters of y; the
    // first row and column count pure inserts or deletes.
    const QString x = a.toLower();
    const QString y = b.toLower();
    const qsizetype n = x.size();
    const qsizetype m = y.size();
    std::vector<std::vector<qsizetype>> d(size_t(n + 1), std::vector<qsizetype>(size_t(m + 1)));
    for (qsizetype i = 0; i <= n; ++i)
        d[size_t(i)][0] = i;
    for (qsizetype j = 0; j <= m; ++j)
        d[0][size_t(j)] = j;
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const qsizetype cost = x[i - 1] == y[j - 1] ? 0 : 1;
            qsizetype best = std::min({d[size_t(i - 1)][size_t(j)] + 1, d[size_t(i)][size_t(j - 1)] + 1,
                                       d[size_t(i - 1)][size_t(j - 1)] + cost});
            // A swap of two neighbours costs one, so "sesison" is 1 away from "session" rather
            // than 2.
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1])
                best = std::min(best, d[size_t(i - 2)][size_t(j - 2)] + 1);
            d[size_t(i)][size_t(j)] = best;
        }
    }
    return d[size_t(n)][size_t(m)];
}

} // namespace

const QStringList &TCmdLineKeys::Known() {
    static const QStringList keys = BuildKnown();
    return keys;
}

bool TCmdLineKeys::IsKnown(const QString &key) {
    return Known().contains(key, Qt::CaseInsensitive);
}

QStringList TCmdLineKeys::Unknown(const QStringList &params) {
    QStringList unknown;
    for (const QString &word : params) {
        // section takes the text before the first "=", or the whole word when there is none; for
        // "=x" the key is empty and is reported as unknown.
        const QString key = word.section(u'=', 0, 0);
        if (!word.contains(u'=') || !IsKnown(key))
            unknown << key;
    }
    return unknown;
}

QString TCmdLineKeys::Closest(const QString &key) {
    // Near means a slip of the fingers: a third of the word at most, and never
    // more than three edits.
    const qsizetype limit = std::min<qsizetype>(3, std::max<qsizetype>(1, key.size() / 3));
    QString closest;
    qsizetype best = limit + 1;
    for (const QString &known : Known()) {
        const qsizetype distance = Distance(key, known);
        if (distance < best) {
            best = distance;
            closest = known;
        }
    }
    return closest;
}

QString TCmdLineKeys::UnknownMessage(const QString &key) {
    QString closest = Closest(key);
    // A key without "=" and value.
    if (closest.compare(key, Qt::CaseInsensitive) == 0)
        closest += QStringLiteral("=...");
    // The key is quoted as typed, while the suggestion uses the documented spelling.
    QString message = QStringLiteral("unknown parameter '%1'").arg(key);
    if (!closest.isEmpty())
        message += QStringLiteral("; did you mean '%1'?").arg(closest);
    return message;
}
