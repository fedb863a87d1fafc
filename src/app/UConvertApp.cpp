/*
 * Implements the conversion application singleton. The constructor registers the object and
 * refuses a second one. Initialize builds the product's factories, the batch-file creator and the
 * session manager. Run tears them down and deletes the object once the base run returns. The exit
 * code lives outside the object so it can still be read afterwards.
 */
#include "app/UConvertApp.h"

#include "app/UProcessValues.h"
#include "batch/ULogonBatchFileCreator.h"
#include "platform/UExceptions.h"
#include "session/UConvertSessionExecutor.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/USessionManager.h"

namespace {

// The function-local static survives the delete at the end of Run, so ExitCode still answers after
// the application object is gone.
int &LastExitCode() {
    static int code = 0;
    return code;
}

} // namespace

TConvertApp::TConvertApp() {
    // A second application object is never built; the first stays in charge.
    if (HasInstance())
        throw EAbort();
    Publish(this);
}

TConvertApp::~TConvertApp() {
    Unpublish(this);
}

TConvertApp &TConvertApp::Instance() {
    auto *app = dynamic_cast<TConvertApp *>(Current());
    if (!app)
        throw EError(QStringLiteral("TConvertApp not create."));
    return *app;
}

void TConvertApp::Initialize() {
    try {
        CreateSessionObjectFactory();
        CreateObjectFactories();
        TConvertSessionObjectFactory::SetInstance(FSessionObjectFactory.get());
        TConvertSessionExecutor::SetWindowModeQuery([] { return TApp::IsWindowMode(); });
        SetFixedDateTimeFormat(UseFixedDateTimeFormat());
        FBatchFileCreator = std::make_unique<TLogonBatchFileCreator>();
        FBatchFileCreator->SetSourceLogonOption(GetSourceLogonOption());
        FBatchFileCreator->SetTargetLogonOption(GetTargetLogonOption());
        // The manager receives the creator, so the creator must already exist and carry both logon
        // options.
        FSessionManager = std::make_unique<TSessionManager>(FBatchFileCreator.get());
        // The flag is set only when every step above succeeded.
        FInitialized = true;
    } catch (const EAbort &) {
        throw;
    } catch (const EError &e) {
        ReportError(e.Message());
        throw EAbort();
    } catch (const std::exception &e) {
        ReportError(QString::fromLocal8Bit(e.what()));
        throw EAbort();
    }
}

void TConvertApp::Finalize() {
    // The factory withdraws itself from the process when it is freed.
    FSessionObjectFactory.reset();
    FreeObjectFactories();
    FSessionManager.reset();
    FBatchFileCreator.reset();
}

void TConvertApp::Run() {
    TApp::Run();
    // The singleton ends with the run; "this" is gone after the delete.
    Finalize();
    // The object must have been allocated with new, and callers must not touch it once Run
    // returns.
    delete this;
}

int TConvertApp::ExitCode() {
    return LastExitCode();
}

void TConvertApp::SetExitCode(int code) {
    LastExitCode() = code;
}
