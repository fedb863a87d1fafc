#!/bin/bash
# Runs the window tests (and the run's own tests) under AddressSanitizer and
# UndefinedBehaviorSanitizer: the runs, Stop, Logoff and Close during a run,
# answers arriving for windows already closed. Shares the sanitizer build
# directory of scripts/fuzz.sh, so the layers below the windows are built once.
#
#   TALLOWMERE_ASAN_BUILD   build directory (default build-asan)
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${TALLOWMERE_ASAN_BUILD:-$ROOT/build-asan}
TARGETS=(test_convert_run test_ui test_ui_wizard)

step() { printf '\n== %s\n' "$*"; }

step "configure (sanitizers) in $BUILD"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -g1" \
    -DCMAKE_C_FLAGS="-O1 -g1" -DTALLOWMERE_SANITIZE=ON -DTALLOWMERE_BUILD_BENCH=OFF >/dev/null || exit 1

step "build ${TARGETS[*]} (sanitizers)"
ninja -C "$BUILD" -j2 "${TARGETS[@]}" || exit 1

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
rc=0
for target in "${TARGETS[@]}"; do
    step "$target (sanitizers)"
    binary=$(find "$BUILD/tests" -type f -name "$target" | head -n 1)
    if [ -z "$binary" ]; then
        echo "$target was not built"
        rc=1
        continue
    fi
    "$binary" --gtest_brief=1 || rc=1
done
exit "$rc"
