#pragma once

#include "app/UApp.h"

#include <memory>

class TConvertSessionObjectFactory;
class TSessionManager;
class TLogonBatchFileCreator;
class TLogonOption;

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

    TConvertSessionObjectFactory *SessionObjectFactory() const { return FSessionObjectFactory.get(); }
    TSessionManager *SessionManager() const { return FSessionManager.get(); }
    TLogonBatchFileCreator *BatchFileCreator() const { return FBatchFileCreator.get(); }

    virtual TLogonOption *GetSourceLogonOption() = 0;
    virtual TLogonOption *GetTargetLogonOption() = 0;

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

    std::unique_ptr<TConvertSessionObjectFactory> FSessionObjectFactory;
    std::unique_ptr<TSessionManager> FSessionManager;
    std::unique_ptr<TLogonBatchFileCreator> FBatchFileCreator;

private:
    bool FInitialized = false;
};
