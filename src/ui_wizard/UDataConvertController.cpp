/*
 * Base for controllers that move values between a page part's view and an option object. Init must
 * come first: it keeps the part, replaces the default view with InitView's, routes the view's
 * change reports to Changed, and sets up sub-controllers. Loading runs its own values, then the
 * subs; saving runs the subs, then its own. Either way a failure is logged and raised as a generic
 * error. A sub's change reaches its owner through SubChanged.
 */
#include "ui_wizard/UDataConvertController.h"

#include "log/ULog.h"
#include "options/UDataConvertModel.h"
#include "platform/UClassName.h"
#include "platform/UExceptions.h"
#include "ui_wizard/UPartUIPackage.h"

#include <typeinfo>
#include <utility>

// This view lets View() work before Init, which replaces it.
TDataConvertController::TDataConvertController() : FView(std::make_unique<TDataConvertView>()) {}

TDataConvertController::~TDataConvertController() = default;

QString TDataConvertController::ControllerClassName() const {
    return ClassNameOf(typeid(*this));
}

void TDataConvertController::Init(TPartUIPackage *part) {
    FPart = part;
    FView = InitView();
    FView->SetNotify([this] { Changed(); });
    InitUIForSubControllers();
}

std::unique_ptr<TDataConvertView> TDataConvertController::InitView() {
    return std::make_unique<TDataConvertView>();
}

void TDataConvertController::InitUIForSubControllers() {
    // A controller that already has sub-controllers at Init must override this; the base raises
    // with the class name.
    if (!FSubs.empty())
        throw EError(QStringLiteral("Should inherited InitUIForSubControllers for ") + ControllerClassName());
}

void TDataConvertController::LoadSessionOptions() {
    try {
        {
            // Only this controller's own loading is suspended, so values written into its controls
            // do not trigger Changed; the sub-controllers' loads run after the suspension ends.
            TSuspendedView suspended(*FView);
            DoLoadSessionOptions();
        }
        for (const auto &sub : FSubs)
            sub->LoadSessionOptions();
    } catch (const std::exception &e) {
        TLog::GetLogger().Error(QStringLiteral("Class: ") + ControllerClassName() +
                                QStringLiteral(".LoadSessionOptions, ") + ExceptionMessage(e));
        throw EError(QStringLiteral("Can not load session"));
    }
}

void TDataConvertController::SaveSessionOptions() {
    try {
        for (const auto &sub : FSubs)
            sub->SaveSessionOptions();
        DoSaveSessionOptions();
    } catch (const std::exception &e) {
        TLog::GetLogger().Error(QStringLiteral("Class: ") + ControllerClassName() +
                                QStringLiteral(".SaveSessionOptions, ") + ExceptionMessage(e));
        throw EError(QStringLiteral("Can not save session"));
    }
}

bool TDataConvertController::IsValid() {
    // Checks stop at the first failure; a failed view check skips Validate and the
    // sub-controllers.
    if (!FView->IsValid() || !Validate())
        return false;
    for (const auto &sub : FSubs)
        if (!sub->IsValid())
            return false;
    return true;
}

void TDataConvertController::Changed() {
    // Without a listener nothing happens, not even the options refresh.
    if (!FListener)
        return;
    if (FOptions)
        FOptions->Refresh();
    FListener();
}

void TDataConvertController::SaveAndNotify() {
    SaveSessionOptions();
    Changed();
}

void TDataConvertController::SubChanged() {
    TellListener();
}

void TDataConvertController::TellListener() const {
    if (FListener)
        FListener();
}

TDataConvertController &
TDataConvertController::AddSubController(std::unique_ptr<TDataConvertController> controller) {
    // A sub's Changed refreshes its own options and then reaches this owner's SubChanged.
    controller->SetListener([this] { SubChanged(); });
    FSubs.push_back(std::move(controller));
    return *FSubs.back();
}

TPartUIPackage &TDataConvertController::RequirePart(const QString &neededClass) const {
    const QString actual = FPart ? FPart->PartClassName() : QStringLiteral("nil");
    // The part must exist and its class name must equal neededClass exactly; otherwise both names
    // are raised in the error, with "nil" for a missing part.
    if (!FPart || FPart->PartClassName() != neededClass)
        throw EError(QStringLiteral("Cast Error: TPartUIPackage to T") + neededClass +
                     QStringLiteral(", Real type: T") + actual);
    return *FPart;
}
