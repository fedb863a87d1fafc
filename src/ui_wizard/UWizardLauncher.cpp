#include "ui_wizard/UWizardLauncher.h"

#include "ui_kit/UDialogService.h"
#include "ui_wizard/UConvertWizardLauncher.h"
#include "ui_wizard/USessionKind.h"

namespace {

TWizardLauncher::TStarter &InstalledStarter() {
    static TWizardLauncher::TStarter starter;
    return starter;
}

void StartWizard(const TSessionKind &kind, const QString &fileName) {
    if (fileName.isNull())
        TConvertWizardLauncher::NewSession(kind.ConvertType);
    else
        TConvertWizardLauncher::OpenSession(kind.ConvertType, fileName);
}

} // namespace

QString TWizardLauncher::NotAvailableText(const TSessionKind &kind) {
    return QStringLiteral("The wizard \"") + kind.LinkCaption +
           QStringLiteral("\" is not available in this version of Tallowmere yet.");
}

TWizardLauncher::TStarter TWizardLauncher::InstallStarter(TStarter starter) {
    TStarter previous = std::move(InstalledStarter());
    InstalledStarter() = std::move(starter);
    return previous;
}

bool TWizardLauncher::NewSession(const TSessionKind &kind) {
    return Launch(kind, QString());
}

bool TWizardLauncher::OpenSession(const TSessionKind &kind) {
    const QString chosen =
        TDialogService::Instance().OpenFileName(kind.OpenCaption, kind.DialogFilter(), QString());
    if (chosen.isEmpty())
        return false;
    return OpenSessionFile(kind, kind.WithDefaultExt(chosen));
}

bool TWizardLauncher::OpenSessionFile(const TSessionKind &kind, const QString &fileName) {
    return Launch(kind, fileName);
}

bool TWizardLauncher::Launch(const TSessionKind &kind, const QString &fileName) {
    if (!kind.NewWizard) {
        TDialogService::Instance().ShowMessage(NotAvailableText(kind));
        return false;
    }
    if (InstalledStarter())
        InstalledStarter()(kind, fileName);
    else
        StartWizard(kind, fileName);
    return true;
}
