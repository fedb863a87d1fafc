/*
 * Binds its one sub-controller to the source options inside a TSourceSetOptions and initialises it
 * on this controller's part. SaveAndRefresh stores the session, reloads the source options and
 * redraws.
 */
#include "ui_wizard/U1ItemSourceSetController.h"

#include "options/USourceOptions.h"
#include "options/USourceSetOptions.h"
#include "ui_kit/UWaitCursor.h"
#include "ui_wizard/UShowDataSourceController.h"

T1ItemSourceSetController::T1ItemSourceSetController(std::unique_ptr<TDataConvertController> source) {
    AddSubController(std::move(source));
}

void T1ItemSourceSetController::SetOptions(TDataConvertModel *options) {
    auto *set = dynamic_cast<TSourceSetOptions *>(options);
    if (!set)
        throw EError(QStringLiteral("T1ItemSourceSetController needs source set options"));
    TDataConvertController::SetOptions(options);
    SubControllers().front()->SetOptions(&set->SourceOptions());
}

void T1ItemSourceSetController::InitUIForSubControllers() {
    SubControllers().front()->Init(Part());
}

void T1ItemSourceSetController::SaveAndRefresh() {
    TWaitCursor wait;
    SaveSessionOptions();
    // The static_cast relies on SetOptions accepting only TSourceSetOptions, and the grid refill
    // below happens only for a show-data sub-controller.
    static_cast<TSourceSetOptions *>(Options())->SourceOptions().Refresh();
    if (auto *showData = dynamic_cast<TShowDataSourceController *>(SubControllers().front().get()))
        showData->FillGrid();
    TellListener();
}
