/*
 * Applies load, save or validate to each registered controller in the order they were added, which
 * the view configuration makes the role order.
 */
#include "ui_wizard/UConvertSessionFormMapper.h"

#include "ui_wizard/UDataConvertController.h"

void TConvertSessionFormMapper::LoadAll() const {
    for (TDataConvertController *controller : FControllers)
        controller->LoadSessionOptions();
}

void TConvertSessionFormMapper::SaveAll() const {
    for (TDataConvertController *controller : FControllers)
        controller->SaveSessionOptions();
}

// Controllers after the first invalid one are not checked. An empty list counts as valid.
bool TConvertSessionFormMapper::ValidateAll() const {
    for (TDataConvertController *controller : FControllers)
        if (!controller->IsValid())
            return false;
    return true;
}
