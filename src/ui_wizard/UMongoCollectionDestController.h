#pragma once

#include "ui_wizard/UDataConvertController.h"

class QComboBox;
class TMongoCollectionDestOptions;

// The collection part of the target page: the collection (one of the target
// database's, or a new name) and the load type.
class TMongoCollectionDestController : public TDataConvertController {
public:
    void SetOptions(TDataConvertModel *options) override;

protected:
    void DoLoadSessionOptions() override;
    void DoSaveSessionOptions() override;
    std::unique_ptr<TDataConvertView> InitView() override;
    bool Validate() override;

private:
    TMongoCollectionDestOptions &Dest() const;
    QComboBox *CollectionBox() const;
    QComboBox *LoadTypeBox() const;
    void CollectionChosen();
};
