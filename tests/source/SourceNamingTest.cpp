/*
 * Tests how TDBObjectFactory turns a database kind into a short name, a provider name and a
 * qualified class name, and how it creates dialect objects by those names. Kind strings are
 * matched loosely, as "my sql server" and "postgresql 15" show. The DB2 kind must yield DB2
 * classes, while a kind with no registered class must log and throw. Creating a registered class
 * as the wrong base type raises a cast error naming its real type.
 */
#include "dal/UDBConnection.h"
#include "log/ULog.h"
#include "log/UMemoryLogAppender.h"
#include "parsing/UDB2DateFormatParser.h"
#include "source/UDB2DBDictionary.h"
#include "source/UDB2DBHelper.h"
#include "source/UDB2Reader.h"
#include "source/UDBConvertObjectFactory.h"
#include "source/UDBObjectFactory.h"

#include <gtest/gtest.h>

TEST(SourceNamingTest, ShortNamesQualifiedClassNamesAndProviderNames) {
    const struct {
        QString kind;
        QString shortName;
        QString provider;
    } cases[] = {
        {"DB2", "DB2", "DB2"},
        {"PostgreSQL", "Postgres", "PostgreSQL"},
        {"Microsoft SQL Server", "MsSql", "SQL Server"},
        {"MySQL", "Mysql", "MySQL"},
        {"SQLite", "Sqlite", "SQLite"},
        {"dbf files", "DBF", "DBF"},
        {"Oracle", "Oracle", "Oracle"},
    };
    for (const auto &c : cases) {
        // ShortName maps a kind to its short name, and ProviderName maps that short name to the
        // provider.
        EXPECT_EQ(TDBObjectFactory::ShortName(c.kind), c.shortName) << c.kind.toStdString();
        EXPECT_EQ(TDBObjectFactory::ProviderName(c.shortName), c.provider) << c.kind.toStdString();
    }
    // The qualified name follows U<short><role>.T<short><role>; "my sql server" resolves to MsSql
    // just as the full kind does.
    EXPECT_EQ(TDBObjectFactory::QualifiedClassName("DB2", "Reader"), "UDB2Reader.TDB2Reader");
    EXPECT_EQ(TDBObjectFactory::QualifiedClassName("my sql server", "DBHelper"),
              "UMsSqlDBHelper.TMsSqlDBHelper");
}

TEST(SourceNamingTest, DB2ClassesAreMadeByName) {
    EXPECT_NE(dynamic_cast<TDB2DBHelper *>(TDBObjectFactory::CreateDBHelper("DB2").get()), nullptr);
    EXPECT_NE(dynamic_cast<TDB2DBDictionary *>(
                  TDBObjectFactory::CreateByName<TDBDictionary>("DB2", "DBDictionary").get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TDB2Reader *>(TDBObjectFactory::CreateByName<TUniDBReader>("DB2", "Reader").get()),
              nullptr);
    EXPECT_NE(
        dynamic_cast<TDB2DateFormatParser *>(TDBConvertObjectFactory::CreateDateFormatParser("DB2").get()),
        nullptr);
}

TEST(SourceNamingTest, UnknownClassIsLoggedAndRaised) {
    TMemoryLogAppender appender;
    TLog::GetLogger().AddAppender(&appender);
    try {
        // No class is registered under UMsSqlDBHelper.TMsSqlDBHelper, so creation fails and names
        // what it looked for.
        TDBObjectFactory::CreateDBHelper("Microsoft SQL Server");
        ADD_FAILURE() << "no error";
    } catch (const EError &error) {
        EXPECT_EQ(error.Message(), "Can not find class type: UMsSqlDBHelper.TMsSqlDBHelper");
    }
    TLog::GetLogger().RemoveAppender(&appender);
    // The same message goes to the global log as well as into the exception.
    EXPECT_TRUE(appender.GetText().contains("Can not find class type: UMsSqlDBHelper.TMsSqlDBHelper"));
}

TEST(SourceNamingTest, ClassMadeAsAnotherGeneralClassIsACastError) {
    // Registering first lets the lookup find UDB2Reader.TDB2Reader, so the failure comes only at
    // the cast to TDBHelper.
    TDBObjectFactory::RegisterClasses();
    try {
        TDBClassRegistry::Instance().Create<TDBHelper>("UDB2Reader.TDB2Reader");
        FAIL() << "no error";
    } catch (const EError &error) {
        EXPECT_EQ(error.Message(), "Cast Error: TObject to TDBHelper, Real type: TDB2Reader");
    }
}

TEST(SourceNamingTest, ConnectionOfAKindHasNoLoginPromptAndItsProviderName) {
    const auto connection = TDBObjectFactory::CreateConnection("DB2");
    EXPECT_EQ(connection->ProviderName(), "DB2");
    // A connection from the factory has its login prompt off and is not yet connected.
    EXPECT_FALSE(connection->LoginPrompt());
    EXPECT_FALSE(connection->Connected());
    EXPECT_EQ(TDBObjectFactory::CreateConnection("postgresql 15")->ProviderName(), "PostgreSQL");
}
