/*
 * Backs the option tests with a session file in a temporary folder and the product's option
 * classes chosen by item type. It also provides in-memory source and destination accesses whose
 * bindings record what they are told, so checks can read it back. Their readers and writers are
 * null, so these classes serve option handling, not runs. TMemoryDatabases installs both accesses
 * as current for its lifetime.
 */
#include "support/OptionsTestSupport.h"

#include "mapping/UMongoCollectionItemMapDestColumnOptions.h"
#include "options/UDestOptions.h"
#include "options/UMongoCollectionDestOptions.h"
#include "options/UMongoCollectionsContainOptions.h"
#include "options/UNullSourceAccess.h"
#include "options/UQuerySourceOptions.h"
#include "options/USchemaChoiceOptions.h"
#include "options/UTableItemMapSourceColumnOptions.h"
#include "options/UTableSourceOptions.h"

#include "platform/UExceptions.h"

#include <QFile>

namespace optionstest {

namespace {

class TMemorySourceBinding : public TSourceBinding {
public:
    explicit TMemorySourceBinding(TMemorySourceAccess &access) : FAccess(access) {}
    // Only the last setup is kept, and each call overwrites it.
    void ConfigReader(const TReaderSetup &setup) override { FAccess.LastSetup = setup; }
    // Every table answers the same columns and rows, and maxRows caps the rows returned.
    void ReadSample(int maxRows, QStringList &columns, QList<QStringList> &rows) override {
        columns = FAccess.Columns;
        rows = FAccess.Rows.mid(0, maxRows);
    }
    void DescribeQuery(bool, QStringList &columns) override { columns = FAccess.Columns; }
    void ClearTableStruct() override { FAccess.LastStructColumns.clear(); }
    void BuildTableStruct(const QString &, const QString &, const QStringList &columns) override {
        FAccess.LastStructColumns = columns;
    }
    void BuildTableStructFromNames(const QStringList &columns) override {
        FAccess.LastStructColumns = columns;
    }
    // The SQL is ignored, and the struct takes the shared Columns.
    void BuildTableStructFromSql(const QString &) override { FAccess.LastStructColumns = FAccess.Columns; }
    QStringList FieldTypeNames() const override { return FAccess.FieldTypes; }
    QStringList DBTypeNames() const override { return FAccess.DBTypes; }
    TTableStruct *TableStruct() override { return nullptr; }
    TDataReader *Reader() override { return nullptr; }
    TDataReader *ColumnFilteredReader(const QStringList &) override { return nullptr; }

private:
    TMemorySourceAccess &FAccess;
};

class TMemoryDestBinding : public TDestBinding {
public:
    explicit TMemoryDestBinding(TMemoryDestAccess &access) : FAccess(access) {}
    // Each call overwrites what the previous writer configuration recorded.
    void ConfigWriter(const QString &collection, const QString &loadType, const QStringList &fields,
                      const QStringList &formats) override {
        FAccess.LastCollection = collection;
        FAccess.LastLoadType = loadType;
        FAccess.LastFields = fields;
        FAccess.LastFormats = formats;
    }
    TDataWriter *Writer() override { return nullptr; }

private:
    TMemoryDestAccess &FAccess;
};

// Never returns, which lets the factory methods below end without a return after their last check.
[[noreturn]] void Unknown(const QString &role, const QString &type) {
    throw EError(QStringLiteral("no %1 for %2").arg(role, type));
}

} // namespace

// FDir is declared before FName, so it is built first and filePath sees the created folder.
TSessionFile::TSessionFile() : FName(FDir.filePath(QStringLiteral("session.uld"))) {}

void TSessionFile::SetText(const QString &text) const {
    QFile file(FName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(FName);
    // Line ends become CRLF and the text is written as UTF-8. A file that cannot be opened throws
    // with its name.
    file.write(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8());
}

// Returns the raw file text with its CRLF line ends, or the empty text when the file cannot be
// opened.
QString TSessionFile::Text() const {
    QFile file(FName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Only Table and Query are known, and any other item type throws, naming the role and the type.
std::unique_ptr<TSourceOptions> TProductOptionsFactory::NewSourceOptions(const QString &itemType) {
    if (itemType == QLatin1String("Table"))
        return std::make_unique<TTableSourceOptions>();
    if (itemType == QLatin1String("Query"))
        return std::make_unique<TQuerySourceOptions>();
    Unknown(QStringLiteral("SourceOptions"), itemType);
}

std::unique_ptr<TSourceSetChoiceOptions>
TProductOptionsFactory::NewSourceSetChoiceOptions(const QString &itemType) {
    if (itemType == QLatin1String("Table"))
        return std::make_unique<TSchemaChoiceOptions>();
    Unknown(QStringLiteral("SourceSetChoiceOptions"), itemType);
}

std::unique_ptr<TDestOptions> TProductOptionsFactory::NewDestOptions(const QString &itemType) {
    if (itemType == QLatin1String("MongoCollection"))
        return std::make_unique<TMongoCollectionDestOptions>();
    Unknown(QStringLiteral("DestOptions"), itemType);
}

std::unique_ptr<TDestSetContainOptions>
TProductOptionsFactory::NewDestSetContainOptions(const QString &itemType) {
    if (itemType == QLatin1String("MongoCollection"))
        return std::make_unique<TMongoCollectionsContainOptions>();
    Unknown(QStringLiteral("DestSetContainOptions"), itemType);
}

// The item type is ignored: every source gets table column options.
std::unique_ptr<TItemMapSourceColumnOptions>
TProductOptionsFactory::NewItemMapSourceColumnOptions(const QString &) {
    return std::make_unique<TTableItemMapSourceColumnOptions>();
}

// Likewise, every destination gets MongoDB collection column options.
std::unique_ptr<TItemMapDestColumnOptions>
TProductOptionsFactory::NewItemMapDestColumnOptions(const QString &) {
    return std::make_unique<TMongoCollectionItemMapDestColumnOptions>();
}

// Quoting and qualifying follow a temporary TNullSourceAccess built per call.
QString TMemorySourceAccess::QuoteName(const QString &name) {
    return TNullSourceAccess().QuoteName(name);
}

QString TMemorySourceAccess::QualifiedTableName(const QString &schema, const QString &table) {
    return TNullSourceAccess().QualifiedTableName(schema, table);
}

std::unique_ptr<TSourceBinding> TMemorySourceAccess::NewBinding() {
    return std::make_unique<TMemorySourceBinding>(*this);
}

std::unique_ptr<TDestBinding> TMemoryDestAccess::NewCollectionBinding() {
    return std::make_unique<TMemoryDestBinding>(*this);
}

TMemoryDatabases::TMemoryDatabases() {
    TSourceAccess::SetCurrent(&Source);
    TDestAccess::SetCurrent(&Dest);
}

// Resets both to null whatever was current, so with two overlapping instances none is installed
// after the inner one ends.
TMemoryDatabases::~TMemoryDatabases() {
    TSourceAccess::SetCurrent(nullptr);
    TDestAccess::SetCurrent(nullptr);
}

} // namespace optionstest
