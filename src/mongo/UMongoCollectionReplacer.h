#pragma once

#include <QString>

class EMongoError;
class TMongoConnection;

// Replaces the documents of a collection without ever leaving it empty or
// half filled: the new documents go into a staging collection of their own,
// made with the target's indexes, which takes the target's place only when
// the work is kept. Work that is given up drops the staging collection, and
// the target keeps its documents. Every run has its own staging collection,
// so two runs replacing one collection never mix their documents.
class TMongoCollectionReplacer {
public:
    TMongoCollectionReplacer(TMongoConnection &connection, QString target);
    TMongoCollectionReplacer(const TMongoCollectionReplacer &) = delete;
    TMongoCollectionReplacer &operator=(const TMongoCollectionReplacer &) = delete;

    // Makes the staging collection. False, with the server's reason and
    // nothing made, when the server cannot rename collections of these names.
    bool Start(QString &reason);
    // Where the documents go while the work runs.
    const QString &Staging() const { return FStaging; }
    // The staging collection takes the target's place (the old documents are
    // dropped). Returns the log line saying so; raises, naming the collection
    // that holds the new documents, when the server refuses.
    QString Keep();
    // Drops the staging collection; the target is as it was. Returns the log
    // line saying which collection holds what.
    QString GiveUp();

private:
    QString Namespace(const QString &collection) const;
    void Rename(const QString &from, const QString &to, bool dropTarget);
    bool CanRename(QString &reason);
    void CreateWithTargetIndexes();
    QString KeepWithoutDropTarget();
    static bool IsDropTargetRefusal(const EMongoError &e);

    TMongoConnection &FConnection;
    QString FTarget;
    QString FStaging;
    // Names this run's collections apart from those of other runs.
    QString FToken;
};
