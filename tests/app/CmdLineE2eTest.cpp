// The executable run as a scheduler runs it: a session file and logon words on
// the command line, the DB2 stand-in as source and FerretDB as target. Each
// test has a home folder, a MongoDB database and session files of its own.
#include "dal/UDBQuery.h"
#include "logon/UDB2DBLogonOption.h"
#include "logon/UMongoLogonOption.h"
#include "mongo/UBsonDocument.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoCursor.h"
#include "options/USourceQueryOptions.h"
#include "support/OdbcTestSupport.h"
#include "support/QStringPrinter.h"
#include "support/QueryRunCounter.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <csignal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {

using testenv::Env;

struct TRunResult {
    int ExitCode = -1;
    QString Log;
    QString Stderr;
};

class CmdLineE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_PG_HOST");
        TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_HOST");
        ASSERT_TRUE(FHome.isValid());
        const QString appData = FHome.path() + QStringLiteral("/.local/share/Tallowmere");
        ASSERT_TRUE(QDir().mkpath(appData));
        ASSERT_TRUE(QDir().mkpath(FHome.path() + QStringLiteral("/Documents")));
        // The stand-in is reached through the connection template a DB2 install would name instead.
        WriteFile(
            appData + QStringLiteral("/config.ini"),
            QStringLiteral("[DB2]\r\nConnectionString=DRIVER={%1};SERVER=%host%;PORT=%port%;"
                           "DATABASE=%database%;UID=%user%;PWD=%password%;UseDeclareFetch=1;Fetch=10000\r\n")
                .arg(Env("TALLOWMERE_ODBC_DRIVER")));
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        FDatabase = QStringLiteral("cmdline_%1").arg(QString::fromLatin1(info->name()).toLower().left(40));
        FMongo.Host = Env("TALLOWMERE_MONGO_HOST");
        FMongo.Port = Env("TALLOWMERE_MONGO_PORT").toInt();
        FMongo.Database = FDatabase;
        FMongo.Connect();
        DropDatabase();
    }

    void TearDown() override {
        if (FMongo.Connected())
            DropDatabase();
    }

    void DropDatabase() {
        try {
            FMongo.RunCommand(QStringLiteral("{\"dropDatabase\":1}"));
        } catch (const std::exception &) {
            // A database that was never created has nothing to drop.
        }
    }

    static void WriteFile(const QString &path, const QString &text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(text.toUtf8());
    }

    // A session file in the home folder: "[Convert]" and the given key lines.
    QString Session(const QString &name, const QStringList &keys) {
        const QString path = FHome.path() + QLatin1Char('/') + name;
        WriteFile(path, QStringLiteral("[Convert]\r\n") + keys.join(QStringLiteral("\r\n")) +
                            QStringLiteral("\r\n"));
        return path;
    }

    QString LogFile() const { return FHome.path() + QStringLiteral("/run.log"); }
    // The run's log; empty when there is none.
    QString LogText() const {
        QFile log(LogFile());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
    // The count of the log's "Total Convert Records" line; -1 without one.
    static qint64 TotalConvertRecords(const QString &log) {
        const QRegularExpressionMatch total =
            QRegularExpression(QStringLiteral("Total Convert Records: (\\d+)")).match(log);
        return total.hasMatch() ? total.captured(1).toLongLong() : -1;
    }
    QString BadFile(const QString &table) const {
        return FHome.path() + QStringLiteral("/Documents/Tallowmere/") + table.toLower() +
               QStringLiteral("_bad.csv");
    }

    QStringList SourceParams() const {
        return {QStringLiteral("db2_username=") + Env("TALLOWMERE_PG_USER"),
                QStringLiteral("db2_password=") + Env("TALLOWMERE_PG_PASSWORD"),
                QStringLiteral("db2_server=") + Env("TALLOWMERE_PG_DATABASE"),
                QStringLiteral("db2_hostname=") + Env("TALLOWMERE_PG_HOST"),
                QStringLiteral("db2_port=") + Env("TALLOWMERE_PG_PORT"),
                QStringLiteral("db2_protocol=TCPIP")};
    }
    QStringList TargetParams() const {
        return {QStringLiteral("Host=") + Env("TALLOWMERE_MONGO_HOST"),
                QStringLiteral("Port=") + Env("TALLOWMERE_MONGO_PORT"),
                QStringLiteral("Database=") + FDatabase};
    }

    // The program as a scheduler starts it, in the test's own home.
    void Start(QProcess &process, const QStringList &args, const QString &pgAppName = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Names the program's PostgreSQL sessions, so a test can find exactly them.
        if (!pgAppName.isEmpty())
            env.insert(QStringLiteral("PGAPPNAME"), pgAppName);
        const QString home = FHome.path();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home + QStringLiteral("/Documents"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home);
        process.start(QStringLiteral(TALLOWMERE_BINARY_DIR "/tallowmere"), args);
    }

    TRunResult Run(const QStringList &args) {
        QFile::remove(LogFile());
        QProcess process;
        Start(process, args);
        TRunResult result;
        if (!process.waitForFinished(120000)) {
            ADD_FAILURE() << "tallowmere did not end";
            process.kill();
            process.waitForFinished();
            return result;
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        result.ExitCode = process.exitCode();
        result.Stderr = QString::fromUtf8(process.readAllStandardError());
        result.Log = LogText();
        return result;
    }

    // The session with logon words for both sides, as a batch file written by hand would pass them.
    TRunResult RunWithParams(const QString &session) {
        return Run(QStringList{QStringLiteral("session=") + session, QStringLiteral("logfile=") + LogFile()} +
                   SourceParams() + TargetParams());
    }

    // The documents of a collection, keyed by the integer value of keyField.
    std::map<qint64, TBsonDocument> Documents(const QString &collection, const char *keyField) {
        std::map<qint64, TBsonDocument> docs;
        std::unique_ptr<TMongoCursor> cursor = FMongo.Find(collection, TBsonDocument(), nullptr, 0);
        while (const bson_t *doc = cursor->Next()) {
            bson_iter_t it;
            qint64 key = -1;
            if (bson_iter_init_find(&it, doc, keyField) && BSON_ITER_HOLDS_NUMBER(&it))
                key = bson_iter_as_int64(&it);
            EXPECT_EQ(docs.count(key), 0U) << "two documents with " << keyField << " " << key;
            docs.emplace(key, TBsonDocument::CopyOf(doc));
        }
        return docs;
    }

    qint64 Count(const QString &collection) {
        qint64 n = 0;
        std::unique_ptr<TMongoCursor> cursor = FMongo.Find(collection, TBsonDocument(), nullptr, 0);
        while (cursor->Next())
            ++n;
        return n;
    }

    QTemporaryDir FHome;
    QString FDatabase;
    TMongoConnection FMongo;
};

bson_iter_t Member(const TBsonDocument &doc, const char *name) {
    bson_iter_t it;
    if (!bson_iter_init_find(&it, doc.Get(), name))
        ADD_FAILURE() << "no member " << name << " in " << doc.ToJson().toStdString();
    return it;
}

QStringList FieldNames(const TBsonDocument &doc) {
    QStringList names;
    bson_iter_t it;
    bson_iter_init(&it, doc.Get());
    while (bson_iter_next(&it))
        names << QString::fromUtf8(bson_iter_key(&it));
    return names;
}

qint64 Millis(int y, int mo, int d, int h, int mi, int s, int ms) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC).toMSecsSinceEpoch();
}

// The canonical extended JSON of one member's value: its BSON type and value in one text.
std::string ValueJson(const TBsonDocument &doc, const char *name) {
    bson_iter_t it;
    if (!bson_iter_init_find(&it, doc.Get(), name))
        return "<missing>";
    bson_t single;
    bson_init(&single);
    bson_append_value(&single, "v", 1, bson_iter_value(&it));
    char *json = bson_as_canonical_extended_json(&single, nullptr);
    std::string text(json);
    bson_free(json);
    bson_destroy(&single);
    const auto start = text.find(": ") + 2;
    return text.substr(start, text.size() - start - 2);
}

std::string DateJson(qint64 millis) {
    return "{ \"$date\" : { \"$numberLong\" : \"" + std::to_string(millis) + "\" } }";
}
std::string DecimalJson(const char *text) {
    return std::string("{ \"$numberDecimal\" : \"") + text + "\" }";
}
std::string LongJson(qint64 value) {
    return "{ \"$numberLong\" : \"" + std::to_string(value) + "\" }";
}
std::string DoubleJson(const char *text) {
    return std::string("{ \"$numberDouble\" : \"") + text + "\" }";
}
std::string StringJson(const char *text) {
    return std::string("\"") + text + "\"";
}
std::string BinaryJson(const char *base64) {
    return std::string("{ \"$binary\" : { \"base64\" : \"") + base64 + "\", \"subType\" : \"00\" } }";
}

const QStringList TypedTable = {
    QStringLiteral("SourceSchema=CMDLINE"), QStringLiteral("SourceTable=TYPED"),
    QStringLiteral("Collection=typed"),
    QStringLiteral("DestFields=id|i32|i64|dbl|day|stamp|flag|obj|arr|nint|nlong|iso|note"),
    QStringLiteral("LoadRowsType=All")};

