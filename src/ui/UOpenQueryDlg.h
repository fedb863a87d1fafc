#pragma once

#include "ui/UWizardDlg.h"

// The source page of a query session: the SQL text with word wrap, cut, copy,
// paste and select all, "Show Data" and a sample of the result.
class TOpenQueryDlg : public TWizardDlg {
public:
    explicit TOpenQueryDlg(QWidget *parent = nullptr);
};
