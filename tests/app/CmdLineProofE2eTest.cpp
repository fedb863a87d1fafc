// What a run leaves behind to prove what it did: the JSON summary a scheduler
// reads, checked against the schema in docs/, and (with Verify) the count of
// the documents each item wrote. The executable runs as a scheduler runs it,
// against the DB2 stand-in and FerretDB, in a home folder of its own.
#include "mongo/UBsonDocument.h"
#include "mongo/UMongoConnection.h"
#include "support/QStringPrinter.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using testenv::Env;

// Outcome of one run of the executable. ExitCode stays -1 when Finish had to kill the process, and
// Log stays empty when the log file could not be read.
struct TRun {
    int ExitCode = -1;
    QString Log;
};

// Each test gets its own temporary home folder holding the app's config.ini, and a Mongo database
// named after the test that is dropped before and after it. Start, Run and Finish run the
// executable in that home. Summary parses the summary file and checks it against the schema.
class CmdLineProofE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_PG_HOST");
        TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_HOST");
        ASSERT_TRUE(FHome.isValid());
        // This is the folder that Start points XDG_DATA_HOME at, plus "Tallowmere", so the
        // executable finds the config.ini written below.
        const QString appData = FHome.path() + QStringLiteral("/.local/share/Tallowmere");
        ASSERT_TRUE(QDir().mkpath(appData));
        // Created because Start points XDG_DOCUMENTS_DIR here, and the folder would otherwise not
        // exist in the fresh home.
        ASSERT_TRUE(QDir().mkpath(FHome.path() + QStringLiteral("/Documents")));
        // Lines end in CRLF. Only %1 is filled, with the ODBC driver name from Env. The %host%,
        // %port% and similar placeholders are written as they stand.
        WriteFile(
            appData + QStringLiteral("/config.ini"),
            QStringLiteral("[DB2]\r\nConnectionString=DRIVER={%1};SERVER=%host%;PORT=%port%;"
                           "DATABASE=%database%;UID=%user%;PWD=%password%;UseDeclareFetch=1;Fetch=10000\r\n")
                .arg(Env("TALLOWMERE_ODBC_DRIVER")));
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The name is "proof_" plus the test name, lower-cased and cut to 40 characters. For
        // example, SummaryThatCannotBeWrittenFailsTheRun has 37 characters, so it is kept whole
        // and gives "proof_summarythatcannotbewrittenfailstherun". Each test therefore counts
        // documents in a database of its own.
        FDatabase = QStringLiteral("proof_%1").arg(QString::fromLatin1(info->name()).toLower().left(40));
        FMongo.Host = Env("TALLOWMERE_MONGO_HOST");
        FMongo.Port = Env("TALLOWMERE_MONGO_PORT").toInt();
        FMongo.Database = FDatabase;
        // The database is dropped straight after connecting, so documents left by an earlier run
        // of the same test do not change CountDocuments.
        FMongo.Connect();
        DropDatabase();
    }

    // Skips the drop when there is no connection. The database is dropped again so the next run of
    // this test starts empty.
    void TearDown() override {
        if (FMongo.Connected())
            DropDatabase();
    }

    // Swallows any std::exception, so cleanup never fails a test.
    // CountVerificationPassesForEveryLoadTypeAndSessionKind also calls it between cases to empty
    // the collections.
    void DropDatabase() {
        try {
            FMongo.RunCommand(QStringLiteral("{\"dropDatabase\":1}"));
        } catch (const std::exception &) {
            // A database that was never created has nothing to drop.
        }
    }

    // Truncates any earlier content. ASSERT_TRUE in this void helper returns only from the helper;
    // the failure is still recorded against the test.
    static void WriteFile(const QString &path, const QString &text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(text.toUtf8());
    }

    // The name may include subfolders, e.g. "sessions/numbered.uld" gives
    // <home>/sessions/numbered.uld.
    QString Path(const QString &name) const { return FHome.path() + QLatin1Char('/') + name; }

    // A session file in the home folder: "[Convert]" and the given key lines,
    // then any further text (other sections).
    QString Session(const QString &name, const QStringList &keys, const QString &more = {}) {
        // Example: keys {"A=1","B=2"} with no further text gives "[Convert]\r\nA=1\r\nB=2\r\n".
        // Further text is appended after the final CRLF, so a following "[Misc]" line starts a
        // section of its own.
        const QString path = Path(name);
        WriteFile(path, QStringLiteral("[Convert]\r\n") + keys.join(QStringLiteral("\r\n")) +
                            QStringLiteral("\r\n") + more);
        return path;
    }

    // The default argument is evaluated on each call. The db2_* values come from the
    // TALLOWMERE_PG_* variables, and Host, Port and Database point at this test's Mongo database,
    // so the run writes where FMongo counts. A wrong password is passed to make the logon fail.
    QStringList LogonParams(const QString &db2Password = Env("TALLOWMERE_PG_PASSWORD")) const {
        return {QStringLiteral("db2_username=") + Env("TALLOWMERE_PG_USER"),
                QStringLiteral("db2_password=") + db2Password,
                QStringLiteral("db2_server=") + Env("TALLOWMERE_PG_DATABASE"),
                QStringLiteral("db2_hostname=") + Env("TALLOWMERE_PG_HOST"),
                QStringLiteral("db2_port=") + Env("TALLOWMERE_PG_PORT"),
                QStringLiteral("db2_protocol=TCPIP"),
                QStringLiteral("Host=") + Env("TALLOWMERE_MONGO_HOST"),
                QStringLiteral("Port=") + Env("TALLOWMERE_MONGO_PORT"),
                QStringLiteral("Database=") + FDatabase};
    }

    // run.log is removed first, so Finish never reads a log left by an earlier run. HOME and the
    // XDG folders are all pointed into the temporary home, and DISPLAY and WAYLAND_DISPLAY are
    // removed, so the process runs with no display and none of the user's own settings.
    void Start(QProcess &process, const QStringList &args) {
        QFile::remove(Path(QStringLiteral("run.log")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
        // TALLOWMERE_BINARY_DIR is joined to the string literal at compile time. The logfile=
        // parameter always comes last, after the caller's arguments.
        process.start(QStringLiteral(TALLOWMERE_BINARY_DIR "/tallowmere"),
                      args + QStringList{QStringLiteral("logfile=") + Path(QStringLiteral("run.log"))});
    }

    // Start and Finish in one call. Tests that must act on the database while the process is still
    // running call Start and Finish separately.
    TRun Run(const QStringList &args) {
        QProcess process;
        Start(process, args);
        return Finish(process);
    }

    // Waits up to 120000 ms, i.e. two minutes. On timeout the process is killed and waited for,
    // and the TRun keeps ExitCode -1 and an empty Log.
    TRun Finish(QProcess &process) {
        TRun run;
        if (!process.waitForFinished(120000)) {
            ADD_FAILURE() << "tallowmere did not end";
            process.kill();
            process.waitForFinished();
            return run;
        }
        run.ExitCode = process.exitCode();
        QFile file(Path(QStringLiteral("run.log")));
        // An unreadable or missing log leaves Log empty. Expectations that search it then fail and
        // print nothing useful.
        if (file.open(QIODevice::ReadOnly))
            run.Log = QString::fromUtf8(file.readAll());
        return run;
    }

    // The summary file parsed; an empty object (and a failure) when it is
    // missing, is no JSON, or does not meet the schema in docs/.
    static QJsonObject Summary(const QString &path) {
        // Each failure here is non-fatal, so the test goes on. The empty object returned makes
        // lookups such as toInt(-1) give their defaults.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no summary file " << path.toStdString();
            return {};
        }
        // A parse error shows Qt's message. For a document that is not an object, doc.object()
        // returns an empty object.
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        EXPECT_TRUE(doc.isObject());
        // The schema check reads the file again from its path, so it judges the bytes the
        // executable wrote, not Qt's parsed copy.
        ExpectMeetsSchema(path);
        return doc.object();
    }

    // The schema is checked by a validator that implements JSON Schema, not
    // by a reading of it in this test.
    static void ExpectMeetsSchema(const QString &path) {
        // The schema is located relative to testenv::FixturesFolder(): two folders up, then
        // docs/run-summary.schema.json.
        const QString schema =
            testenv::FixturesFolder() + QStringLiteral("/../../docs/run-summary.schema.json");
        QProcess python;
        // check_schema runs first, so a schema that is itself invalid fails the check.
        // FormatChecker makes "format" keywords count, which jsonschema.validate ignores
        // otherwise. The schema path is argv[1] and the summary path is argv[2].
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import json, sys, jsonschema\n"
                                     "schema = json.load(open(sys.argv[1]))\n"
                                     "jsonschema.Draft202012Validator.check_schema(schema)\n"
                                     "jsonschema.validate(json.load(open(sys.argv[2])), schema,\n"
                                     "    format_checker=jsonschema.FormatChecker())\n"),
                      schema, path});
        // A nonzero exit, whether from a validation error, a broken schema or a missing jsonschema
        // module, fails the check and shows Python's stderr.
        ASSERT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    }

    // Inserts count documents of the form {before: i} for i from 0 to count-1. A count of 0
    // inserts nothing. These documents seed a collection, so that Append and Replace give
    // different document counts after the run.
    void InsertDocuments(const QString &collection, int count) {
        for (int i = 0; i < count; ++i)
            FMongo.InsertDocument(collection, TBsonDocument::WithInt("before", i).Get());
    }

    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir FHome;
    QString FDatabase;
    TMongoConnection FMongo;
};

