/*
 * Runs SQL on the statement handle of a borrowed TDBConnection and walks its result in blocks. The
 * order of calls is fixed: NewStatement makes a fresh handle, then Prepare only describes the
 * result, while Execute describes it, binds it and fetches its first block. After that, Next,
 * Prior, First and MoveTo move the position, and IsNull and Text read the current row. Each driver
 * call that waits on the server goes through Watched, so a stop or the query limit ends it. A
 * result with a large-object column switches to long mode: one row per fetch, with each value read
 * whole into the per-field text cache.
 */
#include "dal/UDBCursor.h"

#include "dal/UDBConnection.h"
#include "dal/UDatabaseError.h"
#include "dal/UOdbcText.h"
#include "platform/UInFlightCall.h"

#include <QByteArray>
#include <QLocale>

#include <sqlext.h>

namespace {

// Bound buffers of one block stay below this size; wide rows get fewer rows
// per fetch rather than a huge allocation.
constexpr qint64 MaxBlockBytes = 32 * 1024 * 1024;

// Added to the driver's own query limit so that Watched cancels first: a QuerySeconds of 30 tells
// the driver 32.
constexpr int DriverLimitGraceSeconds = 2;

// Unlike the query limit set in NewStatement, an attribute the driver refuses here raises
// EDatabaseError.
void SetStatementAttr(SQLHSTMT statement, SQLINTEGER attribute, SQLPOINTER value) {
    EDatabaseError::Check(SQLSetStmtAttr(statement, attribute, value, 0), SQL_HANDLE_STMT, statement,
                          QStringLiteral("SQLSetStmtAttr"));
}

// One driver call that waits on the server, ended early by a stop and by the
// query limit: some drivers (the PostgreSQL one among them) take the limit
// as a wish, and a stop must not wait for a server that does not answer.
template <typename TCall> SQLRETURN Watched(SQLHSTMT statement, int limitSeconds, TCall call) {
    // The cancel action calls SQLCancel on this statement; the limit is given in milliseconds, so
    // 30 seconds becomes 30000.
    const TInFlightCall inFlight([statement] { SQLCancel(statement); }, qint64(limitSeconds) * 1000);
    // When a stop came before the call, the driver is not called at all and SQL_ERROR is taken as
    // its result.
    const SQLRETURN rc = inFlight.End() == TInFlightCall::TEnd::Stopped ? SQLRETURN(SQL_ERROR) : call();
    // End is asked again after the call returns, so a stop or timeout during the call replaces
    // whatever the cancelled driver call returned with the program's own error.
    switch (inFlight.End()) {
    case TInFlightCall::TEnd::Stopped:
        throw ECallStopped(QStringLiteral("The statement was cancelled: the run was stopped"));
    case TInFlightCall::TEnd::TimedOut:
        // The state is HYT00, so callers that test for a timeout state treat this like a driver
        // timeout.
        throw EDatabaseError(QStringLiteral("The statement was cancelled after %1 seconds, the query time "
                                            "limit ([DB2] QueryTimeout in config.ini)")
                                 .arg(limitSeconds),
                             QStringLiteral("HYT00"));
    case TInFlightCall::TEnd::None:
        // Only here, with neither a stop nor a timeout, does the driver's code reach the caller's
        // Check.
        break;
    }
    return rc;
}

} // namespace

TDBCursor::TDBCursor(TDBConnection &connection, const TOptions &options)
    : FConnection(connection), FOptions(options) {
    // Only the first character of the system decimal point is used; an empty one keeps the default
    // '.'.
    const QString point = QLocale::system().decimalPoint();
    if (!point.isEmpty())
        FDecimalPoint = point.at(0);
}

TDBCursor::~TDBCursor() {
    // SQL_CLOSE closes any open result on the statement before the handle member goes.
    if (!FStatement.IsNull())
        SQLFreeStmt(FStatement.Get(), SQL_CLOSE);
}

// Clears the statement's text, fields and executed flag, then takes a new handle. Handle() raises
// when the connection is closed, so this is where a closed connection fails.
void TDBCursor::NewStatement(const QString &sql) {
    FSql = sql;
    FExecuted = false;
    FFields.clear();
    FStatement = TOdbcHandle(SQL_HANDLE_STMT, FConnection.Handle());
    // Only two-way cursors ask for a static cursor; forward-only ones keep the driver's default.
    if (!FOptions.UniDirectional)
        SetStatementAttr(Statement(), SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC));
    // The program cancels at the limit itself (Watched); the driver is told a
    // little later, as a second line should a driver not take the cancel
    // from another thread, so that the program's cancel and its words come
    // first. Drivers that do not support a query limit keep their own (no error).
    if (const int seconds = FConnection.Timeouts().QuerySeconds; seconds > 0)
        SQLSetStmtAttr(Statement(), SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds + DriverLimitGraceSeconds)),
                       0);
}