TEST_F(CmdLineE2eTest, TableSessionTypesEveryValueByItsTextAndSendsTheBadRowToTheBadFile) {
    const QString session = Session(
        QStringLiteral("typed.uld"),
        TypedTable + QStringList{QStringLiteral("ConvertType=TableToMongoCollection"),
                                 QStringLiteral("LoadType=Replace"), QStringLiteral("ErrorsToAllow=5")});
    const TRunResult run = RunWithParams(session);

    // One row of four did not convert: the run ended "Partly".
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Set Value Error, at  Row 3, Col: 7 [OBJ], Value: {\"a\":}")))
        << run.Log.toStdString();
    EXPECT_TRUE(
        run.Log.contains(QStringLiteral("Please see the Bad File: ") + BadFile(QStringLiteral("TYPED"))))
        << run.Log.toStdString();
    QFile bad(BadFile(QStringLiteral("TYPED")));
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
    const QString badText = QString::fromUtf8(bad.readAll());
    EXPECT_TRUE(badText.contains(QStringLiteral("\"3\",\"0\",\"0\""))) << badText.toStdString();
    EXPECT_TRUE(badText.contains(QStringLiteral("\"{\"\"a\"\":}\""))) << badText.toStdString();
    EXPECT_FALSE(badText.contains(QStringLiteral("plain")));

    const auto docs = Documents(QStringLiteral("typed"), "id");
    ASSERT_EQ(docs.size(), 3U);
    ASSERT_EQ(docs.count(3), 0U);
    const TBsonDocument &first = docs.at(1);
    EXPECT_EQ(FieldNames(first),
              (QStringList{QStringLiteral("_id"), QStringLiteral("id"), QStringLiteral("i32"),
                           QStringLiteral("i64"), QStringLiteral("dbl"), QStringLiteral("day"),
                           QStringLiteral("stamp"), QStringLiteral("flag"), QStringLiteral("obj"),
                           QStringLiteral("arr"), QStringLiteral("nint"), QStringLiteral("nlong"),
                           QStringLiteral("iso"), QStringLiteral("note")}));

    struct TCase {
        qint64 Id;
        const char *Field;
        bson_type_t Type;
        qint64 Whole; // integers, Booleans and date-times (milliseconds since 1970, UTC)
        double Real;
        const char *Text; // strings, and the JSON of documents and arrays
    };
    const TCase cases[] = {
        {1, "id", BSON_TYPE_INT64, 1, 0, nullptr},
        // A plain integer is a 64-bit integer whatever its size; only NumberInt() asks for 32 bits.
        {1, "i32", BSON_TYPE_INT64, 42, 0, nullptr},
        {4, "i32", BSON_TYPE_INT64, 2147483647, 0, nullptr},
        {1, "i64", BSON_TYPE_INT64, 9007199254740993LL, 0, nullptr},
        {4, "i64", BSON_TYPE_INT64, 4611686018427387904LL, 0, nullptr},
        {2, "i64", BSON_TYPE_INT64, -5, 0, nullptr},
        {1, "dbl", BSON_TYPE_DOUBLE, 0, 2.5, nullptr},
        {2, "dbl", BSON_TYPE_DOUBLE, 0, -0.25, nullptr},
        {1, "day", BSON_TYPE_DATE_TIME, Millis(2021, 3, 4, 0, 0, 0, 0), 0, nullptr},
        {4, "day", BSON_TYPE_DATE_TIME, Millis(2024, 2, 29, 0, 0, 0, 0), 0, nullptr},
        // A NULL in a date column stays empty rather than becoming a made-up date.
        {2, "day", BSON_TYPE_NULL, 0, 0, nullptr},
        {1, "stamp", BSON_TYPE_DATE_TIME, Millis(2021, 3, 4, 5, 6, 7, 123), 0, nullptr},
        {2, "stamp", BSON_TYPE_DATE_TIME, Millis(1999, 12, 31, 23, 59, 59, 0), 0, nullptr},
        {1, "flag", BSON_TYPE_BOOL, 1, 0, nullptr},
        {2, "flag", BSON_TYPE_BOOL, 0, 0, nullptr},
        {4, "flag", BSON_TYPE_BOOL, 1, 0, nullptr},
        {1, "obj", BSON_TYPE_DOCUMENT, 0, 0, R"({ "a" : 1, "b" : "x" })"},
        {2, "obj", BSON_TYPE_DOCUMENT, 0, 0, "{ }"},
        {4, "obj", BSON_TYPE_DOCUMENT, 0, 0, R"({ "n" : { "m" : [ 1 ] } })"},
        {1, "arr", BSON_TYPE_ARRAY, 0, 0, R"({ "0" : 1, "1" : 2, "2" : 3 })"},
        {2, "arr", BSON_TYPE_ARRAY, 0, 0, "{ }"},
        {4, "arr", BSON_TYPE_ARRAY, 0, 0, R"({ "0" : { "k" : 1 } })"},
        {1, "nint", BSON_TYPE_INT32, 5, 0, nullptr},
        {2, "nint", BSON_TYPE_INT32, -3, 0, nullptr},
        // NumberLong keeps every digit: a double would round 2^53 + 1 down.
        {1, "nlong", BSON_TYPE_INT64, 9007199254740993LL, 0, nullptr},
        {4, "nlong", BSON_TYPE_INT64, -2, 0, nullptr},
        {1, "iso", BSON_TYPE_DATE_TIME, Millis(2021, 3, 4, 5, 6, 7, 123), 0, nullptr},
        {2, "iso", BSON_TYPE_DATE_TIME, Millis(2020, 2, 29, 0, 0, 0, 0), 0, nullptr},
        {4, "iso", BSON_TYPE_DATE_TIME, 0, 0, nullptr},
        {1, "note", BSON_TYPE_UTF8, 0, 0, "plain"},
        // A NULL is null, not an empty text.
        {2, "note", BSON_TYPE_NULL, 0, 0, nullptr},
        // An opening brace that never closes is no document.
        {4, "note", BSON_TYPE_UTF8, 0, 0, "{oops"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string("id ") + std::to_string(c.Id) + " field " + c.Field);
        bson_iter_t it = Member(docs.at(c.Id), c.Field);
        ASSERT_EQ(bson_iter_type(&it), c.Type);
        switch (c.Type) {
        case BSON_TYPE_INT32:
        case BSON_TYPE_INT64:
        case BSON_TYPE_BOOL:
            EXPECT_EQ(bson_iter_as_int64(&it), c.Whole);
            break;
        case BSON_TYPE_DATE_TIME:
            EXPECT_EQ(bson_iter_date_time(&it), c.Whole);
            break;
        case BSON_TYPE_DOUBLE:
            EXPECT_DOUBLE_EQ(bson_iter_double(&it), c.Real);
            break;
        case BSON_TYPE_UTF8:
            EXPECT_STREQ(bson_iter_utf8(&it, nullptr), c.Text);
            break;
        case BSON_TYPE_DOCUMENT:
        case BSON_TYPE_ARRAY: {
            const uint8_t *data = nullptr;
            uint32_t length = 0;
            if (c.Type == BSON_TYPE_DOCUMENT)
                bson_iter_document(&it, &length, &data);
            else
                bson_iter_array(&it, &length, &data);
            bson_t inner;
            ASSERT_TRUE(bson_init_static(&inner, data, length));
            EXPECT_EQ(TBsonDocument::ToJson(&inner).toStdString(), c.Text);
            break;
        }
        default:
            break;
        }
    }
}

struct TValueCase {
    qint64 Id;
    const char *Field;
    std::string Json;
};

