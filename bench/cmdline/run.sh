#!/bin/bash
# Rows per second of a whole command-line conversion (stand-in PostgreSQL to
# FerretDB), with the default batch of 1000 rows and with one insert per row
# (BatchSize=1), beside a bare ODBC fetch of the same rows (isql) and bare
# libmongoc inserts of the same documents (one by one, and unordered bulk
# inserts of 1000), with the peak resident memory of each.
#
# Usage: bench/cmdline/run.sh [build folder] [row counts...]
#   defaults: build, 100000 1000000
# Needs the servers of scripts/services.sh and a build configured with
# -DTALLOWMERE_BUILD_BENCH=ON holding tallowmere and cmdline_bare_insert.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
shift || true
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(100000 1000000)

# shellcheck source=../bench_table.sh
. "$ROOT/bench/bench_table.sh"

WORK=$(mktemp -d /tmp/tallowmere-cmdline-bench-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
HOME_DIR=$WORK/home
mkdir -p "$HOME_DIR/.local/share/Tallowmere" "$HOME_DIR/Documents"
printf '[DB2]\r\nConnectionString=DRIVER={%s};SERVER=%%host%%;PORT=%%port%%;DATABASE=%%database%%;UID=%%user%%;PWD=%%password%%;UseDeclareFetch=1;Fetch=10000\r\n' \
    "$TALLOWMERE_ODBC_DRIVER" >"$HOME_DIR/.local/share/Tallowmere/config.ini"
MONGO_DB=cmdline_bench

seconds_of() { # the "Elapsed (wall clock)" of /usr/bin/time -v, as seconds
    awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' "$1"
}
peak_kb() { awk -F': ' '/Maximum resident set size/ { print $2 }' "$1"; }
rate() { awk -v r="$1" -v s="$2" 'BEGIN { if (s > 0) printf "%.0f", r / s; else print "n/a" }'; }

printf '%-10s %-28s %12s %10s %14s\n' rows step seconds rows/s "peak RSS (MB)"
for rows in "${SIZES[@]}"; do
    table="BENCH_${rows}"
    make_bench_table CMDLINEBENCH "$table" "$rows"

    for batch in 1000 1; do
        session=$WORK/bench_$rows.uld
        printf '[Convert]\r\nSourceSchema=CMDLINEBENCH\r\nSourceTable=%s\r\nCollection=%s\r\nLoadType=Replace\r\nDestFields=id|code|name|qty|price|rate|created|day|flag|note\r\nLoadRowsType=All\r\nErrorsToAllow=0\r\nBatchSize=%s\r\n' \
            "$table" "bench_$rows" "$batch" >"$session"
        HOME=$HOME_DIR XDG_DATA_HOME=$HOME_DIR/.local/share XDG_CONFIG_HOME=$HOME_DIR/.config \
            XDG_CACHE_HOME=$HOME_DIR/.cache XDG_DOCUMENTS_DIR=$HOME_DIR/Documents \
            /usr/bin/time -v -o "$WORK/time_convert" "$BUILD/tallowmere" "session=$session" "logfile=$WORK/run_$rows.log" \
            "db2_username=$TALLOWMERE_PG_USER" "db2_password=$TALLOWMERE_PG_PASSWORD" \
            "db2_server=$TALLOWMERE_PG_DATABASE" "db2_hostname=$TALLOWMERE_PG_HOST" "db2_port=$TALLOWMERE_PG_PORT" \
            db2_protocol=TCPIP "Host=$TALLOWMERE_MONGO_HOST" "Port=$TALLOWMERE_MONGO_PORT" "Database=$MONGO_DB" ||
            echo "tallowmere ended with status $?" >&2
        grep -q "Total Convert Records: $rows" "$WORK/run_$rows.log" || { echo "conversion incomplete:" >&2; cat "$WORK/run_$rows.log" >&2; }
        s=$(seconds_of "$WORK/time_convert")
        printf '%-10s %-28s %12s %10s %14s\n' "$rows" "command line, batch $batch" "$s" "$(rate "$rows" "$s")" \
            "$(awk -v k="$(peak_kb "$WORK/time_convert")" 'BEGIN { printf "%.1f", k / 1024 }')"
        rm -f "$WORK/run_$rows.log"
    done

    # The bare fetch: isql reads every row through the same driver and throws it away.
    conn="DRIVER={$TALLOWMERE_ODBC_DRIVER};SERVER=$TALLOWMERE_PG_HOST;PORT=$TALLOWMERE_PG_PORT;DATABASE=$TALLOWMERE_PG_DATABASE;UID=$TALLOWMERE_PG_USER;PWD=$TALLOWMERE_PG_PASSWORD"
    echo "select * from \"CMDLINEBENCH\".\"$table\"" |
        /usr/bin/time -v -o "$WORK/time_fetch" isql -k "$conn" -b -d, -x0x09 >/dev/null
    s=$(seconds_of "$WORK/time_fetch")
    printf '%-10s %-28s %12s %10s %14s\n' "$rows" "bare ODBC fetch (isql)" "$s" "$(rate "$rows" "$s")" \
        "$(awk -v k="$(peak_kb "$WORK/time_fetch")" 'BEGIN { printf "%.1f", k / 1024 }')"

    "$BUILD/bench/cmdline/cmdline_bare_insert" \
        "$TALLOWMERE_MONGO_HOST" "$TALLOWMERE_MONGO_PORT" "$MONGO_DB" "bare_$rows" "$rows" \
        --benchmark_format=json >"$WORK/insert.json" 2>"$WORK/insert.err" || cat "$WORK/insert.err" >&2
    python3 - "$WORK/insert.json" "$rows" <<'PY'
import json, sys
labels = {"BM_InsertOneByOne": "bare libmongoc insert_one", "BM_InsertMany": "bare insert_many (1000)"}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    rate = b.get("items_per_second", 0)
    seconds = int(sys.argv[2]) / rate if rate else 0
    print("%-10s %-28s %12.2f %10.0f %14s" % (sys.argv[2], labels.get(b["name"].split("/")[0], b["name"]), seconds, rate, "-"))
PY

    psql_run -c "drop table \"CMDLINEBENCH\".\"$table\""
done
