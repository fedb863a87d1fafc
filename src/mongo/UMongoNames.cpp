/*
 * Checks a collection name against a fixed series of rules in turn and returns a readable reason
 * for the first rule it breaks, or an empty string when it passes them all.
 */
#include "mongo/UMongoNames.h"

namespace {

// The server refuses namespaces ("database.collection") longer than this.
constexpr int MaxNamespaceBytes = 255;

} // namespace

QString TMongoNames::CollectionNameProblem(const QString &name) {
    if (name.isEmpty())
        return QStringLiteral("the collection name is empty");
    if (name.contains(QLatin1Char('$')))
        return QStringLiteral("the collection name \"%1\" holds \"$\"").arg(name);
    if (name.contains(QChar(u'\0')))
        return QStringLiteral("the collection name holds a NUL character");
    if (name.startsWith(QLatin1String("system.")))
        return QStringLiteral("the collection name \"%1\" starts with \"system.\", which MongoDB reserves")
            .arg(name);
    // Counted in UTF-8 bytes, not characters: 100 three-byte characters make 300 bytes and are
    // refused, and the message shows only the first 40 characters.
    if (name.toUtf8().size() >= MaxNamespaceBytes)
        return QStringLiteral("the collection name \"%1...\" is longer than MongoDB allows")
            .arg(name.left(40));
    return {};
}
