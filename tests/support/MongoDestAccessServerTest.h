#pragma once

#include "support/MongoTestServer.h"

#include "mongo/UMongoConvertObjectFactory.h"
#include "mongo/UMongoDictionary.h"
#include "options/UMongoDestAccess.h"

#include <memory>

// The destination options' view of the test's own database on the open test
// server: its dictionary and collection writers, current for the test.
class TMongoDestAccessServerTest : public TMongoServerTest {
protected:
    void SetUp() override {
        TMongoServerTest::SetUp();
        if (IsSkipped())
            return;
        FDictionary = std::make_unique<TMongoDictionary>(FConnection);
        FWriters.SetConnection(&FConnection);
        FAccess = std::make_unique<TMongoDestAccess>(*FDictionary, FWriters);
        TDestAccess::SetCurrent(FAccess.get());
    }
    void TearDown() override {
        TDestAccess::SetCurrent(nullptr);
        TMongoServerTest::TearDown();
    }
    std::unique_ptr<TMongoDictionary> FDictionary;
    TMongoConvertObjectFactory FWriters;
    std::unique_ptr<TMongoDestAccess> FAccess;
};
