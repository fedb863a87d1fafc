/*
 * Answers destination queries by delegating to the MongoDB dictionary, and builds collection
 * bindings over the shared writer factory.
 */
#include "options/UMongoDestAccess.h"

#include "mongo/UMongoDictionary.h"
#include "options/UMongoWriterBinding.h"

QStringList TMongoDestAccess::FieldNames(const QString &collection) {
    return FDictionary.GetFieldNames(collection);
}

QStringList TMongoDestAccess::CollectionNames() {
    return FDictionary.GetCollectionNames();
}

QString TMongoDestAccess::DatabaseName() {
    return FDictionary.GetDatabaseName();
}

// Each call makes a new binding, which asks the factory for a writer of its own.
std::unique_ptr<TDestBinding> TMongoDestAccess::NewCollectionBinding() {
    return std::make_unique<TMongoWriterBinding>(FWriters);
}
