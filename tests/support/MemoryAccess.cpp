/*
 * Serves tables and collections held in maps to the conversion code through the source and
 * destination access interfaces. A source binding picks its table from the table name or the query
 * text and hands out a TMemoryReader that looks the table up in TMemoryDb on each call. A
 * destination binding owns a TMemoryWriter that appends rows to TMemoryMongo. The OnValue and
 * BeforeWrite hooks let a test act in the middle of a run.
 */
#include "support/MemoryAccess.h"

#include "options/UConvertTypeOptions.h"
#include "options/UDestBinding.h"
#include "options/UDestSetOptions.h"
#include "options/UMongoCollectionDestOptions.h"
#include "options/USourceBinding.h"
#include "options/USourceSetOptions.h"
#include "options/UTableSourceOptions.h"
#include "platform/UExceptions.h"
#include "platform/UFolders.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionObjectFactory.h"

namespace memaccess {

namespace {

// The table a query reads: the word after the last "from".
QString TableOfSql(const QString &sql) {
    const QStringList words = sql.simplified().split(QLatin1Char(' '));
    for (qsizetype i = words.size() - 2; i >= 0; --i)
        if (words[i].compare(QLatin1String("from"), Qt::CaseInsensitive) == 0) {
            QString table = words[i + 1];
            table.remove(QLatin1Char('"'));
            table.remove(QLatin1Char(';'));
            return table.section(QLatin1Char('.'), -1);
        }
    return {};
}

class TMemorySourceBinding : public TSourceBinding {
public:
    explicit TMemorySourceBinding(TMemoryDb &db) : FDb(db) {}

    // A query item reads the table its SQL names, and any other item reads TableName. Each call
    // builds a new reader, so the one Reader() handed out earlier is replaced.
    void ConfigReader(const TReaderSetup &setup) override {
        const QString table =
            setup.ItemType == QLatin1String("Query") ? TableOfSql(setup.Sql) : setup.TableName;
        FReader = std::make_unique<TMemoryReader>(FDb, table);
        FTable = table;
    }
    // An unknown table leaves columns and rows untouched, and a table with SampleError throws
    // before anything is filled in.
    void ReadSample(int maxRows, QStringList &columns, QList<QStringList> &rows) override {
        const auto found = FDb.Tables.constFind(FTable);
        if (found == FDb.Tables.constEnd())
            return;
        if (!found->SampleError.isEmpty())
            throw EError(found->SampleError);
        columns = found->Columns;
        rows = found->Rows.mid(0, maxRows);
    }
    void DescribeQuery(bool, QStringList &columns) override {
        const auto found = FDb.Tables.constFind(FTable);
        columns = found == FDb.Tables.constEnd() ? QStringList() : found->Columns;
    }
    void ClearTableStruct() override {}
    void BuildTableStruct(const QString &, const QString &, const QStringList &) override {}
    void BuildTableStructFromNames(const QStringList &) override {}
    void BuildTableStructFromSql(const QString &) override {}
    QStringList FieldTypeNames() const override { return {}; }
    QStringList DBTypeNames() const override { return {}; }
    TTableStruct *TableStruct() override { return nullptr; }
    TDataReader *Reader() override { return FReader.get(); }
    // The column filter is ignored: the same reader is returned with every column. Both readers
    // are null until ConfigReader has run.
    TDataReader *ColumnFilteredReader(const QStringList &) override { return FReader.get(); }

private:
    TMemoryDb &FDb;
    QString FTable;
    std::unique_ptr<TMemoryReader> FReader;
};

class TMemoryDestBinding : public TDestBinding {
public:
    explicit TMemoryDestBinding(TMemoryMongo &mongo) : FWriter(mongo) {}

