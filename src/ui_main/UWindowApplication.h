#pragma once

#include <QApplication>

// The window application: exceptions that escape an event handler reach the
// application's exception hook instead of ending the process.
class TWindowApplication : public QApplication {
    Q_OBJECT

public:
    TWindowApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Failures that reach the event loop are shown through the dialog service.
    static void InstallErrorReporting();

    // Initialises the window application, opens the main window and runs the
    // message loop until it closes.
    static void Run(int &argc, char **argv);
};
