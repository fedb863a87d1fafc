/*
 * Reads the driver's catalog for one kind into memory and lets the caller walk it row by row. Open
 * clears the previous result and picks a reader by the lower-cased kind. Each reader turns the
 * named restrictions into catalog-function arguments with Argument, runs the call on a fresh
 * statement handle, and pulls every row as text through ReadAll. It then maps the driver's columns
 * onto its own fixed FFieldNames. FieldText looks up a column by upper-cased name in the row at
 * FRow, which Next advances.
 */
#include "dal/UDBMetaData.h"

#include "dal/UDBConnection.h"
#include "dal/UDatabaseError.h"
#include "dal/UFieldType.h"
#include "dal/UOdbcHandle.h"
#include "dal/UOdbcText.h"

#include <sqlext.h>

#include <optional>

namespace {

// The catalog functions' result as texts, one list per row.
std::vector<QStringList> ReadAll(SQLHSTMT statement) {
    // The column count is read once, and every fetched row yields that many texts.
    SQLSMALLINT columns = 0;
    SQLNumResultCols(statement, &columns);
    std::vector<QStringList> rows;
    for (;;) {
        const SQLRETURN rc = SQLFetch(statement);
        if (rc == SQL_NO_DATA)
            break;
        EDatabaseError::Check(rc, SQL_HANDLE_STMT, statement, QStringLiteral("Fetch"));
        QStringList row;
        for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columns); ++c) {
            // A longer value arrives in pieces. A 1500-unit value first reports 3000 bytes, which
            // does not fit, so 1023 units are appended, the last buffer unit holding the
            // terminator. The next call reports the remaining 954 bytes, which fit and end the
            // loop.
            SQLWCHAR buffer[1024];
            SQLLEN length = 0;
            QString text;
            for (;;) {
                const SQLRETURN got = SQLGetData(statement, c, SQL_C_WCHAR, buffer, sizeof(buffer), &length);
                if (got == SQL_NO_DATA)
                    break;
                EDatabaseError::Check(got, SQL_HANDLE_STMT, statement, QStringLiteral("SQLGetData"));
                // NULL leaves the text empty, so it reads the same as an empty string.
                if (length == SQL_NULL_DATA)
                    break;
                const bool last =
                    length != SQL_NO_TOTAL && length <= SQLLEN(sizeof(buffer) - sizeof(SQLWCHAR));
                text.append(reinterpret_cast<const QChar *>(buffer),
                            last ? length / qsizetype(sizeof(SQLWCHAR)) : qsizetype(std::size(buffer)) - 1);
                if (last)
                    break;
            }
            row << text;
        }
        rows.push_back(row);
    }
    return rows;
}

// A restriction as the catalog functions take it: a quoted name loses its
// quotes; a name used as a search pattern gets its wildcards escaped.
std::optional<std::vector<SQLWCHAR>> Argument(const QString &value, const QString &escape) {
    // An empty value gives no argument, so the catalog call gets a null pointer and that level is
    // not restricted.
    if (value.isEmpty())
        return std::nullopt;
    QString name = value;
    // Strips the surrounding quotes and turns each doubled quote inside into one.
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    // Every '_', '%' and escape character is preceded by the escape, so with an escape of '\' the
    // name A_B is sent as A\_B and matches only itself. Quoted and unquoted names are treated
    // alike here.
    if (!escape.isEmpty()) {
        QString escaped;
        for (const QChar c : name) {
            if (c == u'_' || c == u'%' || QString(c) == escape)
                escaped += escape;
            escaped += c;
        }
        name = escaped;
    }
    return TOdbcText::ToSql(name);
}

SQLWCHAR *Pointer(std::optional<std::vector<SQLWCHAR>> &argument) {
    return argument ? argument->data() : nullptr;
}

// The character count leaves out the vector's last element; a missing argument gives 0, alongside
// a null pointer.
SQLSMALLINT Length(const std::optional<std::vector<SQLWCHAR>> &argument) {
    return argument ? SQLSMALLINT(argument->size() - 1) : 0;
}

// A failing SQLGetInfoW gives an empty escape, and Argument then sends names unescaped, so '_' and
// '%' act as wildcards. The length is held to 15 units to stay inside the 16-unit buffer.
QString SearchPatternEscape(SQLHDBC connection) {
    SQLWCHAR buffer[16] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(connection, SQL_SEARCH_PATTERN_ESCAPE, buffer, sizeof(buffer), &length)))
        return {};
    return TOdbcText::FromSql(buffer,
                              qBound(qsizetype(0), length / qsizetype(sizeof(SQLWCHAR)), qsizetype(15)));
}

} // namespace

