#include "dal/UConnectionString.h"
#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"

#include <gtest/gtest.h>

TEST(ConnectionStringTest, ValuesThatCouldChangeTheStringAreBraceQuoted) {
    const struct {
        QString value;
        QString quoted;
    } cases[] = {
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("a;UID=admin"), QStringLiteral("{a;UID=admin}")},
        {QStringLiteral("pa}ss"), QStringLiteral("{pa}}ss}")},
        {QStringLiteral("{x}"), QStringLiteral("{{x}}}")},
        {QStringLiteral(" lead"), QStringLiteral("{ lead}")},
        {QStringLiteral("at@host"), QStringLiteral("{at@host}")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TConnectionString::QuoteValue(c.value), c.quoted) << c.value.toStdString();
}

TEST(ConnectionStringTest, BuiltInTemplateAddressesTheDb2CliDriverByHostAndPort) {
    TConnectionString::TValues values{QStringLiteral("IBM DB2 ODBC DRIVER"),
                                      QStringLiteral("dbhost"),
                                      QStringLiteral("50000"),
                                      QStringLiteral("sample"),
                                      QStringLiteral("db2admin"),
                                      QStringLiteral("se;cret}"),
                                      QStringLiteral("TCPIP")};
    EXPECT_EQ(
        TConnectionString::Build(TConnectionString::BuiltInTemplate(), values),
        QStringLiteral("DRIVER=IBM DB2 ODBC DRIVER;DATABASE=sample;HOSTNAME=dbhost;PORT=50000;PROTOCOL=TCPIP;"
                       "UID=db2admin;PWD={se;cret}}}"));
    values.Protocol = QStringLiteral("Standard");
    EXPECT_EQ(TConnectionString::Build(TConnectionString::BuiltInTemplate(), values),
              QStringLiteral("DRIVER=IBM DB2 ODBC DRIVER;DATABASE=sample;UID=db2admin;PWD={se;cret}}}"));
}

TEST(ConnectionStringTest, ValuesAreNotExpandedAgainAndUnknownPlaceholdersStay) {
    TConnectionString::TValues values;
    values.User = QStringLiteral("%password%");
    values.Password = QStringLiteral("pw");
    EXPECT_EQ(TConnectionString::Build(QStringLiteral("UID=%user%;PWD=%password%;X=%other%;Y=100%"), values),
              QStringLiteral("UID=%password%;PWD=pw;X=%other%;Y=100%"));
}

TEST(ConnectionStringTest, TemplateComesFromConfigIniWhenItHasOne) {
    EXPECT_EQ(TConnectionString::TemplateFor(QStringLiteral("DB2")), TConnectionString::BuiltInTemplate());
    TMyIniFile ini(GetAppDataFolder(QStringLiteral("Tallowmere")) + QStringLiteral("config.ini"));
    ini.WriteString(QStringLiteral("DB2"), QStringLiteral("ConnectionString"),
                    QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=%host%"));
    EXPECT_EQ(TConnectionString::TemplateFor(QStringLiteral("DB2")),
              QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=%host%"));
    EXPECT_EQ(TConnectionString::TemplateFor(QStringLiteral("Other")), TConnectionString::BuiltInTemplate());
}
