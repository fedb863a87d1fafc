/*
 * Reads a table's or query's rows through one query that the script runner fills, so a text of
 * several statements leaves its last result open. Open runs the text and counts rows for tables
 * only; OpenFirst runs a row-limited sample for tables. DescribeColumns learns the columns by
 * preparing a single statement or by opening the text, and with runFollows leaves that result open
 * (FOpenAhead) so the next Open of the same text reads it instead of running it again. Rows are
 * numbered from 1 in FRowIndex, which Next advances together with the query.
 */
#include "source/UUniDBReader.h"

#include "dal/UDBConnection.h"
#include "dal/UDBQuery.h"
#include "dal/UDBScript.h"
#include "dal/UDatabaseError.h"
#include "dal/USqlScriptSplitter.h"
#include "log/ULog.h"
#include "source/UDBHelper.h"
#include "source/UDBObjectFactory.h"

namespace {

// A static empty string, so Value can return a reference that stays valid when there is no current
// row.
const QString &EmptyText() {
    static const QString empty;
    return empty;
}

} // namespace

TUniDBReader::TUniDBReader()
    : FQuery(std::make_unique<TDBQuery>()), FScript(std::make_unique<TDBScript>()),
      FHelper(std::make_unique<TDBHelper>()) {
    FQuery->SetUniDirectional(true);
    FQuery->SetFetchRows(DefaultFetchRows);
    FQuery->SetQueryRecCount(true);
    // The script delivers its select's rows into this query; NewQuery points it at each fresh
    // query again.
    FScript->SetDataSet(FQuery.get());
    // Any statement the database refuses ends the open: a reader that went on
    // would deliver no rows, and the item would pass for an empty source.
    FScript->SetOnError(
        [this](const EDatabaseError &, const QString &statement, TDBScript::TErrorAction &action) {
            // Kept so Open can name the refused statement rather than the whole text.
            FFailedStatement = statement;
            action = TDBScript::TErrorAction::Fail;
        });
}

TUniDBReader::~TUniDBReader() = default;

void TUniDBReader::SetFetchRows(int rows) {
    FFetchRows = rows;
    // Also stored, so NewQuery carries the value into each fresh query.
    FQuery->SetFetchRows(rows);
}

int TUniDBReader::FetchRows() const {
    return FFetchRows;
}

void TUniDBReader::SetConnection(TDBConnection *connection) {
    FConnection = connection;
    FQuery->SetConnection(connection);
    FScript->SetConnection(connection);
    // With FetchAll off, rows come block by block as set by SetFetchRows instead of all at open.
    FQuery->SetSpecificOption(QStringLiteral("FetchAll"), QStringLiteral("False"));
    FQuery->SetQueryRecCount(true);
    // A null connection gets the helper for an empty provider name.
    FHelper = TDBObjectFactory::CreateDBHelper(connection ? connection->ProviderName() : QString());
}

// Every open starts from a fresh query object, keeping the rows per fetch
// the reader was given (config.ini's ReadBuffer), the record-count choice and
// the connection.
void TUniDBReader::NewQuery() {
    FQuery->Close();
    auto query = std::make_unique<TDBQuery>(FConnection);
    query->SetFetchRows(FFetchRows);
    query->SetQueryRecCount(FQuery->QueryRecCount());
    query->SetSpecificOption(QStringLiteral("FetchAll"), QStringLiteral("False"));
    FQuery = std::move(query);
    FScript->SetDataSet(FQuery.get());
}

