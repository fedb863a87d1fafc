#pragma once

#include "platform/UExceptions.h"

// An object was handed where another class was required (an option object
// compared with one of another class).
class EInvalidCast : public EError {
public:
    EInvalidCast() : EError(QStringLiteral("Invalid class typecast")) {}
};

// object as a T, or EInvalidCast when it is of another class (or missing).
template <class T, class U> T &CastOrRaise(U *object) {
    T *result = dynamic_cast<T *>(object);
    if (result == nullptr)
        throw EInvalidCast();
    return *result;
}
