#include "mongo/UMongoConnectFailure.h"
#include "mongo/UMongoError.h"
#include "platform/UExceptions.h"
#include "support/QStringPrinter.h"

#include <mongoc/mongoc.h>

#include <gtest/gtest.h>

namespace {

using TCause = TMongoConnectFailure::TCause;

// The driver's words as libmongoc reports each failure.
TEST(MongoConnectFailure, TellsTheCauseFromTheDriversReport) {
    const struct {
        std::uint32_t Domain;
        std::uint32_t Code;
        const char *Text;
        TCause Cause;
    } cases[] = {
        {MONGOC_ERROR_SERVER_SELECTION, MONGOC_ERROR_SERVER_SELECTION_FAILURE,
         "No suitable servers found (`serverSelectionTryOnce` set): [connection refused calling hello on "
         "'127.0.0.1:1']",
         TCause::Refused},
        {MONGOC_ERROR_SERVER_SELECTION, MONGOC_ERROR_SERVER_SELECTION_FAILURE,
         "No suitable servers found (`serverSelectionTryOnce` set): [socket timeout calling hello on "
         "'10.0.0.1:27017']",
         TCause::TimedOut},
        {MONGOC_ERROR_SERVER_SELECTION, MONGOC_ERROR_SERVER_SELECTION_FAILURE,
         "No suitable servers found (`serverSelectionTryOnce` set): [TLS handshake failed: "
         "error:0A00010B:SSL "
         "routines::wrong version number calling hello on '127.0.0.1:27017']",
         TCause::Tls},
        {MONGOC_ERROR_CLIENT, MONGOC_ERROR_CLIENT_AUTHENTICATE, "Authentication failed.",
         TCause::Authentication},
        {MONGOC_ERROR_SERVER_SELECTION, MONGOC_ERROR_SERVER_SELECTION_FAILURE,
         "No suitable servers found (`serverSelectionTryOnce` set): [Failed to resolve 'nohost.invalid']",
         TCause::UnknownHost},
        {MONGOC_ERROR_COMMAND, MONGOC_ERROR_COMMAND_INVALID_ARG, "something else", TCause::Other},
    };
    for (const auto &c : cases) {
        const EMongoError error(c.Domain, c.Code, QString::fromUtf8(c.Text));
        EXPECT_EQ(TMongoConnectFailure::CauseOf(error), c.Cause) << c.Text;
    }
}

TEST(MongoConnectFailure, NamesTheAddressAndTheCauseBeforeTheDriversText) {
    const EMongoError error(MONGOC_ERROR_CLIENT, MONGOC_ERROR_CLIENT_AUTHENTICATE,
                            QStringLiteral("Authentication failed. (user sam)"));
    EXPECT_EQ(
        TMongoConnectFailure::Describe(QStringLiteral("db1:27018"), error),
        QStringLiteral("Cannot connect to MongoDB at db1:27018: authentication failed (check the user name, "
                       "the password and the database that holds the user). Authentication failed. (user "
                       "sam)"));
}

} // namespace
