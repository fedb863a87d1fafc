/*
 * One DB2 table as conversion source: a schema part and a table part, both owned here, sit beside
 * the column selection of the base class. Load and save pass the same section to the base and to
 * both parts. After a load, the schema and show-views flag are copied into the table part, and the
 * item-name texts follow the table. The reader is configured with a select text built from the
 * selected columns, or from all columns for samples, and is returned unwrapped.
 */
#include "options/UTableSourceOptions.h"

#include "options/UDelimitedList.h"
#include "options/USourceAccess.h"
#include "platform/UExceptions.h"
#include "platform/UMyIniFile.h"

namespace {

// A name that lost nothing but one pair of surrounding double quotes.
QString Unquoted(const QString &name) {
    // For example, "\"Name\"" gives "Name", "\"\"A\"\"" gives "\"A\"" (one pair only), and a lone
    // "\"" is kept because it is shorter than two characters.
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        return name.mid(1, name.size() - 2);
    return name;
}

} // namespace

TTableSourceOptions::TTableSourceOptions()
    : FSchemaOptions(std::make_unique<TSourceSchemaOptions>()),
      FTableOptions(std::make_unique<TSourceTableOptions>()) {
    // The table part keeps its own copy of the schema; SetSchema and LoadFromFile keep the two
    // copies equal.
    FTableOptions->SetSchema(FSchemaOptions->SourceSchema());
}

TTableSourceOptions::~TTableSourceOptions() = default;

void TTableSourceOptions::SaveToFile(const QString &fileName, const QString &section) {
    TSourceOptions::SaveToFile(fileName, section);
    FSchemaOptions->SaveToFile(fileName, section);
    FTableOptions->SaveToFile(fileName, section);
    // Written from the current selection for every section, while LoadFromFile reads
    // "SelectedFields" back only for the section "unload".
    TMyIniFile ini(fileName);
    TDelimitedList::Write(ini, section, QStringLiteral("SelectedFields"), SelectedColumnNames());
}

void TTableSourceOptions::LoadFromFile(const QString &fileName, const QString &section) {
    TSourceOptions::LoadFromFile(fileName, section);
    FSchemaOptions->LoadFromFile(fileName, section);
    FTableOptions->LoadFromFile(fileName, section);
    // Cleared first, so loading any other section leaves no field names behind from an earlier
    // load.
    FSelectedFields.clear();
    // Only the unload files of earlier product lines listed the fields by name.
    if (section.toLower() == QLatin1String("unload")) {
        const TMyIniFile ini(FullPath(fileName));
        QStringList fields = TDelimitedList::Read(ini, section, QStringLiteral("SelectedFields"));
        // The older key is read only when "SelectedFields" is absent or lists nothing.
        if (fields.isEmpty())
            fields = TDelimitedList::Read(ini, section, QStringLiteral("UnloadFields"));
        for (const QString &field : fields)
            FSelectedFields.append(Unquoted(field));
    }
    // The table part does not store its schema or flag, so both are taken from the freshly loaded
    // schema part.
    FTableOptions->SetSchema(FSchemaOptions->SourceSchema());
    FTableOptions->SetShowViews(FSchemaOptions->ShowViews());
    SetItemNameTexts(FTableOptions->SourceTable());
}

bool TTableSourceOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TTableSourceOptions>(other);
    // The parts are compared first and the base last; && stops at the first difference.
    return FSchemaOptions->SameAs(*o.FSchemaOptions) && FTableOptions->SameAs(*o.FTableOptions) &&
           TSourceOptions::SameAs(other);
}

// Adds two blocks to the common description, one name per CR LF line: the field types of the
// selection, then the DB types reported by the binding.
QString TTableSourceOptions::GetDescription() const {
    QString text = TDataConvertModel::GetDescription();
    text += QStringLiteral("\r\nSource Field Types:\r\n");
    for (const QString &name : FieldTypeNames())
        text += name + QStringLiteral("\r\n");
    text += QStringLiteral("\r\nSource Field DB Type:\r\n");
    for (const QString &name : Binding().DBTypeNames())
        text += name + QStringLiteral("\r\n");
    return text;
}

