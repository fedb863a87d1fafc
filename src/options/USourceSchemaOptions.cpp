/*
 * Holds the schema name and show-views flag of a table source and keeps its table list in step
 * with them. Construction and LoadFromFile refill the list from TSourceAccess::Current, while
 * SaveToFile stores only the two settings.
 */
#include "options/USourceSchemaOptions.h"

#include "options/USourceAccess.h"
#include "platform/UMyIniFile.h"

TSourceSchemaOptions::TSourceSchemaOptions() : FSourceSchema(TSourceAccess::Current().DefaultSchema()) {
    LoadTableList();
}

void TSourceSchemaOptions::SaveToFile(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("SourceSchema"), FSourceSchema);
    ini.WriteBool(section, QStringLiteral("ShowViews"), FShowViews);
}

void TSourceSchemaOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    const QString sourceSchema = QStringLiteral("SourceSchema");
    // The legacy key "Schema" is read only when "SourceSchema" is absent, so an empty
    // "SourceSchema" value still wins.
    FSourceSchema = ini.ValueExists(section, sourceSchema)
                        ? ini.ReadString(section, sourceSchema)
                        : ini.ReadString(section, QStringLiteral("Schema"));
    FShowViews = ini.ReadBool(section, QStringLiteral("ShowViews"), false);
    LoadTableList();
}

bool TSourceSchemaOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TSourceSchemaOptions>(other);
    // The table list is not compared, since it follows from the two settings.
    return FSourceSchema == o.FSourceSchema && FShowViews == o.FShowViews;
}

// Replaces the whole list, with tables first and views after them; neither setter calls this.
void TSourceSchemaOptions::LoadTableList() {
    TSourceAccess &access = TSourceAccess::Current();
    FTableList = access.TableNames(FSourceSchema);
    if (FShowViews)
        FTableList += access.ViewNames(FSourceSchema);
}
