/*
 * Finds a command-line password by trying keys in a fixed order and reading a named file when the
 * key is a file key. When no key has a value, it falls back to an environment variable.
 */
#include "logon/UPasswordSource.h"

#include "logon/ULogonValues.h"
#include "platform/UExceptions.h"

#include <QFile>
#include <QtGlobal>

QString TPasswordSource::Db2(const QStringList &params) {
    return Resolve(
        params,
        {{"db2_password", false}, {"db2_password_file", true}, {"password", false}, {"password_file", true}},
        Db2Variable);
}

QString TPasswordSource::Mongo(const QStringList &params) {
    return Resolve(params,
                   {{"Password", false},
                    {"mongo_password", false},
                    {"password_file", true},
                    {"mongo_password_file", true}},
                   MongoVariable);
}

QString TPasswordSource::Resolve(const QStringList &params, std::initializer_list<TKey> keys,
                                 const char *variable) {
    // The first key with a non-empty trimmed value decides. Example: for Mongo, "mongo_password=x"
    // together with "password_file=/p" gives "x" without reading the file.
    for (const TKey &key : keys) {
        const QString value = TLogonValues::TrimmedParam(params, QString::fromLatin1(key.Name));
        if (value.isEmpty())
            continue;
        return key.NamesFile ? ReadFile(value) : value;
    }
    // This is empty when the variable is unset.
    return qEnvironmentVariable(variable);
}

QString TPasswordSource::ReadFile(const QString &fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EError(
            QStringLiteral("Cannot read the password file \"%1\": %2").arg(fileName, file.errorString()));
    // Only the first line counts; trailing CR and LF are removed, so a file saved with CRLF
    // endings yields the bare password.
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}
