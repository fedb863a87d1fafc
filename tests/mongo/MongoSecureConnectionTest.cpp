// Connections to the TLS server (which asks for a client certificate) and to
// the authenticating server, given as settings or as a connection string.
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoError.h"
#include "platform/UExceptions.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using testenv::Env;

// The message of a call's failure; empty when it succeeded.
QString MessageOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const EError &e) {
        return e.Message();
    }
    return QString();
}

// The driver's error of a call, or nothing when it succeeded.
std::optional<EMongoError> MongoErrorOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const EMongoError &e) {
        return e;
    }
    return std::nullopt;
}

class MongoSecureConnection : public ::testing::Test {
protected:
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_TLS_PORT");
        TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_AUTH_PORT");
    }

    // Trusts the test CA and shows the client certificate.
    static void TrustedTls(TMongoConnection &connection) {
        connection.Host = Env("TALLOWMERE_MONGO_TLS_HOST");
        connection.Port = Env("TALLOWMERE_MONGO_TLS_PORT").toInt();
        connection.Database = QStringLiteral("tm_tls");
        connection.Tls.UseTls = true;
        connection.Tls.CAFile = Env("TALLOWMERE_MONGO_TLS_CA_FILE");
        connection.Tls.CertificateKeyFile = Env("TALLOWMERE_MONGO_TLS_CLIENT_FILE");
        connection.Tls.CertificateKeyPassword = Env("TALLOWMERE_MONGO_TLS_CLIENT_PASSWORD");
    }
};

TEST_F(MongoSecureConnection, TlsWithTheTrustedCertificateAuthorityAnswers) {
    TMongoConnection connection;
    TrustedTls(connection);
    connection.Connect();
    EXPECT_TRUE(connection.Connected());
    EXPECT_FALSE(connection.GetServerInfo().isEmpty());
}

TEST_F(MongoSecureConnection, UntrustedOrMisnamedCertificatesAreRefusedUnlessAllowed) {
    struct TCase {
        const char *Name;
        std::function<void(TMongoConnection &)> Change;
        bool Refused;
    };
    const TCase cases[] = {
        {"no CA file: the system's authorities do not know the test CA",
         [](TMongoConnection &c) { c.Tls.CAFile.clear(); }, true},
        {"an address the certificate does not name",
         [](TMongoConnection &c) { c.Host = QStringLiteral("127.0.0.1"); }, true},
        {"no TLS at all", [](TMongoConnection &c) { c.Tls.UseTls = false; }, true},
        {"untrusted but invalid certificates allowed",
         [](TMongoConnection &c) {
             c.Tls.CAFile.clear();
             c.Tls.AllowInvalidCertificates = true;
         },
         false},
        {"misnamed but invalid host names allowed",
         [](TMongoConnection &c) {
             c.Host = QStringLiteral("127.0.0.1");
             c.Tls.AllowInvalidHostnames = true;
         },
         false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TMongoConnection connection;
        TrustedTls(connection);
        c.Change(connection);
        const std::optional<EMongoError> error = MongoErrorOf([&] { connection.Connect(); });
        if (!c.Refused) {
            EXPECT_FALSE(error) << error->what();
            EXPECT_TRUE(connection.Connected());
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->IsServerSelectionFailure()) << error->what();
        EXPECT_TRUE(error->Message().contains(connection.Host)) << error->what();
        EXPECT_FALSE(connection.Connected());
    }
}

TEST_F(MongoSecureConnection, ConnectionStringCarriesTlsAndItsKeyPassword) {
    TMongoConnection connection;
    connection.Uri =
        QStringLiteral("mongodb://%1:%2/tm_tls_uri?tls=true&tlsCAFile=%3&tlsCertificateKeyFile=%4"
                       "&tlsCertificateKeyFilePassword=%5")
            .arg(Env("TALLOWMERE_MONGO_TLS_HOST"), Env("TALLOWMERE_MONGO_TLS_PORT"),
                 Env("TALLOWMERE_MONGO_TLS_CA_FILE"), Env("TALLOWMERE_MONGO_TLS_CLIENT_FILE"),
                 Env("TALLOWMERE_MONGO_TLS_CLIENT_PASSWORD"));
    connection.Connect();
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(connection.Database, QStringLiteral("tm_tls_uri"));
}

TEST_F(MongoSecureConnection, ConnectionStringWithAuthSourceAndMechanism) {
    const QString uri =
        QStringLiteral("mongodb://%1@%2:%3/sales?authSource=admin&authMechanism=SCRAM-SHA-256")
            .arg(Env("TALLOWMERE_MONGO_AUTH_USER"), Env("TALLOWMERE_MONGO_HOST"),
                 Env("TALLOWMERE_MONGO_AUTH_PORT"));
    TMongoConnection connection;
    connection.Uri = uri;
    connection.Password = Env("TALLOWMERE_MONGO_AUTH_PASSWORD");
    connection.Connect();
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(connection.Database, QStringLiteral("sales"));
    connection.RunCommand(QStringLiteral("{\"listCollections\": 1}"));

    // The same password inside the string serves as well.
    TMongoConnection inline_;
    inline_.Uri = QString(uri).replace(
        QLatin1Char('@'),
        QLatin1Char(':') + QString::fromUtf8(QUrl::toPercentEncoding(Env("TALLOWMERE_MONGO_AUTH_PASSWORD"))) +
            QLatin1Char('@'));
    inline_.Connect();
    EXPECT_TRUE(inline_.Connected());

    TMongoConnection wrong;
    wrong.Uri = uri;
    wrong.Password = QStringLiteral("wrong-password");
    const std::optional<EMongoError> error = MongoErrorOf([&] { wrong.Connect(); });
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->IsAuthenticationFailure()) << error->what();
    EXPECT_FALSE(error->Message().contains(QStringLiteral("wrong-password")));
    EXPECT_FALSE(wrong.Connected());
}

