/*
 * Keeps one process-wide wizard context that Current fills lazily from the running TBrackenly
 * application's factories and session manager, and that Install replaces. Current fills the
 * context only while all four pointers are null, so an installed context with any pointer set is
 * never overwritten.
 */
#include "ui_logic/UWizardContext.h"

#include "app/UBrackenly.h"
#include "dal/UDBConnection.h"
#include "source/UDBObjectFactory.h"

namespace {

TWizardContext &Installed() {
    static TWizardContext context;
    return context;
}

bool HasInstalled() {
    const TWizardContext &context = Installed();
    return context.Sessions || context.Source || context.Target || context.Manager;
}

} // namespace

TWizardContext &TWizardContext::Current() {
    // When no application exists or it is not a TBrackenly, nothing is filled and the empty
    // context is returned.
    if (!HasInstalled() && TApp::HasInstance()) {
        if (auto *app = dynamic_cast<TBrackenly *>(&TApp::GetInstance())) {
            TWizardContext &context = Installed();
            context.Sessions = app->SessionObjectFactory();
            context.Source = app->DBObjectFactory();
            context.Target = app->MongoObjectFactory();
            context.Manager = app->SessionManager();
        }
    }
    return Installed();
}

TWizardContext TWizardContext::Install(const TWizardContext &context) {
    TWizardContext previous = Installed();
    Installed() = context;
    return previous;
}

bool TWizardContext::SourceConnected() const {
    // A set query decides alone; the source factory's connection is then not consulted.
    if (SourceConnectedQuery)
        return SourceConnectedQuery();
    return Source && Source->Connection() && Source->Connection()->Connected();
}
