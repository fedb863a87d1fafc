#pragma once

#include "ui_wizard/UDataConvertController.h"

// The source of a one-item session: the controller the factory makes for the
// source type, bound to the set's source options.
class T1ItemSourceSetController : public TDataConvertController {
public:
    explicit T1ItemSourceSetController(std::unique_ptr<TDataConvertController> source);

    void SetOptions(TDataConvertModel *options) override;
    // Stores the page, reads the source again (columns, sample rows) and
    // tells the listener: what Next on the source page does.
    void SaveAndRefresh();

protected:
    void InitUIForSubControllers() override;
};
