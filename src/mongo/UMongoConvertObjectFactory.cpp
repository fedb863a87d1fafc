/*
 * Each new writer gets the factory's connection pointer, null if SetConnection was never called.
 */
#include "mongo/UMongoConvertObjectFactory.h"

#include "mongo/UMongoWriter.h"

std::unique_ptr<TMongoWriter> TMongoConvertObjectFactory::CreateWriter() const {
    auto writer = std::make_unique<TMongoWriter>();
    writer->SetConnection(FConnection);
    return writer;
}
