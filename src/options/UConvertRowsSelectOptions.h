#pragma once

#include "options/UDataConvertModel.h"

// All rows, or a part of them (rows to skip, rows to take).
class TConvertRowsSelectOptions : public TDataConvertModel {
public:
    // Keys "LoadRowsType", "LoadRows", "SkipRows", read with the standard
    // reader's limit of 2,047 characters.
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;

    const QString &LoadRowsType() const { return FLoadRowsType; }
    void SetLoadRowsType(const QString &value) { FLoadRowsType = value; }
    int LoadRows() const { return FLoadRows; }
    void SetLoadRows(int value) { FLoadRows = value; }
    int SkipRows() const { return FSkipRows; }
    void SetSkipRows(int value) { FSkipRows = value; }
    // Rows are limited only for the type "part" in any case.
    bool IsPart() const;

private:
    QString FLoadRowsType;
    int FLoadRows = 0;
    int FSkipRows = 0;
};
