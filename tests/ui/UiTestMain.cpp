// Window tests need a QApplication; like every other test process they run
// with a home folder of their own, so the settings store and the
// application-data folder never reach the real user's, and the crontab is a fake.
#include "support/TestEnv.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    QTemporaryDir home(testenv::HomePattern());
    if (!testenv::IsolateHome(home))
        return 2;
    // The scheduler windows read and write the fake crontab in the test's home, never the user's.
    qputenv("TALLOWMERE_CRONTAB",
            (testenv::FixturesFolder() + QStringLiteral("/crontab/crontab")).toLocal8Bit());
    qputenv("FAKE_CRONTAB_FILE", (home.path() + QStringLiteral("/crontab")).toLocal8Bit());
    // Widgets need no display: offscreen unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The help pages made in the build folder, whatever folder the test program runs from.
    qputenv("TALLOWMERE_HELP_DIR", QByteArray(TALLOWMERE_BINARY_DIR "/help"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
