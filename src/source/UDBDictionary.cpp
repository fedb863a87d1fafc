/*
 * Reads table structure from the connection's metadata into the name=value lists of TTableInfo.
 * GetTableInfo walks the Columns metadata, then fills uniqueness and index columns with
 * GetIndexes, and lets subclasses add keys through GetConstraints. The SQL dialect comes from a
 * helper that SetConnection replaces with one for the connection's provider. Flags are stored as
 * "-1" for yes and "0" for no.
 */
#include "source/UDBDictionary.h"

#include "dal/UDBConnection.h"
#include "dal/UDBMetaData.h"
#include "log/ULog.h"
#include "source/UDBObjectFactory.h"
#include "source/UNameValueList.h"

namespace {

// Type text of a column row of the metadata: decimals with precision and
// scale, the listed character and binary types with their length.
QString TypeText(const TDBMetaData &meta, const QStringList &lengthTypes, bool maxForMinusOne) {
    const QString type = meta.FieldText(QStringLiteral("DATA_TYPE")).toLower();
    // decimal and numeric always carry precision and scale: DECIMAL with precision 10 and scale 2
    // gives "decimal(10,2)".
    if (type == u"decimal" || type == u"numeric")
        return type + u'(' + meta.FieldText(QStringLiteral("DATA_PRECISION")) + u',' +
               meta.FieldText(QStringLiteral("DATA_SCALE")) + u')';
    if (lengthTypes.contains(type)) {
        QString length = meta.FieldText(QStringLiteral("DATA_LENGTH"));
        // A length of -1 becomes MAX only when asked for, and only for types other than char and
        // nchar. For example, varchar with -1 gives "varchar(MAX)", while char with -1 stays
        // "char(-1)".
        if (maxForMinusOne && length == u"-1" && type != u"char" && type != u"nchar")
            length = QStringLiteral("MAX");
        return type + u'(' + length + u')';
    }
    return type;
}

// Shared by GetDBFieldTypes and GetTableInfo. The schema restriction is left out when the schema
// is empty, so the table is matched in every schema the metadata lists.
void OpenColumns(TDBMetaData &meta, const TDBDictionary &dictionary, const QString &schema,
                 const QString &table) {
    meta.SetMetaDataKind(QStringLiteral("Columns"));
    if (!schema.isEmpty())
        meta.SetRestriction(QStringLiteral("TABLE_SCHEMA"), dictionary.NormalizeName(schema));
    meta.SetRestriction(QStringLiteral("TABLE_NAME"), dictionary.NormalizeName(table));
    meta.Open();
}

} // namespace

// Starts with a general helper so the SQL builders work before any connection is set.
TDBDictionary::TDBDictionary() : FHelper(std::make_unique<TDBHelper>()) {}

TDBDictionary::~TDBDictionary() = default;

void TDBDictionary::SetConnection(TDBConnection *connection) {
    FConnection = connection;
    // The helper is replaced on every call, including a null connection, which asks the factory
    // with an empty provider name.
    FHelper = TDBObjectFactory::CreateDBHelper(connection ? connection->ProviderName() : QString());
}

void TDBDictionary::GetIndexes(const QString &schema, const QString &table, TTableInfo &info) {
    TDBMetaData meta(FConnection);
    meta.SetMetaDataKind(QStringLiteral("Indexes"));
    if (!schema.isEmpty())
        meta.SetRestriction(QStringLiteral("TABLE_SCHEMA"), NormalizeName(schema));
    meta.SetRestriction(QStringLiteral("TABLE_NAME"), NormalizeName(table));
    meta.Open();
    for (; !meta.Eof(); meta.Next()) {
        // UNIQUE may arrive as 1, -1 or true, in any case and with blanks. Anything else,
        // including an empty value, counts as non-unique.
        const QString unique = meta.FieldText(QStringLiteral("UNIQUE")).trimmed().toLower();
        const bool isUnique = unique == u"1" || unique == u"-1" || unique == u"true";
        TNameValueList::SetValue(info.Uniqueness, meta.FieldText(QStringLiteral("INDEX_NAME")),
                                 isUnique ? QStringLiteral("UNIQUE") : QStringLiteral("NON_UNIQUE"));
    }
    TDBMetaData columns(FConnection);
    columns.SetMetaDataKind(QStringLiteral("IndexColumns"));
    if (!schema.isEmpty())
        columns.SetRestriction(QStringLiteral("TABLE_SCHEMA"), schema);
    columns.SetRestriction(QStringLiteral("TABLE_NAME"), table);
    columns.Open();
    for (; !columns.Eof(); columns.Next()) {
        const QString index = columns.FieldText(QStringLiteral("INDEX_NAME"));
        const QString column = columns.FieldText(QStringLiteral("COLUMN_NAME"));
        // Columns are appended in the order the metadata returns them: index IX with rows A then B
        // ends as "A,B".
        const QString current = TNameValueList::Value(info.IndexColumns, index);
        TNameValueList::SetValue(info.IndexColumns, index,
                                 current.isEmpty() ? column : current + u',' + column);
    }
}