TDBMetaData::TDBMetaData(TDBConnection *connection) : FConnection(connection) {}

QString TDBMetaData::Restriction(const QString &name) const {
    return FRestrictions.value(name);
}

// Close runs first, so a failing read leaves the object inactive with no rows; FActive is set only
// after the reader returns.
void TDBMetaData::Open() {
    Close();
    if (!FConnection)
        throw EDatabaseError(QStringLiteral("Connection is not defined"));
    const QString kind = FKind.toLower();
    if (kind == u"tables")
        ReadTables();
    else if (kind == u"columns")
        ReadColumns();
    else if (kind == u"indexes")
        ReadStatistics(false);
    else if (kind == u"indexcolumns")
        ReadStatistics(true);
    else
        throw EDatabaseError(QStringLiteral("Unsupported metadata kind: ") + FKind);
    FActive = true;
}

void TDBMetaData::Close() {
    FFieldNames.clear();
    FRows.clear();
    FRow = 0;
    FActive = false;
}

QString TDBMetaData::FieldText(const QString &name) const {
    // Field names are stored upper-case, so the lookup upper-cases the name. An unknown name, a
    // position past the last row or a row shorter than the field list gives empty text.
    const qsizetype index = FFieldNames.indexOf(name.toUpper());
    if (index < 0 || Eof())
        return {};
    return FRows[size_t(FRow)].value(index);
}

// The catalog is not restricted: a connection reaches one database, whose
// name the DB2 driver does not accept as a catalog.
void TDBMetaData::ReadTables() {
    TOdbcHandle statement(SQL_HANDLE_STMT, FConnection->Handle());
    const QString escape = SearchPatternEscape(FConnection->Handle());
    // Schema and table names are search patterns here and get escaped; TABLE_TYPE is passed
    // unescaped.
    auto schema = Argument(Restriction(QStringLiteral("TABLE_SCHEMA")), escape);
    auto table = Argument(Restriction(QStringLiteral("TABLE_NAME")), escape);
    auto type = Argument(Restriction(QStringLiteral("TABLE_TYPE")), QString());
    EDatabaseError::Check(SQLTablesW(statement.Get(), nullptr, 0, Pointer(schema), Length(schema),
                                     Pointer(table), Length(table), Pointer(type), Length(type)),
                          SQL_HANDLE_STMT, statement.Get(), QStringLiteral("SQLTables"));
    FFieldNames = {QStringLiteral("TABLE_CATALOG"), QStringLiteral("TABLE_SCHEMA"),
                   QStringLiteral("TABLE_NAME"), QStringLiteral("TABLE_TYPE")};
    // Only the first four driver columns are kept, matching FFieldNames.
    for (const QStringList &row : ReadAll(statement.Get()))
        FRows.push_back(row.mid(0, 4));
}

void TDBMetaData::ReadColumns() {
    TOdbcHandle statement(SQL_HANDLE_STMT, FConnection->Handle());
    const QString escape = SearchPatternEscape(FConnection->Handle());
    auto schema = Argument(Restriction(QStringLiteral("TABLE_SCHEMA")), escape);
    auto table = Argument(Restriction(QStringLiteral("TABLE_NAME")), escape);
    auto column = Argument(Restriction(QStringLiteral("COLUMN_NAME")), escape);
    EDatabaseError::Check(SQLColumnsW(statement.Get(), nullptr, 0, Pointer(schema), Length(schema),
                                      Pointer(table), Length(table), Pointer(column), Length(column)),
                          SQL_HANDLE_STMT, statement.Get(), QStringLiteral("SQLColumns"));
    FFieldNames = {
        QStringLiteral("TABLE_CATALOG"), QStringLiteral("TABLE_SCHEMA"),   QStringLiteral("TABLE_NAME"),
        QStringLiteral("COLUMN_NAME"),   QStringLiteral("POSITION"),       QStringLiteral("DATA_TYPE"),
        QStringLiteral("DATA_LENGTH"),   QStringLiteral("DATA_PRECISION"), QStringLiteral("DATA_SCALE"),
        QStringLiteral("NULLABLE"),      QStringLiteral("DEFAULT_VALUE")};
    // SQLColumns: 1 TABLE_CAT, 2 TABLE_SCHEM, 3 TABLE_NAME, 4 COLUMN_NAME, 5 DATA_TYPE, 6 TYPE_NAME,
    // 7 COLUMN_SIZE, 9 DECIMAL_DIGITS, 11 NULLABLE, 13 COLUMN_DEF, 17 ORDINAL_POSITION.
    for (const QStringList &row : ReadAll(statement.Get())) {
        // Indexes into row are zero-based, one below the column numbers listed above.
        const int sqlType = row.value(4).toInt();
        // For these types COLUMN_SIZE is a precision: DECIMAL(10,2) gives DATA_LENGTH 0,
        // DATA_PRECISION 10 and DATA_SCALE 2, while a character column of size 20 gives 20, 0 and
        // 0.
        const bool numeric = sqlType == SQL_DECIMAL || sqlType == SQL_NUMERIC || sqlType == SQL_INTEGER ||
                             sqlType == SQL_SMALLINT || sqlType == SQL_BIGINT || sqlType == SQL_TINYINT ||
                             sqlType == SQL_FLOAT || sqlType == SQL_REAL || sqlType == SQL_DOUBLE;
        FRows.push_back({row.value(0), row.value(1), row.value(2), row.value(3), row.value(16),
                         TFieldTypes::Db2TypeName(sqlType, row.value(5)),
                         numeric ? QStringLiteral("0") : row.value(6),
                         numeric ? row.value(6) : QStringLiteral("0"),
                         numeric ? row.value(8) : QStringLiteral("0"), row.value(10), row.value(12)});
    }
}

