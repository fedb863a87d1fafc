/*
 * Takes tick times around the start and end events and trims the expected row total.
 */
#include "engine/UConvertStatus.h"

#include "engine/UTickCount.h"

void TConvertStatus::Start() {
    SucceededCount = 0;
    ErrorCount = 0;
    Message.clear();
    LastError.clear();
    StartTick = GetTickCountMs();
    Fire(OnStart);
}

void TConvertStatus::Finish() {
    EndTick = GetTickCountMs();
    Fire(OnEnd);
}

void TConvertStatus::FixTotal() {
    // A total of -1 with 50 succeeded and no errors becomes 50; any error keeps the total.
    if (SucceededCount != TotalRows && ErrorCount == 0)
        TotalRows = SucceededCount;
}

double TConvertStatus::ElapsedMs() const {
    return GetTickCountMs() - StartTick;
}
