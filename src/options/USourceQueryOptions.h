#pragma once

#include "options/UDataConvertModel.h"

// The SQL text of a query source.
class TSourceQueryOptions : public TDataConvertModel {
public:
    // Key "Sql", on one line: every line break (CR LF, LF or CR) stored as
    // "{<br>}", read back as CR LF.
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    // The two SQL texts compared after trimming.
    bool SameAs(const TDataConvertModel &other) const override;

    const QString &Sql() const { return FSql; }
    void SetSql(const QString &value) { FSql = value; }

private:
    QString FSql;
};
