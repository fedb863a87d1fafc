/*
 * Builds the one-source wizard's pages and steps: a single source page, whose kind follows the
 * options' source type, leads to the shared target, summary and convert pages, and each UI part of
 * the package is attached to the page that shows it. Leaving the source page validates the source
 * controller and saves it before the target page opens.
 */
#include "ui/U1To1Wizard.h"

#include "options/UConvertTypeOptions.h"
#include "ui/U1ItemSourceSetController.h"
#include "ui/UConvertSessionViewConfiguration.h"
#include "ui/UConvertUIPackage.h"
#include "ui/UOutputDlg.h"
#include "ui/UPartUIPackage.h"
#include "ui/USimpleSummaryDlg.h"

#include <QPushButton>

void T1To1Wizard::CreateSourcePages() {
    FSourcePage = &AddPage(Options().SourceType(), QStringLiteral("Source"));
    // The source page is the first step, so it has no back step.
    FSourcePage->BackButton()->setEnabled(false);
    FSourcePage->SetOnNext([this] { SourceNext(); });
}

void T1To1Wizard::FillSteps() {
    Steps() = {{QStringLiteral("Source"), QStringLiteral("Config Source")},
               {QStringLiteral("Target"), QStringLiteral("Set Target")},
               {QStringLiteral("Summary"), QStringLiteral("Summary")},
               {QStringLiteral("Convert"), QStringLiteral("Convert Data")}};
}

void T1To1Wizard::AttachPackages() {
    // Target area and field map share the target page; item map, row selection, misc and preview
    // share the summary page.
    TConvertUIPackage &package = Package();
    package.Part(TConvertUIPackage::SourceArea).Attach(FSourcePage);
    package.Part(TConvertUIPackage::DestArea).Attach(&DestPage());
    package.Part(TConvertUIPackage::FieldMap).Attach(&DestPage());
    package.Part(TConvertUIPackage::ItemMap).Attach(&SummaryPage());
    package.Part(TConvertUIPackage::RowsSelect).Attach(&SummaryPage());
    package.Part(TConvertUIPackage::Misc).Attach(&SummaryPage());
    package.Part(TConvertUIPackage::Preview).Attach(&SummaryPage());
    package.Part(TConvertUIPackage::Execute).Attach(&ConvertPage());
}

void T1To1Wizard::SourceNext() {
    auto &source = Configuration().Controller(TConvertSessionViewConfiguration::SourceSet);
    // An invalid source keeps the wizard on the source page.
    if (!source.IsValid())
        return;
    // Only a single-item source set controller is saved and refreshed; any other controller goes
    // on to the target page unchanged.
    if (auto *set = dynamic_cast<T1ItemSourceSetController *>(&source))
        set->SaveAndRefresh();
    ShowPage(DestPage());
}
