/*
 * Keeps the process-wide destination access as an unowned pointer, falling back to a static
 * substitute.
 */
#include "options/UDestAccess.h"

#include "options/UNullDestAccess.h"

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
