/*
 * Drives one DB2 source. ConfigReader points the reader at its target, ReadSample and
 * DescribeQuery pull column names and preview rows through it, and the Build methods fill the
 * owned table structure that FieldTypeNames and DBTypeNames report. DescribeQuery remembers the
 * SQL it described, so BuildTableStructFromSql can reuse those columns instead of describing
 * again.
 */
#include "options/UDB2SourceBinding.h"

#include "source/UDBConvertObjectFactory.h"
#include "source/UDBTableStruct.h"
#include "source/UPartColumnDataReaderAdapter.h"
#include "source/UUniDBReader.h"

#include <algorithm>

TDB2SourceBinding::TDB2SourceBinding(TDBObjectFactory &database, const TDBConvertObjectFactory &readers)
    : FReader(readers.CreateDataReader()), FTableStruct(std::make_unique<TDBTableStruct>()),
      FAdapter(std::make_unique<TPartColumnDataReaderAdapter>()) {
    // The factory is handed over here, before any Build method fills the structure.
    FTableStruct->SetFactory(&database);
}

TDB2SourceBinding::~TDB2SourceBinding() = default;

// All four setup fields are copied on every call, replacing the reader's earlier target.
void TDB2SourceBinding::ConfigReader(const TReaderSetup &setup) {
    FReader->SetItemType(setup.ItemType);
    FReader->SetSchemaName(setup.SchemaName);
    FReader->SetTableName(setup.TableName);
    FReader->SetSql(setup.Sql);
}

void TDB2SourceBinding::ReadSample(int maxRows, QStringList &columns, QList<QStringList> &rows) {
    // The outputs are cleared first, so after an exception they hold only what was read before it.
    columns.clear();
    rows.clear();
    FReader->OpenFirst(maxRows);
    try {
        // A query's rows are not counted: the sample ends with them.
        const qint64 total = FReader->TotalRows();
        // With 3 counted rows and maxRows 10 this is 3. With an uncounted query it is 10, and the
        // loop stops early once HasNext turns false.
        const int rowCount = total < 0 ? maxRows : static_cast<int>(std::min<qint64>(total, maxRows));
        const int columnCount = FReader->ColumnCount();
        for (int i = 0; i < columnCount; ++i)
            columns.append(FReader->FieldName(i));
        for (int r = 0; r < rowCount && FReader->HasNext(); ++r) {
            // The row after OpenFirst is already current, so only the later passes advance.
            if (r > 0)
                FReader->Next();
            // Next may step past the last row, and this check keeps that end position from being
            // read as a row.
            if (!FReader->HasNext())
                break;
            QStringList row;
            row.reserve(columnCount);
            for (int i = 0; i < columnCount; ++i)
                row.append(FReader->Value(i));
            rows.append(row);
        }
    } catch (...) {
        // Closing here and rethrowing means a failure while reading does not leave the reader
        // open.
        FReader->Close();
        throw;
    }
    FReader->Close();
}

void TDB2SourceBinding::DescribeQuery(bool runFollows, QStringList &columns) {
    columns.clear();
    // Recorded before describing, because BuildTableStructFromSql compares later SQL against this
    // exact text.
    FDescribedSql = FReader->Sql();
    FReader->DescribeColumns(runFollows);
    for (const TUniDBReader::TColumn &column : FReader->DescribedColumns())
        columns.append(column.Name);
}

void TDB2SourceBinding::ClearTableStruct() {
    FTableStruct->Clear();
}

void TDB2SourceBinding::BuildTableStruct(const QString &schema, const QString &table,
                                         const QStringList &columns) {
    FTableStruct->Clear();
    FTableStruct->SchemaName = schema;
    FTableStruct->TableName = table;
    FTableStruct->FillStruct();
    // With no columns given, the selection stays as FillStruct left it.
    if (!columns.isEmpty())
        FTableStruct->SetSelectedFieldNames(columns);
}

void TDB2SourceBinding::BuildTableStructFromNames(const QStringList &columns) {
    FTableStruct->Clear();
    // Only names come in here, with no field types or database types.
    FTableStruct->FieldNames = columns;
    FTableStruct->SetSelectedFieldNames(columns);
}

void TDB2SourceBinding::BuildTableStructFromSql(const QString &sql) {
    FTableStruct->Clear();
    // This is an exact text comparison, so any difference, even in whitespace, makes the structure
    // describe the SQL itself. The same text reuses the names and types the reader already
    // described.
    if (sql != FDescribedSql) {
        FTableStruct->FillStructFromSql(sql);
        return;
    }
    for (const TUniDBReader::TColumn &column : FReader->DescribedColumns())
        FTableStruct->AddField(column.Name, column.Type);
}

QStringList TDB2SourceBinding::FieldTypeNames() const {
    return FTableStruct->FieldTypeNames();
}

QStringList TDB2SourceBinding::DBTypeNames() const {
    return FTableStruct->FieldDBTypes;
}

TTableStruct *TDB2SourceBinding::TableStruct() {
    return FTableStruct.get();
}

TDataReader *TDB2SourceBinding::Reader() {
    return FReader.get();
}

TDataReader *TDB2SourceBinding::ColumnFilteredReader(const QStringList &columnMap) {
    // Wraps the binding's own reader rather than a separate one, so both refer to the same
    // underlying reader.
    return FAdapter->Wrap(FReader.get(), columnMap);
}