// FExecuted stays false, so HasResult is false after a prepare even when fields were described,
// and no buffers are bound.
void TDBCursor::Prepare(const QString &sql) {
    NewStatement(sql);
    std::vector<SQLWCHAR> text = TOdbcText::ToSql(sql);
    EDatabaseError::Check(
        Watched(Statement(), FConnection.Timeouts().QuerySeconds,
                [&] { return SQLPrepareW(Statement(), text.data(), SQLINTEGER(text.size() - 1)); }),
        SQL_HANDLE_STMT, Statement(), QStringLiteral("SQLPrepare"));
    // Drivers that defer the prepare (IBM's CLI driver, the PostgreSQL driver)
    // send it with the first question about the result, so a statement the
    // database refuses fails here.
    SQLSMALLINT columns = 0;
    EDatabaseError::Check(Watched(Statement(), FConnection.Timeouts().QuerySeconds,
                                  [&] { return SQLNumResultCols(Statement(), &columns); }),
                          SQL_HANDLE_STMT, Statement(), QStringLiteral("SQLNumResultCols"));
    if (columns > 0)
        Describe();
}

void TDBCursor::Execute(const QString &sql) {
    NewStatement(sql);
    std::vector<SQLWCHAR> text = TOdbcText::ToSql(sql);
    const SQLRETURN rc = Watched(Statement(), FConnection.Timeouts().QuerySeconds, [&] {
        return SQLExecDirectW(Statement(), text.data(), SQLINTEGER(text.size() - 1));
    });
    EDatabaseError::Check(rc, SQL_HANDLE_STMT, Statement(), QStringLiteral("Execute"));
    FExecuted = true;
    SQLSMALLINT columns = 0;
    // SQL_NO_DATA from SQLExecDirect means the statement touched no rows and has no result, so the
    // column count stays 0 and RowsAffected becomes 0.
    if (rc != SQL_NO_DATA)
        EDatabaseError::Check(SQLNumResultCols(Statement(), &columns), SQL_HANDLE_STMT, Statement(),
                              QStringLiteral("SQLNumResultCols"));
    if (columns == 0) {
        // Stays -1 ("unknown") unless SQLRowCount reports a count.
        SQLLEN affected = rc == SQL_NO_DATA ? 0 : -1;
        if (rc != SQL_NO_DATA)
            SQLRowCount(Statement(), &affected);
        FRowsAffected = affected;
        return;
    }
    Describe();
    Bind();
    // RecNo stays 0 until the first fetch succeeds, so an empty result leaves RecNo 0 and Eof
    // true; IsNull then answers true and Text answers empty.
    FRecNo = 0;
    FBof = true;
    if (FetchBlock(SQL_FETCH_ABSOLUTE, 1, 1)) {
        FRecNo = 1;
        FBlockRow = 0;
        FEof = false;
    } else {
        FEof = true;
    }
}

void TDBCursor::Describe() {
    SQLSMALLINT columns = 0;
    SQLNumResultCols(Statement(), &columns);
    FFields.clear();
    // Columns are numbered from 1 in ODBC; SQLUSMALLINT keeps the loop from running when the count
    // is 0.
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(columns); ++i) {
        SQLWCHAR name[512] = {};
        SQLSMALLINT nameLength = 0, sqlType = 0, scale = 0, nullable = 0;
        SQLULEN size = 0;
        EDatabaseError::Check(SQLDescribeColW(Statement(), i, name, SQLSMALLINT(std::size(name)), &nameLength,
                                              &sqlType, &size, &scale, &nullable),
                              SQL_HANDLE_STMT, Statement(), QStringLiteral("SQLDescribeCol"));
        // nameLength counts the whole name, which may exceed the buffer, so it is capped at 511
        // units to leave room for the terminator.
        FFields.push_back(
            std::make_unique<TDBField>(TOdbcText::FromSql(name, qMin<qsizetype>(nameLength, 511)), sqlType,
                                       qint64(size), scale, nullable != SQL_NO_NULLS, FOptions.Unicode));
    }
    // One cache entry and one NULL flag per field. A cache RecNo of -1 matches no row, so no text
    // from an earlier statement is served.
    FCache.assign(FFields.size(), TValueCache());
    FLongNull.assign(FFields.size(), true);
}

