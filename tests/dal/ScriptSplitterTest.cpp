/*
 * Checks that TSqlScriptSplitter::Split cuts a script at semicolons, ignoring those inside quoted
 * strings, quoted names and comments. Statements come back trimmed and keep their comments. Empty
 * pieces between semicolons, and a trailing piece that is only a comment, yield no statement.
 */
#include "dal/USqlScriptSplitter.h"

#include <gtest/gtest.h>

TEST(ScriptSplitterTest, SplitsAtSemicolonsOutsideQuotesAndComments) {
    const struct {
        QString script;
        QStringList statements;
    } cases[] = {
        {QStringLiteral("select 1"), {QStringLiteral("select 1")}},
        {QStringLiteral(" select 1 ;\n select 2; "),
         {QStringLiteral("select 1"), QStringLiteral("select 2")}},
        {QStringLiteral("select ';' from t; select 2"),
         {QStringLiteral("select ';' from t"), QStringLiteral("select 2")}},
        {QStringLiteral("select 'it''s;' from \"A;B\""), {QStringLiteral("select 'it''s;' from \"A;B\"")}},
        {QStringLiteral("select 1 -- a; comment\n from t; select 2"),
         {QStringLiteral("select 1 -- a; comment\n from t"), QStringLiteral("select 2")}},
        {QStringLiteral("/* x; y */ select 1;;; -- only a comment;"),
         {QStringLiteral("/* x; y */ select 1")}},
        {QStringLiteral(";  ;\n"), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TSqlScriptSplitter::Split(c.script), c.statements) << c.script.toStdString();
}
