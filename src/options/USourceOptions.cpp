/*
 * Base source options. They keep the origin column names and sample rows read through the owned
 * binding, plus a column selection stored as decimal 0-based position strings. PrepareConvert
 * fixes the order a conversion needs: refresh the columns with runFollows set, drop an invalid
 * selection, fall back to all columns, build the table structure from the selected names, then
 * configure the reader. DataReader returns the plain reader when the selection has as many entries
 * as the origin list, and otherwise returns a reader filtered by the position list.
 */
#include "options/USourceOptions.h"

#include "dal/UDatabaseError.h"
#include "log/ULog.h"
#include "options/USourceAccess.h"
#include "platform/UMyIniFile.h"

// The binding comes from whichever source side is current at construction; installing another side
// later does not change objects already built.
TSourceOptions::TSourceOptions() : FBinding(TSourceAccess::Current().NewBinding()) {}

TSourceOptions::~TSourceOptions() = default;

void TSourceOptions::SaveToFile(const QString &fileName, const QString &section) {
    QStringList positions;
    positions.reserve(FSelectedColumns.size());
    // Stored 1-based, so positions 0 and 2 are written as "1|3".
    for (const QString &column : FSelectedColumns)
        positions.append(QString::number(column.toInt() + 1));
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("Columns"), positions.join(QLatin1Char('|')));
    ini.WriteBool(section, QStringLiteral("MapColumns"), FMapColumns);
}

void TSourceOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    const QString columns = ini.ReadString(section, QStringLiteral("Columns"));
    // An empty or missing key keeps the current selection instead of clearing it.
    if (!columns.isEmpty()) {
        FSelectedColumns.clear();
        for (const QString &part : columns.split(QLatin1Char('|')))
            FSelectedColumns.append(QString::number(part.toInt() - 1));
    }
    FMapColumns = ini.ReadBool(section, QStringLiteral("MapColumns"), false);
}

bool TSourceOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TSourceOptions>(other);
    // Comparing the joined text keeps order significant, so [0,1] differs from [1,0].
    return FSelectedColumns.join(QLatin1Char('\n')) == o.FSelectedColumns.join(QLatin1Char('\n')) &&
           FMapColumns == o.FMapColumns;
}

void TSourceOptions::Refresh() {
    RefreshColumns(false);
}

void TSourceOptions::RefreshColumns(bool runFollows) {
    FOriginColumns.clear();
    FBinding->ClearTableStruct();
    // Only the columns are cleared here. Sample rows are left to ReadColumns: the base version
    // always clears them, and the query version clears them only when its text has changed.
    ReadColumns(runFollows, FOriginColumns, FSampleRows);
}

void TSourceOptions::ReadColumns(bool runFollows, QStringList &columns, QList<QStringList> &rows) {
    rows.clear();
    ConfigReaderForSample();
    try {
        FBinding->ReadSample(SampleRowCount, columns, rows);
    } catch (const EDatabaseError &e) {
        // A conversion must not go on without the columns; loading a session
        // or refreshing a page shows a source the database refuses to read
        // without them instead.
        if (runFollows)
            throw;
        // Both lists are emptied so that a partly filled read leaves no half result.
        columns.clear();
        rows.clear();
        TLog::GetLogger().Debug(QStringLiteral("SourceOptions.ReadColumns: ") + e.Message());
    }
}

void TSourceOptions::RefreshSample() {
    // Unlike ReadColumns, this path does not catch a database error, so the error reaches the
    // caller.
    FOriginColumns.clear();
    FSampleRows.clear();
    FBinding->ClearTableStruct();
    ConfigReaderForSample();
    FBinding->ReadSample(SampleRowCount, FOriginColumns, FSampleRows);
}

TDataReader *TSourceOptions::DataReader() {
    // Only the counts are compared, so any selection as long as the origin list gets the
    // unfiltered reader.
    if (SelectedColumnCount() == OriginColumnCount())
        return FBinding->Reader();
    return FBinding->ColumnFilteredReader(FSelectedColumns);
}

void TSourceOptions::ConfigReaderForSample() {
    ConfigReaderForConvert();
}

void TSourceOptions::BuildTableStruct() {
    FBinding->ClearTableStruct();
    // The structure is built from names alone, in selection order.
    FBinding->BuildTableStructFromNames(SelectedColumnNames());
}

void TSourceOptions::ValidateSelection() {
    // A position below zero (a damaged "Columns" value) names no column either.
    for (const QString &column : FSelectedColumns) {
        const int position = column.toInt();
        // A single bad position discards the whole selection; for example, position 5 with five
        // origin columns clears it, and PrepareConvert then selects all columns.
        if (position < 0 || position >= FOriginColumns.size()) {
            FSelectedColumns.clear();
            return;
        }
    }
}

void TSourceOptions::BeforePrepare() {}

void TSourceOptions::RebuildTableStruct() {
    BuildTableStruct();
}

void TSourceOptions::PrepareConvert() {
    TLogger &log = TLog::GetLogger();
    log.Debug(QStringLiteral("SourceOptions.PrepareConvert BeforePrepare"));
    BeforePrepare();
    log.Debug(QStringLiteral("SourceOptions.PrepareConvert Refresh"));
    RefreshColumns(true);
    ValidateSelection();
    if (FSelectedColumns.isEmpty())
        SelectAll();
    log.Debug(QStringLiteral("SourceOptions.PrepareConvert BuildTableStruct"));
    BuildTableStruct();
    log.Debug(QStringLiteral("SourceOptions.PrepareConvert ConfigReaderForConvert"));
    ConfigReaderForConvert();
}

bool TSourceOptions::IsColumnSelected(int index) const {
    return SelectedIndexOf(index) >= 0;
}

int TSourceOptions::SelectedIndexOf(int index) const {
    // Returns the place within the selection, or -1 if absent; for selection [2,0], column 0 gives
    // 1.
    return static_cast<int>(FSelectedColumns.indexOf(QString::number(index)));
}

void TSourceOptions::SelectColumn(int index) {
    // There is no duplicate check, so selecting a column twice adds it twice.
    FSelectedColumns.append(QString::number(index));
}

void TSourceOptions::ClearSelection() {
    FSelectedColumns.clear();
}

void TSourceOptions::SelectAll() {
    FSelectedColumns.clear();
    for (int i = 0; i < FOriginColumns.size(); ++i)
        FSelectedColumns.append(QString::number(i));
}

QStringList TSourceOptions::SelectedColumnNames() const {
    QStringList names;
    names.reserve(FSelectedColumns.size());
    for (const QString &column : FSelectedColumns)
        names.append(FOriginColumns.value(column.toInt()));
    return names;
}

QStringList TSourceOptions::FieldTypeNames() const {
    return FBinding->FieldTypeNames();
}

TTableStruct *TSourceOptions::TableStruct() {
    return FBinding->TableStruct();
}

void TSourceOptions::SetItemNameTexts(const QString &name) {
    // The name and the caption are always set together to the same text.
    FItemName = name;
    FItemCaption = name;
}