void TDBCursor::Bind() {
    FLongMode = false;
    // Each row costs its elements plus one SQLLEN indicator per field. With three 1000-byte fields
    // that is 3024 bytes, and 50 rows give 151200 bytes, well below the cap. A 1,000,000-byte row
    // with 65535 rows asked for drops to 33 rows.
    qint64 rowBytes = 0;
    for (const auto &field : FFields) {
        FLongMode = FLongMode || field->IsLong();
        rowBytes += field->ElementBytes() + qint64(sizeof(SQLLEN));
    }
    qint64 rows = qBound(1, FOptions.FetchRows, 65535);
    // Large-object columns are not bound; ReadLongRow reads them with SQLGetData, one row per
    // fetch.
    if (FLongMode)
        rows = 1;
    else if (rowBytes * rows > MaxBlockBytes)
        rows = qMax<qint64>(1, MaxBlockBytes / qMax<qint64>(rowBytes, 1));
    FRowArraySize = SQLULEN(rows);
    FRowStatus.assign(size_t(rows), 0);
    // Binding by column puts each field's rows side by side in its own buffer. The driver keeps
    // the addresses of FRowsFetchedByDriver and FRowStatus, so both must stay in place while the
    // statement fetches.
    SetStatementAttr(Statement(), SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN));
    SetStatementAttr(Statement(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(FRowArraySize));
    SetStatementAttr(Statement(), SQL_ATTR_ROWS_FETCHED_PTR, &FRowsFetchedByDriver);
    SetStatementAttr(Statement(), SQL_ATTR_ROW_STATUS_PTR, FRowStatus.data());
    for (size_t i = 0; i < FFields.size(); ++i) {
        TDBField &field = *FFields[i];
        // In long mode every field gets a one-element buffer, used only by ReadLongRow's default
        // branch through SQLGetData.
        field.Allocate(FLongMode ? 1 : FRowArraySize);
        if (FLongMode)
            continue;
        EDatabaseError::Check(SQLBindCol(Statement(), SQLUSMALLINT(i + 1), field.CType(), field.Buffer(),
                                         field.ElementBytes(), field.Indicator()),
                              SQL_HANDLE_STMT, Statement(), QStringLiteral("SQLBindCol"));
    }
}

bool TDBCursor::FetchBlock(SQLSMALLINT orientation, SQLLEN offset, int blockStart) {
    // Reset first, so a fetch that reports no row count answers false.
    FRowsFetchedByDriver = 0;
    const SQLRETURN rc = Watched(Statement(), FConnection.Timeouts().QuerySeconds, [&] {
        // A forward-only cursor ignores orientation and offset; its callers always ask for the
        // block right after the current one, so SQLFetch delivers the same rows.
        return FOptions.UniDirectional ? SQLFetch(Statement())
                                       : SQLFetchScroll(Statement(), orientation, offset);
    });
    if (rc == SQL_NO_DATA)
        return false;
    EDatabaseError::Check(rc, SQL_HANDLE_STMT, Statement(), QStringLiteral("Fetch"));
    if (FRowsFetchedByDriver == 0)
        return false;
    FRowsInBlock = FRowsFetchedByDriver;
    FBlockStart = blockStart;
    // A high-water mark: a block starting at row 51 with 50 rows raises FetchedRows to 100, and
    // moving back never lowers it.
    FFetchedRows = qMax(FFetchedRows, FBlockStart + int(FRowsInBlock) - 1);
    if (FLongMode)
        ReadLongRow();
    return true;
}

void TDBCursor::Next() {
    // RecNo 0 means there are no rows, and Eof means the end was already reached; in both cases
    // nothing moves.
    if (FEof || FRecNo == 0)
        return;
    FBof = false;
    if (FBlockRow + 1 < FRowsInBlock) {
        ++FBlockRow;
        ++FRecNo;
        return;
    }
    // At the end of a block, the next block is fetched starting at the following row. When nothing
    // comes, Eof is set and RecNo stays on the last row.
    if (FetchBlock(SQL_FETCH_ABSOLUTE, FRecNo + 1, FRecNo + 1)) {
        FBlockRow = 0;
        ++FRecNo;
    } else {
        FEof = true;
    }
}

