#pragma once

#include "platform/UExceptions.h"

#include <utility>

// The destination went away while rows were on their way (a lost or timed-out
// connection): of the rows sent with the failing request, Written are known to
// be stored and PossiblyWritten may or may not be. None of them failed as a
// row, so none belongs in the bad file; the item cannot go on.
class EDestinationLost : public EError {
public:
    EDestinationLost(QString message, int written, int possiblyWritten)
        : EError(std::move(message)), FWritten(written), FPossiblyWritten(possiblyWritten) {}

    int Written() const noexcept { return FWritten; }
    int PossiblyWritten() const noexcept { return FPossiblyWritten; }

private:
    int FWritten;
    int FPossiblyWritten;
};
