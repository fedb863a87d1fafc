#include "mongo/UMongoConnection.h"
#include "mongo/UMongoConnectionString.h"
#include "mongo/UMongoError.h"

#include <gtest/gtest.h>
#include <mongoc/mongoc.h>

namespace {

TEST(MongoConnectionString, PasswordsLeaveTheTextAndEverythingElseStays) {
    struct TCase {
        const char *Uri;
        const char *Kept;
        const char *Password;
        const char *KeyPassword;
    };
    const TCase cases[] = {
        {"mongodb://h1:27017", "mongodb://h1:27017", "", ""},
        {"mongodb://loader:s3cret@h1:1,h2:2/sales?replicaSet=rs0&authSource=admin",
         "mongodb://loader@h1:1,h2:2/sales?replicaSet=rs0&authSource=admin", "s3cret", ""},
        // Encoded characters are decoded; an "@" inside the password is encoded by the rules.
        {"mongodb+srv://a%40b:p%40ss%3Aw%2Fd@cluster0.example.net/?retryWrites=true",
         "mongodb+srv://a%40b@cluster0.example.net/?retryWrites=true", "p@ss:w/d", ""},
        {"mongodb://u:@h/db", "mongodb://u@h/db", "", ""},
        {"mongodb://h/?tls=true&TLSCertificateKeyFilePassword=k%26ey&tlsCAFile=/ca.pem",
         "mongodb://h/?tls=true&tlsCAFile=/ca.pem", "", "k&ey"},
        {"mongodb://u:pw@h?tlsCertificateKeyFilePassword=k", "mongodb://u@h", "pw", "k"},
        // Not a connection string: left for the driver to refuse with its own words.
        {"h1:27017", "h1:27017", "", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Uri);
        TMongoConnectionString::TSecrets secrets;
        EXPECT_EQ(TMongoConnectionString::WithoutSecrets(QString::fromUtf8(c.Uri), &secrets),
                  QString::fromUtf8(c.Kept));
        EXPECT_EQ(secrets.Password, QString::fromUtf8(c.Password));
        EXPECT_EQ(secrets.CertificateKeyPassword, QString::fromUtf8(c.KeyPassword));
    }
}

TEST(MongoConnectionString, MalformedStringsAreRefusedWithTheDriversWordsAndCode) {
    struct TCase {
        const char *Uri;
        const char *Words;
    };
    const TCase cases[] = {
        {"http://db1:27017", "Invalid URI Schema"},
        {"mongodb://db1/?tls=maybe", "Unsupported value for \"tls\""},
        {"mongodb://db1:99999", "Invalid host string in URI"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Uri);
        try {
            TMongoConnection::CheckConnectionString(QString::fromUtf8(c.Uri));
            ADD_FAILURE() << "accepted";
        } catch (const EMongoError &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Words))) << e.what();
            EXPECT_TRUE(e.IsInvalidArgument());
            EXPECT_FALSE(e.IsAuthenticationFailure());
            EXPECT_FALSE(e.IsNoError());
        }
    }
    TMongoConnection::CheckConnectionString(QStringLiteral("mongodb://u:pw@h1,h2/db?replicaSet=rs"));
}

TEST(MongoConnectionString, AReportWithoutDomainAndCodeIsNoFailure) {
    // Whatever its words say, only the code decides.
    EXPECT_TRUE(EMongoError(0, 0, QStringLiteral("The operation completed successfully")).IsNoError());
    EXPECT_TRUE(EMongoError(0, 0, QStringLiteral("timeout")).IsNoError());
    EXPECT_FALSE(
        EMongoError(MONGOC_ERROR_STREAM, MONGOC_ERROR_STREAM_SOCKET, QStringLiteral("")).IsNoError());
    EXPECT_FALSE(EMongoError(MONGOC_ERROR_SERVER, 26, QStringLiteral("done")).IsNoError());
    EXPECT_TRUE(EMongoError(MONGOC_ERROR_SERVER, 26, QStringLiteral("done")).IsNamespaceNotFound());
    EXPECT_FALSE(EMongoError(MONGOC_ERROR_SERVER, 2, QStringLiteral("ns not found")).IsNamespaceNotFound());
}

TEST(MongoConnectionString, AddressAndUserComeFromTheStringWithoutItsPassword) {
    TMongoConnection connection;
    connection.Host = QStringLiteral("db1");
    connection.Port = 27018;
    EXPECT_EQ(connection.Address(), QStringLiteral("db1:27018"));
    connection.Uri = QStringLiteral("mongodb://loader:s3cret@h1:1,h2/sales?replicaSet=rs0");
    EXPECT_EQ(connection.Address(), QStringLiteral("h1:1,h2:27017"));
    EXPECT_EQ(connection.AuthUserName(), QStringLiteral("loader"));
    connection.UserName = QStringLiteral("other");
    EXPECT_EQ(connection.AuthUserName(), QStringLiteral("other"));
    connection.Uri = QStringLiteral("mongodb+srv://cluster0.example.net/");
    EXPECT_EQ(connection.Address(), QStringLiteral("cluster0.example.net"));
    EXPECT_EQ(TMongoConnection::DatabaseOf(QStringLiteral("mongodb://h/sales?authSource=admin")),
              QStringLiteral("sales"));
    EXPECT_EQ(TMongoConnection::DatabaseOf(QStringLiteral("mongodb://h/")), QString());
}

} // namespace
