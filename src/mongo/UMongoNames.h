#pragma once

#include <QString>

// The rules MongoDB sets for the names of collections, checked before a name
// reaches the driver (which aborts the process on some of them).
class TMongoNames {
public:
    // Why MongoDB would refuse or reserve a collection name, or empty when
    // the name can be used.
    static QString CollectionNameProblem(const QString &name);
};
