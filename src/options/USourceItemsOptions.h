#pragma once

#include "options/UDataConvertModel.h"

#include <QStringList>

// The chosen item (table) names, in order.
class TSourceItemsOptions : public TDataConvertModel {
public:
    // Key "SelectedItems"; when it reads empty "Tables", "Collections" and the
    // legacy "TableMaps" are tried in turn.
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;

    const QStringList &SelectedItems() const { return FSelectedItems; }
    void SetSelectedItems(const QStringList &value) { FSelectedItems = value; }

    // The names chosen in a legacy "TableMaps" value ("flag;name" entries
    // joined by "|", or "flag#name" in older files).
    static QStringList ParseTableMaps(const QString &text);

private:
    QStringList FSelectedItems;
};
