/*
 * Gives each gtest test a MongoDB connection to a database named after the test, emptied before
 * the test and dropped after it.
 */
#pragma once

#include "mongo/UMongoConnection.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

// A connection to the open test server in a database of the test's own,
// dropped again when the test ends.
class TMongoServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_PORT");
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        FConnection.Host = testenv::Env("TALLOWMERE_MONGO_HOST");
        FConnection.Port = testenv::Env("TALLOWMERE_MONGO_PORT").toInt();
        // Only the first 40 characters of the test name are used.
        FConnection.Database = QStringLiteral("tm_mongo_") + QString::fromLatin1(info->name()).left(40);
        FConnection.Connect();
        // Dropping first clears whatever an earlier run left behind.
        FConnection.RunCommand(TBsonDocument::WithInt("dropDatabase", 1));
    }

    // Skips the drop when SetUp never got as far as connecting.
    void TearDown() override {
        if (FConnection.Connected())
            FConnection.RunCommand(TBsonDocument::WithInt("dropDatabase", 1));
    }

    void Insert(const QString &collection, const char *json) {
        FConnection.InsertDocument(collection, TBsonDocument::FromJson(QString::fromUtf8(json)).Get());
    }

    TMongoConnection FConnection;
};
