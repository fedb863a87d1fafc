/*
 * Holds the process-wide source side: an installed pointer that is not owned, or a static empty
 * substitute used while that pointer is null.
 */
#include "options/USourceAccess.h"

#include "options/UNullSourceAccess.h"

namespace {
TNullSourceAccess NullSourceAccess;
TSourceAccess *CurrentSourceAccess = nullptr;
} // namespace

TSourceAccess &TSourceAccess::Current() {
    return CurrentSourceAccess != nullptr ? *CurrentSourceAccess : NullSourceAccess;
}

void TSourceAccess::SetCurrent(TSourceAccess *access) {
    CurrentSourceAccess = access;
}
