/*
 * Connects the status's five events to this outputer's virtual handlers, replacing whatever
 * handlers those events held before.
 */
#include "engine/UConvertOutputer.h"

#include "engine/UConvertStatus.h"

void TConvertOutputer::Bind() {
    // Without a status, Bind does nothing.
    if (!FStatus)
        return;
    FStatus->OnError = [this](TConvertStatus &) { HandleError(); };
    FStatus->OnMessage = [this](TConvertStatus &) { HandleMessage(); };
    FStatus->OnStart = [this](TConvertStatus &) { HandleStart(); };
    FStatus->OnEnd = [this](TConvertStatus &) { HandleEnd(); };
    FStatus->OnProgress = [this](TConvertStatus &) { HandleProgress(); };
}
