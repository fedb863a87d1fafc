/*
 * Turns a convert type into a built wizard using the current wizard context, then either starts a
 * new session or loads a file. In both cases the wizard is handed to TOpenWizards to keep it
 * alive.
 */
#include "ui_wizard/UConvertWizardLauncher.h"

#include "options/UConvertTypeOptions.h"
#include "platform/UExceptions.h"
#include "session/USessionManager.h"
#include "ui_logic/UWizardContext.h"
#include "ui_wizard/UConvertWizard.h"
#include "ui_wizard/UOpenWizards.h"
#include "ui_wizard/USessionKind.h"
#include "ui_wizard/UWindowSessionSaveUI.h"

namespace TConvertWizardLauncher {

std::unique_ptr<TConvertWizard> CreateWizard(const QString &convertType) {
    TWizardContext &context = TWizardContext::Current();
    if (!context.Sessions)
        throw EError(QStringLiteral("No session object factory"));
    // A session manager without a save UI gets the window one; a UI already set is left alone.
    if (context.Manager && !context.Manager->UI())
        context.Manager->SetUI(&TWindowSessionSaveUI::Instance());
    const TSessionKind &kind = TSessionKind::Of(convertType);
    if (!kind.NewWizard)
        throw EError(QStringLiteral("No wizard for the session kind ") + convertType);
    // Build runs here, so the Build at the start of StartFirst or StartLoaded returns at once.
    auto wizard = kind.NewWizard(*context.Sessions, std::make_unique<TConvertTypeOptions>(convertType));
    wizard->Build();
    return wizard;
}

void NewSession(const QString &convertType) {
    // Here the wizard is kept before it starts, so it stays alive even if StartFirst raises.
    TOpenWizards::Keep(CreateWizard(convertType)).StartFirst();
}

void OpenSession(const QString &convertType, const QString &fileName) {
    auto wizard = CreateWizard(convertType);
    // A file that cannot be read leaves no wizard behind.
    wizard->StartLoaded(fileName);
    TOpenWizards::Keep(std::move(wizard));
}

} // namespace TConvertWizardLauncher