TEST_F(CmdLineE2eTest, EveryValueLandsAsTheSourceHeldIt) {
    const QString session =
        Session(QStringLiteral("fidelity.uld"),
                {QStringLiteral("ConvertType=TableToMongoCollection"), QStringLiteral("SourceSchema=CMDLINE"),
                 QStringLiteral("SourceTable=FIDELITY"), QStringLiteral("Collection=fidelity"),
                 QStringLiteral("LoadType=Replace"),
                 QStringLiteral("DestFields=id|code|qty|name|day|stamp|iso|textday|bytes|rate|clock"),
                 QStringLiteral("LoadRowsType=All")});
    const TRunResult run = RunWithParams(session);
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    const auto docs = Documents(QStringLiteral("fidelity"), "id");
    ASSERT_EQ(docs.size(), 8U) << run.Log.toStdString();

    const std::string null = "null";
    const TValueCase cases[] = {
        // texts that only look like numbers keep their text; numbers that lose nothing are numbers
        {1, "code", StringJson("007")},
        {2, "code", StringJson("+4930123456")},
        {3, "code", StringJson("0301234567")},
        {4, "code", StringJson("$20")},
        {5, "code", StringJson("0x1F")},
        {6, "code", StringJson("-0")},
        {7, "code", LongJson(42)},
        {8, "code", DoubleJson("1.5")},
        // NULLs of every type are null; an empty text stays empty
        {1, "qty", null},
        {2, "qty", LongJson(0)},
        {3, "qty", LongJson(-12)},
        {4, "qty", LongJson(2147483647)},
        {1, "name", null},
        {2, "name", StringJson("")},
        {3, "name", StringJson("plain")},
        {2, "bytes", null},
        {2, "clock", null},
        {5, "rate", null},
        // a date column whose first row is NULL still holds dates
        {1, "day", null},
        {2, "day", DateJson(Millis(2021, 3, 4, 0, 0, 0, 0))},
        {3, "day", DateJson(Millis(1965, 1, 15, 0, 0, 0, 0))},
        {5, "day", DateJson(Millis(2024, 2, 29, 0, 0, 0, 0))},
        {1, "stamp", null},
        {2, "stamp", DateJson(Millis(2021, 3, 4, 5, 6, 7, 123))},
        {4, "stamp", DateJson(Millis(1999, 12, 31, 23, 59, 59, 0))},
        // ISODate texts: offsets applied, fractions read as fractions
        {1, "iso", DateJson(Millis(2021, 3, 4, 3, 6, 7, 500))},
        {2, "iso", DateJson(Millis(2021, 3, 4, 5, 6, 7, 123))},
        {3, "iso", DateJson(Millis(2021, 3, 4, 6, 36, 7, 0))},
        // a text date column settles on its first non-empty value, offsets applied
        {1, "textday", null},
        {2, "textday", StringJson("")},
        {3, "textday", DateJson(Millis(2020, 1, 2, 2, 0, 0, 0))},
        {4, "textday", DateJson(Millis(2020, 1, 3, 5, 0, 0, 0))},
        // bytes are binary data
        {1, "bytes", BinaryJson("AP8Q")},
        {3, "bytes", BinaryJson("")},
        // floating columns are doubles
        {1, "rate", DoubleJson("1.25")},
        {2, "rate", DoubleJson("-0.5")},
        {3, "rate", DoubleJson("1.0000000000000000525e+300")},
        {4, "rate", DoubleJson("2.5")},
        // times keep their fraction as milliseconds
        {1, "clock", StringJson("10:11:12.500")},
        {3, "clock", StringJson("23:59:59")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ValueJson(docs.at(c.Id), c.Field), c.Json) << "id " << c.Id << " field " << c.Field;
}

// Whether the server stores a document (FerretDB 1.x refuses Decimal128 values
// and infinite doubles).
bool Stores(TMongoConnection &mongo, const TBsonDocument &doc) {
    try {
        mongo.InsertDocument(QStringLiteral("type_probe"), doc.Get());
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool StoresDecimal128(TMongoConnection &mongo) {
    TBsonDocument doc;
    bson_decimal128_t value;
    bson_decimal128_from_string("1.0", &value);
    BSON_APPEND_DECIMAL128(doc.Get(), "d", &value);
    return Stores(mongo, doc);
}

bool StoresInfinity(TMongoConnection &mongo) {
    TBsonDocument doc;
    BSON_APPEND_DOUBLE(doc.Get(), "d", std::numeric_limits<double>::infinity());
    return Stores(mongo, doc);
}

TEST_F(CmdLineE2eTest, FloatingNaNAndInfinitiesLandAsDoubles) {
    const QString session =
        Session(QStringLiteral("special.uld"),
                {QStringLiteral("ConvertType=TableToMongoCollection"), QStringLiteral("SourceSchema=CMDLINE"),
                 QStringLiteral("SourceTable=FIDELITY_SPECIAL"), QStringLiteral("Collection=special"),
                 QStringLiteral("LoadType=Replace"), QStringLiteral("DestFields=id|rate"),
                 QStringLiteral("LoadRowsType=All"), QStringLiteral("ErrorsToAllow=0")});
    const TRunResult run = RunWithParams(session);
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    const auto docs = Documents(QStringLiteral("special"), "id");
    ASSERT_EQ(docs.size(), 4U) << run.Log.toStdString();
    if (!StoresInfinity(FMongo)) {
        // A server that refuses them (FerretDB 1.x) gets the source's text, never "nan" or "inf".
        EXPECT_EQ(ValueJson(docs.at(1), "rate"), StringJson("NaN"));
        EXPECT_EQ(ValueJson(docs.at(2), "rate"), StringJson("Infinity"));
        EXPECT_EQ(ValueJson(docs.at(3), "rate"), StringJson("-Infinity"));
        EXPECT_EQ(ValueJson(docs.at(4), "rate"), DoubleJson("1.5"));
        return;
    }
    EXPECT_EQ(ValueJson(docs.at(1), "rate"), DoubleJson("NaN"));
    EXPECT_EQ(ValueJson(docs.at(2), "rate"), DoubleJson("Infinity"));
    EXPECT_EQ(ValueJson(docs.at(3), "rate"), DoubleJson("-Infinity"));
    EXPECT_EQ(ValueJson(docs.at(4), "rate"), DoubleJson("1.5"));
}

TEST_F(CmdLineE2eTest, ExactDecimalsAndLongIntegersLandAsDecimal128) {
    const QString session =
        Session(QStringLiteral("decimals.uld"),
                {QStringLiteral("ConvertType=TableToMongoCollection"), QStringLiteral("SourceSchema=CMDLINE"),
                 QStringLiteral("SourceTable=FIDELITY_DECIMAL"), QStringLiteral("Collection=decimals"),
                 QStringLiteral("LoadType=Replace"), QStringLiteral("DestFields=id|code|amount|small"),
                 QStringLiteral("LoadRowsType=All"), QStringLiteral("ErrorsToAllow=0")});
    const TRunResult run = RunWithParams(session);
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    const auto docs = Documents(QStringLiteral("decimals"), "id");
    ASSERT_EQ(docs.size(), 4U) << run.Log.toStdString();
    if (!StoresDecimal128(FMongo)) {
        // A server without Decimal128 (FerretDB 1.x): a double only where it gives the
        // same number back, else the text as the source sent it; never a rounded double.
        const TValueCase fallback[] = {
            {1, "code", StringJson("123456789012345678901234567890")},
            {2, "code", DoubleJson("9223372036854775808.0")}, // 2^63, exact
            {3, "code", StringJson("1.00000000000000000001")},
            {1, "amount", StringJson("123456789012345678901.1234567890")},
            {2, "amount", DoubleJson("-1.0000000000000000364e-10")},
            {3, "amount", DoubleJson("0.0")},
            {1, "small", DoubleJson("0.10000000000000000555")},
            {2, "small", DoubleJson("1.0")},
            {3, "small", DoubleJson("-999.99000000000000909")},
            {4, "amount", "null"},
        };
        for (const auto &c : fallback)
            EXPECT_EQ(ValueJson(docs.at(c.Id), c.Field), c.Json) << "id " << c.Id << " field " << c.Field;
        return;
    }
    const TValueCase cases[] = {
        {1, "code", DecimalJson("123456789012345678901234567890")},
        {2, "code", DecimalJson("9223372036854775808")},
        {3, "code", DecimalJson("1.00000000000000000001")},
        {1, "amount", DecimalJson("123456789012345678901.1234567890")},
        {2, "amount", DecimalJson("-1E-10")},
        {3, "amount", DecimalJson("0E-10")},
        {1, "small", DecimalJson("0.10")},
        {2, "small", DecimalJson("1.00")},
        {3, "small", DecimalJson("-999.99")},
        {4, "amount", "null"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ValueJson(docs.at(c.Id), c.Field), c.Json) << "id " << c.Id << " field " << c.Field;
}

TEST_F(CmdLineE2eTest, ATableLandsEveryRowItReadsWhateverItsCountSaid) {
    // Every statement reading the view takes the next step: an even step finds
    // 20 rows, an odd one 15, so the read and the count that follows it always
    // differ. Started on either parity, one of the two runs reads more rows
    // than its count said.
    const QString session =
        Session(QStringLiteral("growing.uld"),
                {QStringLiteral("ConvertType=TableToMongoCollection"), QStringLiteral("SourceSchema=CMDLINE"),
                 QStringLiteral("SourceTable=GROWING"), QStringLiteral("Collection=growing"),
                 QStringLiteral("LoadType=Replace"), QStringLiteral("DestFields=n"),
                 QStringLiteral("LoadRowsType=All")});
    const QRegularExpression difference(
        QStringLiteral(R"(The source gave (\d+) rows where its count said (\d+)\.)"));
    bool readMoreThanCounted = false;
    for (int start : {1, 2}) {
        {
            const std::unique_ptr<TDBConnection> connection = odbctest::OpenConnection();
            TDBQuery reset(connection.get());
            reset.SetSql(QStringLiteral(R"(select setval('"CMDLINE"."GROWTH"', %1, false))").arg(start));
            reset.Open();
        }
        const TRunResult run = RunWithParams(session);
        EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
        const QRegularExpressionMatch match = difference.match(run.Log);
        ASSERT_TRUE(match.hasMatch()) << run.Log.toStdString();
        const int read = match.captured(1).toInt();
        const int counted = match.captured(2).toInt();
        EXPECT_EQ(Count(QStringLiteral("growing")), read) << run.Log.toStdString();
        EXPECT_TRUE(run.Log.contains(QStringLiteral("Total Convert Records: %1").arg(read)))
            << run.Log.toStdString();
        readMoreThanCounted = readMoreThanCounted || read > counted;
    }
    EXPECT_TRUE(readMoreThanCounted);
}

TEST_F(CmdLineE2eTest, AFieldsMapNamingAFieldTwiceFailsTheItemWithItsReason) {
    const QString session = Session(QStringLiteral("twice.uld"),
                                    {QStringLiteral("SourceSchema=CMDLINE"),
                                     QStringLiteral("SourceTable=PART_A"), QStringLiteral("Collection=twice"),
                                     QStringLiteral("LoadType=Replace"), QStringLiteral("DestFields=x|x|x")});
    const TRunResult run = RunWithParams(session);
    EXPECT_EQ(run.ExitCode, 1) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(
        QStringLiteral("Fields map of twice: field #2 x should not same as field #1 please change it.")))
        << run.Log.toStdString();
    EXPECT_EQ(Count(QStringLiteral("twice")), 0);
}

// Loading the session, preparing the item and reading its columns never run
// the query; only the conversion does, and no count statement runs it again.
TEST_F(CmdLineE2eTest, AQueryRunsOnceInAWholeRun) {
    TQueryRunCounter counter;
    const QString session =
        Session(QStringLiteral("once.ulq"),
                {QStringLiteral("ConvertType=QueryToMongoCollection"), QStringLiteral("SourceType=Query"),
                 QStringLiteral("DestType=MongoCollection"),
                 QStringLiteral(R"(Sql=select "N", )") + counter.Step() +
                     QStringLiteral(R"( as "RUN" from "CMDLINE"."NUMBERED")"),
                 QStringLiteral("Collection=once"), QStringLiteral("LoadType=Replace"),
                 QStringLiteral("DestFields=n|run"), QStringLiteral("LoadRowsType=All")});
    const TRunResult run = RunWithParams(session);
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_EQ(counter.Runs(), 1) << run.Log.toStdString();
    EXPECT_EQ(Count(QStringLiteral("once")), 20);
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Total Convert Records: 20"))) << run.Log.toStdString();
}

TEST_F(CmdLineE2eTest, AQueryTheDatabaseRefusesFailsTheItemNamingTheQuery) {
    const QString sql = QStringLiteral(R"(select "N" frm "CMDLINE"."NUMBERED")");
    const QString session =
        Session(QStringLiteral("refused.ulq"),
                {QStringLiteral("ConvertType=QueryToMongoCollection"), QStringLiteral("SourceType=Query"),
                 QStringLiteral("DestType=MongoCollection"), QStringLiteral("Sql=") + sql,
                 QStringLiteral("Collection=refused"), QStringLiteral("LoadType=Replace"),
                 QStringLiteral("DestFields=n"), QStringLiteral("LoadRowsType=All")});
    const TRunResult run = RunWithParams(session);
    EXPECT_EQ(run.ExitCode, 1) << run.Log.toStdString();
    const qsizetype failed = run.Log.indexOf(QStringLiteral("Convert Failed"));
    ASSERT_GE(failed, 0) << run.Log.toStdString();
    const QString after = run.Log.mid(failed);
    EXPECT_TRUE(after.contains(QStringLiteral("Run sql error: ") + sql)) << run.Log.toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("syntax error"))) << run.Log.toStdString();
    EXPECT_EQ(Count(QStringLiteral("refused")), 0);
}

// A query typed in an editor has bare line feeds; saved and read back it is still the whole query.
TEST_F(CmdLineE2eTest, AQuerySavedWithBareLineFeedsRunsWhole) {
    const QString session =
        Session(QStringLiteral("lines.ulq"),
                {QStringLiteral("ConvertType=QueryToMongoCollection"), QStringLiteral("SourceType=Query"),
                 QStringLiteral("DestType=MongoCollection"), QStringLiteral("Collection=lines"),
                 QStringLiteral("LoadType=Replace"), QStringLiteral("DestFields=n|label"),
                 QStringLiteral("LoadRowsType=All")});
    TSourceQueryOptions query;
    query.SetSql(QStringLiteral("select \"N\", \"LABEL\"\nfrom \"CMDLINE\".\"NUMBERED\"\n"
                                "where \"N\" > 15\r\nand \"N\" < 19\rorder by \"N\""));
    query.SaveToFile(session, QStringLiteral("Convert"));
    QFile file(session);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(
        text.contains(QStringLiteral("Sql=select \"N\", \"LABEL\"{<br>}from \"CMDLINE\".\"NUMBERED\"{<br>}"
                                     "where \"N\" > 15{<br>}and \"N\" < 19{<br>}order by \"N\"\r\n")))
        << text.toStdString();

    const TRunResult run = RunWithParams(session);
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    const auto docs = Documents(QStringLiteral("lines"), "n");
    ASSERT_EQ(docs.size(), 3U) << run.Log.toStdString();
    EXPECT_EQ(docs.begin()->first, 16);
}

TEST_F(CmdLineE2eTest, ReplaceDropsTheCollectionFirstAndAppendAddsToIt) {
    const auto session = [&](const QString &loadType) {
        return Session(QStringLiteral("parts.uld"),
                       {QStringLiteral("SourceSchema=CMDLINE"), QStringLiteral("SourceTable=PART_A"),
                        QStringLiteral("Collection=parts"), QStringLiteral("LoadType=") + loadType,
                        QStringLiteral("DestFields=id|name|qty")});
    };
    // Replacing a collection that does not exist yet is no failure.
    EXPECT_EQ(RunWithParams(session(QStringLiteral("Replace"))).ExitCode, 0);
    EXPECT_EQ(RunWithParams(session(QStringLiteral("Replace"))).ExitCode, 0);
    EXPECT_EQ(Count(QStringLiteral("parts")), 2);
    EXPECT_EQ(RunWithParams(session(QStringLiteral("Append"))).ExitCode, 0);
    EXPECT_EQ(Count(QStringLiteral("parts")), 4);
    EXPECT_EQ(RunWithParams(session(QString())).ExitCode, 0);
    EXPECT_EQ(Count(QStringLiteral("parts")), 6);
    EXPECT_EQ(RunWithParams(session(QStringLiteral("REPLACE"))).ExitCode, 0);
    EXPECT_EQ(Count(QStringLiteral("parts")), 2);
}

TEST_F(CmdLineE2eTest, ErrorAllowanceStopsTheTableAfterOneErrorTooMany) {
    const auto session = [&](const QString &allowance, const QString &loadType) {
        return Session(QStringLiteral("badjson.uld"),
                       {QStringLiteral("SourceSchema=CMDLINE"), QStringLiteral("SourceTable=BADJSON"),
                        QStringLiteral("Collection=docs"), QStringLiteral("LoadType=") + loadType,
                        QStringLiteral("DestFields=id|doc"), QStringLiteral("ErrorsToAllow=") + allowance});
    };
    // The item fails; appended rows written before the stop stay.
    const TRunResult run = RunWithParams(session(QStringLiteral("1"), QStringLiteral("Append")));
    EXPECT_EQ(run.ExitCode, 1) << run.Log.toStdString();
    // Row 4 is the second error: the loop ends before rows 5 and 6.
    const auto docs = Documents(QStringLiteral("docs"), "id");
    EXPECT_EQ(docs.size(), 2U);
    EXPECT_EQ(docs.count(1), 1U);
    EXPECT_EQ(docs.count(3), 1U);
    QFile bad(BadFile(QStringLiteral("BADJSON")));
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
    const QString badText = QString::fromUtf8(bad.readAll());
    EXPECT_TRUE(badText.contains(QStringLiteral("{\"\"a\"\":}"))) << badText.toStdString();
    EXPECT_TRUE(badText.contains(QStringLiteral("{\"\"b\"\":}"))) << badText.toStdString();
    EXPECT_FALSE(badText.contains(QStringLiteral("{\"\"c\"\":}"))) << badText.toStdString();

    // An allowance of 0 allows any number of errors.
    const TRunResult all = RunWithParams(session(QStringLiteral("0"), QStringLiteral("Replace")));
    EXPECT_EQ(all.ExitCode, 2) << all.Log.toStdString();
    EXPECT_EQ(Count(QStringLiteral("docs")), 3);
}

TEST_F(CmdLineE2eTest, RowRangeAndSelectedColumnsUnderNewNames) {
    const QString session = Session(
        QStringLiteral("numbered.uld"),
        {QStringLiteral("ConvertType=TableToMongoCollection"), QStringLiteral("SourceSchema=CMDLINE"),
         QStringLiteral("SourceTable=NUMBERED"), QStringLiteral("Columns=2|1"),
         QStringLiteral("MapColumns=1"), QStringLiteral("Collection=range"),
         QStringLiteral("LoadType=Replace"), QStringLiteral("DestFields=caption|number"),
         QStringLiteral("LoadRowsType=Part"), QStringLiteral("SkipRows=5"), QStringLiteral("LoadRows=3")});
    const TRunResult run = RunWithParams(session);
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    const auto docs = Documents(QStringLiteral("range"), "number");
    ASSERT_EQ(docs.size(), 3U);
    for (qint64 n : {6, 7, 8}) {
        ASSERT_EQ(docs.count(n), 1U) << n;
        const TBsonDocument &doc = docs.at(n);
        EXPECT_EQ(FieldNames(doc),
                  (QStringList{QStringLiteral("_id"), QStringLiteral("caption"), QStringLiteral("number")}));
        bson_iter_t it = Member(doc, "caption");
        EXPECT_STREQ(bson_iter_utf8(&it, nullptr), QStringLiteral("row %1").arg(n).toUtf8().constData());
    }
}

TEST_F(CmdLineE2eTest, QuerySessionConvertsTheRowsOfItsMultiLineSql) {
    const QString session =
        Session(QStringLiteral("numbered.ulq"),
                {QStringLiteral("ConvertType=QueryToMongoCollection"), QStringLiteral("SourceType=Query"),
                 QStringLiteral("DestType=MongoCollection"),
                 QStringLiteral(
                     R"(Sql=select "N", "LABEL" from "CMDLINE"."NUMBERED"{<br>}where "N" > 15 order by "N")"),
                 QStringLiteral("Collection=query"), QStringLiteral("LoadType=Replace"),
                 QStringLiteral("DestFields=n|label"), QStringLiteral("LoadRowsType=All")});
    const TRunResult run = RunWithParams(session);
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("From Query: select")));
    const auto docs = Documents(QStringLiteral("query"), "n");
    ASSERT_EQ(docs.size(), 5U);
    EXPECT_EQ(docs.begin()->first, 16);
    EXPECT_EQ(docs.rbegin()->first, 20);
}

