#pragma once

#include "ui_wizard/UConvertWizard.h"
#include "ui_wizard/UDataConvertController.h"
#include "ui_wizard/UPartUIPackage.h"

#include <memory>

// The wizard of one table or one query to one collection: source page,
// target page, summary, convert. The source page shows the source's sample
// rows beside the part that edits the source; the kind's pages come from
// T1To1WizardOf.
class T1To1Wizard : public TConvertWizard {
public:
    using TConvertWizard::TConvertWizard;

    TWizardDlg &SourcePage() const { return *FSourcePage; }

protected:
    void CreateSourcePages() override;
    void FillSteps() override;
    void AttachPackages() override;
    TConvertUIPackage::TKindParts NewParts() override;
    TConvertSessionViewConfiguration::TKindControllers NewControllers() override;

    // The source page and the part (and its controller) that edits the source.
    virtual std::unique_ptr<TWizardDlg> NewSourcePage() = 0;
    virtual std::unique_ptr<TPartUIPackage> NewSourcePart() = 0;
    virtual std::unique_ptr<TDataConvertController> NewSourceController() = 0;
    // The destination part and the field map part of the target page.
    virtual std::unique_ptr<TPartUIPackage> NewDestPart() = 0;
    virtual std::unique_ptr<TDataConvertController> NewDestController() = 0;
    virtual std::unique_ptr<TPartUIPackage> NewFieldMapPart() = 0;
    virtual std::unique_ptr<TDataConvertController> NewFieldMapController() = 0;
    // The run's part on the convert page.
    virtual std::unique_ptr<TPartUIPackage> NewExecutePart() = 0;
    virtual std::unique_ptr<TConvertSessionExecuteController> NewExecuteController() = 0;

private:
    void SourceNext();

    TWizardDlg *FSourcePage = nullptr;
};

// A one-item wizard of these four page classes. Each page names the parts it
// hosts (NewPart, and NewFieldMapPart on the target page) and the controller
// of each (TController, TFieldMapController), so a page, part or controller
// that does not fit its step is a build error, not a message to a user.
template <class TSourcePage, class TDestPage, class TSummaryPage, class TConvertPage>
class T1To1WizardOf final : public T1To1Wizard {
public:
    using T1To1Wizard::T1To1Wizard;

protected:
    std::unique_ptr<TWizardDlg> NewSourcePage() override { return std::make_unique<TSourcePage>(); }
    std::unique_ptr<TPartUIPackage> NewSourcePart() override { return TSourcePage::NewPart(); }
    std::unique_ptr<TDataConvertController> NewSourceController() override {
        return std::make_unique<typename TSourcePage::TController>();
    }
    std::unique_ptr<TWizardDlg> NewDestPage() override { return std::make_unique<TDestPage>(); }
    std::unique_ptr<TPartUIPackage> NewDestPart() override { return TDestPage::NewPart(); }
    std::unique_ptr<TDataConvertController> NewDestController() override {
        return std::make_unique<typename TDestPage::TController>();
    }
    std::unique_ptr<TPartUIPackage> NewFieldMapPart() override { return TDestPage::NewFieldMapPart(); }
    std::unique_ptr<TDataConvertController> NewFieldMapController() override {
        return std::make_unique<typename TDestPage::TFieldMapController>();
    }
    std::unique_ptr<TSimpleSummaryDlg> NewSummaryPage() override { return std::make_unique<TSummaryPage>(); }
    std::unique_ptr<TOutputDlg> NewConvertPage() override { return std::make_unique<TConvertPage>(); }
    std::unique_ptr<TPartUIPackage> NewExecutePart() override { return TConvertPage::NewPart(); }
    std::unique_ptr<TConvertSessionExecuteController> NewExecuteController() override {
        return std::make_unique<typename TConvertPage::TController>();
    }
};
