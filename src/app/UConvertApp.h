#pragma once

#include "app/UApp.h"

// The application object of the conversion products: it owns the session
// object factory, the session manager and the batch-file creator, and frees
// itself at the end of Run.
class TConvertApp : public TApp {
public:
    ~TConvertApp() override;

    // The singleton as a conversion product; raises "TConvertApp not create.".
    static TConvertApp &Instance();

    void Run() override;
    virtual bool UseFixedDateTimeFormat() const { return false; }

    // The outcome of the last run for the process' exit status.
    static int ExitCode();
    static void SetExitCode(int code);

protected:
    TConvertApp();

    // Construction continues here once the object is whole, so that the
    // product's factory creators are the ones called.
    void Initialize();
    // Frees the factories, the manager and the creator in their order.
    void Finalize();

    virtual void CreateSessionObjectFactory() = 0;
    virtual void CreateObjectFactories() = 0;
    virtual void FreeObjectFactories() = 0;
    virtual void FreeSessionObjectFactory() {}
    virtual void CreateBatchFileCreator() {}
    virtual void CreateSessionManager() {}
    virtual void FreeSessionManager() {}
    virtual void FreeBatchFileCreator() {}

private:
    bool FInitialized = false;
};
