/*
 * Source options for a single SQL query. The query text lives in a query options object, which is
 * saved after the base source keys. The item name is pinned to "Data", and every read goes through
 * the binding with the run text, which is the trimmed SQL minus one trailing semicolon. Sample
 * rows are remembered with the run text they came from, so a later column read keeps them only
 * while that text is unchanged.
 */
#include "options/UQuerySourceOptions.h"

#include "platform/UMyIniFile.h"

namespace {
const QString DataItemName = QStringLiteral("Data");
} // namespace

TQuerySourceOptions::TQuerySourceOptions() : FQueryOptions(std::make_unique<TSourceQueryOptions>()) {
    SetItemNameTexts(DataItemName);
}

TQuerySourceOptions::~TQuerySourceOptions() = default;

void TQuerySourceOptions::SaveToFile(const QString &fileName, const QString &section) {
    TSourceOptions::SaveToFile(fileName, section);
    FQueryOptions->SaveToFile(fileName, section);
}

void TQuerySourceOptions::LoadFromFile(const QString &fileName, const QString &section) {
    TSourceOptions::LoadFromFile(fileName, section);
    FQueryOptions->LoadFromFile(fileName, section);
}

bool TQuerySourceOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TQuerySourceOptions>(other);
    // The query text is compared first; the base comparison of selected columns and column mapping
    // runs only when the SQL matches.
    return FQueryOptions->SameAs(*o.FQueryOptions) && TSourceOptions::SameAs(other);
}

QString TQuerySourceOptions::GetDescription() const {
    QString text = TDataConvertModel::GetDescription();
    text += QStringLiteral("\r\nSource Field Types:\r\n");
    for (const QString &name : FieldTypeNames())
        text += name + QStringLiteral("\r\n");
    return text;
}

void TQuerySourceOptions::RefreshSample() {
    TSourceOptions::RefreshSample();
    // Recorded after the base read so that ReadColumns can tell whether the rows belong to the
    // current text.
    FSampleSql = RunSql();
}

void TQuerySourceOptions::ReadColumns(bool runFollows, QStringList &columns, QList<QStringList> &rows) {
    // Stale rows are dropped rather than re-read, because describing the query yields column names
    // only.
    if (RunSql() != FSampleSql)
        rows.clear();
    ConfigReaderForConvert();
    Binding().DescribeQuery(runFollows, columns);
}

void TQuerySourceOptions::ConfigReaderForConvert() {
    Binding().ConfigReader({QStringLiteral("Query"), QString(), QString(), RunSql(), DataItemName});
}

void TQuerySourceOptions::BuildTableStruct() {
    Binding().ClearTableStruct();
    Binding().BuildTableStructFromSql(RunSql());
}

void TQuerySourceOptions::ValidateSelection() {
    TSourceOptions::ValidateSelection();
    // A query always converts all of its columns.
    if (SelectedColumnCount() != OriginColumnCount())
        ClearSelection();
}

QString TQuerySourceOptions::DisplayName() const {
    const QString &sql = FQueryOptions->Sql();
    // For example, an 84-character text is returned whole, while a text of 85 or more characters
    // returns its first 80 plus " ...".
    if (sql.size() < DisplayLength)
        return sql;
    return sql.left(80) + QStringLiteral(" ...");
}

QString TQuerySourceOptions::ItemName() const {
    return DataItemName;
}

// The name is fixed; any name passed in is ignored.
void TQuerySourceOptions::SetItemName(const QString &) {
    SetItemNameTexts(DataItemName);
}

QString TQuerySourceOptions::RunSql() const {
    QString sql = FQueryOptions->Sql().trimmed();
    // Only one semicolon is removed: "select 1;;" runs as "select 1;".
    if (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    return sql;
}