TEST_F(CmdLineE2eTest, TablesToCollectionsSessionFillsOneCollectionPerChosenTable) {
    const QString session = Session(
        QStringLiteral("parts.ula"),
        {QStringLiteral("ConvertType=TableSetToMongoCollectionSet"), QStringLiteral("SourceType=TableSet"),
         QStringLiteral("DestType=MongoCollectionSet"), QStringLiteral("SourceSchema=CMDLINE"),
         QStringLiteral("SelectedItems=PART_A,PART_B,PART_C"), QStringLiteral("LoadType=Replace"),
         QStringLiteral("CollectionMaps=-1;PART_A;coll_a|-1;PART_B;coll_b|0;PART_C;coll_c"),
         QStringLiteral("LoadRowsType=All")});
    const TRunResult run = RunWithParams(session);
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Succeeded 2 tables"))) << run.Log.toStdString();
    // A new collection takes the column names as they are.
    const auto a = Documents(QStringLiteral("coll_a"), "ID");
    const auto b = Documents(QStringLiteral("coll_b"), "ID");
    EXPECT_EQ(a.size(), 2U);
    ASSERT_EQ(b.size(), 3U);
    EXPECT_EQ(FieldNames(b.at(5)), (QStringList{QStringLiteral("_id"), QStringLiteral("ID"),
                                                QStringLiteral("NAME"), QStringLiteral("QTY")}));
    EXPECT_EQ(Count(QStringLiteral("coll_c")), 0);
}

TEST_F(CmdLineE2eTest, SimilarTablesSessionPutsEveryTableIntoOneCollection) {
    const QString session = Session(
        QStringLiteral("parts.uls"),
        {QStringLiteral("ConvertType=TableSetToMongoCollection"), QStringLiteral("SourceType=TableSet"),
         QStringLiteral("DestType=MongoCollection"), QStringLiteral("SourceSchema=CMDLINE"),
         QStringLiteral("SelectedItems=PART_A,PART_B,PART_C"), QStringLiteral("SourceTable=PART_A"),
         QStringLiteral("Collection=all_parts"), QStringLiteral("LoadType=Replace"),
         QStringLiteral("DestFields=id|name|qty"), QStringLiteral("LoadRowsType=All")});
    const TRunResult run = RunWithParams(session);
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Succeeded 3 tables"))) << run.Log.toStdString();
    // "Replace" empties the collection once, before the first table, not before each.
    const auto docs = Documents(QStringLiteral("all_parts"), "id");
    ASSERT_EQ(docs.size(), 6U);
    bson_iter_t it = Member(docs.at(6), "qty");
    EXPECT_EQ(bson_iter_type(&it), BSON_TYPE_INT64);
    EXPECT_EQ(bson_iter_as_int64(&it), 60);
}

TEST_F(CmdLineE2eTest, SessionAndLogfileAloneLogOnFromTheEncipheredSectionsOfTheSessionFile) {
    const QString session =
        Session(QStringLiteral("stored.uld"),
                {QStringLiteral("SourceSchema=CMDLINE"), QStringLiteral("SourceTable=PART_C"),
                 QStringLiteral("Collection=stored"), QStringLiteral("LoadType=Replace"),
                 QStringLiteral("DestFields=id|name|qty")});
    TDB2DBLogonOption source;
    source.Username = Env("TALLOWMERE_PG_USER");
    source.Password = Env("TALLOWMERE_PG_PASSWORD");
    source.Database = Env("TALLOWMERE_PG_DATABASE");
    source.Hostname = Env("TALLOWMERE_PG_HOST");
    source.Port = Env("TALLOWMERE_PG_PORT");
    source.Protocol = QStringLiteral("TCPIP");
    source.SaveToIni(session, QStringLiteral("SourceDB"));
    TMongoLogonOption target;
    target.Host = Env("TALLOWMERE_MONGO_HOST");
    target.Port = Env("TALLOWMERE_MONGO_PORT").toInt();
    target.Database = FDatabase;
    target.SaveToIni(session, QStringLiteral("TargetDB"));

    QFile file(session);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    EXPECT_FALSE(text.contains(QStringLiteral("=") + source.Password + QStringLiteral("\r")))
        << "the password is stored in clear";

    const TRunResult run =
        Run({QStringLiteral("session=") + session, QStringLiteral("logfile=") + LogFile()});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_EQ(Count(QStringLiteral("stored")), 1);

    // A stored password that no longer works fails the logon from the section ...
    source.Password = QStringLiteral("wrong");
    source.SaveToIni(session, QStringLiteral("SourceDB"));
    const TRunResult refused =
        Run({QStringLiteral("session=") + session, QStringLiteral("logfile=") + LogFile()});
    EXPECT_EQ(refused.ExitCode, 1) << refused.Log.toStdString();
    EXPECT_TRUE(refused.Log.contains(QStringLiteral("[error]\tCan not via ini login database ") +
                                     source.Database + QStringLiteral(". ")))
        << refused.Log.toStdString();
    EXPECT_FALSE(refused.Log.contains(QStringLiteral("Start Convert")));
    // ... while any logon word naming a server or database switches both sides to the
    // parameters and the sections are not read.
    const TRunResult params = RunWithParams(session);
    EXPECT_EQ(params.ExitCode, 0) << params.Log.toStdString();
    EXPECT_EQ(Count(QStringLiteral("stored")), 1);
}

TEST_F(CmdLineE2eTest, RefusedRunsEndWithStatusOneAndSayWhyInTheLog) {
    const QStringList table = {QStringLiteral("SourceSchema=CMDLINE"), QStringLiteral("SourceTable=PART_A"),
                               QStringLiteral("Collection=refused"),
                               QStringLiteral("DestFields=id|name|qty")};
    const QString plain = Session(QStringLiteral("plain.uld"), table);
    const QString upper = Session(QStringLiteral("upper.ULD"), table);
    const QString sourceOnly = Session(QStringLiteral("source_only.uld"), table);
    TDB2DBLogonOption source;
    source.Username = Env("TALLOWMERE_PG_USER");
    source.Password = Env("TALLOWMERE_PG_PASSWORD");
    source.Database = Env("TALLOWMERE_PG_DATABASE");
    source.Hostname = Env("TALLOWMERE_PG_HOST");
    source.Port = Env("TALLOWMERE_PG_PORT");
    source.SaveToIni(sourceOnly, QStringLiteral("SourceDB"));
    const QString missing = FHome.path() + QStringLiteral("/missing.uld");
    const QStringList logon = SourceParams() + TargetParams();

    struct TCase {
        const char *Name;
        QStringList Args;
        QString Line;
    };
    const TCase cases[] = {
        {"no logon words and no SourceDB section",
         {QStringLiteral("session=") + plain},
         QStringLiteral("Can not logon Source DB, no cmd params, no ini values.")},
        {"a SourceDB section but no TargetDB section",
         {QStringLiteral("session=") + sourceOnly},
         QStringLiteral("Can not logon Target DB, no cmd params, no ini values.")},
        {"a session file that does not exist", QStringList{QStringLiteral("session=") + missing} + logon,
         QStringLiteral("session file: ") + missing + QStringLiteral(" not exists.")},
        {"an extension in capitals", QStringList{QStringLiteral("session=") + upper} + logon,
         QStringLiteral("invalid session file: ") + upper},
    };
    const QRegularExpression errorLine(
        QStringLiteral(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3}\] \[error\]\t(.*)$)"),
        QRegularExpression::MultilineOption);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TRunResult run = Run(c.Args + QStringList{QStringLiteral("logfile=") + LogFile()});
        EXPECT_EQ(run.ExitCode, 1) << run.Log.toStdString();
        const QRegularExpressionMatch match = errorLine.match(run.Log);
        ASSERT_TRUE(match.hasMatch()) << run.Log.toStdString();
        EXPECT_EQ(match.captured(1).trimmed(), c.Line);
        EXPECT_FALSE(run.Log.contains(QStringLiteral("Start Convert")));
    }
    EXPECT_EQ(Count(QStringLiteral("refused")), 0);
}

