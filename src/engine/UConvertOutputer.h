#pragma once

#include "engine/UOutputer.h"

class TConvertStatus;

// An outputer that turns the events of a conversion status into lines.
// SetStatus then Bind; the status must not fire after the outputer is freed.
class TConvertOutputer : public TOutputer {
public:
    void SetStatus(TConvertStatus *status) { FStatus = status; }
    TConvertStatus *Status() const { return FStatus; }

    // Installs the five handlers below on the status's events.
    void Bind() override;

    virtual void HandleError() = 0;
    virtual void HandleMessage() = 0;
    virtual void HandleStart() = 0;
    virtual void HandleEnd() = 0;
    virtual void HandleProgress() = 0;

private:
    TConvertStatus *FStatus = nullptr;
};
