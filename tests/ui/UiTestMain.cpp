// Window tests need a QApplication; like every other test process they run
// with a home folder of their own, so the settings store and the
// application-data folder never reach the real user's.
#include "support/TestEnv.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    QTemporaryDir home(testenv::HomePattern());
    if (!testenv::IsolateHome(home))
        return 2;
    // Widgets need no display: offscreen unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
