/*
 * Replaces a collection's documents by way of a staging collection named from the target plus a
 * per-run token. Start first probes that the server will rename collections of these names, then
 * creates the staging collection with the target's indexes. Keep renames staging over the target,
 * falling back to a move-aside-then-drop sequence when the server refuses dropTarget. GiveUp drops
 * staging. All commands go through the shared connection, with names passed as string values.
 */
#include "mongo/UMongoCollectionReplacer.h"

#include "mongo/UBsonDocument.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoError.h"

#include <QDateTime>

#include <cstring>

#include <unistd.h>

namespace {

constexpr std::uint32_t NotImplemented = 238;

// An index as createIndexes takes it: listIndexes adds members
// that describe the index rather than define it.
bool DefinesIndex(const char *member) {
    // listIndexes also reports the members v, ns and background, which are left out of the
    // definition handed to createIndexes.
    return std::strcmp(member, "v") != 0 && std::strcmp(member, "ns") != 0 &&
           std::strcmp(member, "background") != 0;
}

// The _id index is skipped because the server makes it for every new collection.
bool IsIdIndex(const bson_iter_t &index) {
    bson_iter_t name;
    return bson_iter_recurse(&index, &name) && bson_iter_find(&name, "name") && BSON_ITER_HOLDS_UTF8(&name) &&
           std::strcmp(bson_iter_utf8(&name, nullptr), "_id_") == 0;
}

// The index definitions of a listIndexes reply, without the one of _id, into an array.
int AppendIndexDefinitions(const TBsonDocument &reply, bson_t *array) {
    bson_iter_t reply_it;
    bson_iter_t index;
    // Only cursor.firstBatch is read. A reply of any other shape yields 0, which leads to a plain
    // create.
    if (!bson_iter_init(&reply_it, reply.Get()) ||
        !bson_iter_find_descendant(&reply_it, "cursor.firstBatch", &index) ||
        !BSON_ITER_HOLDS_ARRAY(&index) || !bson_iter_recurse(&index, &index))
        return 0;
    int count = 0;
    while (bson_iter_next(&index)) {
        if (!BSON_ITER_HOLDS_DOCUMENT(&index) || IsIdIndex(index))
            continue;
        bson_iter_t member;
        bson_iter_recurse(&index, &member);
        bson_t definition;
        // Keys are "0", "1", ... as a BSON array needs. count grows only for the definitions
        // actually appended, so for _id_, a_1, b_1 the keys are "0" and "1".
        const QByteArray key = QByteArray::number(count++);
        bson_append_document_begin(array, key.constData(), -1, &definition);
        while (bson_iter_next(&member))
            if (DefinesIndex(bson_iter_key(&member)))
                bson_append_value(&definition, bson_iter_key(&member), -1, bson_iter_value(&member));
        bson_append_document_end(array, &definition);
    }
    return count;
}

} // namespace

// The token is the process id and the current milliseconds, e.g. "4120_17000", so two runs on one
// target get different staging names.
TMongoCollectionReplacer::TMongoCollectionReplacer(TMongoConnection &connection, QString target)
    : FConnection(connection), FTarget(std::move(target)),
      FToken(QStringLiteral("%1_%2").arg(::getpid()).arg(QDateTime::currentMSecsSinceEpoch())) {}

// renameCollection runs on admin and takes full "database.collection" names.
QString TMongoCollectionReplacer::Namespace(const QString &collection) const {
    return FConnection.Database + QLatin1Char('.') + collection;
}

void TMongoCollectionReplacer::Rename(const QString &from, const QString &to, bool dropTarget) {
    TBsonDocument command = TBsonDocument::WithString("renameCollection", Namespace(from));
    command.AppendUtf8("to", Namespace(to));
    if (dropTarget)
        command.AppendBool("dropTarget", true);
    FConnection.RunCommandOn(QStringLiteral("admin"), command);
}

bool TMongoCollectionReplacer::Start(QString &reason) {
    // FStaging is set before the probe because CanRename renames it; on refusal it is cleared
    // again, so Staging() is empty.
    FStaging = FTarget + QStringLiteral("_tallowmere_new_") + FToken;
    if (!CanRename(reason)) {
        FStaging.clear();
        return false;
    }
    CreateWithTargetIndexes();
    return true;
}

// A rename of a collection that does not exist tells without changing
// anything whether the server renames collections named like these.
bool TMongoCollectionReplacer::CanRename(QString &reason) {
    try {
        // NamespaceNotFound is the expected answer here. A connection failure is passed on,
        // because it says nothing about renaming.
        Rename(FStaging, FStaging + QStringLiteral("_probe"), false);
    } catch (const EMongoError &e) {
        if (e.IsNamespaceNotFound())
            return true;
        if (e.IsConnectionFailure())
            throw;
        reason = e.Message();
        return false;
    }
    // Nothing was there to rename; a server that says it renamed it anyway
    // cannot be trusted with the target.
    reason = QStringLiteral("the server renamed a collection that does not exist");
    return false;
}

