/*
 * Owns one MongoDB writer, created by the factory when the binding is built; it passes a
 * collection's settings to that writer and exposes it as a generic data writer.
 */
#include "options/UMongoWriterBinding.h"

#include "mongo/UMongoConvertObjectFactory.h"
#include "mongo/UMongoWriter.h"

TMongoWriterBinding::TMongoWriterBinding(const TMongoConvertObjectFactory &factory)
    : FWriter(factory.CreateWriter()) {}

// Defined here, where TMongoWriter is a complete type, so the unique_ptr can delete it.
TMongoWriterBinding::~TMongoWriterBinding() = default;

void TMongoWriterBinding::ConfigWriter(const QString &collection, const QString &loadType,
                                       const QStringList &fields, const QStringList &formats) {
    FWriter->SetCollectionName(collection);
    FWriter->SetLoadType(loadType);
    FWriter->SetFieldNames(fields);
    FWriter->SetFieldFormats(formats);
}

TDataWriter *TMongoWriterBinding::Writer() {
    return FWriter.get();
}
