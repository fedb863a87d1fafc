#pragma once

#include "options/UDataConvertModel.h"

#include <memory>

// The kind of a session: its convert type name (e.g. "TableToMongoCollection")
// split at the first "To" into a source type and a destination type.
class TConvertTypeOptions : public TDataConvertModel {
public:
    TConvertTypeOptions() = default;
    // ConvertType := convertType, SourceType and DestType split from it at the first "To".
    explicit TConvertTypeOptions(const QString &convertType);

    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;
    QString GetDescription() const override;

    // A copy; an empty SourceType or DestType of the copy is derived from ConvertType.
    std::unique_ptr<TConvertTypeOptions> Clone() const;

    const QString &ConvertType() const { return FConvertType; }
    const QString &SourceType() const { return FSourceType; }
    const QString &DestType() const { return FDestType; }
    const QString &SourceStoreType() const { return FSourceStoreType; }
    void SetConvertType(const QString &value) { FConvertType = value; }
    void SetSourceType(const QString &value) { FSourceType = value; }
    void SetDestType(const QString &value) { FDestType = value; }
    void SetSourceStoreType(const QString &value) { FSourceStoreType = value; }

    bool Is1To1() const;
    bool IsNTo1() const;
    bool IsNToN() const;

    // The text before the first "To" / after it; empty when there is no "To".
    static QString SourceTypeOf(const QString &convertType);
    static QString DestTypeOf(const QString &convertType);
    // The item type of a set type: the text before the first "Set".
    static QString ItemTypeOf(const QString &setType);
    // "tables", "collections" or "files", for counts of a set type.
    static QString PluralWordOf(const QString &setType);

private:
    QString FConvertType;
    QString FSourceType;
    QString FDestType;
    QString FSourceStoreType;
};