void TUniDBReader::Open() {
    TLogger &log = TLog::GetLogger();
    log.Debug(QStringLiteral("TUniDBReader.Open"));
    log.Debug(FSql);
    // The result DescribeColumns(true) left open for this same text is read as it is; only the row
    // number restarts, and field names and row count are not refilled on this path.
    if (FOpenAhead && FOpenAheadSql == FSql) {
        FOpenAhead = false;
        log.Debug(QStringLiteral("TUniDBReader.Open reads the result opened to describe it"));
        FRowIndex = 1;
        return;
    }
    NewQuery();
    // A text holding "declare " in any letter case opens bidirectionally; every other text opens
    // forward-only.
    FQuery->SetUniDirectional(!FSql.toLower().contains(QStringLiteral("declare ")));
    FScript->SetSql(FSql);
    // Cleared so that when the script names no statement, the whole text is reported.
    FFailedStatement.clear();
    try {
        FScript->Execute();
    } catch (const EDatabaseError &error) {
        log.Debug(QStringLiteral("Script Error: ") + FFailedStatement + QStringLiteral("\r\n") +
                  error.Message());
        FQuery->Close();
        // Names the refused statement when the script reported one, else the whole text; the query
        // is closed first, so the reader stays inactive.
        throw RunSqlError(error, FFailedStatement.isEmpty() ? FSql : FFailedStatement);
    }
    // FillFieldNames keeps names from an earlier open until Close clears them.
    FillFieldNames();
    CountRowsOfTables();
    FRowIndex = 1;
}

void TUniDBReader::CountRowsOfTables() {
    // Example: item type "Query" gets -1 (unknown total); any other item type is counted by
    // CountRows.
    if (FItemType == u"Query")
        FRecordCount = -1;
    else
        CountRows();
}

void TUniDBReader::DescribeColumns(bool runFollows) {
    TLogger &log = TLog::GetLogger();
    log.Debug(QStringLiteral("TUniDBReader.DescribeColumns"));
    log.Debug(FSql);
    FDescribed.clear();
    // A result already left open for this text holds the columns; it is closed here unless the
    // conversion's Open follows and reads it.
    if (FOpenAhead && FOpenAheadSql == FSql) {
        for (int i = 0; i < FQuery->FieldCount(); ++i)
            FDescribed.append({FQuery->Field(i).Name(), FQuery->Field(i).DataType()});
        if (!runFollows)
            Close();
        return;
    }
    // Statements are described as the script runner would run them.
    const QStringList statements = TSqlScriptSplitter::Split(FSql);
    bool described = false;
    try {
        // Only a text of exactly one statement is prepared; for several statements described stays
        // false and the text is opened instead.
        described = statements.size() == 1 && DescribePrepared(statements.first());
    } catch (const EDatabaseError &error) {
        // With runFollows the refusal is raised as Open would raise it; otherwise it is logged,
        // handed to the application handler, and no columns are learnt.
        if (runFollows)
            throw RunSqlError(error, FSql);
        ReportSqlError(error, FSql);
        TDBScript::HandleApplicationError(error);
        return;
    }
    // A statement described without columns is not run for them unless the
    // conversion runs it anyway: it may write rather than read.
    if (!described && (statements.size() > 1 || runFollows))
        DescribeByOpening(runFollows);
}

// False when the driver cannot tell the columns without running the
// statement: it gave none (a driver that learns them only from a result), or
// it does not support preparing. A statement the database refuses raises.
bool TUniDBReader::DescribePrepared(const QString &statement) {
    TDBQuery query(FConnection);
    query.SetSql(statement);
    try {
        query.Describe();
    } catch (const EDatabaseError &error) {
        // HYC00 and IM001 are the ODBC states for an unimplemented optional feature and an
        // unsupported driver function: the statement was not refused, only not prepared.
        if (error.SqlState() == u"HYC00" || error.SqlState() == u"IM001")
            return false;
        throw;
    }
    for (int i = 0; i < query.FieldCount(); ++i)
        FDescribed.append({query.Field(i).Name(), query.Field(i).DataType()});
    // FDescribed was cleared by DescribeColumns, so it holds only this statement's columns.
    return !FDescribed.isEmpty();
}

