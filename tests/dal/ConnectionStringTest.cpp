/*
 * Checks how ODBC connection strings are built and where their templates come from.
 * TConnectionString brace-quotes values and fills the %name% placeholders of a template. Its
 * TemplateFor takes a provider's template from config.ini, or else falls back to the built-in one.
 * TOdbcDrivers builds a template per driver, reads the driver name back, lists the drivers
 * unixODBC knows and turns a missing-driver error into advice. Some tests write to the user's
 * config.ini, and the last two depend on the machine's ODBC setup.
 */
#include "dal/UConnectionString.h"
#include "dal/UDBConnection.h"
#include "dal/UDatabaseError.h"
#include "dal/UOdbcDrivers.h"
#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"

#include <gtest/gtest.h>

// A value is wrapped in braces when it holds a character such as ;, }, {, @ or a leading space.
// Inside the braces each } is doubled while { is left alone, so {x} becomes {{x}}}. Plain and
// empty values pass unchanged.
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
    // Streaming the raw value names the failing case in the test output.
    for (const auto &c : cases)
        EXPECT_EQ(TConnectionString::QuoteValue(c.value), c.quoted) << c.value.toStdString();
}

TEST(ConnectionStringTest, BuiltInTemplateAddressesTheDb2CliDriverByHostAndPort) {
    // The aggregate's order is driver, host, port, database, user, password, protocol, as the
    // expected string shows.
    TConnectionString::TValues values{QStringLiteral("IBM DB2 ODBC DRIVER"),
                                      QStringLiteral("dbhost"),
                                      QStringLiteral("50000"),
                                      QStringLiteral("sample"),
                                      QStringLiteral("db2admin"),
                                      QStringLiteral("se;cret}"),
                                      QStringLiteral("TCPIP")};
    // With protocol TCPIP the built-in template keeps HOSTNAME, PORT and PROTOCOL. The password
    // se;cret} comes out as {se;cret}}}, so its semicolon stays inside one value.
    EXPECT_EQ(
        TConnectionString::Build(TConnectionString::BuiltInTemplate(), values),
        QStringLiteral("DRIVER=IBM DB2 ODBC DRIVER;DATABASE=sample;HOSTNAME=dbhost;PORT=50000;PROTOCOL=TCPIP;"
                       "UID=db2admin;PWD={se;cret}}}"));
    // With protocol Standard the three host keywords drop out and only driver, database, user and
    // password remain.
    values.Protocol = QStringLiteral("Standard");
    EXPECT_EQ(TConnectionString::Build(TConnectionString::BuiltInTemplate(), values),
              QStringLiteral("DRIVER=IBM DB2 ODBC DRIVER;DATABASE=sample;UID=db2admin;PWD={se;cret}}}"));
}

// Substitution makes one pass over the template. The user value %password% lands as text and is
// not replaced again, %other% has no value and stays, and the lone % of 100% is kept.
TEST(ConnectionStringTest, ValuesAreNotExpandedAgainAndUnknownPlaceholdersStay) {
    TConnectionString::TValues values;
    values.User = QStringLiteral("%password%");
    values.Password = QStringLiteral("pw");
    EXPECT_EQ(TConnectionString::Build(QStringLiteral("UID=%user%;PWD=%password%;X=%other%;Y=100%"), values),
              QStringLiteral("UID=%password%;PWD=pw;X=%other%;Y=100%"));
}

