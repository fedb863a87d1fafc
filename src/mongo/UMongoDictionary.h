#pragma once

#include <QString>
#include <QStringList>

class TMongoConnection;

// Answers which databases and collections exist on the connected server and
// which top-level fields a collection's documents carry.
class TMongoDictionary {
public:
    explicit TMongoDictionary(TMongoConnection &connection) : FConnection(connection) {}

    QString GetDatabaseName() const;
    // Raise EError when the server cannot be asked.
    QStringList GetDatabaseNames() const;
    // Only the first batch of the listing is read.
    QStringList GetCollectionNames() const;
    // The top-level member names of the collection's first document; empty for
    // an empty or missing collection. Failures are logged and swallowed.
    QStringList GetFieldNames(const QString &collection) const;

private:
    TMongoConnection &FConnection;
};