// The text runs once, as a conversion runs it; its failures are reported as
// Open reports them.
void TUniDBReader::DescribeByOpening(bool keepOpen) {
    FDescribed.clear();
    // Close also drops any open-ahead result and field names, so the Open below runs the text
    // afresh.
    Close();
    try {
        Open();
    } catch (const EDatabaseError &error) {
        if (keepOpen)
            throw;
        // Learning the columns is no run: the refusal is told, and the
        // query has no columns until it runs.
        TLog::GetLogger(QStringLiteral("cmdline")).Error(error.Message());
        TDBScript::HandleApplicationError(error);
        return;
    }
    for (int i = 0; i < FQuery->FieldCount(); ++i)
        FDescribed.append({FQuery->Field(i).Name(), FQuery->Field(i).DataType()});
    // Marked so the next Open of this same text reads the result instead of running the text
    // again.
    if (keepOpen) {
        FOpenAhead = true;
        FOpenAheadSql = FSql;
    } else {
        Close();
    }
}

void TUniDBReader::OpenFirst(int count) {
    // A query is opened as Open opens it: no row limit, and its total stays unknown.
    if (FItemType == u"Query") {
        Open();
        return;
    }
    // FSql changes below, so a result DescribeColumns left open would no longer match the text.
    FOpenAhead = false;
    // FSql itself becomes the limited text, so a later Open or count uses the limited statement.
    FSql = FHelper->LimitRows(FSql, count);
    TLogger &log = TLog::GetLogger();
    log.Debug(QStringLiteral("TUniDBReader.OpenFirst"));
    log.Debug(FSql);
    FQuery->Close();
    FQuery->SetUniDirectional(true);
    FQuery->SetSql(FSql);
    // A sample that cannot be read is an error like any other: a reader
    // without fields would have the conversion read no columns of no rows.
    // Only a statement that lost to another transaction is worth one more try.
    try {
        try {
            FQuery->Open();
        } catch (const EDatabaseError &error) {
            // Only errors the layer marks as transient get one more try; a second failure goes to
            // the outer handler.
            if (!error.IsTransient())
                throw;
            FQuery->Open();
        }
    } catch (const EDatabaseError &error) {
        FQuery->Close();
        throw RunSqlError(error, FSql);
    }
    FillFieldNames();
    CountRowsOfTables();
}

void TUniDBReader::FillFieldNames() {
    // Filled once per open; Close empties the list so the next open fills it again.
    if (!FFieldNames.isEmpty())
        return;
    for (int i = 0; i < FQuery->FieldCount(); ++i)
        FFieldNames << FQuery->Field(i).Name();
}

void TUniDBReader::Close() {
    // Forgetting the open-ahead result makes the next Open run the text again; the total goes back
    // to 0.
    FOpenAhead = false;
    FFieldNames.clear();
    FQuery->Close();
    FRecordCount = 0;
}

void TUniDBReader::GotoIndex(qint64 index) {
    TLog::GetLogger().Debug(QStringLiteral("TUniDBReader.GotoIndex, param index: ") + QString::number(index) +
                            QStringLiteral(", self index: ") + QString::number(FRowIndex) +
                            QStringLiteral(", RecNo: ") + QString::number(FQuery->RecNo()));
    // Moving to row 1 from another row first requires an active query that is not at its end, each
    // raising its own message.
    if (index == 1 && FRowIndex != 1) {
        if (!FQuery)
            throw EError(QStringLiteral("Query is nil"));
        if (!FQuery->Active())
            throw EError(QStringLiteral("Query is not active"));
        if (FQuery->Eof())
            throw EError(QStringLiteral("Query is end"));
    }
    // The loop only moves forward: an index at or below FRowIndex leaves the position as it is.
    while (FRowIndex < index)
        Next();
}

bool TUniDBReader::HasNext() {
    return !FQuery->Eof();
}

void TUniDBReader::Next() {
    // FRowIndex counts Next calls from 1, apart from the query's RecNo.
    ++FRowIndex;
    FQuery->Next();
}

QString TUniDBReader::FieldName(int index) const {
    // With the query closed, names come from the last FillFieldNames; an index out of range gives
    // an empty string.
    if (FQuery->Active())
        return FQuery->Field(index).Name();
    return FFieldNames.value(index);
}

