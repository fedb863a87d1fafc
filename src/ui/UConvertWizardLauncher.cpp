/*
 * Builds a one-to-one convert wizard from the current wizard context, then either starts it fresh
 * or loads a session file into it, and hands it to TOpenWizards to keep.
 */
#include "ui/UConvertWizardLauncher.h"

#include "options/UConvertTypeOptions.h"
#include "platform/UExceptions.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/USessionManager.h"
#include "ui/U1To1Wizard.h"
#include "ui/UOpenWizards.h"
#include "ui/UWindowSessionSaveUI.h"
#include "ui/UWizardContext.h"
#include "ui/UWizardWindowClasses.h"

namespace TConvertWizardLauncher {

std::unique_ptr<TConvertWizard> CreateWizard(const QString &convertType) {
    TWizardContext &context = TWizardContext::Current();
    if (!context.Sessions)
        throw EError(QStringLiteral("No session object factory"));
    // Registration is skipped once "OpenTableDlg" is known, so repeated calls register the wizard
    // window classes only the first time.
    if (!context.Sessions->HasClassType(QStringLiteral("OpenTableDlg")))
        RegisterWizardWindowClasses(*context.Sessions);
    // A manager without a save UI gets the shared window one, and a UI already set is left in
    // place.
    if (context.Manager && !context.Manager->UI())
        context.Manager->SetUI(&TWindowSessionSaveUI::Instance());
    auto options = std::make_unique<TConvertTypeOptions>(convertType);
    // Only one-to-one session kinds have a wizard here, and any other convert type raises.
    if (!options->Is1To1())
        throw EError(QStringLiteral("No wizard for the session kind ") + convertType);
    auto wizard = std::make_unique<T1To1Wizard>(*context.Sessions, std::move(options));
    // Build runs before the wizard is returned, so callers always receive a built wizard.
    wizard->Build();
    return wizard;
}

void NewSession(const QString &convertType) {
    // The wizard is kept first, and its first page is started on what Keep returns.
    TOpenWizards::Keep(CreateWizard(convertType)).StartFirst();
}

void OpenSession(const QString &convertType, const QString &fileName) {
    auto wizard = CreateWizard(convertType);
    // A file that cannot be read leaves no wizard behind.
    wizard->StartLoaded(fileName);
    TOpenWizards::Keep(std::move(wizard));
}

} // namespace TConvertWizardLauncher