TEST_F(CmdLineE2eTest, NamesHoldingDoubleQuotesAreReadAsNames) {
    const QString session =
        Session(QStringLiteral("quoted.uld"),
                {QStringLiteral("ConvertType=TableToMongoCollection"), QStringLiteral("SourceSchema=CMDLINE"),
                 QStringLiteral("SourceTable=Q\"T"), QStringLiteral("Collection=quoted"),
                 QStringLiteral("LoadType=Replace"), QStringLiteral("DestFields=id|ab"),
                 QStringLiteral("LoadRowsType=All")});
    const TRunResult run = RunWithParams(session);
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Total Convert Records: 2"))) << run.Log.toStdString();
    EXPECT_EQ(Count(QStringLiteral("quoted")), 2);
}

TEST_F(CmdLineE2eTest, ABadFileStaysInTheDocumentsFolderAndACleanRunKeepsItAsBackup) {
    const QStringList keys = {QStringLiteral("ConvertType=TableToMongoCollection"),
                              QStringLiteral("SourceSchema=CMDLINE"),
                              QStringLiteral("SourceTable=../ESC"),
                              QStringLiteral("Collection=escape"),
                              QStringLiteral("LoadType=Replace"),
                              QStringLiteral("DestFields=_id"),
                              QStringLiteral("ErrorsToAllow=5")};
    // The second row repeats the key of the first: it always fails.
    const TRunResult bad = RunWithParams(
        Session(QStringLiteral("escape.uld"), keys + QStringList{QStringLiteral("LoadRowsType=All")}));
    EXPECT_EQ(bad.ExitCode, 2) << bad.Log.toStdString();
    const QString folder = FHome.path() + QStringLiteral("/Documents/Tallowmere/");
    const QString badFile = folder + QStringLiteral("___esc_bad.csv");
    ASSERT_TRUE(QFile::exists(badFile)) << QDir(folder).entryList().join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(FHome.path() + QStringLiteral("/Documents/esc_bad.csv")));
    EXPECT_EQ(Count(QStringLiteral("escape")), 1);

    const TRunResult clean = RunWithParams(
        Session(QStringLiteral("escape.uld"),
                keys + QStringList{QStringLiteral("LoadRowsType=Part"), QStringLiteral("LoadRows=1")}));
    EXPECT_EQ(clean.ExitCode, 0) << clean.Log.toStdString();
    EXPECT_FALSE(QFile::exists(badFile));
    EXPECT_TRUE(QFile::exists(badFile + QStringLiteral(".bak")));
}

TEST_F(CmdLineE2eTest, ALogFileThatCannotBeWrittenFailsBeforeAnythingIsConverted) {
    const QString session =
        Session(QStringLiteral("numbered.uld"),
                {QStringLiteral("ConvertType=TableToMongoCollection"), QStringLiteral("SourceSchema=CMDLINE"),
                 QStringLiteral("SourceTable=NUMBERED"), QStringLiteral("Collection=unlogged"),
                 QStringLiteral("LoadType=Replace"), QStringLiteral("DestFields=n|label")});
    WriteFile(FHome.path() + QStringLiteral("/plain"), QStringLiteral("x"));
    for (const QString &logFile : {FHome.path() + QStringLiteral("/missing/run.log"),
                                   FHome.path() + QStringLiteral("/plain/run.log"), FHome.path()}) {
        SCOPED_TRACE(logFile.toStdString());
        const TRunResult run =
            Run(QStringList{QStringLiteral("session=") + session, QStringLiteral("logfile=") + logFile} +
                SourceParams() + TargetParams());
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Stderr.contains(QStringLiteral("cannot write the log file \"") + logFile))
            << run.Stderr.toStdString();
    }
    EXPECT_EQ(Count(QStringLiteral("unlogged")), 0);
}

TEST_F(CmdLineE2eTest, SigtermStopsTheRunAsTheStopButtonDoesAndTheCountsMatch) {
    const QString session =
        Session(QStringLiteral("long.ulq"),
                {QStringLiteral("ConvertType=QueryToMongoCollection"), QStringLiteral("SourceType=Query"),
                 QStringLiteral("DestType=MongoCollection"),
                 QStringLiteral("Sql=select g as n from generate_series(1, 2000000) g"),
                 QStringLiteral("Collection=long"), QStringLiteral("LoadType=Append"),
                 QStringLiteral("DestFields=n"), QStringLiteral("LoadRowsType=All")});
    QFile::remove(LogFile());
    QProcess process;
    Start(process, QStringList{QStringLiteral("session=") + session, QStringLiteral("logfile=") + LogFile()} +
                       SourceParams() + TargetParams());
    ASSERT_TRUE(process.waitForStarted());
    // Stop once documents are being written.
    for (int waited = 0; waited < 600 && Count(QStringLiteral("long")) == 0; ++waited)
        QThread::msleep(100);
    ASSERT_GT(Count(QStringLiteral("long")), 0);
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 2);
    const QString text = LogText();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("Stopped"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("End Convert"))) << text.toStdString();
    const qint64 total = TotalConvertRecords(text);
    ASSERT_GE(total, 0) << text.toStdString();
    EXPECT_LT(total, 2000000);
    EXPECT_EQ(total, Count(QStringLiteral("long")));
}

TEST_F(CmdLineE2eTest, ItemsWritingIntoOneCollectionAreRefusedBeforeAnythingIsWritten) {
    const QStringList common = {QStringLiteral("ConvertType=TableSetToMongoCollectionSet"),
                                QStringLiteral("SourceType=TableSet"),
                                QStringLiteral("DestType=MongoCollectionSet"),
                                QStringLiteral("SourceSchema=CMDLINE"),
                                QStringLiteral("SelectedItems=PART_A,PART_B"),
                                QStringLiteral("LoadType=Replace")};
    const TRunResult clash = RunWithParams(
        Session(QStringLiteral("clash.ula"),
                common + QStringList{QStringLiteral("CollectionMaps=-1;PART_A;A/B|-1;PART_B;A_B")}));
    EXPECT_EQ(clash.ExitCode, 1) << clash.Log.toStdString();
    EXPECT_TRUE(
        clash.Log.contains(QStringLiteral("Items \"PART_A\" and \"PART_B\" would both write into \"A_B\"")))
        << clash.Log.toStdString();
    EXPECT_FALSE(clash.Log.contains(QStringLiteral("Start Convert")));
    EXPECT_EQ(Count(QStringLiteral("A_B")), 0);

    // Saved without items: loads and converts nothing.
    const TRunResult empty = RunWithParams(
        Session(QStringLiteral("empty.ula"), common + QStringList{QStringLiteral("CollectionMaps=")}));
    EXPECT_EQ(empty.ExitCode, 0) << empty.Log.toStdString();
    EXPECT_TRUE(empty.Log.contains(QStringLiteral("Total Convert Records: 0"))) << empty.Log.toStdString();
}

TEST_F(CmdLineE2eTest, SessionFilesThatNameNoUsableCollectionFailWithStatusOne) {
    for (const char *text :
         {"", "[Convert]\r\nCollection=\r\n", "[Convert]\rSourceTable=PART_A\rCollection=\r"}) {
        SCOPED_TRACE(text);
        const QString file = FHome.path() + QStringLiteral("/broken.uld");
        WriteFile(file, QString::fromLatin1(text));
        const TRunResult run = RunWithParams(file);
        EXPECT_EQ(run.ExitCode, 1) << run.Log.toStdString();
        EXPECT_TRUE(run.Log.contains(QStringLiteral("Session file ") + file +
                                     QStringLiteral(": [Convert] Collection: the collection name is empty")))
            << run.Log.toStdString();
    }
}

// A collection that already holds documents, to see whether a run left it as it was.
void Prefill(TMongoConnection &mongo, const QString &collection, int documents) {
    for (int i = 1; i <= documents; ++i) {
        TBsonDocument doc;
        doc.AppendInt32("old", i);
        mongo.InsertDocument(collection, doc.Get());
    }
}

// The names of the collections of the test's database, sorted.
QStringList CollectionNames(TMongoConnection &mongo) {
    const TBsonDocument reply = mongo.RunCommand(TBsonDocument::WithInt("listCollections", 1));
    QStringList names;
    bson_iter_t it;
    bson_iter_t batch;
    if (bson_iter_init(&it, reply.Get()) && bson_iter_find_descendant(&it, "cursor.firstBatch", &batch) &&
        bson_iter_recurse(&batch, &batch)) {
        while (bson_iter_next(&batch)) {
            bson_iter_t name;
            if (bson_iter_recurse(&batch, &name) && bson_iter_find(&name, "name") &&
                BSON_ITER_HOLDS_UTF8(&name))
                names << QString::fromUtf8(bson_iter_utf8(&name, nullptr));
        }
    }
    names.sort();
    return names;
}

