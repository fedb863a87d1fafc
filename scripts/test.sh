#!/bin/bash
# Installs what is missing, builds Tallowmere with its tests, starts the test
# servers and runs every test against them. Exits with the tests' result.
#
# Servers that already run (scripts/services.sh start by hand) are used and
# left running; servers this script starts are stopped when it ends, also
# after a failure. TALLOWMERE_SERVICES_DIR gives a private set of servers.
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build
SERVICES=$ROOT/scripts/services.sh
cd "$ROOT"

step() { printf '\n== %s\n' "$*"; }

step "setup"
bash "$ROOT/scripts/setup.sh" || exit 1

step "configure"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo || exit 1

step "build"
ninja -C "$BUILD" -j2 || exit 1

step "test servers"
if bash "$SERVICES" status >/dev/null 2>&1; then
    echo "using the servers that already run"
else
    trap 'step "stopping the test servers"; bash "$SERVICES" stop' EXIT
    bash "$SERVICES" start || exit 1
fi
bash "$SERVICES" status
eval "$(bash "$SERVICES" env)" || exit 1

step "tests"
export TALLOWMERE_REQUIRE_SERVICES=1
export QT_QPA_PLATFORM=offscreen
log=$BUILD/ctest-output.log
ctest --test-dir "$BUILD" --output-on-failure -j2 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}

step "smoke tests of the test servers"
grep -E 'Test +#[0-9]+: (OdbcSmoke|MongoSmoke|SshSmoke)\.' "$log" |
    sed -E 's/^.*Test +#[0-9]+: ([^ ]+) .*(Passed|Failed|Not Run|Skipped|Timeout).*$/\2 \1/' | sort -k2

# Its own build directory and a bounded time; any finding fails the run.
step "session file fuzzing under the sanitizers"
bash "$ROOT/scripts/fuzz.sh" || rc=1

exit "$rc"
