#pragma once

#include "dal/UDBCursor.h"

#include <QMap>
#include <QString>

#include <memory>

class TDBConnection;

// A query on a borrowed connection: its SQL text, how its result is read
// (forward only or both ways, rows per fetch), whether the layer finds the
// record count by a count statement ("QueryRecCount"), and the open result.
class TDBQuery {
public:
    explicit TDBQuery(TDBConnection *connection = nullptr);
    ~TDBQuery();
    TDBQuery(const TDBQuery &) = delete;
    TDBQuery &operator=(const TDBQuery &) = delete;

    TDBConnection *Connection() const { return FConnection; }
    void SetConnection(TDBConnection *connection);
    const QString &Sql() const { return FSql; }
    void SetSql(const QString &sql);
    bool UniDirectional() const { return FOptions.UniDirectional; }
    void SetUniDirectional(bool value) { FOptions.UniDirectional = value; }
    // Rows per fetch round trip (the ODBC row-array size) of the next open.
    int FetchRows() const { return FOptions.FetchRows; }
    void SetFetchRows(int value) { FOptions.FetchRows = value; }
    bool QueryRecCount() const { return FQueryRecCount; }
    void SetQueryRecCount(bool value) { FQueryRecCount = value; }
    // Options by name, such as "FetchAll"; empty when unset.
    QString SpecificOption(const QString &name) const { return FSpecificOptions.value(name.toLower()); }
    void SetSpecificOption(const QString &name, const QString &value) {
        FSpecificOptions[name.toLower()] = value;
    }

    // Runs the SQL text; the query is active when it returned rows. Raises
    // EDatabaseError with the driver's message.
    void Open();
    // Same as Open, for statements that return no rows.
    void Execute() { Open(); }
    // Prepares the SQL text and describes its result without running it: the
    // fields are known (FieldCount, Field) while the query stays inactive,
    // without rows. Raises EDatabaseError with the driver's message.
    void Describe();
    void Close();
    bool Active() const { return FCursor && FCursor->HasResult(); }
    // Rows changed by the last statement that returned no rows.
    qint64 RowsAffected() const { return FCursor ? FCursor->RowsAffected() : -1; }

    // The fields of the open or described result.
    int FieldCount() const { return FCursor ? FCursor->FieldCount() : 0; }
    const TDBField &Field(int index) const { return FCursor->Field(index); }
    int FieldIndex(const QString &name) const { return FCursor ? FCursor->FieldIndex(name) : -1; }

    bool Eof() const { return !Active() || FCursor->Eof(); }
    bool Bof() const { return !Active() || FCursor->Bof(); }
    int RecNo() const { return Active() ? FCursor->RecNo() : 0; }
    void Next();
    void Prior();
    void First();
    void MoveTo(int recNo);
    // With QueryRecCount the result's row total from a count statement
    // (raises when that statement fails); otherwise the rows fetched so far.
    qint64 RecordCount();

    bool IsNull(int field) const { return FCursor->IsNull(field); }
    // The current row's value text of a field; see TDBField::FormatText.
    const QString &FieldText(int field) { return FCursor->Text(field); }
    // By name; raises "Field '<name>' not found" when absent.
    QString FieldText(const QString &name);

    // The result of a statement the script runner executed becomes this
    // query's open result.
    void AttachCursor(std::unique_ptr<TDBCursor> cursor);
    TDBCursor::TOptions CursorOptions() const;

private:
    TDBCursor &RequireActive() const;

    TDBConnection *FConnection;
    QString FSql;
    TDBCursor::TOptions FOptions;
    bool FQueryRecCount = false;
    QMap<QString, QString> FSpecificOptions;
    std::unique_ptr<TDBCursor> FCursor;
    qint64 FRecordCount = -1;
};
