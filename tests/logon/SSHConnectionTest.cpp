/*
 * Checks the SSH tunnel that forwards a local loopback port to the MongoDB port behind an SSH
 * server. It covers host key confirmation through a TLogonPrompt, the known hosts file, the search
 * for a free local port, password refusal and large transfers. Before each test the fixture
 * removes the known hosts file and fills FTunnel from the environment, and AcceptKeyOnce stores
 * the key for tests that are not about it. TPortBlock claims local ports with TListener sockets so
 * a test can pick free ports or keep some busy. PingThroughTunnel connects MongoDB to the tunnel's
 * local end to prove traffic passes.
 */
#include "logon/ULogonPrompt.h"
#include "logon/USSHConnection.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoCursor.h"
#include "platform/UExceptions.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

// Prompt that answers the host key question with a fixed reply, counting how often it was asked
// and keeping the last question; errors shown to it are ignored.
class TAnswerPrompt : public TLogonPrompt {
public:
    explicit TAnswerPrompt(bool answer) : FAnswer(answer) {}
    bool ConfirmHostKey(const QString &question) override {
        ++Asked;
        Question = question;
        return FAnswer;
    }
    void ShowError(const QString &) override {}

    int Asked = 0;
    QString Question;

private:
    bool FAnswer;
};

QString MessageOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const EError &e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

