/*
 * Builds the logon first, so that its connection exists when the dictionary is bound to it;
 * Connection() reaches that connection through the logon.
 */
#include "logon/UMongoObjectFactory.h"

#include "logon/UMongoLogon.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoDictionary.h"

TMongoObjectFactory::TMongoObjectFactory()
    : FLogon(std::make_unique<TMongoLogon>()),
      FDictionary(std::make_unique<TMongoDictionary>(FLogon->Connection())) {}

TMongoObjectFactory::~TMongoObjectFactory() = default;

TMongoConnection &TMongoObjectFactory::Connection() {
    return FLogon->Connection();
}