TEST_F(MongoSecureConnection, RefusedPasswordAndUnreachableServerAreToldApartByTheirCodes) {
    TMongoConnection connection;
    connection.Host = Env("TALLOWMERE_MONGO_HOST");
    connection.Port = Env("TALLOWMERE_MONGO_AUTH_PORT").toInt();
    connection.Database = QStringLiteral("sales");
    connection.UserName = Env("TALLOWMERE_MONGO_AUTH_USER");
    connection.Password = QStringLiteral("wrong-password");
    const std::optional<EMongoError> refused = MongoErrorOf([&] { connection.Connect(); });
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->IsAuthenticationFailure()) << refused->what();
    EXPECT_FALSE(refused->IsServerSelectionFailure());

    connection.Port = 1;
    const std::optional<EMongoError> unreachable = MongoErrorOf([&] { connection.Connect(); });
    ASSERT_TRUE(unreachable);
    EXPECT_TRUE(unreachable->IsServerSelectionFailure()) << unreachable->what();
    EXPECT_FALSE(unreachable->IsAuthenticationFailure());
}

// The driver would crash in its SCRAM step; the connection refuses first.
TEST_F(MongoSecureConnection, AUserWithoutAPasswordIsRefusedNamingTheMissingPassword) {
    const QString server =
        Env("TALLOWMERE_MONGO_HOST") + QLatin1Char(':') + Env("TALLOWMERE_MONGO_AUTH_PORT");
    const QString user = Env("TALLOWMERE_MONGO_AUTH_USER");
    const QString expected = QStringLiteral("The password of MongoDB user \"%1\" is missing").arg(user);
    for (const QString &uri : {QStringLiteral("mongodb://%1@%2/sales").arg(user, server),
                               QStringLiteral("mongodb://%1:@%2/sales?authSource=admin").arg(user, server)}) {
        SCOPED_TRACE(uri.toStdString());
        TMongoConnection connection;
        connection.Uri = uri;
        EXPECT_TRUE(MessageOf([&] { connection.Connect(); }).startsWith(expected));
        EXPECT_FALSE(connection.Connected());
    }
    TMongoConnection beside;
    beside.Uri = QStringLiteral("mongodb://%1/sales").arg(server);
    beside.UserName = user;
    EXPECT_TRUE(MessageOf([&] { beside.Connect(); }).startsWith(expected));
}

