#pragma once

#include "ui_wizard/UDataConvertController.h"

class TSourceSetOptions;

// The destination of a one-item session: the controller the factory makes for
// the destination type, bound to the set's destination options.
class T1ItemDestSetController : public TDataConvertController {
public:
    explicit T1ItemDestSetController(std::unique_ptr<TDataConvertController> dest);

    void SetOptions(TDataConvertModel *options) override;
    void SetSourceSet(TSourceSetOptions *sourceSet) { FSourceSet = sourceSet; }
    // The collection the destination names now.
    QString TargetName() const;

protected:
    void InitUIForSubControllers() override;

private:
    TSourceSetOptions *FSourceSet = nullptr;
};
