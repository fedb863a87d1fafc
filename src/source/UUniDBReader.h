#pragma once

#include "source/UDBReader.h"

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

    static constexpr int DefaultFetchRows = 50;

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
    void OnScriptError(const EDatabaseError &error, const QString &statement);

    TDBConnection *FConnection = nullptr;
    std::unique_ptr<TDBQuery> FQuery;
    std::unique_ptr<TDBScript> FScript;
    std::unique_ptr<TDBHelper> FHelper;
    TBlobUnloadOptions *FLobOptions = nullptr;
    int FFetchRows = DefaultFetchRows;
};
