#pragma once

#include "ui_wizard/UDataConvertController.h"

class QComboBox;
class TConvertRowsSelectOptions;

// "Convert Rows" ("All" or "Part" with a row count) and "Skip Rows".
class TConvertRowsSelectController : public TDataConvertController {
protected:
    void DoLoadSessionOptions() override;
    void DoSaveSessionOptions() override;
    std::unique_ptr<TDataConvertView> InitView() override;

private:
    TConvertRowsSelectOptions &Rows() const;
    QComboBox *TypeBox() const;
    void ShowCount();
};
