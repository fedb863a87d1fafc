#include "app/UCommandLineSecrets.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CommandLineSecrets, PasswordValuesAndConnectionStringPasswordsAreMasked) {
    const struct {
        const char *Word;
        const char *Shown;
    } cases[] = {
        {"db2_password=s3cret", "db2_password=***"},
        {"Password=s3cret", "Password=***"},
        {"mongo_password=s3cret", "mongo_password=***"},
        {"TLSCertificateKeyPassword=s3cret", "TLSCertificateKeyPassword=***"},
        {"mongo_tlscertificatekeypassword=s3cret", "mongo_tlscertificatekeypassword=***"},
        {"password=", "password="},
        {"db2_password_file=/run/secrets/db2", "db2_password_file=/run/secrets/db2"},
        {"Uri=mongodb://loader:s3cret@db1:27017/sales?tlsCertificateKeyFilePassword=k3y&tls=true",
         "Uri=mongodb://loader@db1:27017/sales?tls=true"},
        {"mongo_uri=mongodb://db1/sales", "mongo_uri=mongodb://db1/sales"},
        {"session=/data/orders.uld", "session=/data/orders.uld"},
        {"db2_username=password", "db2_username=password"},
        {"plainword", "plainword"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TCommandLineSecrets::Masked(QString::fromLatin1(c.Word)).toStdString(), c.Shown) << c.Word;
}

TEST(CommandLineSecrets, ScrubOverwritesTheArgumentMemoryInPlace) {
    std::vector<std::string> words = {"tallowmere", "db2_password=s3cret", "Password=ab",
                                      "logfile=/tmp/x.log"};
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    TCommandLineSecrets::Scrub(int(argv.size()), argv.data());
    EXPECT_STREQ(argv[1], "db2_password=***");
    // Never longer than the word it replaces: the memory is the word's own.
    EXPECT_STREQ(argv[2], "Password=**");
    EXPECT_EQ(words[1].find("s3cret"), std::string::npos);
    EXPECT_STREQ(argv[3], "logfile=/tmp/x.log");
}

} // namespace
