#pragma once

#include "dal/UFieldType.h"
#include "source/UDBReadSettings.h"
#include "source/UDBReader.h"

#include <QList>

#include <memory>

class EDatabaseError;
class TBlobUnloadOptions;
class TDBConnection;
class TDBHelper;
class TDBQuery;
class TDBScript;

// Reads the rows of one table or query through the data-access layer: a
// forward-only query fetching block by block, run through a script runner so
// that a text of several statements leaves the rows of its select open.
class TUniDBReader : public TDBReader {
public:
    TUniDBReader();
    ~TUniDBReader() override;

    // Runs the SQL text; any statement the database refuses raises
    // "Run sql error: " + the statement + CR LF + the database's message.
    void Open() override;
    void Close() override;
    // A table's sample read runs the SQL with the dialect's row limit; a
    // query is opened whole.
    void OpenFirst(int count) override;
    void GotoIndex(qint64 index) override;
    bool HasNext() override;
    void Next() override;
    QString FieldName(int index) const override;
    const QString &Value(int index) override;
    bool IsNull(int index) override;
    // From the result's column: DECIMAL/NUMERIC/DECFLOAT, integers, floating
    // columns, dates, times, timestamps, bits and bytes by their SQL type.
    TColumnType ColumnType(int index) const override;

    static constexpr int DefaultFetchRows = TDBReadSettings::DefaultReadBuffer;

    // One column of the result of the SQL text, as describing it found it.
    struct TColumn {
        QString Name;
        TFieldType Type = TFieldType::ftUnknown;
    };

    // Learns the columns of the SQL text (names and field types) without
    // running it: the statement is prepared and its result described. A text
    // of several statements (declarations before a select) cannot be
    // described before it runs: it is opened as a conversion opens it. So is
    // a statement described without columns (a driver that knows them only
    // from a result), but only when runFollows.
    // runFollows: the conversion opens the reader next; a result opened here
    // stays open for that Open, which reads it rather than running the text
    // again, and a statement the database refuses raises "Run sql error: " +
    // the SQL text + CR LF + the database's message. Otherwise a result opened
    // here is closed again, and a refusal is reported as Open reports a
    // failing statement, with no columns learnt.
    void DescribeColumns(bool runFollows);
    const QList<TColumn> &DescribedColumns() const { return FDescribed; }

    virtual void SetFetchRows(int rows);
    virtual int FetchRows() const;
    // Sets RecordCount for the SQL text just opened.
    virtual void CountRows();
    virtual void SetConnection(TDBConnection *connection);

    TDBQuery &Query() const { return *FQuery; }
    TDBConnection *Connection() const { return FConnection; }
    static QString CountSql(const QString &sql);

protected:
    // The query's own record count; raises when the layer cannot give it.
    qint64 QueryRecordCount();

private:
    void NewQuery();
    void FillFieldNames();
    // A query's rows are not counted before they are read: a count statement
    // would run the query a second time, with whatever it does.
    void CountRowsOfTables();
    bool DescribePrepared(const QString &statement);
    void DescribeByOpening(bool keepOpen);
    void ReportSqlError(const EDatabaseError &error, const QString &statement);
    // "Run sql error: " + statement + CR LF + the database's message.
    static EDatabaseError RunSqlError(const EDatabaseError &error, const QString &statement);

    TDBConnection *FConnection = nullptr;
    std::unique_ptr<TDBQuery> FQuery;
    std::unique_ptr<TDBScript> FScript;
    std::unique_ptr<TDBHelper> FHelper;
    TBlobUnloadOptions *FLobOptions = nullptr;
    int FFetchRows = DefaultFetchRows;
    QList<TColumn> FDescribed;
    // The result DescribeColumns left open for the next Open of the same text.
    bool FOpenAhead = false;
    QString FOpenAheadSql;
    // The statement of the script that the database refused.
    QString FFailedStatement;
};