// The expected fields of one entry in the summary's "items" array, compared by position.
struct TItemCounts {
    const char *Source;
    const char *Destination;
    qint64 Read;
    qint64 Written;
    qint64 Failed;
    const char *State;
};

// The number of items must match exactly before any are compared. Missing integer fields read as
// -1, which never equals a real count. elapsedSeconds must be present and at least 0.
void ExpectItems(const QJsonObject &summary, const std::vector<TItemCounts> &expected) {
    const QJsonArray items = summary.value(QStringLiteral("items")).toArray();
    ASSERT_EQ(items.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const QJsonObject item = items.at(qsizetype(i)).toObject();
        const TItemCounts &want = expected[i];
        SCOPED_TRACE(want.Source);
        EXPECT_EQ(item.value(QStringLiteral("source")).toString(), QString::fromUtf8(want.Source));
        EXPECT_EQ(item.value(QStringLiteral("destination")).toString(), QString::fromUtf8(want.Destination));
        EXPECT_EQ(item.value(QStringLiteral("rowsRead")).toInteger(-1), want.Read);
        EXPECT_EQ(item.value(QStringLiteral("rowsWritten")).toInteger(-1), want.Written);
        EXPECT_EQ(item.value(QStringLiteral("rowsFailed")).toInteger(-1), want.Failed);
        EXPECT_EQ(item.value(QStringLiteral("state")).toString(), QString::fromUtf8(want.State));
        EXPECT_GE(item.value(QStringLiteral("elapsedSeconds")).toDouble(-1), 0.0);
    }
}