void TMongoCollectionReplacer::CreateWithTargetIndexes() {
    TBsonDocument indexes;
    int count = 0;
    try {
        // NamespaceNotFound means the target does not exist yet; count stays 0 and staging is
        // created bare.
        count = AppendIndexDefinitions(
            FConnection.RunCommand(TBsonDocument::WithString("listIndexes", FTarget)), indexes.Get());
    } catch (const EMongoError &e) {
        if (!e.IsNamespaceNotFound())
            throw;
    }
    if (count == 0) {
        FConnection.RunCommand(TBsonDocument::WithString("create", FStaging));
        return;
    }
    // createIndexes creates the staging collection together with the copied indexes.
    TBsonDocument command = TBsonDocument::WithString("createIndexes", FStaging);
    bson_append_array(command.Get(), "indexes", -1, indexes.Get());
    FConnection.RunCommand(command);
}

bool TMongoCollectionReplacer::IsDropTargetRefusal(const EMongoError &e) {
    // A refusal is recognised by the code or by a message that names dropTarget; any other error
    // is final in Keep.
    return e.Code() == NotImplemented || e.Message().contains(QLatin1String("dropTarget"));
}

QString TMongoCollectionReplacer::Keep() {
    try {
        // With dropTarget the staging collection replaces the target in a single rename.
        Rename(FStaging, FTarget, true);
    } catch (const EMongoError &e) {
        if (!IsDropTargetRefusal(e))
            throw EError(
                QStringLiteral("Collection \"%1\" was left as it was: the server refused to put \"%2\" "
                               "in its place: %3 The documents of this run are in \"%2\".")
                    .arg(FTarget, FStaging, e.Message()));
        return KeepWithoutDropTarget();
    }
    return QStringLiteral("Collection \"%1\" now holds the documents of this run (written into \"%2\").")
        .arg(FTarget, FStaging);
}

// A server that cannot drop the target while renaming: the old collection
// steps aside first and is dropped once the new one has its name.
QString TMongoCollectionReplacer::KeepWithoutDropTarget() {
    const QString old = FTarget + QStringLiteral("_tallowmere_old_") + FToken;
    bool moved = false;
    try {
        // NamespaceNotFound means there was no target to move aside; moved stays false, and there
        // is nothing to restore or drop later.
        Rename(FTarget, old, false);
        moved = true;
    } catch (const EMongoError &e) {
        if (!e.IsNamespaceNotFound())
            throw EError(
                QStringLiteral("Collection \"%1\" was left as it was: the server refused to rename it: "
                               "%2 The documents of this run are in \"%3\".")
                    .arg(FTarget, e.Message(), FStaging));
    }
    try {
        Rename(FStaging, FTarget, false);
    } catch (const EMongoError &e) {
        QString oldPlace = QStringLiteral(" Collection \"%1\" is as it was.").arg(FTarget);
        // If the target was moved aside, moving it back is attempted; if that fails as well, the
        // message names where its documents now are.
        if (moved) {
            try {
                Rename(old, FTarget, false);
            } catch (const EMongoError &) {
                oldPlace =
                    QStringLiteral(" The documents collection \"%1\" held are in \"%2\".").arg(FTarget, old);
            }
        }
        throw EError(
            QStringLiteral("The server refused to put \"%1\" in the place of collection \"%2\": %3 The "
                           "documents of this run are in \"%1\".%4")
                .arg(FStaging, FTarget, e.Message(), oldPlace));
    }
    QString line =
        QStringLiteral("Collection \"%1\" now holds the documents of this run (written into \"%2\").")
            .arg(FTarget, FStaging);
    if (moved) {
        // A failed drop does not undo the replacement; it is only noted in the returned line.
        try {
            FConnection.DropCollection(old);
        } catch (const EError &e) {
            line += QStringLiteral(" Its old documents remain in \"%1\": %2").arg(old, e.Message());
        }
    }
    return line;
}

QString TMongoCollectionReplacer::GiveUp() {
    try {
        FConnection.DropCollection(FStaging);
    } catch (const EMongoError &e) {
        // NamespaceNotFound counts as dropped, since there is no staging collection left either
        // way.
        if (!e.IsNamespaceNotFound())
            return QStringLiteral(
                       "Collection \"%1\" was left as it was. The documents of this run remain in \"%2\" "
                       "(it could not be dropped: %3).")
                .arg(FTarget, FStaging, e.Message());
    } catch (const EError &e) {
        return QStringLiteral(
                   "Collection \"%1\" was left as it was. The documents of this run remain in \"%2\" "
                   "(it could not be dropped: %3).")
            .arg(FTarget, FStaging, e.Message());
    }
    return QStringLiteral(
               "Collection \"%1\" was left as it was; the documents of this run, written into \"%2\", "
               "were dropped.")
        .arg(FTarget, FStaging);
}
