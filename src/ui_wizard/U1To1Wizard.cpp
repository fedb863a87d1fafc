/*
 * Builds the four-step wizard that moves one source item to one destination: a source page, a
 * target page, a summary page and a convert page. The pure virtual factories supply the kind's
 * pages, parts and controllers, and this code arranges them by role into the convert UI package
 * and the controller set. AttachPackages passes FSourcePage as CreateSourcePages left it, so it
 * relies on CreateSourcePages having run first; before that the pointer is null. Next on the
 * source page goes through SourceNext, which checks, stores and refreshes the source before the
 * target page is shown.
 */
#include "ui_wizard/U1To1Wizard.h"

#include "ui_wizard/U1ItemDestSetController.h"
#include "ui_wizard/U1ItemSourceSetController.h"
#include "ui_wizard/UConvertSessionExecuteController.h"
#include "ui_wizard/UConvertSessionViewConfiguration.h"
#include "ui_wizard/UConvertUIPackage.h"
#include "ui_wizard/UNullController.h"
#include "ui_wizard/UOutputDlg.h"
#include "ui_wizard/UPartUIPackage.h"
#include "ui_wizard/UShowDataSourceController.h"
#include "ui_wizard/USimpleSummaryDlg.h"

#include <QPushButton>

void T1To1Wizard::CreateSourcePages() {
    // The address of the page held by AddPage is kept so that SourcePage and AttachPackages can
    // reach it later.
    FSourcePage = &AddPage(NewSourcePage());
    // Nothing comes before the source page, so its Back button is disabled.
    FSourcePage->BackButton()->setEnabled(false);
    // Next is routed through SourceNext, so leaving the page depends on the source controller's
    // check.
    FSourcePage->SetOnNext([this] { SourceNext(); });
}

void T1To1Wizard::FillSteps() {
    // There are four pairs, one for each page in the order the pages are shown.
    Steps() = {{QStringLiteral("Source"), QStringLiteral("Config Source")},
               {QStringLiteral("Target"), QStringLiteral("Set Target")},
               {QStringLiteral("Summary"), QStringLiteral("Summary")},
               {QStringLiteral("Convert"), QStringLiteral("Convert Data")}};
}

void T1To1Wizard::AttachPackages() {
    // The target page hosts both the destination area and the field map, and the summary page
    // hosts four parts. The rows selection and misc parts attached here come from the package
    // itself, not from NewParts.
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

TConvertUIPackage::TKindParts T1To1Wizard::NewParts() {
    TConvertUIPackage::TKindParts parts;
    // The source page shows the source's first rows beside the controls
    // that edit it.
    QStringList controls = NewSourcePart()->ControlNames();
    controls << QStringLiteral("grdData");
    parts.SourceArea = std::make_unique<TPartUIPackage>(QStringLiteral("ShowDataSourceUIPackage"), controls);
    parts.DestArea = NewDestPart();
    // The item map and the preview get parts with no controls, matching the null controllers that
    // NewControllers gives these roles.
    parts.ItemMap = std::make_unique<TPartUIPackage>(QStringLiteral("NullItemMapUIPackage"), QStringList());
    parts.FieldMap = NewFieldMapPart();
    parts.Preview = std::make_unique<TPartUIPackage>(QStringLiteral("PartUIPackage"), QStringList());
    parts.Execute = NewExecutePart();
    return parts;
}

TConvertSessionViewConfiguration::TKindControllers T1To1Wizard::NewControllers() {
    TConvertSessionViewConfiguration::TKindControllers controllers;
    // The kind's source controller is wrapped twice. SourceNext depends on the outer layer being
    // T1ItemSourceSetController, because it calls SaveAndRefresh through that type.
    controllers.SourceSet = std::make_unique<T1ItemSourceSetController>(
        std::make_unique<TShowDataSourceController>(NewSourceController()));
    controllers.DestSet = std::make_unique<T1ItemDestSetController>(NewDestController());
    controllers.ItemMap = std::make_unique<TNullController>();
    controllers.FieldMap = NewFieldMapController();
    controllers.Preview = std::make_unique<TNullController>();
    controllers.Execute = NewExecuteController();
    return controllers;
}

void T1To1Wizard::SourceNext() {
    auto &source = Configuration().Controller(TConvertSessionViewConfiguration::SourceSet);
    // While the source is not valid, Next does nothing and the source page stays shown.
    if (!source.IsValid())
        return;
    // For controllers made by NewControllers this cast always succeeds. Any other source
    // controller skips the refresh but still moves on to the target page.
    if (auto *set = dynamic_cast<T1ItemSourceSetController *>(&source))
        set->SaveAndRefresh();
    ShowPage(DestPage());
}