// Session keys that load CMDLINE.NUMBERED into the collection "numbered" with LoadType=Replace.
// The expectations count 20 rows in that table.
const QStringList NumberedTable = {QStringLiteral("ConvertType=TableToMongoCollection"),
                                   QStringLiteral("SourceSchema=CMDLINE"),
                                   QStringLiteral("SourceTable=NUMBERED"),
                                   QStringLiteral("Collection=numbered"),
                                   QStringLiteral("LoadType=Replace"),
                                   QStringLiteral("DestFields=n|label"),
                                   QStringLiteral("LoadRowsType=All")};

// Exit codes expected: 0 when every row is written; 2 when 3 of 6 rows fail within
// ErrorsToAllow=5; 1 when failures exceed ErrorsToAllow=1, where only 4 rows are read with 2
// failed. In the parts case, PART_C's map entry starts with 0 and only PART_A and PART_B are
// expected as items.
TEST_F(CmdLineProofE2eTest, SummaryHoldsEachItemsCountsAndTheExitStatusOfTheRun) {
    struct TCase {
        const char *Name;
        QString Session;
        int ExitCode;
        std::vector<TItemCounts> Items;
    };
    // Each Session call writes its file when this array is built, before the loop runs.
    const TCase cases[] = {
        {"one table",
         Session(QStringLiteral("numbered.uld"), NumberedTable),
         0,
         {{"CMDLINE.NUMBERED", "numbered", 20, 20, 0, "Success"}}},
        {"rows that fail within the allowance",
         Session(QStringLiteral("badjson.uld"),
                 {QStringLiteral("ConvertType=TableToMongoCollection"),
                  QStringLiteral("SourceSchema=CMDLINE"), QStringLiteral("SourceTable=BADJSON"),
                  QStringLiteral("Collection=docs"), QStringLiteral("LoadType=Replace"),
                  QStringLiteral("DestFields=id|doc"), QStringLiteral("LoadRowsType=All"),
                  QStringLiteral("ErrorsToAllow=5")}),
         2,
         {{"CMDLINE.BADJSON", "docs", 6, 3, 3, "Partly"}}},
        {"more failed rows than allowed",
         Session(QStringLiteral("badjson_strict.uld"),
                 {QStringLiteral("ConvertType=TableToMongoCollection"),
                  QStringLiteral("SourceSchema=CMDLINE"), QStringLiteral("SourceTable=BADJSON"),
                  QStringLiteral("Collection=strict"), QStringLiteral("LoadType=Append"),
                  QStringLiteral("DestFields=id|doc"), QStringLiteral("LoadRowsType=All"),
                  QStringLiteral("ErrorsToAllow=1")}),
         1,
         {{"CMDLINE.BADJSON", "strict", 4, 2, 2, "Failed"}}},
        {"tables into collections",
         Session(QStringLiteral("parts.ula"),
                 {QStringLiteral("ConvertType=TableSetToMongoCollectionSet"),
                  QStringLiteral("SourceType=TableSet"), QStringLiteral("DestType=MongoCollectionSet"),
                  QStringLiteral("SourceSchema=CMDLINE"),
                  QStringLiteral("SelectedItems=PART_A,PART_B,PART_C"), QStringLiteral("LoadType=Replace"),
                  QStringLiteral("CollectionMaps=-1;PART_A;coll_a|-1;PART_B;coll_b|0;PART_C;coll_c"),
                  QStringLiteral("LoadRowsType=All")}),
         0,
         {{"CMDLINE.PART_A", "coll_a", 2, 2, 0, "Success"},
          {"CMDLINE.PART_B", "coll_b", 3, 3, 0, "Success"}}},
    };
    // summary.json is removed before each case, so Summary can never read the previous case's
    // file.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString summaryFile = Path(QStringLiteral("summary.json"));
        QFile::remove(summaryFile);
        const TRun run = Run(
            QStringList{QStringLiteral("session=") + c.Session, QStringLiteral("summary=") + summaryFile} +
            LogonParams());
        EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Log.toStdString();
        const QJsonObject summary = Summary(summaryFile);
        // The summary must carry the process's real exit code, the session path as passed, and the
        // logfile= path that Start appended.
        EXPECT_EQ(summary.value(QStringLiteral("exitStatus")).toInt(-1), run.ExitCode);
        EXPECT_EQ(summary.value(QStringLiteral("session")).toString(), c.Session);
        EXPECT_EQ(summary.value(QStringLiteral("logFile")).toString(), Path(QStringLiteral("run.log")));
        ExpectItems(summary, c.Items);
        // No temporary file is left beside it.
        EXPECT_EQ(QDir(FHome.path()).entryList({QStringLiteral("summary.json*")}, QDir::Files),
                  QStringList{QStringLiteral("summary.json")});
    }
}