TEST_F(MongoSecureConnection, AConnectionStringAsksForTlsAndTheKeyPasswordComesBesideIt) {
    TMongoConnection connection;
    connection.Uri =
        QStringLiteral("mongodb://%1:%2/tm_tls_uri?tls=true&tlsCAFile=%3&tlsCertificateKeyFile=%4")
            .arg(Env("TALLOWMERE_MONGO_TLS_HOST"), Env("TALLOWMERE_MONGO_TLS_PORT"),
                 Env("TALLOWMERE_MONGO_TLS_CA_FILE"), Env("TALLOWMERE_MONGO_TLS_CLIENT_FILE"));
    connection.Tls.CertificateKeyPassword = Env("TALLOWMERE_MONGO_TLS_CLIENT_PASSWORD");
    connection.Connect();
    EXPECT_TRUE(connection.Connected());
}

TEST_F(MongoSecureConnection, AKeyThatCannotBeUnlockedIsAnErrorThatSaysWhy) {
    const QString keyFile = Env("TALLOWMERE_MONGO_TLS_CLIENT_FILE");
    const struct {
        const char *Name;
        QString Password;
        QString Says;
    } cases[] = {
        {"no password", QString(),
         QStringLiteral("The key in the TLS certificate key file \"%1\" is protected by a password, and no "
                        "password is given for it")
             .arg(keyFile)},
        {"a wrong password", QStringLiteral("not-it"),
         QStringLiteral("The password of the key in the TLS certificate key file \"%1\" is wrong")
             .arg(keyFile)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TMongoConnection connection;
        TrustedTls(connection);
        connection.Tls.CertificateKeyPassword = c.Password;
        const QString message = MessageOf([&] { connection.Connect(); });
        EXPECT_TRUE(message.startsWith(c.Says)) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("not-it")));
        EXPECT_FALSE(connection.Connected());
    }
    TMongoConnection missingFile;
    TrustedTls(missingFile);
    missingFile.Tls.CertificateKeyFile = keyFile + QStringLiteral(".gone");
    EXPECT_TRUE(
        MessageOf([&] {
            missingFile.Connect();
        }).startsWith(QStringLiteral("Cannot read the TLS certificate key file \"%1.gone\"").arg(keyFile)));
}

TEST_F(MongoSecureConnection, AKeyWithoutAPasswordNeedsNone) {
    // The client certificate with its key written out unencrypted.
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(QStringLiteral("client-open.pem"));
    QProcess openssl;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TM_KEY_PASSWORD"), Env("TALLOWMERE_MONGO_TLS_CLIENT_PASSWORD"));
    openssl.setProcessEnvironment(env);
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("pkey"), QStringLiteral("-in"), Env("TALLOWMERE_MONGO_TLS_CLIENT_FILE"),
                   QStringLiteral("-passin"), QStringLiteral("env:TM_KEY_PASSWORD"), QStringLiteral("-out"),
                   keyFile});
    ASSERT_TRUE(openssl.waitForFinished());
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    QFile source(Env("TALLOWMERE_MONGO_TLS_CLIENT_FILE"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray pem = source.readAll();
    const qsizetype certEnd = pem.indexOf("-----END CERTIFICATE-----");
    ASSERT_GE(certEnd, 0);
    QFile key(keyFile);
    ASSERT_TRUE(key.open(QIODevice::Append));
    key.write(pem.left(pem.indexOf('\n', certEnd) + 1));
    key.close();

    TMongoConnection connection;
    TrustedTls(connection);
    connection.Tls.CertificateKeyFile = keyFile;
    connection.Tls.CertificateKeyPassword.clear();
    EXPECT_EQ(MessageOf([&] { connection.Connect(); }), QString());
    EXPECT_TRUE(connection.Connected());
}

} // namespace
