#pragma once

#include "ui_wizard/UDataConvertController.h"

// The source page of a one-item wizard: the controller of the source itself
// (made for the origin item type, e.g. "Table_Origin") as its sub-controller,
// and the sample grid that shows the source's first rows.
class TShowDataSourceController : public TDataConvertController {
public:
    explicit TShowDataSourceController(std::unique_ptr<TDataConvertController> origin);

    void SetOptions(TDataConvertModel *options) override;
    // The columns and sample rows of the last refresh into the grid.
    void FillGrid();

protected:
    void DoLoadSessionOptions() override;
    void InitUIForSubControllers() override;
    void SubChanged() override;
};
