#pragma once

#include "source/UFilterDataReader.h"

#include <QStringList>

#include <vector>

// A subset of the wrapped reader's columns in a chosen order: entry i of the
// map is the decimal 0-based index of the wrapped column shown at position i.
class TPartColumnDataReader : public TFilterDataReader {
public:
    TPartColumnDataReader(TDataReader *reader, const QStringList &columnMap);

    QString FieldName(int index) const override;
    const QString &Value(int index) override;
    const QString &FilteredValue(int index) override;
    bool IsNull(int index) override;
    TColumnType ColumnType(int index) const override;
    int ColumnCount() const override { return static_cast<int>(FMap.size()); }

private:
    int Source(int index) const;

    std::vector<int> FMap;
};
