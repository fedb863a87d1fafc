#!/bin/bash
# Pictures of every window of Tallowmere in the states worth seeing (empty,
# filled, failed logon, connected, query results, ...), one PNG per window and
# state in build/screenshots/, named after both. Builds what is missing,
# starts the test servers (stopping them again if it started them) and shows
# the windows on a virtual X display (Xvfb) with a home folder of its own, so
# the user's settings are never touched.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build
OUT=$BUILD/screenshots
SERVICES=$ROOT/scripts/services.sh

log() { printf 'screenshots: %s\n' "$*" >&2; }

if ! command -v xvfb-run >/dev/null; then
    log "xvfb-run is missing: run scripts/setup.sh (Debian package xvfb)"
    exit 1
fi

if [[ ! -f $BUILD/build.ninja ]]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
ninja -C "$BUILD" -j2 tallowmere_screenshots

started=0
home=$(mktemp -d /tmp/tallowmere-screenshots-home.XXXXXX)
cleanup() {
    rm -rf "$home"
    if ((started)); then bash "$SERVICES" stop; fi
}
trap cleanup EXIT

if ! bash "$SERVICES" status >/dev/null 2>&1; then
    started=1
    bash "$SERVICES" start
fi
eval "$(bash "$SERVICES" env)"

rm -rf "$OUT"
mkdir -p "$OUT"

# The windows as a user sees them: the X platform, not offscreen. The
# scheduler window keeps its tasks in a fake crontab, never the user's.
TALLOWMERE_CRONTAB=$ROOT/tests/fixtures/crontab/crontab FAKE_CRONTAB_FILE=$home/crontab \
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
    QT_QPA_PLATFORM=xcb \
    xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    "$BUILD/tallowmere_screenshots" "$OUT"

log "$(find "$OUT" -name '*.png' | wc -l) pictures in $OUT"
