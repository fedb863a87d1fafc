#pragma once

#include "app/UConvertApp.h"

#include <functional>

// The product family that converts a database into MongoDB: it owns the
// database and MongoDB object factories and runs the command line or the window.
class TBrackenly : public TConvertApp {
public:
    ~TBrackenly() override;

    // The singleton as this family; raises "TBrackenly not create.".
    static TBrackenly &Instance();

    bool RunCmdLine() override;
    void RunWindow() override;
    QString GetSystemInfo() const override;

    // The window application lives in the UI library; the entry point hands
    // it in so that the command line never needs a display.
    using TWindowRunner = std::function<void()>;
    static void SetWindowRunner(TWindowRunner runner);

protected:
    TBrackenly();

    void CreateSessionObjectFactory() override;
    void CreateObjectFactories() override;
    void FreeObjectFactories() override;
};