// A source the database refuses to read fails its item, whenever the refusal
// comes (reading the columns, opening the rows, the first fetch), and the
// collection the item would have replaced keeps its documents.
TEST_F(CmdLineE2eTest, StatementErrorsFailTheItemAndLeaveTheCollectionAsItWas) {
    struct TCase {
        const char *Name;
        QString File;
        QStringList Keys;
        QStringList Texts; // in the log, after "Convert Failed"
    };
    const QStringList replaceKept = {QStringLiteral("Collection=kept"), QStringLiteral("LoadType=Replace"),
                                     QStringLiteral("LoadRowsType=All")};
    const TCase cases[] = {
        {"a table its reader may not read",
         QStringLiteral("locked.uld"),
         QStringList{QStringLiteral("SourceSchema=FAULTS"), QStringLiteral("SourceTable=LOCKED"),
                     QStringLiteral("DestFields=id|name")} +
             replaceKept,
         {QStringLiteral("Run sql error: "), QStringLiteral("permission denied")}},
        {"a view that divides by zero",
         QStringLiteral("divided.uld"),
         QStringList{QStringLiteral("SourceSchema=FAULTS"), QStringLiteral("SourceTable=DIVIDED"),
                     QStringLiteral("DestFields=id|q")} +
             replaceKept,
         {QStringLiteral("Run sql error: "), QStringLiteral("division by zero")}},
        {"a query failing at its first fetch",
         QStringLiteral("divided.ulq"),
         QStringList{QStringLiteral("ConvertType=QueryToMongoCollection"), QStringLiteral("SourceType=Query"),
                     QStringLiteral("DestType=MongoCollection"),
                     QStringLiteral(R"(Sql=select "ID", "Q" from "FAULTS"."DIVIDED")"),
                     QStringLiteral("DestFields=id|q")} +
             replaceKept,
         {QStringLiteral(R"(Run sql error: select "ID", "Q" from "FAULTS"."DIVIDED")"),
          QStringLiteral("division by zero")}},
        {"a schema session of such tables beside a readable one",
         QStringLiteral("faults.ula"),
         {QStringLiteral("ConvertType=TableSetToMongoCollectionSet"), QStringLiteral("SourceType=TableSet"),
          QStringLiteral("DestType=MongoCollectionSet"), QStringLiteral("SourceSchema=FAULTS"),
          QStringLiteral("SelectedItems=LOCKED,DIVIDED"), QStringLiteral("LoadType=Replace"),
          QStringLiteral("CollectionMaps=-1;LOCKED;kept|-1;DIVIDED;kept_too"),
          QStringLiteral("LoadRowsType=All")},
         {QStringLiteral("permission denied"), QStringLiteral("division by zero"),
          QStringLiteral("Succeeded 0 tables"), QStringLiteral("Failed (partly) 2 tables")}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        DropDatabase();
        Prefill(FMongo, QStringLiteral("kept"), 3);
        Prefill(FMongo, QStringLiteral("kept_too"), 2);
        const TRunResult run = RunWithParams(Session(c.File, c.Keys));
        EXPECT_EQ(run.ExitCode, 1) << run.Log.toStdString();
        const qsizetype failed = run.Log.indexOf(QStringLiteral("Convert Failed"));
        ASSERT_GE(failed, 0) << run.Log.toStdString();
        for (const QString &text : c.Texts)
            EXPECT_TRUE(run.Log.mid(failed).contains(text)) << text.toStdString() << "\n"
                                                            << run.Log.toStdString();
        // No statement is built from columns that could not be read.
        EXPECT_FALSE(run.Log.contains(QStringLiteral("select  from"))) << run.Log.toStdString();
        EXPECT_EQ(Count(QStringLiteral("kept")), 3);
        EXPECT_EQ(Count(QStringLiteral("kept_too")), 2);
        EXPECT_EQ(CollectionNames(FMongo), (QStringList{QStringLiteral("kept"), QStringLiteral("kept_too")}));
    }
}

// An item that does not end well (too many failed rows, a skip past its
// rows) fails, and the collection it would have replaced keeps its documents.
TEST_F(CmdLineE2eTest, ItemsThatFailLeaveTheCollectionTheyWouldReplaceAsItWas) {
    struct TCase {
        const char *Name;
        QString File;
        QStringList Keys;
        QString Text;
    };
    const QStringList replaceKept = {QStringLiteral("Collection=kept"), QStringLiteral("LoadType=Replace")};
    const QStringList numberedQuery = {QStringLiteral("ConvertType=QueryToMongoCollection"),
                                       QStringLiteral("SourceType=Query"),
                                       QStringLiteral("DestType=MongoCollection"),
                                       QStringLiteral(R"(Sql=select "N", "LABEL" from "CMDLINE"."NUMBERED")"),
                                       QStringLiteral("DestFields=n|label")};
    const TCase cases[] = {
        {"more failed rows than allowed", QStringLiteral("badjson.uld"),
         QStringList{QStringLiteral("SourceSchema=CMDLINE"), QStringLiteral("SourceTable=BADJSON"),
                     QStringLiteral("DestFields=id|doc"), QStringLiteral("ErrorsToAllow=1"),
                     QStringLiteral("LoadRowsType=All")} +
             replaceKept,
         QStringLiteral("Maxinum error count (1) exceeded. ")},
        {"a skip past the rows a table counts", QStringLiteral("skip.uld"),
         QStringList{QStringLiteral("SourceSchema=CMDLINE"), QStringLiteral("SourceTable=NUMBERED"),
                     QStringLiteral("DestFields=n|label"), QStringLiteral("LoadRowsType=Part"),
                     QStringLiteral("SkipRows=25"), QStringLiteral("LoadRows=5")} +
             replaceKept,
         QStringLiteral("Error: Skip rows (25) >= Total rows (20)")},
        {"a skip of every row of a query", QStringLiteral("skip.ulq"),
         numberedQuery +
             QStringList{QStringLiteral("LoadRowsType=Part"), QStringLiteral("SkipRows=20"),
                         QStringLiteral("LoadRows=5")} +
             replaceKept,
         QStringLiteral("Error: Skip rows (20) >= Total rows (20)")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        DropDatabase();
        Prefill(FMongo, QStringLiteral("kept"), 3);
        const TRunResult run = RunWithParams(Session(c.File, c.Keys));
        EXPECT_EQ(run.ExitCode, 1) << run.Log.toStdString();
        EXPECT_TRUE(run.Log.contains(c.Text)) << run.Log.toStdString();
        EXPECT_TRUE(run.Log.contains(QStringLiteral("Convert Failed"))) << run.Log.toStdString();
        EXPECT_EQ(Count(QStringLiteral("kept")), 3) << run.Log.toStdString();
        EXPECT_EQ(CollectionNames(FMongo), QStringList{QStringLiteral("kept")});
    }
}

// Similar tables replace their one collection together: one table that fails
// leaves the collection as it was, the rows of the others included.
TEST_F(CmdLineE2eTest, SimilarTablesReplaceTheirCollectionOnlyWhenNoTableFails) {
    Prefill(FMongo, QStringLiteral("all_parts"), 3);
    const TRunResult run = RunWithParams(Session(
        QStringLiteral("parts.uls"),
        {QStringLiteral("ConvertType=TableSetToMongoCollection"), QStringLiteral("SourceType=TableSet"),
         QStringLiteral("DestType=MongoCollection"), QStringLiteral("SourceSchema=FAULTS"),
         QStringLiteral("SelectedItems=PART_1,PART_2,PART_3"), QStringLiteral("SourceTable=PART_1"),
         QStringLiteral("Collection=all_parts"), QStringLiteral("LoadType=Replace"),
         QStringLiteral("DestFields=id|name|qty"), QStringLiteral("LoadRowsType=All")}));
    EXPECT_EQ(run.ExitCode, 1) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("division by zero"))) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Collection \"all_parts\" was left as it was")))
        << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Total Convert Records: 0"))) << run.Log.toStdString();
    EXPECT_EQ(Count(QStringLiteral("all_parts")), 3);
    EXPECT_EQ(CollectionNames(FMongo), QStringList{QStringLiteral("all_parts")});
}

TEST_F(CmdLineE2eTest, ReplaceKeepsTheIndexesOfTheCollectionItReplaces) {
    Prefill(FMongo, QStringLiteral("parts"), 3);
    FMongo.RunCommand(TBsonDocument::FromJson(QStringLiteral(
        R"({"createIndexes":"parts","indexes":[{"key":{"name":1},"name":"by_name","unique":true}]})")));
    const TRunResult run =
        RunWithParams(Session(QStringLiteral("parts.uld"),
                              {QStringLiteral("SourceSchema=CMDLINE"), QStringLiteral("SourceTable=PART_A"),
                               QStringLiteral("Collection=parts"), QStringLiteral("LoadType=Replace"),
                               QStringLiteral("DestFields=id|name|qty")}));
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Collection \"parts\" now holds the documents of this run")))
        << run.Log.toStdString();
    EXPECT_EQ(Count(QStringLiteral("parts")), 2);
    EXPECT_EQ(CollectionNames(FMongo), QStringList{QStringLiteral("parts")});
    const QString indexes =
        FMongo.RunCommand(TBsonDocument::WithString("listIndexes", QStringLiteral("parts"))).ToJson();
    EXPECT_TRUE(indexes.contains(QStringLiteral("\"by_name\""))) << indexes.toStdString();
    EXPECT_TRUE(indexes.contains(QStringLiteral("\"unique\" : true"))) << indexes.toStdString();
}

