#pragma once

#include "ui_wizard/UDataConvertController.h"

// A controller for a part a session kind does not have (item map of a
// one-item session, preview of a collection): loads, saves and checks nothing.
class TNullController : public TDataConvertController {
public:
    // The after-run refresh of an item map; nothing here.
    virtual void AfterRun() {}
};
