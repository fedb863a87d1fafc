#pragma once

#include "options/UItemMapSourceColumnOptions.h"

// Table names as source items.
class TTableItemMapSourceColumnOptions : public TItemMapSourceColumnOptions {
public:
    // Reads "SelectedItems" (then "SelectedTables", then "Tables") into the items.
    void LoadFromFile(const QString &fileName, const QString &section) override;
};
