/*
 * Source set choice made of one schema and a list of selected table names, each held in its own
 * options object and saved schema first. Selected items are addressed by position. ItemCount,
 * FirstItem, IndexOfItem and ConfigSourceOptions all read the same SelectedItems list, so an index
 * from IndexOfItem, or any index below ItemCount, reaches ConfigSourceOptions unchanged.
 * SchemaName reports the connected database's name when the schema is empty.
 */
#include "options/USchemaChoiceOptions.h"

#include "options/USourceAccess.h"
#include "options/UTableSourceOptions.h"
#include "platform/UExceptions.h"

TSchemaChoiceOptions::TSchemaChoiceOptions()
    : FSchemaOptions(std::make_unique<TSourceSchemaOptions>()),
      FItemsOptions(std::make_unique<TSourceItemsOptions>()) {}

TSchemaChoiceOptions::~TSchemaChoiceOptions() = default;

void TSchemaChoiceOptions::SaveToFile(const QString &fileName, const QString &section) {
    FSchemaOptions->SaveToFile(fileName, section);
    FItemsOptions->SaveToFile(fileName, section);
}

void TSchemaChoiceOptions::LoadFromFile(const QString &fileName, const QString &section) {
    FSchemaOptions->LoadFromFile(fileName, section);
    FItemsOptions->LoadFromFile(fileName, section);
}

bool TSchemaChoiceOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TSchemaChoiceOptions>(other);
    return FSchemaOptions->SameAs(*o.FSchemaOptions) && FItemsOptions->SameAs(*o.FItemsOptions);
}

QString TSchemaChoiceOptions::FirstItem() const {
    const QStringList &items = FItemsOptions->SelectedItems();
    if (items.isEmpty())
        throw EError(QStringLiteral("List index out of bounds (0)"));
    return items.first();
}

int TSchemaChoiceOptions::ItemCount() const {
    return static_cast<int>(FItemsOptions->SelectedItems().size());
}

void TSchemaChoiceOptions::ConfigSourceOptions(TSourceOptions &sourceOptions, int index) {
    auto &tableSource = CastOrRaise<TTableSourceOptions>(&sourceOptions);
    const QStringList &items = FItemsOptions->SelectedItems();
    // The index is checked before either setter runs, so a bad index leaves the source unchanged;
    // with three items, index 3 raises "List index out of bounds (3)".
    if (index < 0 || index >= items.size())
        throw EError(QStringLiteral("List index out of bounds (%1)").arg(index));
    tableSource.SetSchema(FSchemaOptions->SourceSchema());
    tableSource.SetItemName(items.at(index));
}

int TSchemaChoiceOptions::IndexOfItem(const QString &name) const {
    return static_cast<int>(FItemsOptions->SelectedItems().indexOf(name));
}

QStringList TSchemaChoiceOptions::ItemNames() const {
    return FItemsOptions->SelectedItems();
}

QString TSchemaChoiceOptions::SchemaName() const {
    const QString &schema = FSchemaOptions->SourceSchema();
    // Current() answers with the empty substitute when no source side is installed, so an empty
    // schema then gives an empty name.
    return schema.isEmpty() ? TSourceAccess::Current().DatabaseName() : schema;
}
