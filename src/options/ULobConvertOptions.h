/*
 * Declares the option object for two switches of the database row source, whether BLOB and CLOB
 * columns are exported, with accessors, ini persistence and comparison through the
 * TDataConvertModel interface.
 */
#pragma once

#include "options/UDataConvertModel.h"

// Large-object export switches of the database row source.
class TLobConvertOptions : public TDataConvertModel {
public:
    // Keys "ExportBlob" and "ExportClob".
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;

    bool ExportBlob() const { return FExportBlob; }
    void SetExportBlob(bool value) { FExportBlob = value; }
    bool ExportClob() const { return FExportClob; }
    void SetExportClob(bool value) { FExportClob = value; }

private:
    // Both switches are off in a new object, the same value LoadFromFile uses when a key is
    // absent.
    bool FExportBlob = false;
    bool FExportClob = false;
};
