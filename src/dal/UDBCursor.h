#pragma once

#include "dal/UDBField.h"
#include "dal/UOdbcHandle.h"

#include <QString>

#include <memory>
#include <vector>

class TDBConnection;

// One executed statement and, when it returned rows, its open result: the
// fields with their bound block buffers and the position in the result.
// Rows are fetched "rows per fetch" at a time (the ODBC row-array size);
// a forward-only cursor never moves back, a two-way one is scrollable.
// A result with a large-object column is read one row at a time, each value
// taken whole from the driver.
class TDBCursor {
public:
    struct TOptions {
        int FetchRows = 50;
        bool UniDirectional = true;
        bool Unicode = false;
    };

    TDBCursor(TDBConnection &connection, const TOptions &options);
    ~TDBCursor();
    TDBCursor(const TDBCursor &) = delete;
    TDBCursor &operator=(const TDBCursor &) = delete;

    // Runs sql; raises EDatabaseError with the driver's message. Afterwards the
    // cursor stands on the first row of its result, if any.
    void Execute(const QString &sql);
    // Prepares sql and describes its result without running it: the fields
    // (names, types, sizes) are known, no row is fetched and the statement's
    // effects do not happen. A statement that returns no rows, or one the
    // driver describes only once it has run, has no fields. Raises
    // EDatabaseError with the driver's message when the database refuses sql.
    void Prepare(const QString &sql);

    const QString &Sql() const { return FSql; }
    // The statement ran and returned rows.
    bool HasResult() const { return FExecuted && !FFields.empty(); }
    // Rows changed by a statement that returned no rows (-1 when unknown).
    qint64 RowsAffected() const { return FRowsAffected; }
    int FetchRows() const { return int(FRowArraySize); }

    int FieldCount() const { return int(FFields.size()); }
    const TDBField &Field(int index) const { return *FFields[size_t(index)]; }
    int FieldIndex(const QString &name) const; // -1 when absent; names compare without case

    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    // 1-based number of the current row; 0 when the result has no rows.
    int RecNo() const { return FRecNo; }
    // Rows the driver has delivered so far (the highest row number seen).
    int FetchedRows() const { return FFetchedRows; }

    void Next();
    // Two-way cursors only.
    void Prior();
    void First();
    // Moves to row recNo (1-based); a forward-only cursor only moves forward.
    void MoveTo(int recNo);

    bool IsNull(int field) const;
    // The value text of field in the current row (see TDBField::FormatText);
    // the reference stays valid until the cursor moves.
    const QString &Text(int field);

    // SQLCancel on the statement: the call another thread is in returns with
    // the driver's "operation canceled" error.
    void Cancel();

private:
    struct TValueCache {
        QString Text;
        int RecNo = -1;
    };

    void NewStatement(const QString &sql);
    void Describe();
    void Bind();
    bool FetchBlock(SQLSMALLINT orientation, SQLLEN offset, int blockStart);
    void ReadLongRow();
    void ReadWhole(int field, QString &out);
    // Both answer whether the value is NULL.
    bool ReadWholeText(SQLUSMALLINT column, QString &out);
    bool ReadWholeBinary(SQLUSMALLINT column, QString &out);
    void CheckScrollable() const;
    SQLHSTMT Statement() const { return FStatement.Get(); }

    TDBConnection &FConnection;
    TOptions FOptions;
    TOdbcHandle FStatement;
    QString FSql;
    qint64 FRowsAffected = -1;
    bool FExecuted = false;
    std::vector<std::unique_ptr<TDBField>> FFields;
    std::vector<TValueCache> FCache;
    std::vector<bool> FLongNull;
    bool FLongMode = false;
    QChar FDecimalPoint = u'.';
    SQLULEN FRowArraySize = 1;
    SQLULEN FRowsInBlock = 0;
    SQLULEN FRowsFetchedByDriver = 0;
    std::vector<SQLUSMALLINT> FRowStatus;
    SQLULEN FBlockRow = 0;
    int FBlockStart = 1;
    int FRecNo = 0;
    int FFetchedRows = 0;
    bool FEof = true;
    bool FBof = true;
};
