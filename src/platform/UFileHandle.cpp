/*
 * Closes any held descriptor and sets it to -1, so a second Reset does nothing.
 */
#include "platform/UFileHandle.h"

#include <unistd.h>

void TFileHandle::Reset() {
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
}
