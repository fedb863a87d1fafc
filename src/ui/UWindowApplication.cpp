/*
 * Runs the Qt application with a main window. Exceptions thrown from event handlers become
 * reported errors instead of leaving the event loop.
 */
#include "ui/UWindowApplication.h"

#include "app/UApp.h"
#include "platform/UExceptions.h"
#include "ui/UMainForm.h"

#include <QMessageBox>

TWindowApplication::TWindowApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TWindowApplication::notify(QObject *receiver, QEvent *event) {
    // EAbort is swallowed silently, EError reports its message and other standard exceptions
    // report their what() text. In each of these cases the event counts as not handled.
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort &) {
    } catch (const EError &e) {
        TApp::HandleException(e.Message());
    } catch (const std::exception &e) {
        TApp::HandleException(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void TWindowApplication::Run(int &argc, char **argv) {
    TWindowApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Tallowmere"));
    application.setApplicationDisplayName(QStringLiteral("Tallowmere"));
    // Errors are shown in a critical message box while the loop runs, and the reporter is cleared
    // after exec returns.
    TApp::SetErrorReporter([](const QString &message) {
        QMessageBox::critical(nullptr, QStringLiteral("Tallowmere"), message);
    });
    TMainForm mainForm;
    mainForm.show();
    application.exec();
    TApp::SetErrorReporter(nullptr);
}
