/*
 * Passes the destination options inside a TDestSetOptions to its one sub-controller and
 * initialises that sub-controller on this controller's part. TargetName reads the item name from
 * those same options.
 */
#include "ui_wizard/U1ItemDestSetController.h"

#include "options/UDestOptions.h"
#include "options/UDestSetOptions.h"

T1ItemDestSetController::T1ItemDestSetController(std::unique_ptr<TDataConvertController> dest) {
    AddSubController(std::move(dest));
}

void T1ItemDestSetController::SetOptions(TDataConvertModel *options) {
    // The type is checked before the base stores anything, so options of the wrong type leave the
    // controller unchanged.
    auto *set = dynamic_cast<TDestSetOptions *>(options);
    if (!set)
        throw EError(QStringLiteral("T1ItemDestSetController needs destination set options"));
    TDataConvertController::SetOptions(options);
    SubControllers().front()->SetOptions(&set->DestOptions());
}

void T1ItemDestSetController::InitUIForSubControllers() {
    SubControllers().front()->Init(Part());
}

QString T1ItemDestSetController::TargetName() const {
    return static_cast<TDestSetOptions *>(Options())->DestOptions().ItemName();
}
