#!/bin/bash
# One session of a ten-column table, run from the wizard's convert page
# (offscreen, progress shown) and from the command line, side by side in one
# run, and the window's time as a multiple of the command line's.
#
# Usage: bench/window/run.sh [build folder] [rows] [rounds]
#   defaults: build, 300000, 1
# Needs the servers of scripts/services.sh and a build configured with
# -DTALLOWMERE_BUILD_BENCH=ON holding tallowmere and window_run_bench.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
ROWS=${2:-300000}
ROUNDS=${3:-1}

# shellcheck source=../bench_table.sh
. "$ROOT/bench/bench_table.sh"

WORK=$(mktemp -d /tmp/tallowmere-window-bench-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
HOME_DIR=$WORK/home
mkdir -p "$HOME_DIR/.local/share/Tallowmere" "$HOME_DIR/Documents" "$HOME_DIR/.config"
printf '[DB2]\r\nConnectionString=DRIVER={%s};SERVER=%%host%%;PORT=%%port%%;DATABASE=%%database%%;UID=%%user%%;PWD=%%password%%;UseDeclareFetch=1;Fetch=10000\r\n' \
    "$TALLOWMERE_ODBC_DRIVER" >"$HOME_DIR/.local/share/Tallowmere/config.ini"
MONGO_DB=window_bench
export TALLOWMERE_BENCH_MONGO_DB=$MONGO_DB

table="BENCH_${ROWS}"
make_bench_table WINDOWBENCH "$table" "$ROWS"
session=$WORK/bench.uld
printf '[Convert]\r\nSourceSchema=WINDOWBENCH\r\nSourceTable=%s\r\nCollection=%s\r\nLoadType=Replace\r\nDestFields=id|code|name|qty|price|rate|created|day|flag|note\r\nLoadRowsType=All\r\nErrorsToAllow=0\r\n' \
    "$table" "bench_$ROWS" >"$session"

in_home() {
    HOME=$HOME_DIR XDG_DATA_HOME=$HOME_DIR/.local/share XDG_CONFIG_HOME=$HOME_DIR/.config \
        XDG_CACHE_HOME=$HOME_DIR/.cache XDG_DOCUMENTS_DIR=$HOME_DIR/Documents QT_QPA_PLATFORM=offscreen "$@"
}

# Seconds from "Start Convert" to "End Convert" in a run's log file: the run
# itself, the same for both sides (no process start, logon or session load).
run_seconds() {
    python3 - "$1" <<'PY'
import re, sys, datetime
stamps = {}
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    m = re.match(r"\[(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d):(\d{3})\] (Start Convert|End Convert)", line)
    if m:
        stamps[m.group(3)] = datetime.datetime.strptime(m.group(1), "%Y-%m-%d %H:%M:%S").timestamp() + int(m.group(2)) / 1000
print("%.2f" % (stamps["End Convert"] - stamps["Start Convert"]))
PY
}

window_run() {
    rm -f "$WORK/window.log"
    # Its own figure (the click on Next to the last line shown) goes to stderr.
    in_home "$BUILD/bench/window/window_run_bench" "$session" "$WORK/window.log" | sed 's/^/window, click to last line shown: /' >&2
    grep -q "Total Convert Records: $ROWS" "$WORK/window.log" || { echo "window run incomplete:" >&2; cat "$WORK/window.log" >&2; }
    run_seconds "$WORK/window.log"
}

cmdline_run() {
    rm -f "$WORK/cmdline.log"
    in_home "$BUILD/tallowmere" "session=$session" "logfile=$WORK/cmdline.log" \
        "db2_username=$TALLOWMERE_PG_USER" "db2_password=$TALLOWMERE_PG_PASSWORD" \
        "db2_server=$TALLOWMERE_PG_DATABASE" "db2_hostname=$TALLOWMERE_PG_HOST" "db2_port=$TALLOWMERE_PG_PORT" \
        db2_protocol=TCPIP "Host=$TALLOWMERE_MONGO_HOST" "Port=$TALLOWMERE_MONGO_PORT" "Database=$MONGO_DB" ||
        echo "tallowmere ended with status $?" >&2
    grep -q "Total Convert Records: $ROWS" "$WORK/cmdline.log" || { echo "conversion incomplete:" >&2; cat "$WORK/cmdline.log" >&2; }
    run_seconds "$WORK/cmdline.log"
}

printf '%-6s %10s %14s %14s %8s\n' round rows "window (s)" "command (s)" ratio
for round in $(seq 1 "$ROUNDS"); do
    # The order turns every round, so neither side always runs on a warm server.
    if [ $((round % 2)) -eq 1 ]; then
        w=$(window_run)
        c=$(cmdline_run)
    else
        c=$(cmdline_run)
        w=$(window_run)
    fi
    printf '%-6s %10s %14s %14s %8s\n' "$round" "$ROWS" "$w" "$c" "$(awk -v w="$w" -v c="$c" 'BEGIN { printf "%.3f", w / c }')"
done
psql_run -c "drop table \"WINDOWBENCH\".\"$table\""
