#pragma once

#include "platform/UExceptions.h"

// An object was handed where another class was required (an option object
// compared with one of another class).
class EInvalidCast : public EError {
public:
    EInvalidCast() : EError(QStringLiteral("Invalid class typecast")) {}
};
