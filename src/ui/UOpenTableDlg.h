#pragma once

#include "ui/UPartUIPackage.h"
#include "ui/UTableSourceController.h"
#include "ui/UWizardDlg.h"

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
