/*
 * Reads names from the server through the shared connection: database names from a listDatabases
 * reply run on "admin", collection names from the first batch of a listCollections reply, and
 * field names from the top-level keys of one fetched document. Both listing replies go through
 * NamesOfArray, which walks an array of subdocuments and keeps each string "name" member.
 */
#include "mongo/UMongoDictionary.h"

#include "log/ULog.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoCursor.h"
#include "platform/UExceptions.h"

namespace {

// The "name" member of every document of the array at path in reply.
QStringList NamesOfArray(const bson_t *reply, const char *path) {
    // Any step that finds no array at path returns the empty list instead of raising, so a reply
    // of another shape gives no names.
    QStringList names;
    bson_iter_t iter;
    bson_iter_t array;
    if (!bson_iter_init(&iter, reply) || !bson_iter_find_descendant(&iter, path, &array) ||
        !BSON_ITER_HOLDS_ARRAY(&array) || !bson_iter_recurse(&array, &iter))
        return names;
    while (bson_iter_next(&iter)) {
        bson_iter_t name;
        // Elements that are not documents, or lack a string "name", are skipped; e.g.
        // [{name:"a"},{name:3},{name:"b"}] gives a and b.
        if (BSON_ITER_HOLDS_DOCUMENT(&iter) && bson_iter_recurse(&iter, &name) &&
            bson_iter_find(&name, "name") && BSON_ITER_HOLDS_UTF8(&name))
            names.append(QString::fromUtf8(bson_iter_utf8(&name, nullptr)));
    }
    return names;
}

} // namespace

QString TMongoDictionary::GetDatabaseName() const {
    return FConnection.Database;
}

QStringList TMongoDictionary::GetDatabaseNames() const {
    // The server answers listDatabases only on "admin", whatever database the
    // connection works in.
    const TBsonDocument reply =
        FConnection.RunCommandOn(QStringLiteral("admin"), TBsonDocument::WithInt("listDatabases", 1));
    return NamesOfArray(reply.Get(), "databases");
}

QStringList TMongoDictionary::GetCollectionNames() const {
    const TBsonDocument reply = FConnection.RunCommand(TBsonDocument::WithInt("listCollections", 1));
    // The listCollections reply holds a cursor, and the names sit in its first batch, reached
    // through the dotted path that bson_iter_find_descendant follows.
    return NamesOfArray(reply.Get(), "cursor.firstBatch");
}

QStringList TMongoDictionary::GetFieldNames(const QString &collection) const {
    QStringList names;
    try {
        // A limit of 1 is passed because the keys of one document are all that is read.
        const std::unique_ptr<TMongoCursor> cursor =
            FConnection.Find(collection, TBsonDocument(), nullptr, 1);
        const bson_t *doc = cursor->Next();
        bson_iter_t iter;
        if (doc && bson_iter_init(&iter, doc)) {
            while (bson_iter_next(&iter))
                names.append(QString::fromUtf8(bson_iter_key(&iter)));
        }
    } catch (const EError &e) {
        TLog::GetLogger().Debug(QStringLiteral("TMongoDictionary.GetFieldNames(") + collection +
                                QStringLiteral(")") + e.Message());
    }
    return names;
}
