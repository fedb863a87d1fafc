#pragma once

#include "ui_wizard/UPartUIPackage.h"
#include "ui_wizard/UQuerySourceController.h"
#include "ui_wizard/UWizardDlg.h"

#include <memory>

// The source page of a query session: the SQL text with word wrap, cut, copy,
// paste and select all, "Show Data" and a sample of the result.
class TOpenQueryDlg : public TWizardDlg {
public:
    using TController = TQuerySourceController;
    // The SQL text and "Show Data".
    static std::unique_ptr<TPartUIPackage> NewPart();

    explicit TOpenQueryDlg(QWidget *parent = nullptr);
};