// Each run writes into a staging collection of its own: whichever ends last
// gives the collection its documents, never a mixture of both runs.
TEST_F(CmdLineE2eTest, TwoReplaceRunsIntoOneCollectionDoNotMix) {
    const QString session =
        Session(QStringLiteral("many.ulq"),
                {QStringLiteral("ConvertType=QueryToMongoCollection"), QStringLiteral("SourceType=Query"),
                 QStringLiteral("DestType=MongoCollection"),
                 QStringLiteral("Sql=select g as n from generate_series(1, 30000) g"),
                 QStringLiteral("Collection=many"), QStringLiteral("LoadType=Replace"),
                 QStringLiteral("DestFields=n"), QStringLiteral("LoadRowsType=All")});
    const QStringList args =
        QStringList{QStringLiteral("session=") + session} + SourceParams() + TargetParams();
    QProcess first;
    QProcess second;
    Start(first,
          args + QStringList{QStringLiteral("logfile=") + FHome.path() + QStringLiteral("/first.log")});
    // The second starts once the first has written a good part of its rows.
    for (int waited = 0; waited < 1200; ++waited) {
        qint64 written = 0;
        for (const QString &name : CollectionNames(FMongo))
            written = std::max(written, Count(name));
        if (written >= 5000)
            break;
        QThread::msleep(50);
    }
    Start(second,
          args + QStringList{QStringLiteral("logfile=") + FHome.path() + QStringLiteral("/second.log")});
    ASSERT_TRUE(first.waitForFinished(120000));
    ASSERT_TRUE(second.waitForFinished(120000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(Count(QStringLiteral("many")), 30000);
    EXPECT_EQ(CollectionNames(FMongo), QStringList{QStringLiteral("many")});
}

// SIGTERM while the query is still being run: the run stops before its first
// row, and the collection is as it was.
TEST_F(CmdLineE2eTest, AStopBeforeTheFirstRowWritesNothing) {
    Prefill(FMongo, QStringLiteral("kept"), 3);
    const QString session = Session(
        QStringLiteral("slow.ulq"),
        {QStringLiteral("ConvertType=QueryToMongoCollection"), QStringLiteral("SourceType=Query"),
         QStringLiteral("DestType=MongoCollection"),
         QStringLiteral("Sql=select g as n from generate_series(1, 5) g cross join (select pg_sleep(4)) s"),
         QStringLiteral("Collection=kept"), QStringLiteral("LoadType=Replace"),
         QStringLiteral("DestFields=n"), QStringLiteral("LoadRowsType=All")});
    QFile::remove(LogFile());
    QProcess process;
    Start(process, QStringList{QStringLiteral("session=") + session, QStringLiteral("logfile=") + LogFile()} +
                       SourceParams() + TargetParams());
    ASSERT_TRUE(process.waitForStarted());
    for (int waited = 0; waited < 600 && !LogText().contains(QStringLiteral("Start Convert")); ++waited)
        QThread::msleep(50);
    ASSERT_TRUE(LogText().contains(QStringLiteral("Start Convert")));
    QThread::msleep(1000);
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString text = LogText();
    EXPECT_EQ(process.exitCode(), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Stopped"))) << text.toStdString();
    EXPECT_EQ(Count(QStringLiteral("kept")), 3) << text.toStdString();
    EXPECT_EQ(CollectionNames(FMongo), QStringList{QStringLiteral("kept")});
}

TEST_F(CmdLineE2eTest, ALogThatCannotBeWrittenWhileTheRunGoesOnFailsTheRun) {
    const QString session =
        Session(QStringLiteral("parts.uld"),
                {QStringLiteral("SourceSchema=CMDLINE"), QStringLiteral("SourceTable=PART_A"),
                 QStringLiteral("Collection=parts"), QStringLiteral("LoadType=Replace"),
                 QStringLiteral("DestFields=id|name|qty")});
    const TRunResult run =
        Run(QStringList{QStringLiteral("session=") + session, QStringLiteral("logfile=/dev/full")} +
            SourceParams() + TargetParams());
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Stderr.count(QStringLiteral("cannot write the log file \"/dev/full\"")), 1)
        << run.Stderr.toStdString();
}

TEST_F(CmdLineE2eTest, ASelectedTableWithoutACollectionMapIsNamedAsSkipped) {
    const QString session = Session(
        QStringLiteral("parts.ula"),
        {QStringLiteral("ConvertType=TableSetToMongoCollectionSet"), QStringLiteral("SourceType=TableSet"),
         QStringLiteral("DestType=MongoCollectionSet"), QStringLiteral("SourceSchema=CMDLINE"),
         QStringLiteral("SelectedItems=PART_A,PART_B,PART_C"), QStringLiteral("LoadType=Replace"),
         QStringLiteral("CollectionMaps=-1;PART_A;coll_a"), QStringLiteral("LoadRowsType=All")});
    const TRunResult run = RunWithParams(session);
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    for (const char *table : {"PART_B", "PART_C"})
        EXPECT_TRUE(run.Log.contains(
            QStringLiteral("Skipped %1: it is selected, but no collection map names it.").arg(table)))
            << run.Log.toStdString();
    EXPECT_FALSE(run.Log.contains(QStringLiteral("Skipped PART_A"))) << run.Log.toStdString();
    EXPECT_EQ(Count(QStringLiteral("coll_a")), 2);
}

// The TLS server and the authenticating one, with the database of the test,
// for the checks after a run; dropped again when the check is done.
class CmdLineSecureMongoE2eTest : public CmdLineE2eTest {
protected:
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_TLS_PORT");
        TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_AUTH_PORT");
        CmdLineE2eTest::SetUp();
    }

    QStringList TlsParams() const {
        return {QStringLiteral("Host=") + Env("TALLOWMERE_MONGO_TLS_HOST"),
                QStringLiteral("Port=") + Env("TALLOWMERE_MONGO_TLS_PORT"),
                QStringLiteral("Database=") + FDatabase,
                QStringLiteral("UseTLS=true"),
                QStringLiteral("TLSCertificateKeyFile=") + Env("TALLOWMERE_MONGO_TLS_CLIENT_FILE"),
                QStringLiteral("TLSCertificateKeyPassword=") + Env("TALLOWMERE_MONGO_TLS_CLIENT_PASSWORD")};
    }

    TRunResult RunWith(const QString &session, const QStringList &target) {
        return Run(QStringList{QStringLiteral("session=") + session, QStringLiteral("logfile=") + LogFile()} +
                   SourceParams() + target);
    }

    // The number of documents in a collection of the test's database on
    // another server; the database is dropped afterwards.
    qint64 CountAndDrop(TMongoConnection &server, const QString &collection) {
        server.Database = FDatabase;
        server.Connect();
        qint64 n = 0;
        std::unique_ptr<TMongoCursor> cursor = server.Find(collection, TBsonDocument(), nullptr, 0);
        while (cursor->Next())
            ++n;
        cursor.reset();
        server.RunCommand(QStringLiteral("{\"dropDatabase\":1}"));
        return n;
    }

    void TlsServer(TMongoConnection &server) const {
        server.Host = Env("TALLOWMERE_MONGO_TLS_HOST");
        server.Port = Env("TALLOWMERE_MONGO_TLS_PORT").toInt();
        server.Tls.UseTls = true;
        server.Tls.CAFile = Env("TALLOWMERE_MONGO_TLS_CA_FILE");
        server.Tls.CertificateKeyFile = Env("TALLOWMERE_MONGO_TLS_CLIENT_FILE");
        server.Tls.CertificateKeyPassword = Env("TALLOWMERE_MONGO_TLS_CLIENT_PASSWORD");
    }

    // Batches of two, so that the two rows go out through the batch sender's
    // own connection, which must pass the same TLS and authentication.
    QString PartsSession(const QString &collection) {
        return Session(QStringLiteral("secure.uld"),
                       {QStringLiteral("SourceSchema=CMDLINE"), QStringLiteral("SourceTable=PART_A"),
                        QStringLiteral("Collection=") + collection, QStringLiteral("LoadType=Replace"),
                        QStringLiteral("DestFields=id|name|qty"), QStringLiteral("BatchSize=2")});
    }

    static void ExpectSentInTheBackground(const TRunResult &run) {
        EXPECT_FALSE(run.Log.contains(QStringLiteral("A further connection to MongoDB server")))
            << run.Log.toStdString();
    }
};

TEST_F(CmdLineSecureMongoE2eTest, TlsConversionTrustsTheGivenAuthorityAndRefusesAnUntrustedOneUnlessAllowed) {
    const QString session = PartsSession(QStringLiteral("tls_parts"));
    const QString caFile = QStringLiteral("TLSCAFile=") + Env("TALLOWMERE_MONGO_TLS_CA_FILE");

    const TRunResult trusted = RunWith(session, TlsParams() << caFile);
    EXPECT_EQ(trusted.ExitCode, 0) << trusted.Log.toStdString();
    ExpectSentInTheBackground(trusted);
    EXPECT_FALSE(trusted.Log.contains(Env("TALLOWMERE_MONGO_TLS_CLIENT_PASSWORD")));

    // Without the CA file the system's authorities are asked, and none knows the test CA.
    const TRunResult untrusted = RunWith(session, TlsParams());
    EXPECT_EQ(untrusted.ExitCode, 1) << untrusted.Log.toStdString();
    EXPECT_TRUE(untrusted.Log.contains(QStringLiteral("[error]\tCan not via cmd login database ") +
                                       FDatabase + QStringLiteral(". ")))
        << untrusted.Log.toStdString();
    EXPECT_TRUE(untrusted.Log.contains(QStringLiteral("TLS handshake failed")))
        << untrusted.Log.toStdString();
    EXPECT_FALSE(untrusted.Log.contains(QStringLiteral("Start Convert")));

    const TRunResult allowed =
        RunWith(session, TlsParams() << QStringLiteral("TLSAllowInvalidCertificates=true"));
    EXPECT_EQ(allowed.ExitCode, 0) << allowed.Log.toStdString();

    TMongoConnection server;
    TlsServer(server);
    EXPECT_EQ(CountAndDrop(server, QStringLiteral("tls_parts")), 2);
}

TEST_F(CmdLineSecureMongoE2eTest, TlsLogonStoredInTheSessionFileRunsWithSessionAndLogfileAlone) {
    const QString session = PartsSession(QStringLiteral("stored_tls"));
    TDB2DBLogonOption source;
    source.Username = Env("TALLOWMERE_PG_USER");
    source.Password = Env("TALLOWMERE_PG_PASSWORD");
    source.Database = Env("TALLOWMERE_PG_DATABASE");
    source.Hostname = Env("TALLOWMERE_PG_HOST");
    source.Port = Env("TALLOWMERE_PG_PORT");
    source.Protocol = QStringLiteral("TCPIP");
    source.SaveToIni(session, QStringLiteral("SourceDB"));
    TMongoLogonOption target;
    target.Host = QStringLiteral("127.0.0.1");
    target.Port = Env("TALLOWMERE_MONGO_TLS_PORT").toInt();
    target.Database = FDatabase;
    TMongoConnection server;
    TlsServer(server);
    target.Tls = server.Tls;
    // The certificate names "localhost" only.
    target.Tls.AllowInvalidHostnames = true;
    target.SaveToIni(session, QStringLiteral("TargetDB"));

    QFile file(session);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(file.readAll()).contains(Env("TALLOWMERE_MONGO_TLS_CLIENT_PASSWORD")))
        << "the key's password is stored in clear";

    const TRunResult run =
        Run({QStringLiteral("session=") + session, QStringLiteral("logfile=") + LogFile()});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    ExpectSentInTheBackground(run);
    EXPECT_EQ(CountAndDrop(server, QStringLiteral("stored_tls")), 2);
}

TEST_F(CmdLineSecureMongoE2eTest, ConnectionStringWithAuthSourceAndMechanismReachesTheAuthenticatingServer) {
    const QString session = PartsSession(QStringLiteral("uri_parts"));
    const QString password = Env("TALLOWMERE_MONGO_AUTH_PASSWORD");
    const QString uri =
        QStringLiteral("Uri=mongodb://%1:%2@%3:%4/%5?authSource=admin&authMechanism=SCRAM-SHA-256")
            .arg(Env("TALLOWMERE_MONGO_AUTH_USER"), password, Env("TALLOWMERE_MONGO_HOST"),
                 Env("TALLOWMERE_MONGO_AUTH_PORT"), FDatabase);
    // The connection string alone names the MongoDB side: no Host, no Database.
    const TRunResult run = RunWith(session, {uri});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    ExpectSentInTheBackground(run);
    EXPECT_FALSE(run.Log.contains(password));

    const TRunResult wrong = RunWith(session, {QString(uri).replace(password, QStringLiteral("wrongpw"))});
    EXPECT_EQ(wrong.ExitCode, 1) << wrong.Log.toStdString();
    EXPECT_TRUE(wrong.Log.contains(QStringLiteral("Can not via cmd login database ") + FDatabase +
                                   QStringLiteral(". ")))
        << wrong.Log.toStdString();
    EXPECT_TRUE(wrong.Log.contains(QStringLiteral("Authentication failed"))) << wrong.Log.toStdString();
    EXPECT_FALSE(wrong.Log.contains(QStringLiteral("wrongpw")));

    TMongoConnection server;
    server.Host = Env("TALLOWMERE_MONGO_HOST");
    server.Port = Env("TALLOWMERE_MONGO_AUTH_PORT").toInt();
    server.UserName = Env("TALLOWMERE_MONGO_AUTH_USER");
    server.Password = password;
    EXPECT_EQ(CountAndDrop(server, QStringLiteral("uri_parts")), 2);
}

TEST_F(CmdLineE2eTest, MalformedConnectionStringIsRefusedNamingItsKey) {
    const QString session =
        Session(QStringLiteral("malformed.uld"),
                {QStringLiteral("SourceSchema=CMDLINE"), QStringLiteral("SourceTable=PART_A"),
                 QStringLiteral("Collection=malformed"), QStringLiteral("DestFields=id")});
    const TRunResult fromParams =
        Run(QStringList{QStringLiteral("session=") + session, QStringLiteral("logfile=") + LogFile(),
                        QStringLiteral("Uri=mongodb://u:secretpw@db1/?tls=maybe"),
                        QStringLiteral("Database=sales")} +
            SourceParams());
    EXPECT_EQ(fromParams.ExitCode, 1) << fromParams.Log.toStdString();
    EXPECT_TRUE(fromParams.Log.contains(
        QStringLiteral("[error]\tCan not via cmd login database sales. Invalid MongoDB connection string in "
                       "parameter \"Uri\": Unsupported value for \"tls\": \"maybe\"")))
        << fromParams.Log.toStdString();
    EXPECT_FALSE(fromParams.Log.contains(QStringLiteral("secretpw")));

    TDB2DBLogonOption source;
    source.Username = Env("TALLOWMERE_PG_USER");
    source.Password = Env("TALLOWMERE_PG_PASSWORD");
    source.Database = Env("TALLOWMERE_PG_DATABASE");
    source.Hostname = Env("TALLOWMERE_PG_HOST");
    source.Port = Env("TALLOWMERE_PG_PORT");
    source.Protocol = QStringLiteral("TCPIP");
    source.SaveToIni(session, QStringLiteral("SourceDB"));
    QFile file(session);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("[TargetDB]\r\nUri=http://db1/\r\nDatabase=crm\r\n");
    file.close();
    const TRunResult fromIni =
        Run({QStringLiteral("session=") + session, QStringLiteral("logfile=") + LogFile()});
    EXPECT_EQ(fromIni.ExitCode, 1) << fromIni.Log.toStdString();
    EXPECT_TRUE(
        fromIni.Log.contains(QStringLiteral("[error]\tCan not via ini login database crm. Invalid MongoDB "
                                            "connection string in key \"Uri\" of section [TargetDB] in ") +
                             session + QStringLiteral(": Invalid URI Schema")))
        << fromIni.Log.toStdString();
}

} // namespace

