#pragma once

#include <QString>
#include <gtest/gtest.h>

class QTemporaryDir;

// What the tests know of their surroundings: the isolated home folder every
// test process runs in, and the servers scripts/services.sh started.
namespace testenv {

// Makes home (a fresh temporary folder) the process's home: HOME, XDG_* and a
// Documents folder. False when the folder could not be made.
bool IsolateHome(const QTemporaryDir &home);
// The pattern of the temporary home folders.
QString HomePattern();

// The temporary folder that stands in for the user's home (HOME, XDG_*).
QString HomeFolder();

// An environment variable, empty when unset.
QString Env(const char *name);

// True when TALLOWMERE_REQUIRE_SERVICES=1: a missing server is then a failure.
bool ServicesRequired();

// The source tree's tests/fixtures folder.
QString FixturesFolder();

} // namespace testenv

// Skips the test (or fails it under TALLOWMERE_REQUIRE_SERVICES=1) when the
// named environment variable of a test server is unset.
#define TM_REQUIRE_SERVICE(var)                                                                              \
    do {                                                                                                     \
        if (testenv::Env(var).isEmpty()) {                                                                   \
            if (testenv::ServicesRequired())                                                                 \
                FAIL() << var << " is not set: start the test servers with scripts/services.sh start";       \
            GTEST_SKIP() << var << " is not set; run scripts/services.sh start and eval its env";            \
        }                                                                                                    \
    } while (0)
