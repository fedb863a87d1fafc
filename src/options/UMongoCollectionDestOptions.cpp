#include "options/UMongoCollectionDestOptions.h"

#include "mongo/UMongoNames.h"
#include "options/UDestAccess.h"
#include "platform/UExceptions.h"
#include "platform/UMyIniFile.h"

#include <algorithm>

TMongoCollectionDestOptions::TMongoCollectionDestOptions() {
    SetBinding(TDestAccess::Current().NewCollectionBinding());
}

void TMongoCollectionDestOptions::SaveToFile(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("Collection"), FCollection);
    ini.WriteString(section, QStringLiteral("LoadType"), FLoadType);
    ini.WriteString(section, QStringLiteral("DestFields"), DestFields().join(QLatin1Char('|')));
    // Only a session that uses formats gets the key, so that every other file
    // stays as earlier versions wrote and read it.
    const QStringList formats = FieldFormats();
    if (std::any_of(formats.cbegin(), formats.cend(),
                    [](const QString &f) { return !f.trimmed().isEmpty(); }))
        ini.WriteString(section, FormatsKey, formats.join(QLatin1Char('|')));
    else
        ini.DeleteKey(section, FormatsKey);
}

QStringList TMongoCollectionDestOptions::FieldFormats() const {
    QStringList formats;
    for (int i = 0; i < DestFields().size(); ++i)
        formats.append(DestFieldFormat(i));
    return formats;
}

void TMongoCollectionDestOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    FCollection = ini.ReadString(section, QStringLiteral("Collection"));
    const QString problem = TMongoNames::CollectionNameProblem(FCollection);
    if (!problem.isEmpty())
        throw EError(QStringLiteral("[%1] Collection: %2").arg(section, problem));
    FLoadType = ini.ReadString(section, QStringLiteral("LoadType"));
    const QString fields = ini.ReadString(section, QStringLiteral("DestFields")).trimmed();
    const QStringList formats = ini.ReadString(section, FormatsKey).split(QLatin1Char('|'));
    ClearDestFields();
    if (fields.isEmpty())
        return;
    const QStringList names = fields.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < names.size(); ++i)
        AddDestField(TDestItemInfo{names[i], formats.value(i).trimmed(), QString(), false});
}

bool TMongoCollectionDestOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TMongoCollectionDestOptions>(other);
    // Only what the session file holds: NULLIF values are never stored for a
    // collection, so a map window's NULLIF texts must not make a saved
    // session look changed.
    return FCollection == o.FCollection && FLoadType == o.FLoadType && DestFields() == o.DestFields() &&
           FieldFormats() == o.FieldFormats();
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
    Binding()->ConfigWriter(FCollection, FLoadType, DestFields(), FieldFormats());
}

QString TMongoCollectionDestOptions::DisplayName() const {
    return QStringLiteral("Collection: ") + FCollection;
}

QString TMongoCollectionDestOptions::ItemName() const {
    return FCollection;
}
