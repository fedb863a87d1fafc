// Every test process runs with a home folder of its own, so that the settings
// store, the application-data and documents folders and any crontab the tests
// write never reach the real user's.
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    QTemporaryDir home(testenv::HomePattern());
    if (!testenv::IsolateHome(home))
        return 2;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