// IPv4 loopback address for port, with address and port in network byte order.
sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// A listening loopback socket, or none when the port is taken.
class TListener {
public:
    // Binds and listens at once; if either fails the descriptor is closed and FFd set to -1, which
    // Valid reports. Nothing is ever accepted, the socket only keeps the port busy.
    explicit TListener(int port) : FFd(::socket(AF_INET, SOCK_STREAM, 0)) {
        const sockaddr_in address = Loopback(port);
        if (::bind(FFd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(FFd, 4) != 0) {
            ::close(FFd);
            FFd = -1;
        }
    }
    ~TListener() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TListener(const TListener &) = delete;
    TListener &operator=(const TListener &) = delete;
    bool Valid() const { return FFd >= 0; }

private:
    int FFd;
};

// True when a TCP connect to the loopback port succeeds, meaning some socket listens there.
bool SomeoneListensOn(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// A run of count consecutive free loopback ports, held until released. Tests
// run in parallel, so each finds its own run instead of using 4217.
class TPortBlock {
public:
    // Tries runs from base = 42000 + (pid % 1000) * 17, stepping by 97 while below 64000, so
    // parallel processes tend to start apart; pid 12345 gives 42000 + 345 * 17 = 47865. If any
    // port of a run cannot be bound, the listeners taken so far are dropped and the next base is
    // tried.
    explicit TPortBlock(int count) {
        for (int base = 42000 + int(::getpid() % 1000) * 17; base < 64000 && FListeners.empty(); base += 97) {
            FFirst = base;
            for (int i = 0; i < count; ++i) {
                auto listener = std::make_unique<TListener>(base + i);
                if (!listener->Valid()) {
                    FListeners.clear();
                    break;
                }
                FListeners.push_back(std::move(listener));
            }
        }
    }
    // 0 when no run was found, since FFirst still holds the last base tried.
    int First() const { return FListeners.empty() ? 0 : FFirst; }
    // Closes the listeners from index on and frees their ports: ReleaseFrom(0) frees the whole
    // run, ReleaseFrom(1) keeps only the first busy.
    void ReleaseFrom(size_t index) { FListeners.resize(index); }

private:
    int FFirst = 0;
    std::vector<std::unique_ptr<TListener>> FListeners;
};

class SSHConnection : public ::testing::Test {
protected:
    // Removing the known hosts file makes every test start with an unknown host key.
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_SSH_PORT");
        TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_PORT");
        QFile::remove(TSSHConnection::KnownHostsFile());
        FTunnel.HostName = testenv::Env("TALLOWMERE_SSH_HOST");
        FTunnel.Port = testenv::Env("TALLOWMERE_SSH_PORT").toInt();
        FTunnel.UserName = testenv::Env("TALLOWMERE_SSH_USER");
        FTunnel.Password = testenv::Env("TALLOWMERE_SSH_PASSWORD");
        FTunnel.RemotePort = testenv::Env("TALLOWMERE_MONGO_PORT").toInt();
    }

    // Confirms and stores the host key with a yes prompt, then clears the prompt so the tunnel
    // keeps no pointer to this local object once it is gone.
    void AcceptKeyOnce() {
        TAnswerPrompt yes(true);
        FTunnel.SetPrompt(&yes);
        FTunnel.Connect();
        FTunnel.Disconnect();
        FTunnel.SetPrompt(nullptr);
    }

    // A MongoDB ping through the tunnel's local end.
    bool PingThroughTunnel() {
        // Connects over loopback to FTunnel.LocalPort, so it only succeeds while the tunnel
        // forwards to the server.
        TMongoConnection mongo;
        mongo.Host = QStringLiteral("127.0.0.1");
        mongo.Port = FTunnel.LocalPort;
        mongo.Database = QStringLiteral("tm_logon_tunnel");
        mongo.Connect();
        return mongo.Connected();
    }

    TSSHConnection FTunnel;
};

TEST_F(SSHConnection, UnknownHostKeyIsRefusedWithoutAWindow) {
    // 4217 is the default local port. With no prompt the tunnel cannot ask, so an unknown key ends
    // the connect with a message that names the known hosts file.
    EXPECT_EQ(FTunnel.LocalPort, 4217);
    const QString message = MessageOf([&] { FTunnel.Connect(); });
    EXPECT_TRUE(message.contains(QStringLiteral("can not be verified"))) << message.toStdString();
    EXPECT_TRUE(message.contains(TSSHConnection::KnownHostsFile())) << "says where to put the key";
    EXPECT_FALSE(FTunnel.Active());

    // A prompt that says no is asked exactly once, the connect fails and no key is written.
    TAnswerPrompt no(false);
    FTunnel.SetPrompt(&no);
    EXPECT_NE(MessageOf([&] { FTunnel.Connect(); }), QStringLiteral("no error"));
    EXPECT_EQ(no.Asked, 1);
    EXPECT_FALSE(QFile::exists(TSSHConnection::KnownHostsFile()) &&
                 QFile(TSSHConnection::KnownHostsFile()).size() > 0);
}

TEST_F(SSHConnection, AcceptedKeyIsStoredAndNotAskedForAgain) {
    TPortBlock ports(1);
    // Takes a port found free and releases it just before the tunnel binds it.
    FTunnel.LocalPort = ports.First();
    ports.ReleaseFrom(0);
    TAnswerPrompt yes(true);
    FTunnel.SetPrompt(&yes);
    FTunnel.Connect();
    EXPECT_EQ(yes.Asked, 1);
    // The question gives the SHA256 fingerprint and the key length in bits, then asks whether to
    // go on.
    EXPECT_TRUE(
        yes.Question.startsWith(QStringLiteral("The authenticity of server can not be verified.\r\n"
                                               "Fingerprint for the key received from server: SHA256:")))
        << yes.Question.toStdString();
    EXPECT_TRUE(
        yes.Question.contains(QStringLiteral(" bits.\r\nAre you sure you want to continue connecting?")));
    // The reported key length must not be zero.
    EXPECT_FALSE(yes.Question.contains(QStringLiteral("Key length: 0 bits")));
    EXPECT_TRUE(FTunnel.Active());
    EXPECT_TRUE(PingThroughTunnel());

    // The stored key now passes with no prompt at all, and the answer count stays at one.
    FTunnel.SetPrompt(nullptr);
    FTunnel.Connect();
    EXPECT_EQ(yes.Asked, 1);
    EXPECT_TRUE(PingThroughTunnel());
}

TEST_F(SSHConnection, BusyLocalPortMovesToTheNextAndStaysThere) {
    AcceptKeyOnce();
    TPortBlock ports(2);
    const int first = ports.First();
    // The first port stays held by a listener, so the tunnel must bind the next one and write it
    // back to LocalPort.
    ports.ReleaseFrom(1); // the first stays busy
    FTunnel.LocalPort = first;
    FTunnel.Connect();
    EXPECT_EQ(FTunnel.LocalPort, first + 1);
    EXPECT_TRUE(PingThroughTunnel());

    FTunnel.Disconnect();
    // Even with the first port free again, a connect starts from the port last used.
    ports.ReleaseFrom(0);
    FTunnel.Connect();
    EXPECT_EQ(FTunnel.LocalPort, first + 1) << "a later connect starts from the port last used";
    FTunnel.Disconnect();
    EXPECT_FALSE(SomeoneListensOn(first + 1)) << "Disconnect stops listening";
}

TEST_F(SSHConnection, TwentyBusyPortsFailTheConnect) {
    AcceptKeyOnce();
    // Every port the tunnel may try, LocalPortTries of them from LocalPort on, is held busy, so
    // the connect fails and the tunnel stays inactive.
    TPortBlock ports(TSSHConnection::LocalPortTries);
    ASSERT_NE(ports.First(), 0);
    FTunnel.LocalPort = ports.First();
    EXPECT_EQ(MessageOf([&] { FTunnel.Connect(); }),
              QStringLiteral("Can not use SSH tunneling: bing listen port error."));
    EXPECT_FALSE(FTunnel.Active());
}

TEST_F(SSHConnection, RefusedPasswordFailsTheConnect) {
    AcceptKeyOnce();
    FTunnel.Password = QStringLiteral("not-the-password");
    // A refused password fails the connect without repeating the password in the message.
    const QString message = MessageOf([&] { FTunnel.Connect(); });
    EXPECT_NE(message, QStringLiteral("no error"));
    EXPECT_FALSE(message.contains(FTunnel.Password));
    EXPECT_FALSE(FTunnel.Active());
}

// Three documents, each with a 300000-character string, go through the tunnel and back. Each
// length is checked in bytes by libbson, one byte per x. dropDatabase runs before and after, so
// reruns start empty.
TEST_F(SSHConnection, LargeDocumentsTravelBothWays) {
    AcceptKeyOnce();
    TPortBlock ports(1);
    FTunnel.LocalPort = ports.First();
    ports.ReleaseFrom(0);
    FTunnel.Connect();
    TMongoConnection mongo;
    mongo.Host = QStringLiteral("127.0.0.1");
    mongo.Port = FTunnel.LocalPort;
    mongo.Database = QStringLiteral("tm_logon_tunnel_large");
    mongo.Connect();
    const QString big(300000, QLatin1Char('x'));
    TBsonDocument doc = TBsonDocument::WithString("text", big);
    mongo.RunCommand(TBsonDocument::WithInt("dropDatabase", 1));
    for (int i = 0; i < 3; ++i)
        mongo.InsertDocument(QStringLiteral("big"), doc.Get());
    auto cursor = mongo.Find(QStringLiteral("big"), TBsonDocument(), nullptr, 0);
    int count = 0;
    while (const bson_t *found = cursor->Next()) {
        bson_iter_t iter;
        ASSERT_TRUE(bson_iter_init_find(&iter, found, "text"));
        uint32_t length = 0;
        bson_iter_utf8(&iter, &length);
        EXPECT_EQ(length, 300000u);
        ++count;
    }
    EXPECT_EQ(count, 3);
    mongo.RunCommand(TBsonDocument::WithInt("dropDatabase", 1));
}

} // namespace
