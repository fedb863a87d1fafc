#include "app/UBrackenly.h"

#include "platform/UExceptions.h"

namespace {

TBrackenly::TWindowRunner &WindowRunner() {
    static TBrackenly::TWindowRunner runner;
    return runner;
}

} // namespace

TBrackenly::TBrackenly() = default;

TBrackenly::~TBrackenly() = default;

TBrackenly &TBrackenly::Instance() {
    auto *app = dynamic_cast<TBrackenly *>(Current());
    if (!app)
        throw EError(QStringLiteral("TBrackenly not create."));
    return *app;
}

void TBrackenly::SetWindowRunner(TWindowRunner runner) {
    WindowRunner() = std::move(runner);
}

void TBrackenly::CreateSessionObjectFactory() {}

void TBrackenly::CreateObjectFactories() {}

void TBrackenly::FreeObjectFactories() {}

bool TBrackenly::RunCmdLine() {
    return false;
}

void TBrackenly::RunWindow() {
    if (WindowRunner())
        WindowRunner()();
}

QString TBrackenly::GetSystemInfo() const {
    return TConvertApp::GetSystemInfo();
}
