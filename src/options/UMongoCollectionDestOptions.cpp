#include "options/UMongoCollectionDestOptions.h"

#include "mongo/UMongoNames.h"
#include "options/UDestAccess.h"
#include "platform/UExceptions.h"
#include "platform/UMyIniFile.h"

TMongoCollectionDestOptions::TMongoCollectionDestOptions() {
    SetBinding(TDestAccess::Current().NewCollectionBinding());
}

void TMongoCollectionDestOptions::SaveToFile(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("Collection"), FCollection);
    ini.WriteString(section, QStringLiteral("LoadType"), FLoadType);
    ini.WriteString(section, QStringLiteral("DestFields"), DestFields().join(QLatin1Char('|')));
}

void TMongoCollectionDestOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    FCollection = ini.ReadString(section, QStringLiteral("Collection"));
    const QString problem = TMongoNames::CollectionNameProblem(FCollection);
    if (!problem.isEmpty())
        throw EError(QStringLiteral("[%1] Collection: %2").arg(section, problem));
    FLoadType = ini.ReadString(section, QStringLiteral("LoadType"));
    const QString fields = ini.ReadString(section, QStringLiteral("DestFields")).trimmed();
    ClearDestFields();
    if (fields.isEmpty())
        return;
    for (const QString &field : fields.split(QLatin1Char('|')))
        AddDestField(TDestItemInfo{field, QString(), QString(), false});
}

bool TMongoCollectionDestOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TMongoCollectionDestOptions>(other);
    // Only what the session file holds: formats and NULLIF values are never
    // stored for a collection, so a map window's NULLIF texts must not make a
    // saved session look changed.
    return FCollection == o.FCollection && FLoadType == o.FLoadType && DestFields() == o.DestFields();
}

void TMongoCollectionDestOptions::Refresh() {
    // A name the server would refuse has no fields to show (a new session has no name yet).
    if (!TMongoNames::CollectionNameProblem(FCollection).isEmpty()) {
        FExistingFields.clear();
        return;
    }
    FExistingFields = TDestAccess::Current().FieldNames(FCollection);
}

void TMongoCollectionDestOptions::ConfigWriter() {
    Binding()->ConfigWriter(FCollection, FLoadType, DestFields());
}

QString TMongoCollectionDestOptions::DisplayName() const {
    return QStringLiteral("Collection: ") + FCollection;
}

QString TMongoCollectionDestOptions::ItemName() const {
    return FCollection;
}
