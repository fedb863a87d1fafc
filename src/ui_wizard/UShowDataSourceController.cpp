/*
 * Wraps an origin controller as its sub-controller. Options and the part are handed on to it, and
 * whenever it reports a change the sample grid is refilled from the options before the listener is
 * told.
 */
#include "ui_wizard/UShowDataSourceController.h"

#include "options/USourceOptions.h"
#include "ui_kit/UDataGrid.h"
#include "ui_wizard/UPartUIPackage.h"

#include <QTableWidget>

TShowDataSourceController::TShowDataSourceController(std::unique_ptr<TDataConvertController> origin) {
    AddSubController(std::move(origin));
}

void TShowDataSourceController::SetOptions(TDataConvertModel *options) {
    TDataConvertController::SetOptions(options);
    // front() is the origin controller added by the constructor.
    SubControllers().front()->SetOptions(options);
}

void TShowDataSourceController::InitUIForSubControllers() {
    SubControllers().front()->Init(Part());
}

void TShowDataSourceController::DoLoadSessionOptions() {
    FillGrid();
}

void TShowDataSourceController::FillGrid() {
    const auto *source = dynamic_cast<const TSourceOptions *>(Options());
    // Options that are not source options leave the grid as it is.
    if (!source)
        return;
    TDataGrid::Fill(Part()->Control<QTableWidget>(QStringLiteral("grdData")), source->OriginColumns(),
                    source->SampleRows());
}

void TShowDataSourceController::SubChanged() {
    FillGrid();
    TellListener();
}