void TTableSourceOptions::ConfigReader(const QString &sql) {
    const QString table = FTableOptions->SourceTable();
    SetItemNameTexts(table);
    // The item-name texts are set before the binding is configured; the table name fills both the
    // third and the fifth place of the list.
    Binding().ConfigReader({QStringLiteral("Table"), FSchemaOptions->SourceSchema(), table, sql, table});
}

TDataReader *TTableSourceOptions::DataReader() {
    return Binding().Reader();
}

void TTableSourceOptions::ConfigReaderForConvert() {
    // "select  from" would fail with a syntax error that hides the cause.
    if (SelectedColumnNames().isEmpty() && FSelectedFields.isEmpty())
        throw EError(QStringLiteral("No column of table %1 can be read.")
                         .arg(TSourceAccess::Current().QualifiedTableName(FSchemaOptions->SourceSchema(),
                                                                          FTableOptions->SourceTable())));
    // The select text lists the legacy field names when there are any, else the selected columns;
    // the check above throws only when both are empty.
    ConfigReader(SelectSql());
}

// Samples read every column of the table, whatever the selection.
void TTableSourceOptions::ConfigReaderForSample() {
    ConfigReader(QStringLiteral("select * from ") +
                 TSourceAccess::Current().QualifiedTableName(FSchemaOptions->SourceSchema(),
                                                             FTableOptions->SourceTable()));
}

void TTableSourceOptions::BuildTableStruct() {
    Binding().ClearTableStruct();
    // Before any refresh, when no origin columns are known, an empty name list is passed instead
    // of the selection.
    Binding().BuildTableStruct(FSchemaOptions->SourceSchema(), FTableOptions->SourceTable(),
                               OriginColumns().isEmpty() ? QStringList() : SelectedColumnNames());
}

// For example, schema " ADMIN ", table "T1 " and database "SAMPLE" give "DB: SAMPLE, Table:
// ADMIN.T1"; an empty or all-blank schema drops both the schema and the dot.
QString TTableSourceOptions::DisplayName() const {
    const QString schema = FSchemaOptions->SourceSchema().trimmed();
    return QStringLiteral("DB: ") + TSourceAccess::Current().DatabaseName() + QStringLiteral(", Table: ") +
           (schema.isEmpty() ? QString() : schema + QLatin1Char('.')) +
           FTableOptions->SourceTable().trimmed();
}

QString TTableSourceOptions::ItemName() const {
    return FTableOptions->SourceTable().trimmed();
}

// Stored as given: ItemName trims only when read, while the item-name texts get the untrimmed
// name.
void TTableSourceOptions::SetItemName(const QString &name) {
    FTableOptions->SetSourceTable(name);
    SetItemNameTexts(name);
}

QString TTableSourceOptions::SelectSql() const {
    TSourceAccess &access = TSourceAccess::Current();
    QStringList quoted;
    // Columns appear in selection order, each passed through QuoteName. For example, selecting A
    // then B on table S.T gives "select " + quoted A + "," + quoted B + " from " + the qualified
    // S.T.
    for (const QString &name : FSelectedFields.isEmpty() ? SelectedColumnNames() : FSelectedFields)
        quoted.append(access.QuoteName(name));
    return QStringLiteral("select ") + quoted.join(QLatin1Char(',')) + QStringLiteral(" from ") +
           access.QualifiedTableName(FSchemaOptions->SourceSchema(), FTableOptions->SourceTable());
}

// Sets both schema copies; the schema part's table list is not reloaded here.
void TTableSourceOptions::SetSchema(const QString &schema) {
    FSchemaOptions->SetSourceSchema(schema);
    FTableOptions->SetSchema(schema);
}
