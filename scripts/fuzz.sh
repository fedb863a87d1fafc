#!/bin/bash
# Reads damaged session files with the command line's loader for a bounded
# time under AddressSanitizer and UndefinedBehaviorSanitizer, in a build
# directory of its own. Exits non-zero on any crash, hang, sanitizer report or
# foreign exception; the input that caused it is kept and its path printed.
#
#   TALLOWMERE_FUZZ_SECONDS   fuzzing time (default 150)
#   TALLOWMERE_FUZZ_RUN       number of the run (default: a new one, printed)
#   TALLOWMERE_FUZZ_BUILD     build directory (default build-asan)
# Replaying one input: TALLOWMERE_FUZZ_RUN=<run> TALLOWMERE_FUZZ_INPUT=<n>,
# or one saved file: TALLOWMERE_FUZZ_FILE=<path>.
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${TALLOWMERE_FUZZ_BUILD:-$ROOT/build-asan}
TARGET=test_session_file_fuzz
export TALLOWMERE_FUZZ_SECONDS=${TALLOWMERE_FUZZ_SECONDS:-150}
export TALLOWMERE_FUZZ_MAX_INPUTS=${TALLOWMERE_FUZZ_MAX_INPUTS:-100000000}
export TALLOWMERE_FUZZ_INPUT_TIMEOUT=${TALLOWMERE_FUZZ_INPUT_TIMEOUT:-60}
export TALLOWMERE_FUZZ_DIR=${TALLOWMERE_FUZZ_DIR:-$BUILD/fuzz}

step() { printf '\n== %s\n' "$*"; }

step "configure (sanitizers) in $BUILD"
# Light optimisation and line tables only: the sanitizers' reports need no
# more, and the build stays quick on two cores.
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -g1" \
    -DCMAKE_C_FLAGS="-O1 -g1" -DTALLOWMERE_SANITIZE=ON -DTALLOWMERE_BUILD_BENCH=OFF >/dev/null || exit 1

step "build $TARGET (sanitizers)"
ninja -C "$BUILD" -j2 "$TARGET" || exit 1

step "fuzz session files for ${TALLOWMERE_FUZZ_SECONDS} s"
mkdir -p "$TALLOWMERE_FUZZ_DIR"
rm -f "$TALLOWMERE_FUZZ_DIR"/current-*
# Leaks are left out: the libraries the program loads keep memory to the end
# by design, and a leak is no fault of reading a file.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
log=$TALLOWMERE_FUZZ_DIR/fuzz.log
"$BUILD/tests/session/$TARGET" --gtest_brief=1 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}

grep -E '^session file fuzz: [0-9]+ inputs run' "$log" || echo "session file fuzz: ended before its summary"
left=$(ls "$TALLOWMERE_FUZZ_DIR"/current-* 2>/dev/null)
if [ -n "$left" ]; then
    mkdir -p "$TALLOWMERE_FUZZ_DIR/findings"
    for file in $left; do
        mv "$file" "$TALLOWMERE_FUZZ_DIR/findings/"
        echo "the input being read when the run ended: $TALLOWMERE_FUZZ_DIR/findings/$(basename "$file")"
    done
    [ "$rc" -eq 0 ] && rc=1
fi
exit "$rc"
