#!/bin/bash
# How many rows per fetch the DB2 reader should take by default: rows per
# second and peak resident memory of reading one ten-column table (the table of
# bench/cmdline/run.sh) through the reader, as a conversion reads it, with each
# ReadBuffer (config.ini, section DBRead). Every size runs in a process of its
# own, the sizes interleaved over the rounds (the order turns by one each
# round); the figures are the medians of the rounds and the largest peak.
#
# The PostgreSQL driver fetches from the server in blocks of its own (Fetch=
# of the connection template) whatever the reader's rows per fetch; IBM's CLI
# driver fetches a rowset per round trip. Both are measured: driver Fetch 10000
# is the documented template, "same" gives the driver the ReadBuffer, as a
# block-fetching driver behaves. A database on the network is had by relaying
# the connection through bench/source/latency_proxy.py, which adds a delay to
# every request (LATENCIES in ms; 0 is the server on loopback, no relay).
#
# Usage: bench/source/readbuffer.sh [build folder] [rows]
#   defaults: build, 100000
#   READBUFFERS="50 100 500 1000 5000" ROUNDS=5 DRIVER_FETCHES="10000 same" LATENCIES="0 1"
# Needs the servers of scripts/services.sh and a build configured with
# -DTALLOWMERE_BUILD_BENCH=ON holding source_readbuffer_bench.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
ROWS=${2:-100000}
READBUFFERS=(${READBUFFERS:-50 100 500 1000 5000})
ROUNDS=${ROUNDS:-5}
DRIVER_FETCHES=(${DRIVER_FETCHES:-10000 same})
LATENCIES=(${LATENCIES:-0 1})
BENCH=$BUILD/bench/source/source_readbuffer_bench
[ -x "$BENCH" ] || { echo "no $BENCH: configure with -DTALLOWMERE_BUILD_BENCH=ON and build it" >&2; exit 1; }

# shellcheck source=../bench_table.sh
. "$ROOT/bench/bench_table.sh"

WORK=$(mktemp -d /tmp/tallowmere-readbuffer-bench-XXXXXX)
TABLE="ROWS_${ROWS}"
PROXY_PID=
stop_proxy() {
    if [ -n "$PROXY_PID" ]; then
        kill "$PROXY_PID" 2>/dev/null || true
        wait "$PROXY_PID" 2>/dev/null || true
        PROXY_PID=
    fi
}
cleanup() {
    stop_proxy
    psql_run -c "drop table if exists \"READBENCH\".\"$TABLE\"" || true
    rm -rf "$WORK"
}
trap cleanup EXIT

make_bench_table READBENCH "$TABLE" "$ROWS"

# One read of the table: "<rows/s> <peak RSS in kB>".
run_one() { # driver fetch, read buffer
    local fetch=$1 buffer=$2 home=$WORK/home_$1_$2
    [ "$fetch" = same ] && fetch=$buffer
    mkdir -p "$home/.local/share/Tallowmere"
    printf '[DB2]\r\nConnectionString=DRIVER={%s};SERVER=%%host%%;PORT=%%port%%;DATABASE=%%database%%;UID=%%user%%;PWD=%%password%%;UseDeclareFetch=1;Fetch=%s\r\n[DBRead]\r\nReadBuffer=%s\r\n' \
        "$TALLOWMERE_ODBC_DRIVER" "$fetch" "$buffer" >"$home/.local/share/Tallowmere/config.ini"
    TALLOWMERE_PG_PORT=$PORT HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
        /usr/bin/time -v -o "$WORK/time" "$BENCH" READBENCH "$TABLE" "$ROWS" --benchmark_format=json \
        >"$WORK/out.json" 2>"$WORK/err" || { cat "$WORK/err" >&2; return 1; }
    python3 - "$WORK/out.json" "$buffer" <<'PY'
import json, sys
b = json.load(open(sys.argv[1]))["benchmarks"][0]
if b.get("error_occurred"):
    sys.exit("benchmark error: " + b.get("error_message", ""))
if int(b["ReadBuffer"]) != int(sys.argv[2]):
    sys.exit("the reader took %s rows per fetch, not %s" % (b["ReadBuffer"], sys.argv[2]))
print("%.0f" % b["items_per_second"], end=" ")
PY
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$WORK/time"
}

declare -A RATES PEAKS
count=${#READBUFFERS[@]}
for latency in "${LATENCIES[@]}"; do
    PORT=$TALLOWMERE_PG_PORT
    if [ "$latency" != 0 ]; then
        coproc PROXY { exec python3 "$ROOT/bench/source/latency_proxy.py" "$TALLOWMERE_PG_PORT" "$latency"; }
        PROXY_PID=$PROXY_PID
        read -r PORT <&"${PROXY[0]}"
    fi
    for ((round = 0; round < ROUNDS; round++)); do
        for fetch in "${DRIVER_FETCHES[@]}"; do
            for ((i = 0; i < count; i++)); do
                buffer=${READBUFFERS[$(((i + round) % count))]}
                read -r rate peak < <(run_one "$fetch" "$buffer")
                echo "latency ${latency} ms, round $((round + 1)): driver Fetch=$fetch ReadBuffer=$buffer: $rate rows/s, peak $peak kB" >&2
                key=$latency,$fetch,$buffer
                RATES[$key]+="$rate "
                old=${PEAKS[$key]:-0}
                PEAKS[$key]=$((peak > old ? peak : old))
            done
        done
    done
    stop_proxy
done

printf '%-9s %-12s %-11s %14s %22s %14s\n' latency "driver Fetch" ReadBuffer "median rows/s" "rounds (min..max)" \
    "peak RSS (MB)"
for latency in "${LATENCIES[@]}"; do
    for fetch in "${DRIVER_FETCHES[@]}"; do
        for buffer in "${READBUFFERS[@]}"; do
            key=$latency,$fetch,$buffer
            python3 - "$latency" "$fetch" "$buffer" "${PEAKS[$key]}" ${RATES[$key]} <<'PY'
import statistics, sys
latency, fetch, buffer, peak = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
rates = [float(r) for r in sys.argv[5:]]
label = "ReadBuffer" if fetch == "same" else fetch
print("%-9s %-12s %-11s %14s %22s %14.1f" % (latency + " ms", label, buffer, "{:,.0f}".format(statistics.median(rates)),
      "{:,.0f}..{:,.0f}".format(min(rates), max(rates)), peak / 1024))
PY
        done
    done
done
