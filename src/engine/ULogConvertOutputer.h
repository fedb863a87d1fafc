#pragma once

#include "engine/UConvertOutputer.h"

// The command-line outputer: row errors, the stop message and the closing
// record line of every item go to the conversion log file only.
class TLogConvertOutputer : public TConvertOutputer {
public:
    void HandleError() override;
    void HandleMessage() override;
    void HandleStart() override {}
    void HandleEnd() override;
    void HandleProgress() override {}
};
