/*
 * Keeps the process-wide fixed date-time flag in a function-local static, false until set.
 */
#include "app/UProcessValues.h"

namespace {

bool &FixedDateTimeFlag() {
    static bool flag = false;
    return flag;
}

} // namespace

bool FixedDateTimeFormat() {
    return FixedDateTimeFlag();
}

void SetFixedDateTimeFormat(bool value) {
    FixedDateTimeFlag() = value;
}