    void ConfigWriter(const QString &collection, const QString &loadType, const QStringList &fields,
                      const QStringList &formats) override {
        FWriter.Configure(collection, loadType, fields);
        FFormats = formats;
    }
    TDataWriter *Writer() override { return &FWriter; }

private:
    TMemoryWriter FWriter;
    // The memory writer stores texts as given; formats are the MongoDB writer's business.
    QStringList FFormats;
};

} // namespace

// Every accessor looks the table up anew, so a test may change Tables between calls. A missing
// table throws with its name.
const TTable &TMemoryReader::Table() const {
    const auto found = FDb.Tables.constFind(FTable);
    if (found == FDb.Tables.constEnd())
        throw EError(QStringLiteral("No table ") + FTable);
    return *found;
}

// Looks the table up only to fail early when it is missing. Index 0 stands before the rows, so
// HasNext stays false until the caller moves to row 1 with GotoIndex.
void TMemoryReader::Open() {
    Table();
    FRowIndex = 0;
}

bool TMemoryReader::HasNext() {
    // Rows are 1-based: for three rows, indexes 1 to 3 answer true, and 0 or 4 answer false.
    return FRowIndex >= 1 && FRowIndex <= Table().Rows.size();
}

QString TMemoryReader::FieldName(int index) const {
    return Table().Columns.value(index);
}

// The hook sees the 1-based row before the value is read. The caller must stand on a row and pass
// a column within it.
const QString &TMemoryReader::Value(int index) {
    if (FDb.OnValue)
        FDb.OnValue(FRowIndex, index);
    return Table().Rows[FRowIndex - 1][index];
}

qint64 TMemoryReader::TotalRows() {
    return static_cast<int>(Table().Rows.size());
}

int TMemoryReader::ColumnCount() const {
    return static_cast<int>(Table().Columns.size());
}

QString TMemoryReader::BadFileName() {
    return GetMyDocumentsFolder() + QStringLiteral("/Tallowmere/") + FTable.toLower() +
           QStringLiteral("_bad.csv");
}

QStringList TMemoryDb::TableNames(const QString &) {
    return Tables.keys();
}

// Example: schema S and table T give "S"."T", while an empty schema gives just "T".
QString TMemoryDb::QualifiedTableName(const QString &schema, const QString &table) {
    return schema.isEmpty() ? QuoteName(table) : QuoteName(schema) + QLatin1Char('.') + QuoteName(table);
}

std::unique_ptr<TSourceBinding> TMemoryDb::NewBinding() {
    return std::make_unique<TMemorySourceBinding>(*this);
}

std::unique_ptr<TDestBinding> TMemoryMongo::NewCollectionBinding() {
    return std::make_unique<TMemoryDestBinding>(*this);
}

void TMemoryWriter::Configure(const QString &collection, const QString &loadType, const QStringList &fields) {
    FCollection = collection;
    FLoadType = loadType;
    FColumns = fields;
}

// Replace empties the collection, and any other load type keeps its rows. In that case operator[]
// still creates an empty collection when none exists, so CollectionNames lists it even if no row
// is written.
void TMemoryWriter::BeforeWork() {
    ++FMongo.BeforeWorkCalls;
    if (FLoadType == QLatin1String("Replace"))
        FMongo.Collections[FCollection].clear();
    else
        FMongo.Collections[FCollection];
    FMongo.Fields[FCollection] = FColumns;
}

// BeforeWrite gets the number of rows already in the collection, so the first write after a
// Replace BeforeWork sees 0. A row holding BadValue throws before the append, leaving the
// collection unchanged.
void TMemoryWriter::Write() {
    if (FMongo.BeforeWrite)
        FMongo.BeforeWrite(FCollection, static_cast<int>(FMongo.Collections[FCollection].size()));
    if (FValues.contains(FMongo.BadValue))
        throw EError(QStringLiteral("Document refused"));
    FMongo.Collections[FCollection].append(FValues);
}

// Example: columns ID and NAME with 2 rows give id1, name1 and id2, name2. A row count of 0 gives
// the columns with no rows.
TTable MakeTable(const QStringList &columns, int rowCount) {
    TTable table;
    table.Columns = columns;
    for (int i = 1; i <= rowCount; ++i) {
        QStringList row;
        for (const QString &column : columns)
            row.append(column.toLower() + QString::number(i));
        table.Rows.append(row);
    }
    return table;
}

} // namespace memaccess

namespace memaccess {

std::unique_ptr<TConvertSession> NewTableSession(TConvertSessionObjectFactory &factory, const QString &table,
                                                 const QString &collection, const QStringList &columns) {
    auto session =
        factory.NewSession(std::make_unique<TConvertTypeOptions>(QStringLiteral("TableToMongoCollection")));
    // The reference dynamic_cast throws std::bad_cast if the session's source options are not
    // table options.
    auto &source = dynamic_cast<TTableSourceOptions &>(session->SourceSetOptions().SourceOptions());
    source.SetSchema(QStringLiteral("S"));
    source.SetItemName(table);
    auto &dest = dynamic_cast<TMongoCollectionDestOptions &>(session->DestSetOptions().DestOptions());
    dest.SetCollection(collection);
    dest.SetLoadType(QStringLiteral("Replace"));
    dest.ClearDestFields();
    for (const QString &field : columns) {
        TDestItemInfo info;
        info.FieldName = field;
        dest.AddDestField(info);
    }
    return session;
}

} // namespace memaccess
