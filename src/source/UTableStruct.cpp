/*
 * Holds one source's columns, their field types and the selected subset, and swaps the date parser
 * when the database kind changes; the type hash is also the duplicate check for added columns.
 */
#include "source/UTableStruct.h"

#include "parsing/UDateFormatParser.h"
#include "platform/UExceptions.h"
#include "source/UDBConvertObjectFactory.h"

TTableStruct::TTableStruct() : FDateParser(std::make_unique<TDateFormatParser>()) {}

TTableStruct::~TTableStruct() = default;

void TTableStruct::SetDBType(const QString &value) {
    // Setting the same kind again keeps the current parser object.
    if (value == FDBType)
        return;
    FDBType = value;
    // An empty kind falls back to the generic parser; any other kind gets the factory's parser for
    // that kind.
    FDateParser = value.isEmpty() ? std::make_unique<TDateFormatParser>()
                                  : TDBConvertObjectFactory::CreateDateFormatParser(value);
}

// DBType and the date parser are left as they are.
void TTableStruct::Clear() {
    SchemaName.clear();
    TableName.clear();
    FieldNames.clear();
    SelectedFieldNames.clear();
    FieldTypes.clear();
    FieldDBTypes.clear();
}

void TTableStruct::AddField(const QString &name, TFieldType type) {
    // The check goes through FieldTypes, so letter case counts: "Id" and "ID" are both accepted.
    if (FieldTypes.contains(name))
        throw EError(QStringLiteral("Duplicate field name ") + name);
    FieldNames << name;
    SelectedFieldNames << name;
    FieldTypes.insert(name, type);
}

QStringList TTableStruct::FieldTypeNames() const {
    QStringList names;
    // Follows the selected order, not FieldNames; a selected name that was never added raises.
    for (const QString &name : SelectedFieldNames) {
        const auto it = FieldTypes.constFind(name);
        if (it == FieldTypes.cend())
            throw EError(QStringLiteral("Field type of ") + name + QStringLiteral(" not found"));
        names << name + u'=' + TFieldTypes::Name(it.value());
    }
    return names;
}
