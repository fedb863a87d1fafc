/*
 * Owns at most one cursor for the current result and builds a new one on every Open or Describe;
 * changing the SQL or the connection closes it first. Navigation forwards to the cursor, and
 * RecordCount either reports the fetched rows or runs and caches a separate count statement.
 */
#include "dal/UDBQuery.h"

#include "dal/UDBConnection.h"
#include "dal/UDatabaseError.h"

TDBQuery::TDBQuery(TDBConnection *connection) : FConnection(connection) {}

TDBQuery::~TDBQuery() = default;

void TDBQuery::SetConnection(TDBConnection *connection) {
    Close();
    FConnection = connection;
}

void TDBQuery::SetSql(const QString &sql) {
    Close();
    FSql = sql;
}

TDBCursor::TOptions TDBQuery::CursorOptions() const {
    TDBCursor::TOptions options = FOptions;
    options.Unicode = FConnection && FConnection->UseUnicode();
    return options;
}

void TDBQuery::Open() {
    Close();
    if (!FConnection)
        throw EDatabaseError(QStringLiteral("Connection is not defined"));
    // The cursor is kept only after Execute returns, so a failing statement leaves the query
    // closed.
    auto cursor = std::make_unique<TDBCursor>(*FConnection, CursorOptions());
    cursor->Execute(FSql);
    FCursor = std::move(cursor);
}

void TDBQuery::Describe() {
    Close();
    if (!FConnection)
        throw EDatabaseError(QStringLiteral("Connection is not defined"));
    auto cursor = std::make_unique<TDBCursor>(*FConnection, CursorOptions());
    cursor->Prepare(FSql);
    FCursor = std::move(cursor);
}

void TDBQuery::AttachCursor(std::unique_ptr<TDBCursor> cursor) {
    Close();
    FSql = cursor->Sql();
    FCursor = std::move(cursor);
}

void TDBQuery::Close() {
    FCursor.reset();
    // -1 marks the count as not yet taken, so the next RecordCount reruns its count statement.
    FRecordCount = -1;
}

TDBCursor &TDBQuery::RequireActive() const {
    if (!Active())
        throw EDatabaseError(QStringLiteral("Dataset is not active"));
    return *FCursor;
}

// Next and First do nothing on an inactive query, whereas Prior and MoveTo raise through
// RequireActive.
void TDBQuery::Next() {
    if (Active())
        FCursor->Next();
}

void TDBQuery::Prior() {
    RequireActive().Prior();
}

void TDBQuery::First() {
    if (Active())
        FCursor->First();
}

void TDBQuery::MoveTo(int recNo) {
    RequireActive().MoveTo(recNo);
}

qint64 TDBQuery::RecordCount() {
    if (!Active())
        return 0;
    if (!FQueryRecCount)
        return FCursor->FetchedRows();
    if (FRecordCount < 0) {
        TDBCursor counter(*FConnection, TDBCursor::TOptions{1, true, false});
        // Wraps the current cursor's SQL, so an attached script result is counted by its own
        // statement. The count stays cached until Close. No row, or a first field that is not a
        // number, raises.
        counter.Execute(QStringLiteral("select count(*) from (") + FCursor->Sql() + QStringLiteral(") a"));
        bool ok = false;
        const qint64 count = counter.HasResult() && counter.RecNo() > 0 ? counter.Text(0).toLongLong(&ok) : 0;
        if (!ok)
            throw EDatabaseError(QStringLiteral("Cannot access field 'count(*)' as type Integer"));
        FRecordCount = count;
    }
    return FRecordCount;
}

QString TDBQuery::FieldText(const QString &name) {
    const int index = FieldIndex(name);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return FCursor->Text(index);
}
