/*
 * Calls the session-options load, save or validity check on every controller in FControllers, in
 * list order. Validation stops at the first controller that reports invalid, and an empty list
 * passes.
 */
#include "ui/UConvertSessionFormMapper.h"

#include "ui/UDataConvertController.h"

void TConvertSessionFormMapper::LoadAll() const {
    for (TDataConvertController *controller : FControllers)
        controller->LoadSessionOptions();
}

void TConvertSessionFormMapper::SaveAll() const {
    for (TDataConvertController *controller : FControllers)
        controller->SaveSessionOptions();
}

bool TConvertSessionFormMapper::ValidateAll() const {
    for (TDataConvertController *controller : FControllers)
        if (!controller->IsValid())
            return false;
    return true;
}
