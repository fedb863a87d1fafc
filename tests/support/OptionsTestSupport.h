#pragma once

// What the option tests share: a session file in a temporary folder, the
// product's option classes by item type, and stand-ins for the live databases
// installed behind the DB2 and MongoDB access seams.
#include "options/UDestAccess.h"
#include "options/UOptionsObjectFactory.h"
#include "options/USourceAccess.h"
#include "platform/UMyIniFile.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

namespace optionstest {

inline const QString Section = QStringLiteral("Convert");

// One session file per test, in a folder of its own.
class TSessionFile {
public:
    TSessionFile();
    const QString &Name() const { return FName; }
    TMyIniFile Ini() const { return TMyIniFile(FName); }
    // Writes the given lines as the whole file.
    void SetText(const QString &text) const;
    QString Text() const;
    // The key names of the section, in file order.
    QStringList Keys() const { return Ini().ReadSection(Section); }
    QString Value(const QString &key) const { return Ini().ReadString(Section, key); }

private:
    QTemporaryDir FDir;
    QString FName;
};

// The option classes the product registers for its item types.
class TProductOptionsFactory : public TOptionsObjectFactory {
public:
    std::unique_ptr<TSourceOptions> NewSourceOptions(const QString &itemType) override;
    std::unique_ptr<TSourceSetChoiceOptions> NewSourceSetChoiceOptions(const QString &itemType) override;
    std::unique_ptr<TDestOptions> NewDestOptions(const QString &itemType) override;
    std::unique_ptr<TDestSetContainOptions> NewDestSetContainOptions(const QString &itemType) override;
    std::unique_ptr<TItemMapSourceColumnOptions>
    NewItemMapSourceColumnOptions(const QString &sourceType) override;
    std::unique_ptr<TItemMapDestColumnOptions> NewItemMapDestColumnOptions(const QString &destType) override;
};

// A DB2 database held in memory: every table has the same columns and rows.
class TMemorySourceAccess : public TSourceAccess {
public:
    QString Database = QStringLiteral("SAMPLE");
    QString Schema = QStringLiteral("SALES");
    QMap<QString, QStringList> Tables; // schema -> tables
    QMap<QString, QStringList> Views;  // schema -> views
    QStringList Columns;
    QList<QStringList> Rows;
    QStringList FieldTypes;
    QStringList DBTypes;
    // What the last binding was told, for the checks.
    TSourceBinding::TReaderSetup LastSetup;
    QStringList LastStructColumns;

    QString DefaultSchema() override { return Schema; }
    QStringList TableNames(const QString &schema) override { return Tables.value(schema); }
    QStringList ViewNames(const QString &schema) override { return Views.value(schema); }
    QString DatabaseName() override { return Database; }
    QString QuoteName(const QString &name) override;
    QString QualifiedTableName(const QString &schema, const QString &table) override;
    std::unique_ptr<TSourceBinding> NewBinding() override;
};

// A MongoDB database held in memory.
class TMemoryDestAccess : public TDestAccess {
public:
    QString Database = QStringLiteral("target");
    QStringList Collections;
    QMap<QString, QStringList> Fields; // collection -> field names
    // What the last writer was told.
    QString LastCollection;
    QString LastLoadType;
    QStringList LastFields;
    QStringList LastFormats;

    QStringList FieldNames(const QString &collection) override { return Fields.value(collection); }
    QStringList CollectionNames() override { return Collections; }
    QString DatabaseName() override { return Database; }
    std::unique_ptr<TDestBinding> NewCollectionBinding() override;
};

// Installs both stand-ins for the life of the object.
class TMemoryDatabases {
public:
    TMemoryDatabases();
    ~TMemoryDatabases();
    TMemorySourceAccess Source;
    TMemoryDestAccess Dest;
};

} // namespace optionstest
