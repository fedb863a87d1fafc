/*
 * Holds the process's current destination access; with none set, Current returns a shared null
 * implementation, so callers always get an object.
 */
#include "session/UDestAccess.h"

#include "session/UNullDestAccess.h"

namespace {
TNullDestAccess NullDestAccess;
TDestAccess *CurrentDestAccess = nullptr;
} // namespace

TDestAccess &TDestAccess::Current() {
    return CurrentDestAccess != nullptr ? *CurrentDestAccess : NullDestAccess;
}

void TDestAccess::SetCurrent(TDestAccess *access) {
    CurrentDestAccess = access;
}