void TDBMetaData::ReadStatistics(bool indexColumns) {
    TOdbcHandle statement(SQL_HANDLE_STMT, FConnection->Handle());
    // No escaping here, since SQLStatistics takes schema and table as plain names rather than
    // patterns; a missing TABLE_NAME raises before the call.
    auto schema = Argument(Restriction(QStringLiteral("TABLE_SCHEMA")), QString());
    auto table = Argument(Restriction(QStringLiteral("TABLE_NAME")), QString());
    if (!table)
        throw EDatabaseError(QStringLiteral("The restriction TABLE_NAME is required for ") + FKind);
    EDatabaseError::Check(SQLStatisticsW(statement.Get(), nullptr, 0, Pointer(schema), Length(schema),
                                         Pointer(table), Length(table), SQL_INDEX_ALL, SQL_QUICK),
                          SQL_HANDLE_STMT, statement.Get(), QStringLiteral("SQLStatistics"));
    const QString indexName = Restriction(QStringLiteral("INDEX_NAME"));
    if (indexColumns)
        FFieldNames = {QStringLiteral("TABLE_CATALOG"), QStringLiteral("TABLE_SCHEMA"),
                       QStringLiteral("TABLE_NAME"),    QStringLiteral("INDEX_NAME"),
                       QStringLiteral("COLUMN_NAME"),   QStringLiteral("COLUMN_POSITION"),
                       QStringLiteral("SORT_ORDER")};
    else
        FFieldNames = {QStringLiteral("TABLE_CATALOG"), QStringLiteral("TABLE_SCHEMA"),
                       QStringLiteral("TABLE_NAME"), QStringLiteral("INDEX_NAME"), QStringLiteral("UNIQUE")};
    // SQLStatistics: 1 TABLE_CAT, 2 TABLE_SCHEM, 3 TABLE_NAME, 4 NON_UNIQUE, 6 INDEX_NAME, 7 TYPE,
    // 8 ORDINAL_POSITION, 9 COLUMN_NAME, 10 ASC_OR_DESC; TYPE 0 rows are table statistics.
    QStringList seen;
    for (const QStringList &row : ReadAll(statement.Get())) {
        // Skips table-statistics rows and rows without an index name. The INDEX_NAME restriction
        // is applied afterwards by exact comparison with the driver's text.
        if (row.value(6).toInt() == SQL_TABLE_STAT || row.value(5).isEmpty())
            continue;
        const QString name = row.value(5);
        if (!indexName.isEmpty() && name != indexName)
            continue;
        if (indexColumns) {
            // One row per index column, in driver order; a D in ASC_OR_DESC reads as DESC, and
            // anything else, empty included, as ASC.
            FRows.push_back({row.value(0), row.value(1), row.value(2), name, row.value(8), row.value(7),
                             row.value(9) == u"D" ? QStringLiteral("DESC") : QStringLiteral("ASC")});
        } else if (!seen.contains(name)) {
            seen << name;
            FRows.push_back({row.value(0), row.value(1), row.value(2), name,
                             row.value(3).toInt() == 0 ? QStringLiteral("1") : QStringLiteral("0")});
        }
    }
}
