/*
 * Checks that a script object runs each statement of an SQL text on one connection, reports each
 * statement through an after-statement callback, and leaves the rows of the last select open in
 * the query given as its data set. A statement the server refuses goes to an error callback whose
 * action argument selects what happens next: the run stops quietly, raises EDatabaseError, or goes
 * on to the later statements. The tests judge the outcome by whether an exception arrived and
 * whether the query is still active afterwards.
 */
#include "support/OdbcTestSupport.h"

#include "dal/UDBQuery.h"
#include "dal/UDBScript.h"
#include "dal/UDatabaseError.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        TM_REQUIRE_SERVICE("TALLOWMERE_PG_HOST");
        FConnection = odbctest::OpenConnection();
    }

    std::unique_ptr<TDBConnection> FConnection;
};

// The third statement names a table that does not exist, so the server refuses it with SQLSTATE
// 42P01. Two statements run before it, and the select after it runs only if the script goes on
// past the failure.
const QString FailingScript = QStringLiteral("create temporary table dal_script (n integer);\n"
                                             "insert into dal_script values (1), (2);\n"
                                             "insert into dal_no_such_table values (3);\n"
                                             "select n from dal_script order by n;");

} // namespace

TEST_F(ScriptTest, RunsEveryStatementAndLeavesTheLastRowsOpenInTheDataSet) {
    TDBQuery query(FConnection.get());
    TDBScript script(FConnection.get());
    script.SetDataSet(&query);
    QStringList run;
    QList<qint64> affected;
    script.SetOnAfterStatement([&](const QString &statement, qint64 rows, bool) {
        run << statement;
        affected << rows;
    });
    script.SetSql(
        QStringLiteral("create temporary table dal_rows (n integer); insert into dal_rows values (1), (2), "
                       "(3); select n from dal_rows order by n; update dal_rows set n = n + 10;"));
    script.Execute();
    ASSERT_EQ(run.size(), 4);
    // Entry 1 is the insert of three rows and entry 3 is the update that touches all three; the
    // counts for create and select are not checked.
    EXPECT_EQ(affected[1], 3);
    EXPECT_EQ(affected[3], 3);
    // The select is the last statement that returns rows, so the query keeps it open even though
    // an update ran after it.
    ASSERT_TRUE(query.Active());
    EXPECT_EQ(query.Sql(), "select n from dal_rows order by n");
    QStringList values;
    for (; !query.Eof(); query.Next())
        values << query.FieldText(0);
    EXPECT_EQ(values, (QStringList{"1", "2", "3"}));
}

TEST_F(ScriptTest, FailingStatementGoesToTheHandlerAndTheDefaultActionGoesOn) {
    TDBQuery query(FConnection.get());
    TDBScript script(FConnection.get());
    script.SetDataSet(&query);
    QStringList failed;
    // The handler leaves the action as it is, so the default applies: the run goes on, and the
    // error also reaches the application handler once.
    script.SetOnError([&](const EDatabaseError &error, const QString &statement, TDBScript::TErrorAction &) {
        failed << statement + " / " + error.SqlState();
    });
    QStringList reported;
    TDBScript::SetApplicationErrorHandler([&](const EError &error) { reported << error.Message(); });
    script.SetSql(FailingScript);
    script.Execute();
    // The handler is static and captures a local list by reference, so it is cleared before that
    // list goes out of scope.
    TDBScript::SetApplicationErrorHandler(nullptr);
    EXPECT_EQ(failed, QStringList{"insert into dal_no_such_table values (3) / 42P01"});
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains("dal_no_such_table"));
    ASSERT_TRUE(query.Active());
    // The first row of the select holds 1, which shows that the select after the failed insert did
    // run.
    EXPECT_EQ(query.FieldText(0), "1");
}

TEST_F(ScriptTest, ErrorActionsAbortFailAndContinue) {
    const struct {
        TDBScript::TErrorAction action;
        bool raises;
        bool selectRan;
    } cases[] = {
        {TDBScript::TErrorAction::Abort, false, false},
        {TDBScript::TErrorAction::Fail, true, false},
        {TDBScript::TErrorAction::Continue, false, true},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh connection, so its create temporary table runs in a session that
        // does not yet hold the table from the case before.
        auto connection = odbctest::OpenConnection();
        TDBQuery query(connection.get());
        TDBScript script(connection.get());
        script.SetDataSet(&query);
        script.SetOnError([&](const EDatabaseError &, const QString &, TDBScript::TErrorAction &action) {
            action = c.action;
        });
        script.SetSql(FailingScript);
        bool raised = false;
        try {
            script.Execute();
        } catch (const EDatabaseError &) {
            raised = true;
        }
        // Streaming the action into the assertion tells which case failed.
        EXPECT_EQ(raised, c.raises) << int(c.action);
        EXPECT_EQ(query.Active(), c.selectRan) << int(c.action);
    }
}