// The general dictionary reads no keys or generated columns; subclasses that can read them
// override this.
void TDBDictionary::GetConstraints(const QString & /*schema*/, const QString & /*table*/,
                                   TTableInfo & /*info*/) {}

QStringList TDBDictionary::GetDBFieldTypes(const QString &schema, const QString &table) {
    TLog::GetLogger().Info(QStringLiteral("TDBDictionary.GetDBFieldTypes: ") + NormalizeName(schema) + u'.' +
                           NormalizeName(table));
    // Only these types get a length suffix here; varchar2 and nvarchar2 are also listed in
    // GetTableInfo's set.
    static const QStringList lengthTypes{QStringLiteral("varchar"),    QStringLiteral("nvarchar"),
                                         QStringLiteral("char"),       QStringLiteral("nchar"),
                                         QStringLiteral("vargraphic"), QStringLiteral("varbinary")};
    TDBMetaData meta(FConnection);
    OpenColumns(meta, *this, schema, table);
    QStringList types;
    for (; !meta.Eof(); meta.Next())
        types << meta.FieldText(QStringLiteral("COLUMN_NAME")) + u'=' + TypeText(meta, lengthTypes, false);
    return types;
}

std::unique_ptr<TTableInfo> TDBDictionary::GetTableInfo(const QString &schema, const QString &table) {
    TLog::GetLogger().Info(QStringLiteral("TDBDictionary.GetTableInfo: ") + NormalizeName(schema) + u'.' +
                           NormalizeName(table));
    static const QStringList lengthTypes{QStringLiteral("varchar"),    QStringLiteral("nvarchar"),
                                         QStringLiteral("varchar2"),   QStringLiteral("nvarchar2"),
                                         QStringLiteral("vargraphic"), QStringLiteral("varbinary"),
                                         QStringLiteral("char"),       QStringLiteral("nchar")};
    auto info = std::make_unique<TTableInfo>(schema, table);
    TDBMetaData meta(FConnection);
    OpenColumns(meta, *this, schema, table);
    for (; !meta.Eof(); meta.Next()) {
        const QString column = meta.FieldText(QStringLiteral("COLUMN_NAME"));
        info->ColumnNames << column;
        TNameValueList::SetValue(info->ColumnTypes, column, TypeText(meta, lengthTypes, true));
        // NULLABLE "0" means the column refuses nulls, stored as "-1"; any other value, including
        // an empty one, stores "0".
        TNameValueList::SetValue(info->NotNull, column,
                                 meta.FieldText(QStringLiteral("NULLABLE")) == u"0" ? QStringLiteral("-1")
                                                                                    : QStringLiteral("0"));
        // Every column starts as "No" in Uniqueness; GetIndexes then adds index names to the same
        // list.
        TNameValueList::SetValue(info->Uniqueness, column, QStringLiteral("No"));
        TNameValueList::SetValue(info->Defaults, column, meta.FieldText(QStringLiteral("DEFAULT_VALUE")));
    }
    GetIndexes(schema, table, *info);
    GetConstraints(schema, table, *info);
    return info;
}

QStringList TDBDictionary::GetUniqueColumns(const QString &schema, const QString &table) {
    TTableInfo scratch(schema, table);
    GetIndexes(schema, table, scratch);
    QStringList columns;
    // Only unique indexes over exactly one column count. An index U on "ID" adds ID, while one on
    // "A,B" is skipped because its column list holds a comma.
    for (const QString &line : scratch.Uniqueness) {
        const QString index = TNameValueList::Name(line);
        if (TNameValueList::Value(scratch.Uniqueness, index) != u"UNIQUE")
            continue;
        const QString indexColumns = TNameValueList::Value(scratch.IndexColumns, index);
        if (!indexColumns.isEmpty() && !indexColumns.contains(u','))
            columns << indexColumns;
    }
    return columns;
}

// The helper joins schema and table into the dialect's qualified name, and the same helper serves
// GetSelectSql.
QString TDBDictionary::GetDropTableSql(const QString &schema, const QString &table) const {
    return QStringLiteral("drop table ") + FHelper->QualifiedName(schema, table);
}

QString TDBDictionary::GetSelectSql(const QString &schema, const QString &table) const {
    return QStringLiteral("select * from ") + FHelper->QualifiedName(schema, table);
}

QString TDBDictionary::ProviderName() const {
    return FConnection ? FConnection->ProviderName() : QString();
}

bool TDBDictionary::SupportsSchemas() const {
    const QString provider = ProviderName().toLower();
    // Access, SQLite and DBF, compared case-insensitively, have no schemas. Every other provider,
    // and an empty name when there is no connection, reports true.
    return provider != u"access" && provider != u"sqlite" && provider != u"dbf";
}

bool TDBDictionary::CanUseRecordCount(const QString &sql) const {
    // Passes this dictionary's connection along, so a dialect such as DB2 can check the server
    // version before answering.
    return FHelper->CanUseRecordCount(FConnection, sql);
}