// Each case fails before any item runs: a wrong password, an unknown "sesion" parameter, or a
// session path with no file. Each must still exit 1, write a summary with an empty items array,
// and give start and end in order when compared as strings.
TEST_F(CmdLineProofE2eTest, RunThatFailsBeforeItsItemsStillWritesItsSummary) {
    const QString session = Session(QStringLiteral("numbered.uld"), NumberedTable);
    struct TCase {
        const char *Name;
        QStringList Args;
    };
    const TCase cases[] = {
        {"a logon refused",
         QStringList{QStringLiteral("session=") + session} + LogonParams(QStringLiteral("not-the-password"))},
        {"an unknown parameter",
         QStringList{QStringLiteral("session=") + session, QStringLiteral("sesion=x")} + LogonParams()},
        {"a missing session file",
         QStringList{QStringLiteral("session=") + Path(QStringLiteral("missing.uld"))} + LogonParams()},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString summaryFile = Path(QStringLiteral("failed.json"));
        QFile::remove(summaryFile);
        const TRun run = Run(c.Args + QStringList{QStringLiteral("summary=") + summaryFile});
        EXPECT_EQ(run.ExitCode, 1) << run.Log.toStdString();
        const QJsonObject summary = Summary(summaryFile);
        EXPECT_EQ(summary.value(QStringLiteral("exitStatus")).toInt(-1), 1);
        EXPECT_TRUE(summary.value(QStringLiteral("items")).toArray().isEmpty());
        EXPECT_LE(summary.value(QStringLiteral("start")).toString(),
                  summary.value(QStringLiteral("end")).toString());
    }
}

