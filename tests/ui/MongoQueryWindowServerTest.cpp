// The MongoDB query window against FerretDB.
#include "logon/UMongoObjectFactory.h"
#include "mongo/UBsonDocument.h"
#include "mongo/UMongoConnection.h"
#include "support/QStringPrinter.h"
#include "support/TestEnv.h"
#include "ui_query/UMongoQueryForm.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Connects to the server named by the environment, in a fresh database per test. It seeds two
// collections: "fifty" holds n from 0 to 49 with a name "row n", and "five" holds n from 0 to 4.
// The form is then bound to the factory.
class MongoQueryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_MONGO_PORT");
        TMongoConnection &connection = FFactory.Connection();
        connection.Host = testenv::Env("TALLOWMERE_MONGO_HOST");
        connection.Port = testenv::Env("TALLOWMERE_MONGO_PORT").toInt();
        // Each test its own database: ctest runs them side by side.
        const char *test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The database name is the test name's qHash in hex, so tests running at the same time use
        // separate databases.
        connection.Database = QStringLiteral("tm_ui_query_%1").arg(qHash(QByteArray(test)), 0, 16);
        connection.Connect();
        // Dropping first clears leftovers from an earlier run, so the counts start at exactly 50
        // and 5.
        connection.RunCommand(TBsonDocument::WithInt("dropDatabase", 1));
        for (int i = 0; i < 50; ++i)
            connection.InsertDocument(
                QStringLiteral("fifty"),
                TBsonDocument::FromJson(QStringLiteral("{\"n\": %1, \"name\": \"row %1\"}").arg(i)).Get());
        for (int i = 0; i < 5; ++i)
            connection.InsertDocument(QStringLiteral("five"),
                                      TBsonDocument::FromJson(QStringLiteral("{\"n\": %1}").arg(i)).Get());
        FForm.SetMongoObjectFactory(&FFactory);
    }

    void TearDown() override {
        // Drops only when connected, so a failed connect in SetUp issues no further command.
        if (FFactory.Connection().Connected())
            FFactory.Connection().RunCommand(TBsonDocument::WithInt("dropDatabase", 1));
    }

    // Runs the text as the user does, with F8.
    void Run(const QString &text) {
        FForm.SetQueryText(text);
        FForm.show();
        QApplication::setActiveWindow(&FForm);
        auto *editor = FForm.findChild<QPlainTextEdit *>(QStringLiteral("edtQuery"));
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_F8);
        // The query runs on its own thread; the window shows it when it comes.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !FForm.Busy(); }, 30000));
    }

    // Counts occurrences of "\"n\" :" in the pretty-printed result. Every seeded document has one
    // n field, so this is the number of documents shown.
    int Documents() const { return int(FForm.ResultText().count(QStringLiteral("\"n\" :"))); }

    TMongoObjectFactory FFactory;
    TMongoQueryForm FForm;
};

} // namespace

// A run with a limit reports "First N"; an unlimited run reports "N records". Here five rows under
// limit 20 give "First 5", fifty rows under limit 20 give "First 20", and fifty with no limit give
// "50 records".
TEST_F(MongoQueryWindow, StatusSaysFirstForTwentyDocumentsOrFewer) {
    Run(QStringLiteral("db.five.find().limit(20)"));
    EXPECT_EQ(Documents(), 5);
    EXPECT_TRUE(FForm.StatusText().startsWith(QStringLiteral("First 5 records in ")))
        << FForm.StatusText().toStdString();
    EXPECT_TRUE(FForm.StatusText().endsWith(QStringLiteral(" seconds. ")));

    Run(QStringLiteral("db.fifty.find().limit(20)"));
    EXPECT_EQ(Documents(), 20);
    EXPECT_TRUE(FForm.StatusText().startsWith(QStringLiteral("First 20 records in ")));

    Run(QStringLiteral("db.fifty.find()"));
    EXPECT_EQ(Documents(), 50);
    EXPECT_TRUE(FForm.StatusText().startsWith(QStringLiteral("50 records in ")))
        << FForm.StatusText().toStdString();
}

TEST_F(MongoQueryWindow, FiltersAndProjectionsShowPrettyPrintedDocuments) {
    Run(QStringLiteral("db.fifty.find({\"n\": {\"$gte\": 48}}, {\"name\": 1, \"_id\": 0})"));
    EXPECT_TRUE(FForm.ResultText().contains(QStringLiteral("\"name\" : \"row 49\"")))
        << FForm.ResultText().toStdString();
    EXPECT_FALSE(FForm.ResultText().contains(QStringLiteral("_id")));
    // More than two line breaks means members are printed one per line, not on a single line.
    EXPECT_GT(FForm.ResultText().count(QLatin1Char('\n')), 2) << "one member per line";
}

TEST_F(MongoQueryWindow, AMissingCollectionShowsEmpty) {
    Run(QStringLiteral("db.nothing.find()"));
    // A collection that does not exist gives the text "Empty" and a count of zero, not an error.
    EXPECT_EQ(FForm.ResultText(), QStringLiteral("Empty"));
    EXPECT_TRUE(FForm.StatusText().startsWith(QStringLiteral("First 0 records")));
}

TEST_F(MongoQueryWindow, ErrorsShowInThePaneAndLeaveTheStatusEmpty) {
    Run(QStringLiteral("db.fifty.find({\"n\": )"));
    EXPECT_FALSE(FForm.ResultText().isEmpty());
    EXPECT_NE(FForm.ResultText(), QStringLiteral("Empty"));
    EXPECT_EQ(FForm.StatusText(), QString());

    // An expression the server refuses to evaluate is an error reply, shown as such.
    Run(QStringLiteral("db.fifty.count()"));
    EXPECT_EQ(FForm.StatusText(), QString()) << FForm.ResultText().toStdString();
    EXPECT_NE(FForm.ResultText(), QStringLiteral("Executed"));
    EXPECT_TRUE(FForm.ResultText().contains(QStringLiteral("eval"))) << "the server's own words";
}

TEST_F(MongoQueryWindow, ALargeResultIsCutOffAtTheWindowsMaximumAndSaysSo) {
    // With the maximum set to 10, an unlimited find over 50 documents shows 10, and the status
    // says "at most 10". A limit of 10 stays within the maximum, so no cut is reported.
    FForm.Controller().SetMaximum(10);
    Run(QStringLiteral("db.fifty.find()"));
    EXPECT_EQ(Documents(), 10);
    EXPECT_TRUE(FForm.StatusText().startsWith(QStringLiteral("First 10 records in ")));
    EXPECT_TRUE(FForm.StatusText().contains(QStringLiteral("at most 10")))
        << FForm.StatusText().toStdString();
    // A limit below the maximum is no cut.
    Run(QStringLiteral("db.fifty.find().limit(10)"));
    EXPECT_FALSE(FForm.StatusText().contains(QStringLiteral("at most")));
}

TEST_F(MongoQueryWindow, TheWizardsViewRunsTheTextInAModalWindow) {
    TMongoQueryForm view;
    view.SetMongoObjectFactory(&FFactory);
    // PrepareModal sets the text and starts the run; the test waits for Busy to clear before
    // checking the window.
    view.PrepareModal(QStringLiteral("db.five.find()"));
    ASSERT_TRUE(QTest::qWaitFor([&view] { return !view.Busy(); }, 30000));
    EXPECT_TRUE(view.isWindow());
    EXPECT_EQ(view.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(view.QueryText(), QStringLiteral("db.five.find()"));
    EXPECT_TRUE(view.StatusText().startsWith(QStringLiteral("First 5 records in ")));
}
