#pragma once

#include <QString>
#include <QStringList>

class TMongoConnection;

// Runs a query typed in the MongoDB shell's notation: a find on a collection
// (with a filter, a projection and a limit) is run as a query; any other
// text is handed to the server to evaluate.
class TMongoQueryRunner {
public:
    explicit TMongoQueryRunner(TMongoConnection &connection) : FConnection(connection) {}

    // Fills lines with one pretty-printed JSON text per document and returns
    // the number of documents read; maximum 0 means no maximum. An evaluated
    // text gives its result as the only line and the count 0.
    int RunQuery(const QString &text, QStringList &lines, int maximum);

private:
    int RunFind(const QString &text, const QString &lower, QStringList &lines, int maximum);
    void RunEval(const QString &text, QStringList &lines);

    TMongoConnection &FConnection;
};
