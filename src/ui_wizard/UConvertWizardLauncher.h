#pragma once

#include <QString>

#include <memory>

class TConvertWizard;

// The one way into the conversion wizards, for the main window and the start
// dialog: by session kind (convert type, e.g. "TableToMongoCollection"), new
// or from a session file. Each call returns once the wizard is shown; the
// wizard then lives on its own (TOpenWizards).
namespace TConvertWizardLauncher {

// A wizard of the kind, built and not yet shown. Raises for a kind without
// wizard pages.
std::unique_ptr<TConvertWizard> CreateWizard(const QString &convertType);
// A new session of the kind.
void NewSession(const QString &convertType);
// A session file read by the wizard of the kind.
void OpenSession(const QString &convertType, const QString &fileName);

} // namespace TConvertWizardLauncher