void TDBCursor::CheckScrollable() const {
    if (FOptions.UniDirectional)
        throw EDatabaseError(QStringLiteral("Operation is not allowed on a unidirectional dataset"));
}

void TDBCursor::Prior() {
    CheckScrollable();
    // On row 1 or before, only Bof is set and the position stays where it is.
    if (FRecNo <= 1) {
        FBof = true;
        return;
    }
    FEof = false;
    MoveTo(FRecNo - 1);
}

void TDBCursor::First() {
    if (FRecNo <= 1 && !HasResult())
        return;
    // A forward-only cursor can only stay where it is: on row 1 nothing happens, and beyond row 1
    // CheckScrollable raises.
    if (FOptions.UniDirectional) {
        if (FRecNo > 1)
            CheckScrollable();
        return;
    }
    MoveTo(1);
    FBof = true;
}

void TDBCursor::MoveTo(int recNo) {
    if (FRecNo == 0 || recNo < 1)
        return;
    if (FOptions.UniDirectional && recNo < FRecNo)
        CheckScrollable();
    // When the wanted row is in the current block, only the index inside the block changes and no
    // fetch is made.
    if (recNo >= FBlockStart && recNo < FBlockStart + int(FRowsInBlock)) {
        FBlockRow = SQLULEN(recNo - FBlockStart);
        FRecNo = recNo;
        FEof = false;
        return;
    }
    if (FOptions.UniDirectional) {
        // Forward-only moves step with Next until the row is reached or the result ends.
        while (FRecNo < recNo && !FEof)
            Next();
        return;
    }
    // A block ending at the wanted row serves moves backwards as well.
    const int start = recNo < FRecNo ? qMax(1, recNo - int(FRowArraySize) + 1) : recNo;
    // Moving back from row 120 to row 80 with 50 rows per fetch fetches rows 31 to 80 and stands
    // on block row 49, so further Prior calls need no fetch.
    if (FetchBlock(SQL_FETCH_ABSOLUTE, start, start) && recNo < FBlockStart + int(FRowsInBlock)) {
        FBlockRow = SQLULEN(recNo - FBlockStart);
        FRecNo = recNo;
        FEof = false;
    } else {
        FEof = true;
    }
}

