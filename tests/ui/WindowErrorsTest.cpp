// Failures in window mode are shown to the user and logged, never lost.
#include "ScriptedDialogService.h"
#include "app/UApp.h"
#include "log/UDebugHelper.h"
#include "platform/UExceptions.h"
#include "support/QStringPrinter.h"
#include "ui_kit/UWindowAction.h"
#include "ui_main/UWindowApplication.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(WindowErrors, AFailedActionIsShownAndLoggedAndTheWindowGoesOn) {
    TScopedDialogService dialogs;
    TDebugHelper::ClearLog();
    // An EError's message goes to the error dialog and into the log under the "[error]" tag, which
    // is checked at the end.
    EXPECT_FALSE(TWindowAction::Run([] { throw EError(QStringLiteral("Cannot open the file /x/y.mq")); }));
    EXPECT_FALSE(TWindowAction::Run([] { throw std::runtime_error("bad allocation of a grid"); }));
    // EAbort also makes Run return false but shows no dialog, so the error list below has only two
    // texts.
    EXPECT_FALSE(TWindowAction::Run([] { throw EAbort(); }));
    EXPECT_TRUE(TWindowAction::Run([] {}));
    EXPECT_EQ(dialogs->Texts(QStringLiteral("error")),
              (QStringList{QStringLiteral("Cannot open the file /x/y.mq"),
                           QStringLiteral("bad allocation of a grid")}))
        << "an abort is silent";
    const QString log = TDebugHelper::GetLogText();
    EXPECT_TRUE(log.contains(QStringLiteral("[error]\tCannot open the file /x/y.mq"))) << log.toStdString();
}

TEST(WindowErrors, TheApplicationsErrorReportGoesThroughTheDialogService) {
    TScopedDialogService dialogs;
    // Routes TApp's error reports to the dialog service; the reporter is set back to nullptr
    // straight after, so later tests do not inherit it.
    TWindowApplication::InstallErrorReporting();
    TApp::ReportError(QStringLiteral("Session file not found"));
    TApp::SetErrorReporter(nullptr);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("error")), QStringList{QStringLiteral("Session file not found")});
}