const QString &TUniDBReader::Value(int index) {
    // With the query closed or before any row (RecNo 0), the text is empty; IsNull likewise
    // answers false then.
    if (!FQuery->Active() || FQuery->RecNo() == 0)
        return EmptyText();
    return FQuery->FieldText(index);
}

bool TUniDBReader::IsNull(int index) {
    if (!FQuery->Active() || FQuery->RecNo() == 0)
        return false;
    return FQuery->IsNull(index);
}

TColumnType TUniDBReader::ColumnType(int index) const {
    if (!FQuery->Active() || index < 0 || index >= FQuery->FieldCount())
        return TColumnType::Unknown;
    const TDBField &field = FQuery->Field(index);
    // The binding decides first; text bindings fall through to the field type, where integer kinds
    // give Integer and all others Text. Example: a DecimalText binding gives Decimal whatever the
    // field type.
    switch (field.Binding()) {
    case TDBField::TBinding::DecimalText:
        return TColumnType::Decimal;
    case TDBField::TBinding::Double:
        return TColumnType::Float;
    case TDBField::TBinding::Date:
        return TColumnType::Date;
    case TDBField::TBinding::Time:
        return TColumnType::Time;
    case TDBField::TBinding::Timestamp:
        return TColumnType::Timestamp;
    case TDBField::TBinding::Bit:
        return TColumnType::Boolean;
    case TDBField::TBinding::Binary:
    case TDBField::TBinding::LongBinary:
        return TColumnType::Binary;
    case TDBField::TBinding::Text:
    case TDBField::TBinding::LongText:
        break;
    }
    switch (field.DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftLargeint:
    case TFieldType::ftAutoInc:
        return TColumnType::Integer;
    default:
        return TColumnType::Text;
    }
}

QString TUniDBReader::CountSql(const QString &sql) {
    // Example: "select * from T" becomes "select count(1) from (select * from T) a".
    return QStringLiteral("select count(1) from (") + sql + QStringLiteral(") a");
}

qint64 TUniDBReader::QueryRecordCount() {
    return FQuery->RecordCount();
}

void TUniDBReader::CountRows() {
    // The helper decides whether the query's own count can serve for this connection and text; if
    // reading it raises, a count statement is run instead.
    if (FHelper->CanUseRecordCount(FConnection, FSql)) {
        try {
            FRecordCount = QueryRecordCount();
            return;
        } catch (const EError &) {
        }
    }
    const QString countSql = CountSql(FSql);
    try {
        TDBQuery count(FConnection);
        count.SetSql(countSql);
        count.Open();
        bool ok = false;
        // An empty result counts as 0; a value that is not a whole number raises and ends with -1.
        FRecordCount = count.Eof() ? 0 : count.FieldText(0).toLongLong(&ok);
        if (!ok)
            throw EError(QStringLiteral("Cannot access field 'count(1)' as type Integer"));
    } catch (const EError &error) {
        TLog::GetLogger().Debug(QStringLiteral("count query error: ") + countSql + QStringLiteral("\r\n") +
                                error.Message());
        // -1 marks the total as unknown, as for queries; a failed count is only logged at debug
        // level.
        FRecordCount = -1;
    }
}

EDatabaseError TUniDBReader::RunSqlError(const EDatabaseError &error, const QString &statement) {
    // The SQL state and native code are carried over from the database's error.
    return EDatabaseError(QStringLiteral("Run sql error: ") + statement + QStringLiteral("\r\n") +
                              error.Message(),
                          error.SqlState(), error.NativeError());
}

void TUniDBReader::ReportSqlError(const EDatabaseError &error, const QString &statement) {
    // The debug log and the cmdline log both receive the statement and the message.
    TLog::GetLogger().Debug(QStringLiteral("Script Error: ") + statement + QStringLiteral("\r\n") +
                            error.Message());
    TLog::GetLogger(QStringLiteral("cmdline"))
        .Error(QStringLiteral("Run sql error: ") + statement + QStringLiteral("\r\n") + error.Message());
}