int TDBCursor::FieldIndex(const QString &name) const {
    for (size_t i = 0; i < FFields.size(); ++i)
        if (FFields[i]->Name().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool TDBCursor::IsNull(int field) const {
    // The field index is not checked and must lie in 0 to FieldCount()-1.
    if (FRecNo == 0)
        return true;
    if (FLongMode)
        return FLongNull[size_t(field)];
    return FFields[size_t(field)]->IsNull(FBlockRow);
}

const QString &TDBCursor::Text(int field) {
    TValueCache &cache = FCache[size_t(field)];
    // In long mode ReadLongRow filled the cache with RecNo equal to FBlockStart, which is the
    // current row because each block holds one row, so the value is served from here.
    if (cache.RecNo == FRecNo && FRecNo > 0)
        return cache.Text;
    if (FRecNo == 0 || FLongMode) {
        cache.Text.resize(0);
        return cache.Text;
    }
    const TDBField &f = *FFields[size_t(field)];
    // A value the driver cut short in its bound buffer is read again whole.
    if (f.IsTruncated(FBlockRow))
        ReadWhole(field, cache.Text);
    else
        f.FormatText(FBlockRow, FDecimalPoint, cache.Text);
    cache.RecNo = FRecNo;
    return cache.Text;
}

// A value longer than its bound buffer (a driver that under-reports a
// column's size) is read again whole from the row it stands on.
void TDBCursor::ReadWhole(int field, QString &out) {
    // With more than one row per block, SQLSetPos moves the driver to the current row (numbered
    // from 1) so that SQLGetData reads that row; a one-row block is already there.
    if (FRowArraySize > 1)
        EDatabaseError::Check(
            SQLSetPos(Statement(), SQLSETPOSIROW(FBlockRow + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE),
            SQL_HANDLE_STMT, Statement(), QStringLiteral("SQLSetPos"));
    const TDBField &f = *FFields[size_t(field)];
    if (f.Binding() == TDBField::TBinding::Binary)
        ReadWholeBinary(SQLUSMALLINT(field + 1), out);
    else
        ReadWholeText(SQLUSMALLINT(field + 1), out);
    // Decimals are read as text with '.', which is replaced by the locale's decimal point; only
    // the first '.' is changed.
    if (f.Binding() == TDBField::TBinding::DecimalText && FDecimalPoint != u'.') {
        const qsizetype point = out.indexOf(u'.');
        if (point >= 0)
            out[point] = FDecimalPoint;
    }
}

bool TDBCursor::ReadWholeText(SQLUSMALLINT column, QString &out) {
    out.resize(0);
    SQLWCHAR chunk[8192];
    constexpr SQLLEN chunkBytes = sizeof(chunk);
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN rc = SQLGetData(Statement(), column, SQL_C_WCHAR, chunk, chunkBytes, &length);
        if (rc == SQL_NO_DATA)
            return false;
        EDatabaseError::Check(rc, SQL_HANDLE_STMT, Statement(), QStringLiteral("SQLGetData"));
        if (length == SQL_NULL_DATA)
            return true;
        // A chunk is the last one when its length is known and fits with room for the terminator;
        // otherwise the driver filled the chunk minus its terminator. With 2-byte units, a
        // 10000-unit value comes as 8191 units and then 1809 units.
        const bool last = length != SQL_NO_TOTAL && length <= chunkBytes - SQLLEN(sizeof(SQLWCHAR));
        const qsizetype units = last ? length / qsizetype(sizeof(SQLWCHAR)) : qsizetype(std::size(chunk)) - 1;
        // Copying SQLWCHAR units as QChar needs a 16-bit SQLWCHAR.
        out.append(reinterpret_cast<const QChar *>(chunk), units);
        if (last)
            return false;
    }
}

bool TDBCursor::ReadWholeBinary(SQLUSMALLINT column, QString &out) {
    QByteArray bytes;
    unsigned char chunk[16384];
    constexpr SQLLEN chunkBytes = sizeof(chunk);
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN rc = SQLGetData(Statement(), column, SQL_C_BINARY, chunk, chunkBytes, &length);
        // SQL_NO_DATA (nothing left to read) gives whatever text has been gathered, with the
        // answer that the value is not NULL.
        if (rc == SQL_NO_DATA)
            break;
        EDatabaseError::Check(rc, SQL_HANDLE_STMT, Statement(), QStringLiteral("SQLGetData"));
        if (length == SQL_NULL_DATA) {
            out.resize(0);
            return true;
        }
        // Binary data has no terminator, so any known length that fits the chunk marks the last
        // part.
        const bool last = length != SQL_NO_TOTAL && length <= chunkBytes;
        bytes.append(reinterpret_cast<const char *>(chunk), last ? length : chunkBytes);
        if (last)
            break;
    }
    // Binary values reach the caller as hex text built from all the collected bytes.
    TDBField::FormatHex(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(), out);
    return false;
}

// Rows of a result with a large-object column come one at a time and every
// value is taken whole, in column order, as the drivers allow.
void TDBCursor::ReadLongRow() {
    // Columns are read strictly in ascending order, because unbound columns are commonly readable
    // only in that order.
    for (size_t i = 0; i < FFields.size(); ++i) {
        TDBField &field = *FFields[i];
        TValueCache &cache = FCache[i];
        const auto column = SQLUSMALLINT(i + 1);
        switch (field.Binding()) {
        case TDBField::TBinding::Text:
        case TDBField::TBinding::DecimalText:
        case TDBField::TBinding::LongText:
            FLongNull[i] = ReadWholeText(column, cache.Text);
            if (field.Binding() == TDBField::TBinding::DecimalText && FDecimalPoint != u'.') {
                const qsizetype point = cache.Text.indexOf(u'.');
                if (point >= 0)
                    cache.Text[point] = FDecimalPoint;
            }
            break;
        case TDBField::TBinding::Binary:
        case TDBField::TBinding::LongBinary:
            FLongNull[i] = ReadWholeBinary(column, cache.Text);
            break;
        default:
            // Any other type is read into the field's one-element buffer and formatted from
            // element 0, as bound values are.
            EDatabaseError::Check(SQLGetData(Statement(), column, field.CType(), field.Buffer(),
                                             field.ElementBytes(), field.Indicator()),
                                  SQL_HANDLE_STMT, Statement(), QStringLiteral("SQLGetData"));
            FLongNull[i] = field.IsNull(0);
            field.FormatText(0, FDecimalPoint, cache.Text);
            break;
        }
        // Marks the cached text as belonging to the row just fetched, which Text checks against
        // RecNo.
        cache.RecNo = FBlockStart;
    }
}