namespace {

// A local port nobody listens on now (0 when none can be had), or whether one answers.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool PortAnswers(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool answers = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

// A FerretDB of the test's own, so that it can be stopped and killed mid-run
// without touching the shared test servers.
class TPrivateFerretDB {
public:
    explicit TPrivateFerretDB(const QString &folder) : FFolder(folder) {}
    ~TPrivateFerretDB() { Kill(); }

    static QString Binary() {
        QString tools = qEnvironmentVariable("TALLOWMERE_TOOLS_DIR");
        if (tools.isEmpty())
            tools = QStringLiteral(TALLOWMERE_SOURCE_DIR "/.tools");
        return tools + QStringLiteral("/bin/ferretdb");
    }

    // Starts (or starts again, on the same data) and waits until it answers.
    bool Start() {
        if (FPort == 0)
            FPort = FreePort();
        if (FPort == 0)
            return false;
        if (FProcess)
            FProcess->waitForFinished(10000); // the killed one, reaped before it is replaced
        QDir().mkpath(FFolder + QStringLiteral("/data"));
        QDir().mkpath(FFolder + QStringLiteral("/state"));
        FProcess = std::make_unique<QProcess>();
        FProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcess->setStandardOutputFile(QProcess::nullDevice());
        FProcess->start(Binary(), {QStringLiteral("--handler=sqlite"),
                                   QStringLiteral("--sqlite-url=file:%1/data/").arg(FFolder),
                                   QStringLiteral("--state-dir=%1/state").arg(FFolder),
                                   QStringLiteral("--listen-addr=127.0.0.1:%1").arg(FPort),
                                   QStringLiteral("--debug-addr=-"), QStringLiteral("--telemetry=disable"),
                                   QStringLiteral("--log-level=error")});
        if (!FProcess->waitForStarted())
            return false;
        for (int i = 0; i < 200; ++i) {
            if (PortAnswers(FPort))
                return true;
            QThread::msleep(100);
        }
        return false;
    }
    void Signal(int signal) {
        if (FProcess && FProcess->state() != QProcess::NotRunning)
            ::kill(static_cast<pid_t>(FProcess->processId()), signal);
    }
    void Kill() {
        if (!FProcess)
            return;
        Signal(SIGCONT);
        FProcess->kill();
        FProcess->waitForFinished(10000);
        FProcess.reset();
    }
    int Port() const { return FPort; }

private:
    QString FFolder;
    int FPort = 0;
    std::unique_ptr<QProcess> FProcess;
};

class CmdLineServerFaultTest : public CmdLineE2eTest, public ::testing::WithParamInterface<int> {};

// MongoDB stops answering (SIGSTOP, the socket timeout of config.ini ends the
// wait) or dies (SIGKILL) while rows are being written: the item ends
// "Failed" at once, the line names the server and the rows written, the rows
// sent without an answer are "possibly written" and none of them lands in the
// bad file; the log's total is what the collection holds (plus at most those).
TEST_P(CmdLineServerFaultTest, AServerFailingMidRunEndsTheItemWithHonestCounts) {
    if (!QFileInfo::exists(TPrivateFerretDB::Binary()))
        GTEST_SKIP() << "no FerretDB at " << TPrivateFerretDB::Binary().toStdString();
    const int signal = GetParam();
    TPrivateFerretDB server(FHome.path() + QStringLiteral("/ferretdb"));
    ASSERT_TRUE(server.Start());
    WriteFile(FHome.path() + QStringLiteral("/.local/share/Tallowmere/config.ini"),
              QStringLiteral("[DB2]\r\nConnectionString=DRIVER={%1};SERVER=%host%;PORT=%port%;"
                             "DATABASE=%database%;UID=%user%;PWD=%password%;UseDeclareFetch=1;Fetch="
                             "10000\r\n[MongoDB]\r\nSocketTimeoutMS=3000\r\n")
                  .arg(Env("TALLOWMERE_ODBC_DRIVER")));
    const QString session =
        Session(QStringLiteral("faults.ulq"),
                {QStringLiteral("ConvertType=QueryToMongoCollection"), QStringLiteral("SourceType=Query"),
                 QStringLiteral("DestType=MongoCollection"),
                 QStringLiteral("Sql=select g as n from generate_series(1, 3000000) g"),
                 QStringLiteral("Collection=faults"), QStringLiteral("LoadType=Append"),
                 QStringLiteral("DestFields=n"), QStringLiteral("LoadRowsType=All")});
    TMongoConnection target;
    target.Host = QStringLiteral("127.0.0.1");
    target.Port = server.Port();
    target.Database = FDatabase;
    target.Connect();

    QProcess process;
    Start(process,
          QStringList{QStringLiteral("session=") + session, QStringLiteral("logfile=") + LogFile()} +
              SourceParams() +
              QStringList{QStringLiteral("Host=127.0.0.1"), QStringLiteral("Port=%1").arg(server.Port()),
                          QStringLiteral("Database=") + FDatabase});
    ASSERT_TRUE(process.waitForStarted());
    qint64 seen = 0;
    for (int waited = 0; waited < 600 && seen < 3000; ++waited) {
        QThread::msleep(100);
        seen = target.Find(QStringLiteral("faults"), TBsonDocument(), nullptr, 0)->Next() ? 1 : 0;
        if (seen)
            break;
    }
    ASSERT_GT(seen, 0);
    server.Signal(signal);
    const bool ended = process.waitForFinished(60000);
    if (signal == SIGSTOP)
        server.Signal(SIGCONT);
    ASSERT_TRUE(ended) << "the run did not end after the server failed";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);

    const QString text = LogText();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("Convert Failed"))) << text.toStdString();
    const QRegularExpressionMatch failure =
        QRegularExpression(
            QStringLiteral("Lost the connection to MongoDB server 127\\.0\\.0\\.1:%1: .* Rows written: "
                           "(\\d+)\\.(?: Rows possibly written \\(sent, not acknowledged\\): (\\d+)\\.)?")
                .arg(server.Port()))
            .match(text);
    ASSERT_TRUE(failure.hasMatch()) << text.toStdString();
    const qint64 written = failure.captured(1).toLongLong();
    const qint64 possibly = failure.captured(2).toLongLong();
    EXPECT_TRUE(text.contains(QStringLiteral("Total Convert Records: %1").arg(written)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("End Convert"))) << text.toStdString();
    EXPECT_FALSE(QFile::exists(FHome.path() + QStringLiteral("/Documents/Tallowmere/query_bad.csv")));
    const QDir badFolder(FHome.path() + QStringLiteral("/Documents/Tallowmere"));
    EXPECT_TRUE(badFolder.entryList(QDir::Files).isEmpty()) << badFolder.entryList().join(' ').toStdString();

    if (signal == SIGKILL) {
        ASSERT_TRUE(server.Start());
    }
    target.Connect();
    qint64 stored = 0;
    for (auto cursor = target.Find(QStringLiteral("faults"), TBsonDocument(), nullptr, 0); cursor->Next();)
        ++stored;
    EXPECT_GE(stored, written);
    EXPECT_LE(stored, written + possibly);
}

INSTANTIATE_TEST_SUITE_P(Signals, CmdLineServerFaultTest, ::testing::Values(SIGSTOP, SIGKILL),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(info.param == SIGSTOP ? "Stopped" : "Killed");
                         });

TEST_F(CmdLineE2eTest, ADB2HostThatNeverAnswersFailsWithinTheLoginTimeout) {
    // The kernel completes the handshake of a listening socket; nobody ever answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString appData = FHome.path() + QStringLiteral("/.local/share/Tallowmere");
    WriteFile(appData + QStringLiteral("/config.ini"),
              QStringLiteral("[DB2]\r\nConnectionString=DRIVER={%1};SERVER=%host%;PORT=%port%;"
                             "DATABASE=%database%;UID=%user%;PWD=%password%\r\nLoginTimeout=2\r\n")
                  .arg(Env("TALLOWMERE_ODBC_DRIVER")));
    QStringList params = SourceParams();
    params.replaceInStrings(QRegularExpression(QStringLiteral("^db2_port=.*$")),
                            QStringLiteral("db2_port=%1").arg(silent.serverPort()));
    const QString session =
        Session(QStringLiteral("silent.uld"),
                {QStringLiteral("ConvertType=TableToMongoCollection"), QStringLiteral("SourceSchema=CMDLINE"),
                 QStringLiteral("SourceTable=NUMBERED"), QStringLiteral("Collection=n"),
                 QStringLiteral("DestFields=n|label")});
    QElapsedTimer timer;
    timer.start();
    const TRunResult run =
        Run(QStringList{QStringLiteral("session=") + session, QStringLiteral("logfile=") + LogFile()} +
            params + TargetParams());
    EXPECT_EQ(run.ExitCode, 1) << run.Log.toStdString();
    EXPECT_LT(timer.elapsed(), 60000); // the run ends; the limit itself is 2 s
    EXPECT_TRUE(
        run.Log.contains(QStringLiteral("did not answer within the login timeout of 2 s (config.ini [DB2] "
                                        "LoginTimeout)")))
        << run.Log.toStdString();
}

TEST_F(CmdLineE2eTest, ALostDB2ConnectionFailsTheItemAndTheCountsMatch) {
    const QString session =
        Session(QStringLiteral("lost.ulq"),
                {QStringLiteral("ConvertType=QueryToMongoCollection"), QStringLiteral("SourceType=Query"),
                 QStringLiteral("DestType=MongoCollection"),
                 QStringLiteral("Sql=select g as n from generate_series(1, 2000000) g"),
                 QStringLiteral("Collection=lost"), QStringLiteral("LoadType=Append"),
                 QStringLiteral("DestFields=n"), QStringLiteral("LoadRowsType=All")});
    QFile::remove(LogFile());
    QProcess process;
    const QString appName = QStringLiteral("tm_lost_%1").arg(QCoreApplication::applicationPid());
    Start(process,
          QStringList{QStringLiteral("session=") + session, QStringLiteral("logfile=") + LogFile()} +
              SourceParams() + TargetParams(),
          appName);
    ASSERT_TRUE(process.waitForStarted());
    for (int waited = 0; waited < 600 && Count(QStringLiteral("lost")) == 0; ++waited)
        QThread::msleep(100);
    ASSERT_GT(Count(QStringLiteral("lost")), 0);
    {
        // The streaming read's server session ends under it, as when the database goes down.
        const std::unique_ptr<TDBConnection> connection = odbctest::OpenConnection();
        TDBQuery terminate(connection.get());
        terminate.SetSql(QStringLiteral("select count(pg_terminate_backend(pid)) from pg_stat_activity "
                                        "where application_name = '%1'")
                             .arg(appName));
        terminate.Open();
        ASSERT_EQ(terminate.FieldText(0), QStringLiteral("1"));
    }
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    const QString text = LogText();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("Rows written: "))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Total Convert Records: 0"))) << text.toStdString();
    const qint64 total = TotalConvertRecords(text);
    ASSERT_GE(total, 0) << text.toStdString();
    EXPECT_LT(total, 2000000);
    EXPECT_EQ(total, Count(QStringLiteral("lost")));
}

} // namespace