// TemplateFor reads section DB2, key ConnectionString, of config.ini in the Tallowmere app data
// folder. The first expectation needs that key to be absent when the test starts. A provider with
// no entry, such as Other, gets the built-in template.
TEST(ConnectionStringTest, TemplateComesFromConfigIniWhenItHasOne) {
    EXPECT_EQ(TConnectionString::TemplateFor(QStringLiteral("DB2")), TConnectionString::BuiltInTemplate());
    TMyIniFile ini(GetAppDataFolder(QStringLiteral("Tallowmere")) + QStringLiteral("config.ini"));
    ini.WriteString(QStringLiteral("DB2"), QStringLiteral("ConnectionString"),
                    QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=%host%"));
    EXPECT_EQ(TConnectionString::TemplateFor(QStringLiteral("DB2")),
              QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=%host%"));
    EXPECT_EQ(TConnectionString::TemplateFor(QStringLiteral("Other")), TConnectionString::BuiltInTemplate());
}

// PostgreSQL Unicode gets its own SERVER and PORT keywords plus fetch settings, while the other
// names, even an unknown one, get the DB2 keywords. The driver name is braced with } doubled, so
// odd}name becomes {odd}}name}, and DriverOf undoes that quoting.
TEST(OdbcDrivers, EachDriverGetsATemplateOfItsOwnKeywordsAndNamesItBack) {
    const struct {
        const char *Driver;
        const char *Template;
    } cases[] = {
        {"PostgreSQL Unicode", "DRIVER={PostgreSQL Unicode};SERVER=%host%;PORT=%port%;DATABASE=%database%;"
                               "UID=%user%;PWD=%password%;UseDeclareFetch=1;Fetch=10000"},
        {"IBM DB2 ODBC DRIVER",
         "DRIVER={IBM DB2 ODBC DRIVER};DATABASE=%database%;HOSTNAME=%host%;PORT=%port%;"
         "PROTOCOL=TCPIP;UID=%user%;PWD=%password%"},
        {"odd}name", "DRIVER={odd}}name};DATABASE=%database%;HOSTNAME=%host%;PORT=%port%;PROTOCOL=TCPIP;"
                     "UID=%user%;PWD=%password%"},
    };
    for (const auto &c : cases) {
        const QString templ = TOdbcDrivers::TemplateFor(QString::fromUtf8(c.Driver));
        EXPECT_EQ(templ, QString::fromUtf8(c.Template));
        EXPECT_EQ(TOdbcDrivers::DriverOf(templ), QString::fromUtf8(c.Driver));
    }
    EXPECT_EQ(TOdbcDrivers::DriverOf(TConnectionString::BuiltInTemplate()), TOdbcDrivers::IbmDriver);
    // A string with no DRIVER keyword yields an empty name.
    EXPECT_EQ(TOdbcDrivers::DriverOf(QStringLiteral("DSN=sample")), QString());
}

// Advice comes for a Can't open lib message or for state IM002. It names the logon window field
// and the config.ini key to change, and it ends with the drivers unixODBC lists or says it knows
// none. An unrelated error, here a failed password, gets an empty string.
TEST(OdbcDrivers, AMissingDriverIsToldWhatToDo) {
    const QString cantOpen =
        QStringLiteral("[unixODBC][Driver Manager]Can't open lib 'IBM DB2 ODBC DRIVER' : file not found");
    const QString advice = TOdbcDrivers::MissingDriverAdvice(cantOpen, QStringLiteral("01000"),
                                                             {QStringLiteral("PostgreSQL Unicode")});
    EXPECT_TRUE(advice.contains(QStringLiteral("\"ODBC Driver\" in the DB2 logon window")))
        << advice.toStdString();
    EXPECT_TRUE(advice.contains(QStringLiteral("[DB2], key ConnectionString")));
    EXPECT_TRUE(advice.endsWith(QStringLiteral("Drivers unixODBC knows: PostgreSQL Unicode.")));
    EXPECT_TRUE(TOdbcDrivers::MissingDriverAdvice(cantOpen, QString(), {})
                    .contains(QStringLiteral("unixODBC knows no driver yet")));
    EXPECT_TRUE(TOdbcDrivers::MissingDriverAdvice(QStringLiteral("Data source name not found"),
                                                  QStringLiteral("IM002"), {})
                    .startsWith(QStringLiteral("The ODBC driver of the connection is not installed")));
    EXPECT_TRUE(TOdbcDrivers::MissingDriverAdvice(QStringLiteral("password authentication failed"),
                                                  QStringLiteral("28P01"), {})
                    .isEmpty());
}

TEST(OdbcDrivers, AConnectionToADriverThatIsNotThereSaysWhatToDo) {
    // Points the DB2 template at a driver that is not installed, so Open fails and the thrown
    // message carries the advice.
    TMyIniFile(TConnectionString::ConfigFile())
        .WriteString(QStringLiteral("DB2"), QStringLiteral("ConnectionString"),
                     QStringLiteral("DRIVER={Tallowmere No Such Driver};SERVER=%host%;DATABASE=%database%"));
    TDBConnection connection;
    connection.SetProviderName(QStringLiteral("DB2"));
    connection.SetServer(QStringLiteral("127.0.0.1"));
    connection.SetDatabase(QStringLiteral("sample"));
    try {
        connection.Open();
        FAIL() << "connected";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Choose an installed driver"))) << e.what();
    }
    // After SaveTemplateFor with an empty template, TemplateFor gives the built-in one again, so
    // the override does not outlive this test.
    TConnectionString::SaveTemplateFor(QStringLiteral("DB2"), QString());
    EXPECT_EQ(TConnectionString::TemplateFor(QStringLiteral("DB2")), TConnectionString::BuiltInTemplate());
}

// The driver manager lists what odbcinst.ini registers, the stand-in's driver among them.
TEST(OdbcDrivers, ListsTheDriversUnixOdbcKnows) {
    // TALLOWMERE_ODBC_DRIVER names the driver to look for, and PostgreSQL Unicode is expected when
    // it is unset.
    const QString driver =
        qEnvironmentVariable("TALLOWMERE_ODBC_DRIVER", QStringLiteral("PostgreSQL Unicode"));
    // On failure the whole installed list is printed.
    EXPECT_TRUE(TOdbcDrivers::Installed().contains(driver))
        << TOdbcDrivers::Installed().join(QStringLiteral(", ")).toStdString();
}
