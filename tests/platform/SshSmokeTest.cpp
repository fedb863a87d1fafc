// The SSH server takes a password login through libssh and forwards a TCP
// connection, which is all a tunnel to DB2 needs.
#include "support/TestEnv.h"

#include <QString>

#include <libssh/libssh.h>

#include <memory>

namespace {

struct SessionFree {
    void operator()(ssh_session session) const {
        if (ssh_is_connected(session))
            ssh_disconnect(session);
        ssh_free(session);
    }
};
struct ChannelFree {
    void operator()(ssh_channel channel) const {
        if (ssh_channel_is_open(channel))
            ssh_channel_close(channel);
        ssh_channel_free(channel);
    }
};
using SessionOwner = std::unique_ptr<ssh_session_struct, SessionFree>;
using ChannelOwner = std::unique_ptr<ssh_channel_struct, ChannelFree>;

// A connected session whose host key is taken as it is: checking it against
// the known hosts is the product's business, not the test server's.
SessionOwner Connect(QString &error) {
    SessionOwner session(ssh_new());
    const QByteArray host = testenv::Env("TALLOWMERE_SSH_HOST").toUtf8();
    const QByteArray user = testenv::Env("TALLOWMERE_SSH_USER").toUtf8();
    const int port = testenv::Env("TALLOWMERE_SSH_PORT").toInt();
    const long timeoutSeconds = 20;
    ssh_options_set(session.get(), SSH_OPTIONS_HOST, host.constData());
    ssh_options_set(session.get(), SSH_OPTIONS_PORT, &port);
    ssh_options_set(session.get(), SSH_OPTIONS_USER, user.constData());
    ssh_options_set(session.get(), SSH_OPTIONS_TIMEOUT, &timeoutSeconds);
    ssh_options_set(session.get(), SSH_OPTIONS_KNOWNHOSTS, "/dev/null");
    const bool processConfig = false;
    ssh_options_set(session.get(), SSH_OPTIONS_PROCESS_CONFIG, &processConfig);
    if (ssh_connect(session.get()) != SSH_OK) {
        error = QString::fromUtf8(ssh_get_error(session.get()));
        return nullptr;
    }
    return session;
}

int PasswordLogin(ssh_session session, const QString &password) {
    return ssh_userauth_password(session, nullptr, password.toUtf8().constData());
}

TEST(SshSmoke, PasswordLoginForwardsATcpConnection) {
    TM_REQUIRE_SERVICE("TALLOWMERE_SSH_PORT");
    TM_REQUIRE_SERVICE("TALLOWMERE_PG_PORT");
    QString error;
    SessionOwner session = Connect(error);
    ASSERT_TRUE(session) << error.toStdString();
    ASSERT_EQ(PasswordLogin(session.get(), testenv::Env("TALLOWMERE_SSH_PASSWORD")), SSH_AUTH_SUCCESS)
        << ssh_get_error(session.get());

    // The PostgreSQL stand-in is the far end, as DB2 would be for a tunnel.
    ChannelOwner channel(ssh_channel_new(session.get()));
    ASSERT_TRUE(channel);
    ASSERT_EQ(ssh_channel_open_forward(channel.get(), testenv::Env("TALLOWMERE_PG_HOST").toUtf8().constData(),
                                       testenv::Env("TALLOWMERE_PG_PORT").toInt(), "127.0.0.1", 0),
              SSH_OK)
        << ssh_get_error(session.get());
}

TEST(SshSmoke, WrongPasswordIsDenied) {
    TM_REQUIRE_SERVICE("TALLOWMERE_SSH_PORT");
    QString error;
    SessionOwner session = Connect(error);
    ASSERT_TRUE(session) << error.toStdString();
    EXPECT_EQ(PasswordLogin(session.get(), QStringLiteral("not-the-password")), SSH_AUTH_DENIED);
}

} // namespace
