#pragma once

#include "ui_wizard/UPartUIPackage.h"
#include "ui_wizard/UTableSourceController.h"
#include "ui_wizard/UWizardDlg.h"

#include <memory>

// The source page of a table session: schema (with "Show Views"), table, a
// sample of the table's rows and "View Data" for more of them.
class TOpenTableDlg : public TWizardDlg {
public:
    using TController = TTableSourceController;
    // Schema, "Show Views" and table.
    static std::unique_ptr<TPartUIPackage> NewPart();

    explicit TOpenTableDlg(QWidget *parent = nullptr);
};