// SummaryFile=out/s.json, given either in [Convert] or in [Misc], resolves against the session's
// own folder "sessions", giving sessions/out/s.json. A summary= parameter then replaces it. The
// out folder is made first because an unwritable path fails the run.
TEST_F(CmdLineProofE2eTest, SessionFileNamesItsSummaryBesideItselfAndTheParameterWins) {
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("sessions/out"))));
    struct TCase {
        const char *Name;
        QStringList Keys;
        QString More;
    };
    const TCase cases[] = {
        {"a key of the session's section",
         NumberedTable + QStringList{QStringLiteral("SummaryFile=out/s.json")},
         {}},
        {"a section Misc", NumberedTable, QStringLiteral("[Misc]\r\nSummaryFile=out/s.json\r\n")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString summaryFile = Path(QStringLiteral("sessions/out/s.json"));
        QFile::remove(summaryFile);
        const QString session = Session(QStringLiteral("sessions/numbered.uld"), c.Keys, c.More);
        const TRun run = Run(QStringList{QStringLiteral("session=") + session} + LogonParams());
        EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
        ExpectItems(Summary(summaryFile), {{"CMDLINE.NUMBERED", "numbered", 20, 20, 0, "Success"}});

        const QString other = Path(QStringLiteral("other.json"));
        // Removed again, so the check that follows proves the second run wrote only the file named
        // on the command line.
        QFile::remove(summaryFile);
        const TRun named =
            Run(QStringList{QStringLiteral("session=") + session, QStringLiteral("summary=") + other} +
                LogonParams());
        EXPECT_EQ(named.ExitCode, 0) << named.Log.toStdString();
        EXPECT_FALSE(QFile::exists(summaryFile));
        ExpectItems(Summary(other), {{"CMDLINE.NUMBERED", "numbered", 20, 20, 0, "Success"}});
    }
}

TEST_F(CmdLineProofE2eTest, SummaryThatCannotBeWrittenFailsTheRun) {
    const QString session = Session(QStringLiteral("numbered.uld"), NumberedTable);
    // No folder is created for this path, so the summary cannot be written. The run must exit 1
    // and say why in its log.
    const TRun run =
        Run(QStringList{QStringLiteral("session=") + session,
                        QStringLiteral("summary=") + Path(QStringLiteral("no/such/folder/s.json"))} +
            LogonParams());
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Log.contains(QStringLiteral("Cannot write the summary file"))) << run.Log.toStdString();
}

// Session keys that load the three PART tables into the single collection all_parts. Each case
// adds its own LoadType.
const QStringList PartsIntoOne = {QStringLiteral("ConvertType=TableSetToMongoCollection"),
                                  QStringLiteral("SourceType=TableSet"),
                                  QStringLiteral("DestType=MongoCollection"),
                                  QStringLiteral("SourceSchema=CMDLINE"),
                                  QStringLiteral("SelectedItems=PART_A,PART_B,PART_C"),
                                  QStringLiteral("SourceTable=PART_A"),
                                  QStringLiteral("Collection=all_parts"),
                                  QStringLiteral("DestFields=id|name|qty"),
                                  QStringLiteral("LoadRowsType=All")};

// The verification counts expected for one item, by position: documents verified and mismatches
// found.
struct TVerified {
    qint64 Verified;
    qint64 Mismatches;
};

