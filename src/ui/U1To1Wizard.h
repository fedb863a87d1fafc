#pragma once

#include "ui/UConvertWizard.h"

// The wizard of one table or one query to one collection: source page,
// target page, summary, convert.
class T1To1Wizard : public TConvertWizard {
public:
    using TConvertWizard::TConvertWizard;

    TWizardDlg &SourcePage() const { return *FSourcePage; }

protected:
    void CreateSourcePages() override;
    void FillSteps() override;
    void AttachPackages() override;

private:
    void SourceNext();

    TWizardDlg *FSourcePage = nullptr;
};
