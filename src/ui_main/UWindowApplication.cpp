#include "ui_main/UWindowApplication.h"

#include "app/UApp.h"
#include "app/UBrackenly.h"
#include "batch/ULogonBatchFileCreator.h"
#include "logon/UDBLogon.h"
#include "platform/UBackgroundCall.h"
#include "platform/UExceptions.h"
#include "session/UConvertRun.h"
#include "source/UDBObjectFactory.h"
#include "ui_batch/ULogonBatchFileCreateDlg.h"
#include "ui_kit/UDialogService.h"
#include "ui_main/UMainForm.h"
#include "ui_wizard/UOpenWizards.h"

TWindowApplication::TWindowApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TWindowApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort &) {
    } catch (const EError &e) {
        TApp::HandleException(e.Message());
    } catch (const std::exception &e) {
        TApp::HandleException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        TApp::HandleException(QStringLiteral("An unknown error reached the event loop."));
    }
    return false;
}

void TWindowApplication::InstallErrorReporting() {
    TApp::SetErrorReporter([](const QString &message) { TDialogService::Instance().ShowError(message); });
}

void TWindowApplication::Run(int &argc, char **argv) {
    TWindowApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Tallowmere"));
    application.setApplicationDisplayName(QStringLiteral("Tallowmere"));
    InstallErrorReporting();
    TBrackenly &app = TBrackenly::Instance();
    if (!dynamic_cast<TDBLogon *>(app.DBObjectFactory()->GetLogon()))
        throw EError(QStringLiteral("The source database has no logon window"));
    // The session manager asks for a batch file right after a save.
    TLogonBatchFileCreator::SetDialog([](TLogonBatchFileCreator &creator, const QString &sessionFile) {
        TLogonBatchFileCreateDlg dialog(creator, sessionFile, QApplication::activeWindow());
        return TDialogService::Instance().ShowModal(dialog);
    });
    {
        TMainForm mainForm(*app.DBObjectFactory(), *app.MongoObjectFactory(), app.SessionObjectFactory());
        mainForm.show();
        application.exec();
        // Quitting while a conversion runs (the desktop session ends, say):
        // it stops at its next row, and its summary reaches its log file.
        TConvertRun::StopAllAndWait();
        TOpenWizards::FreeAll();
    }
    // Queries still out own their connections; they end within their time limits.
    TBackgroundCall::WaitAll();
    TLogonBatchFileCreator::SetDialog(nullptr);
    TApp::SetErrorReporter(nullptr);
}