// Every item must report verify "count". Missing counts read as -1.
void ExpectVerified(const QJsonObject &summary, const std::vector<TVerified> &expected) {
    const QJsonArray items = summary.value(QStringLiteral("items")).toArray();
    ASSERT_EQ(items.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const QJsonObject item = items.at(qsizetype(i)).toObject();
        EXPECT_EQ(item.value(QStringLiteral("verify")).toString(), QStringLiteral("count"));
        EXPECT_EQ(item.value(QStringLiteral("verified")).toInteger(-1), expected[i].Verified);
        EXPECT_EQ(item.value(QStringLiteral("mismatches")).toInteger(-1), expected[i].Mismatches);
    }
}

// Verification is asked for in [Convert], on the command line (upper case COUNT), or in [Misc].
// After is the count in the collection. Append gives 5 seeded + 20 = 25. Replace drops the 5
// seeded, giving 20. BADJSON writes 3 and exits 2. The parts case replaces 2 with 2+3+1 = 6. The
// query takes the 5 rows with N > 15, plus 1 seeded, giving 6.
TEST_F(CmdLineProofE2eTest, CountVerificationPassesForEveryLoadTypeAndSessionKind) {
    struct TCase {
        const char *Name;
        QString Session;
        QStringList Extra; // further parameters
        int Before;        // documents in the collection before the run
        const char *Collection;
        int ExitCode;
        qint64 After; // documents in the collection after the run
        std::vector<TItemCounts> Items;
        std::vector<TVerified> Checks;
    };
    const QStringList append = {QStringLiteral("ConvertType=TableToMongoCollection"),
                                QStringLiteral("SourceSchema=CMDLINE"),
                                QStringLiteral("SourceTable=NUMBERED"),
                                QStringLiteral("Collection=numbered"),
                                QStringLiteral("LoadType=Append"),
                                QStringLiteral("DestFields=n|label"),
                                QStringLiteral("LoadRowsType=All")};
    const TCase cases[] = {
        {"append into a collection that held documents",
         Session(QStringLiteral("append.uld"), append + QStringList{QStringLiteral("Verify=count")}),
         {},
         5,
         "numbered",
         0,
         25,
         {{"CMDLINE.NUMBERED", "numbered", 20, 20, 0, "Success"}},
         {{20, 0}}},
        {"replace through a staging collection, asked on the command line",
         Session(QStringLiteral("replace.uld"), NumberedTable),
         {QStringLiteral("verify=COUNT")},
         5,
         "numbered",
         0,
         20,
         {{"CMDLINE.NUMBERED", "numbered", 20, 20, 0, "Success"}},
         {{20, 0}}},
        {"failed rows within the allowance",
         Session(QStringLiteral("badjson.uld"),
                 {QStringLiteral("ConvertType=TableToMongoCollection"),
                  QStringLiteral("SourceSchema=CMDLINE"), QStringLiteral("SourceTable=BADJSON"),
                  QStringLiteral("Collection=docs"), QStringLiteral("LoadType=Replace"),
                  QStringLiteral("DestFields=id|doc"), QStringLiteral("LoadRowsType=All"),
                  QStringLiteral("ErrorsToAllow=5")},
                 QStringLiteral("[Misc]\r\nVerify=count\r\n")),
         {},
         0,
         "docs",
         2,
         3,
         {{"CMDLINE.BADJSON", "docs", 6, 3, 3, "Partly"}},
         {{3, 0}}},
        {"similar tables into one collection",
         Session(QStringLiteral("parts.uls"), PartsIntoOne + QStringList{QStringLiteral("LoadType=Replace"),
                                                                         QStringLiteral("Verify=count")}),
         {},
         2,
         "all_parts",
         0,
         6,
         {{"CMDLINE.PART_A", "all_parts", 2, 2, 0, "Success"},
          {"CMDLINE.PART_B", "all_parts", 3, 3, 0, "Success"},
          {"CMDLINE.PART_C", "all_parts", 1, 1, 0, "Success"}},
         {{2, 0}, {3, 0}, {1, 0}}},
        {"a query",
         Session(QStringLiteral("numbered.ulq"),
                 {QStringLiteral("ConvertType=QueryToMongoCollection"), QStringLiteral("SourceType=Query"),
                  QStringLiteral("DestType=MongoCollection"),
                  QStringLiteral(R"(Sql=select "N", "LABEL" from "CMDLINE"."NUMBERED" where "N" > 15)"),
                  QStringLiteral("Collection=query"), QStringLiteral("LoadType=Append"),
                  QStringLiteral("DestFields=n|label"), QStringLiteral("LoadRowsType=All"),
                  QStringLiteral("Verify=count")}),
         {},
         1,
         "query",
         0,
         6,
         {{R"(select "N", "LABEL" from "CMDLINE"."NUMBERED" where "N" > 15)", "query", 5, 5, 0, "Success"}},
         {{5, 0}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // SetUp runs once for the whole table of cases, so each case drops the database and then
        // seeds Before documents of its own.
        DropDatabase();
        const QString collection = QString::fromUtf8(c.Collection);
        InsertDocuments(collection, c.Before);
        const QString summaryFile = Path(QStringLiteral("summary.json"));
        const TRun run = Run(
            QStringList{QStringLiteral("session=") + c.Session, QStringLiteral("summary=") + summaryFile} +
            c.Extra + LogonParams());
        EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Log.toStdString();
        // The log must report the gain and no failure. CountDocuments then checks the After value
        // directly in the database, apart from the executable's own report.
        EXPECT_TRUE(
            run.Log.contains(QStringLiteral("Verified (count): collection \"%1\" gained").arg(collection)))
            << run.Log.toStdString();
        EXPECT_FALSE(run.Log.contains(QStringLiteral("Verify (count) failed"))) << run.Log.toStdString();
        EXPECT_EQ(FMongo.CountDocuments(collection), c.After);
        const QJsonObject summary = Summary(summaryFile);
        ExpectItems(summary, c.Items);
        ExpectVerified(summary, c.Checks);
    }
}

// Another writer adds a document to the collection while the run writes:
// the collection then holds a document the source does not account for.
TEST_F(CmdLineProofE2eTest, DocumentTheRunDidNotWriteFailsTheItemAsFailedVerify) {
    // BIG100K is large enough for the run to still be writing when the poll below first sees
    // documents.
    const QString session = Session(
        QStringLiteral("big.uld"),
        {QStringLiteral("ConvertType=TableToMongoCollection"), QStringLiteral("SourceSchema=SRCTEST"),
         QStringLiteral("SourceTable=BIG100K"), QStringLiteral("Collection=big"),
         QStringLiteral("LoadType=Append"), QStringLiteral("DestFields=id|name|amount|created|code|qty"),
         QStringLiteral("LoadRowsType=All"), QStringLiteral("Verify=count")});
    const QString summaryFile = Path(QStringLiteral("summary.json"));
    QProcess process;
    Start(process,
          QStringList{QStringLiteral("session=") + session, QStringLiteral("summary=") + summaryFile} +
              LogonParams());
    // Once the run's documents arrive, one more goes in beside them.
    bool added = false;
    // Polls every 10 ms, up to 3000 times (about 30 s), and stops early if the process ends. The
    // single extra document goes in as soon as any of the run's documents are visible.
    for (int i = 0; i < 3000 && process.state() != QProcess::NotRunning; ++i) {
        if (FMongo.CountDocuments(QStringLiteral("big")) > 0) {
            InsertDocuments(QStringLiteral("big"), 1);
            added = true;
            break;
        }
        QThread::msleep(10);
    }
    const TRun run = Finish(process);
    ASSERT_TRUE(added) << "the run ended before its documents could be seen";
    // Exit 3 marks a failed verification. Expected = read − failed = 100000 − 0 = 100000, but the
    // collection gained 100001, so one mismatch is reported and the item's state is "Failed
    // (verify)".
    EXPECT_EQ(run.ExitCode, 3) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral(
        "Verify (count) failed for SRCTEST.BIG100K into collection \"big\": the collection gained 100001 "
        "documents, but 100000 rows were read and 0 failed, so 100000 were expected.")))
        << run.Log.toStdString();
    const QJsonObject summary = Summary(summaryFile);
    EXPECT_EQ(summary.value(QStringLiteral("exitStatus")).toInt(), 3);
    ExpectItems(summary, {{"SRCTEST.BIG100K", "big", 100000, 100000, 0, "Failed (verify)"}});
    ExpectVerified(summary, {{100000, 1}});
}

