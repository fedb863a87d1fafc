/*
 * Parses a shell-style query text just far enough to run it: text holding ".find" and no ".count("
 * is split into collection, filter, projection and limit and run through the connection's Find,
 * while any other text goes to the server as an eval command. Calls are located in a lowercased
 * copy, but values are cut from the original text, so names and JSON keep their case. Found
 * documents and the eval result come back as indented JSON lines.
 */
#include "mongo/UMongoQueryRunner.h"

#include "log/ULog.h"
#include "mongo/UBsonDocument.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoCursor.h"
#include "platform/UExceptions.h"

#include <QRegularExpression>

#include <optional>

namespace {

const QString FindCall = QStringLiteral(".find");
const QString LimitCall = QStringLiteral(".limit(");

QString CollectionOf(const QString &text, qsizetype findPos) {
    // Everything before ".find" is the collection name, with a leading "db." removed; e.g. "
    // db.orders.find({})" gives orders.
    QString collection = text.left(findPos).trimmed();
    if (collection.startsWith(QStringLiteral("db.")))
        collection.remove(0, 3);
    return collection;
}

// The text inside the parentheses of the find call.
QString FindArguments(const QString &text, qsizetype findPos) {
    const qsizetype open = text.indexOf(QLatin1Char('('), findPos);
    if (open < 0)
        return {};
    QString args = text.mid(open + 1);
    const qsizetype chained = args.indexOf(QStringLiteral(")."));
    // With a chained call the arguments end at the first ")."; e.g. "{a:1}).limit(5)" gives {a:1}.
    if (chained >= 0) {
        args = args.left(chained);
        while (!args.isEmpty() && args.back().isSpace())
            args.chop(1);
        if (args.endsWith(QLatin1Char(')')))
            args.chop(1);
        return args;
    }
    // Without a chain the last ')' closes the call, so parentheses inside the arguments survive;
    // with no ')' at all the rest is kept whole.
    const qsizetype close = args.lastIndexOf(QLatin1Char(')'));
    return close >= 0 ? args.left(close) : args;
}

qint64 LimitOf(const QString &text, const QString &lower) {
    // The call is found in the lowercased text, so ".LIMIT(" matches too; no limit gives 0, which
    // means none.
    const qsizetype start = lower.indexOf(LimitCall);
    if (start < 0)
        return 0;
    const qsizetype from = start + LimitCall.size();
    const qsizetype close = text.indexOf(QLatin1Char(')'), from);
    const QString number = (close < 0 ? text.mid(from) : text.mid(from, close - from)).trimmed();
    bool ok = false;
    const qint64 limit = number.toLongLong(&ok);
    // A limit that is not a whole number, such as .limit(n), raises instead of being ignored.
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(number));
    return limit;
}

// The value of the member "retval" of an evaluation's reply, or the whole reply.
QString EvalResult(const TBsonDocument &reply) {
    bson_iter_t iter;
    if (!bson_iter_init_find(&iter, reply.Get(), "retval"))
        return reply.ToPrettyJson();
    // The value is copied into a one-member document so that libbson renders any BSON type as
    // JSON; the wrapper is then cut off, e.g. { "retval" : 5 } becomes 5.
    TBsonDocument member;
    bson_append_iter(member.Get(), "retval", -1, &iter);
    // libbson writes a one-member document as { "retval" : <value> }.
    QString json = member.ToJson();
    const QString prefix = QStringLiteral("{ \"retval\" : ");
    if (json.startsWith(prefix) && json.endsWith(QStringLiteral(" }")))
        json = json.mid(prefix.size(), json.size() - prefix.size() - 2);
    return TBsonDocument::Indent(json);
}

} // namespace

int TMongoQueryRunner::RunQuery(const QString &text, QStringList &lines, int maximum) {
    lines.clear();
    const QString lower = text.toLower();
    // A text with ".count(" goes to eval even when it also holds ".find".
    if (lower.contains(FindCall) && !lower.contains(QStringLiteral(".count(")))
        return RunFind(text, lower, lines, maximum);
    RunEval(text, lines);
    return 0;
}

int TMongoQueryRunner::RunFind(const QString &text, const QString &lower, QStringList &lines, int maximum) {
    const qsizetype findPos = lower.indexOf(FindCall);
    const QString collection = CollectionOf(text, findPos);
    const QString args = FindArguments(text, findPos);

    static const QRegularExpression separator(QStringLiteral("}\\s*,\\s*{"));
    QString filterJson = args;
    QString projectionJson;
    const QRegularExpressionMatch match = separator.match(args);
    // The first "}, {" splits the filter from the projection, and the braces the match consumed
    // are put back; e.g. {a:1}, {b:1} gives {a:1} and {b:1}.
    if (!args.trimmed().isEmpty() && match.hasMatch()) {
        filterJson = args.left(match.capturedStart()) + QLatin1Char('}');
        projectionJson = QLatin1Char('{') + args.mid(match.capturedEnd());
    }
    TLogger &log = TLog::GetLogger();
    log.Debug(QStringLiteral("Query: ") + text);
    log.Debug(QStringLiteral("QueryJson: ") + filterJson);
    log.Debug(QStringLiteral("SelectorJson: ") + projectionJson);

    const qint64 limit = LimitOf(text, lower);
    const TBsonDocument filter =
        filterJson.trimmed().isEmpty() ? TBsonDocument() : TBsonDocument::FromJson(filterJson);
    std::optional<TBsonDocument> projection;
    if (!projectionJson.isEmpty())
        projection = TBsonDocument::FromJson(projectionJson);

    // Both bounds hold: the caller's maximum and the query's own limit.
    qint64 wanted = limit;
    // E.g. limit 10 and maximum 3 give 3; limit 0 and maximum 3 give 3; limit 5 and maximum 0 give
    // 5.
    if (maximum > 0 && (wanted <= 0 || maximum < wanted))
        wanted = maximum;
    const auto cursor = FConnection.Find(collection, filter, projection ? &*projection : nullptr, wanted);
    int count = 0;
    // The loop stops at wanted as well as at the cursor's end; a wanted of 0 or less reads until
    // the cursor runs out.
    while (wanted <= 0 || count < wanted) {
        const bson_t *doc = cursor->Next();
        if (!doc)
            break;
        lines.append(TBsonDocument::Indent(TBsonDocument::ToJson(doc)));
        ++count;
    }
    return count;
}

void TMongoQueryRunner::RunEval(const QString &text, QStringList &lines) {
    const TBsonDocument reply = FConnection.RunCommand(TBsonDocument::WithString("eval", text));
    lines.append(EvalResult(reply));
}
