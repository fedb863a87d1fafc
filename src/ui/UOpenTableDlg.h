#pragma once

#include "ui/UWizardDlg.h"

// The source page of a table session: schema (with "Show Views"), table, a
// sample of the table's rows and "View Data" for more of them.
class TOpenTableDlg : public TWizardDlg {
public:
    explicit TOpenTableDlg(QWidget *parent = nullptr);
};