// SIGTERM half-way: the rows taken so far are written and checked, and the
// summary tells the stop with counts that add up.
TEST_F(CmdLineProofE2eTest, RunStoppedHalfWayWritesItsSummaryWithCountsThatAddUp) {
    // The same table as the previous test, without Verify in the session. verify=count is passed
    // on the command line instead.
    const QString session = Session(
        QStringLiteral("big.uld"),
        {QStringLiteral("ConvertType=TableToMongoCollection"), QStringLiteral("SourceSchema=SRCTEST"),
         QStringLiteral("SourceTable=BIG100K"), QStringLiteral("Collection=big"),
         QStringLiteral("LoadType=Append"), QStringLiteral("DestFields=id|name|amount|created|code|qty"),
         QStringLiteral("LoadRowsType=All")});
    const QString summaryFile = Path(QStringLiteral("summary.json"));
    QProcess process;
    Start(process, QStringList{QStringLiteral("session=") + session, QStringLiteral("summary=") + summaryFile,
                               QStringLiteral("verify=count")} +
                       LogonParams());
    bool stopped = false;
    for (int i = 0; i < 3000 && process.state() != QProcess::NotRunning; ++i) {
        if (FMongo.CountDocuments(QStringLiteral("big")) > 0) {
            // QProcess::terminate sends SIGTERM on Unix, and only once documents are visible, so
            // the stop falls part way through the load.
            process.terminate();
            stopped = true;
            break;
        }
        QThread::msleep(10);
    }
    const TRun run = Finish(process);
    ASSERT_TRUE(stopped) << "the run ended before its documents could be seen";
    // A stopped run exits 2 with the item Partly. The written count must lie strictly between 0
    // and 100000 and equal rowsRead, with none failed. The collection was emptied in SetUp, so its
    // count must equal that written count, and verification must find no mismatch.
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    const QJsonObject summary = Summary(summaryFile);
    EXPECT_EQ(summary.value(QStringLiteral("exitStatus")).toInt(), 2);
    const QJsonArray items = summary.value(QStringLiteral("items")).toArray();
    ASSERT_EQ(items.size(), 1);
    const QJsonObject item = items.at(0).toObject();
    const qint64 written = item.value(QStringLiteral("rowsWritten")).toInteger(-1);
    EXPECT_EQ(item.value(QStringLiteral("state")).toString(), QStringLiteral("Partly"));
    EXPECT_GT(written, 0);
    EXPECT_LT(written, 100000);
    EXPECT_EQ(item.value(QStringLiteral("rowsRead")).toInteger(-1), written);
    EXPECT_EQ(item.value(QStringLiteral("rowsFailed")).toInteger(-1), 0);
    EXPECT_EQ(FMongo.CountDocuments(QStringLiteral("big")), written);
    ExpectVerified(summary, {{written, 0}});
}

// The wording differs by where the level came from: the raw "verify=..." parameter, or the
// "Verify:" key with the value quoted. Either way the run exits 1, and "numbered" stays empty,
// showing the refusal comes before any document is written.
TEST_F(CmdLineProofE2eTest, VerifyLevelNotUnderstoodRefusesTheRun) {
    struct TCase {
        const char *Name;
        QString Session;
        QStringList Extra;
        const char *Message;
    };
    const TCase cases[] = {
        {"on the command line",
         Session(QStringLiteral("a.uld"), NumberedTable),
         {QStringLiteral("verify=cuont")},
         "verify=cuont is not one of off, count"},
        {"in the session file",
         Session(QStringLiteral("b.uld"), NumberedTable + QStringList{QStringLiteral("Verify=maybe")}),
         {},
         "Verify: 'maybe' is not one of off, count"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun run = Run(QStringList{QStringLiteral("session=") + c.Session} + c.Extra + LogonParams());
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Log.contains(QString::fromUtf8(c.Message))) << run.Log.toStdString();
        EXPECT_EQ(FMongo.CountDocuments(QStringLiteral("numbered")), 0);
    }
}

} // namespace
