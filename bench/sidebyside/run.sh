#!/bin/bash
# The command-line conversion side by side with mongoimport and with bare
# clients, on two targets: mongo-java-server (in-memory backend) and the
# FerretDB test server of scripts/services.sh. Every contender moves the same
# rows of a ten-column table:
#   - tallowmere, BatchSize=1000 (the default) and BatchSize=1, reading the
#     stand-in PostgreSQL table through ODBC;
#   - mongoimport with 1 and 2 insertion workers, importing the same rows
#     exported (untimed) to a CSV file with a typed header (--columnsHaveTypes);
#   - bare libmongoc: unordered bulk inserts of 1000, and insert_one, of the
#     same documents (bench/cmdline/cmdline_bare_insert);
#   - a bare ODBC fetch of the rows through the same driver (isql), which
#     needs no target and runs once a round.
# Contenders are interleaved (the order turns every round), each runs ROUNDS
# times; the table gives medians of rows/s and the largest peak RSS, and the
# ratios come last.
#
# Usage: bench/sidebyside/run.sh [build folder] [row counts...]
#   defaults: build, 100000
# Environment:
#   ROUNDS=3               rounds per contender
#   TARGETS="mjs ferretdb" targets to run (mjs = mongo-java-server)
#   ONE_BY_ONE_ROWS=<n>    rows for the one-insert-per-row contenders
#                          (BatchSize=1 and bare insert_one), when fewer than
#                          the row count: they are two orders of magnitude
#                          slower on FerretDB; rates are comparable across counts
#   MJS_WARMUP_ROWS=100000 rows of the untimed warm-up of mongo-java-server
#   MJS_JAVA_OPTS=""       options for the JVM of mongo-java-server
#   PROGRAM_WORKERS="0 2"  further runs of the program with config.ini's
#                          [MongoDB] InsertWorkers set to each (0 sends the
#                          batches in turn; the default is 1)
#
# It installs what it lacks into TALLOWMERE_TOOLS_DIR (default .tools):
# mongoimport built with Go from the module proxy, and mongo-java-server with
# its dependencies from Maven Central (java and mvn are only used for that test
# server). Needs the servers of scripts/services.sh and a build configured with
# -DTALLOWMERE_BUILD_BENCH=ON holding tallowmere and cmdline_bare_insert.
# Not run by CI.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
shift || true
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(100000)
ROUNDS=${ROUNDS:-3}
PROGRAM_WORKERS=${PROGRAM_WORKERS-0 2}
read -r -a TARGET_LIST <<<"${TARGETS:-mjs ferretdb}"
MJS_WARMUP_ROWS=${MJS_WARMUP_ROWS:-100000}
TOOLS=${TALLOWMERE_TOOLS_DIR:-$ROOT/.tools}
MONGO_TOOLS_VERSION=v0.0.0-20250715155915-887641268977
MJS_VERSION=1.47.0
MONGO_DB=sidebyside
TALLOWMERE=$BUILD/tallowmere
BARE=$BUILD/bench/cmdline/cmdline_bare_insert

log() { printf 'sidebyside: %s\n' "$*" >&2; }
die() {
    log "$*"
    exit 1
}
[ -x "$TALLOWMERE" ] || die "no $TALLOWMERE: build the tallowmere target first"
[ -x "$BARE" ] || die "no $BARE: configure with -DTALLOWMERE_BUILD_BENCH=ON and build cmdline_bare_insert"
[ -x /usr/bin/time ] || die "needs /usr/bin/time (package time)"

# --- what the run needs, installed once ---------------------------------------

MONGOIMPORT=$TOOLS/mongo-tools-$MONGO_TOOLS_VERSION/mongoimport
install_mongoimport() {
    [ -x "$MONGOIMPORT" ] && return
    command -v go >/dev/null || die "mongoimport is built with Go, which is not on PATH"
    log "building mongoimport $MONGO_TOOLS_VERSION from the Go module proxy"
    local bin
    bin=$(dirname "$MONGOIMPORT")
    mkdir -p "$bin"
    GOBIN=$bin GOFLAGS=-mod=mod go install "github.com/mongodb/mongo-tools/mongoimport/main@$MONGO_TOOLS_VERSION" ||
        die "could not build mongoimport"
    mv "$bin/main" "$MONGOIMPORT"
}

MJS_LIB=$TOOLS/mongo-java-server-$MJS_VERSION
install_mongo_java_server() {
    [ -f "$MJS_LIB/mongo-java-server-memory-backend-$MJS_VERSION.jar" ] && return
    command -v mvn >/dev/null || die "mongo-java-server is fetched with Maven (mvn), which is not on PATH"
    log "fetching mongo-java-server $MJS_VERSION and its dependencies from Maven"
    local pom
    pom=$(mktemp -d)
    cat >"$pom/pom.xml" <<POM
<project xmlns="http://maven.apache.org/POM/4.0.0">
  <modelVersion>4.0.0</modelVersion>
  <groupId>local.bench</groupId><artifactId>mongo-java-server-fetch</artifactId><version>1</version>
  <packaging>pom</packaging>
  <dependencies>
    <dependency><groupId>de.bwaldvogel</groupId><artifactId>mongo-java-server</artifactId><version>$MJS_VERSION</version></dependency>
    <dependency><groupId>de.bwaldvogel</groupId><artifactId>mongo-java-server-memory-backend</artifactId><version>$MJS_VERSION</version></dependency>
  </dependencies>
</project>
POM
    (cd "$pom" && mvn -B -q dependency:copy-dependencies "-DoutputDirectory=$MJS_LIB") || die "could not fetch mongo-java-server"
    rm -rf "$pom"
}

for target in "${TARGET_LIST[@]}"; do
    case $target in
    mjs) command -v java >/dev/null || die "mongo-java-server needs java"; install_mongo_java_server ;;
    ferretdb) ;;
    *) die "unknown target $target (mjs or ferretdb)" ;;
    esac
done
install_mongoimport

# --- servers ------------------------------------------------------------------

# shellcheck source=../bench_table.sh
. "$ROOT/bench/bench_table.sh"

WORK=$(mktemp -d /tmp/tallowmere-sidebyside-XXXXXX)
MJS_PID=
cleanup() {
    [ -z "$MJS_PID" ] || kill "$MJS_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
free_port() {
    perl -MIO::Socket::INET -e \
        'my $s = IO::Socket::INET->new(LocalAddr => "127.0.0.1", LocalPort => 0, Listen => 1) or die $!; print $s->sockport'
}

declare -A HOST PORT
HOST[ferretdb]=$TALLOWMERE_MONGO_HOST
PORT[ferretdb]=$TALLOWMERE_MONGO_PORT
start_mongo_java_server() {
    local port
    port=$(free_port)
    # shellcheck disable=SC2086
    java ${MJS_JAVA_OPTS:-} -cp "$MJS_LIB/*" "$ROOT/bench/sidebyside/MemoryMongoServer.java" "$port" \
        >"$WORK/mjs.log" 2>&1 &
    MJS_PID=$!
    for _ in $(seq 120); do
        port_open "$port" && break
        kill -0 "$MJS_PID" 2>/dev/null || { cat "$WORK/mjs.log" >&2; die "mongo-java-server did not start"; }
        sleep 0.5
    done
    port_open "$port" || die "mongo-java-server does not answer on port $port"
    HOST[mjs]=127.0.0.1
    PORT[mjs]=$port
    log "mongo-java-server $MJS_VERSION on 127.0.0.1:$port; untimed warm-up of $MJS_WARMUP_ROWS rows"
    "$BARE" 127.0.0.1 "$port" "${MONGO_DB}_warmup" warmup "$MJS_WARMUP_ROWS" --benchmark_filter=BM_InsertMany \
        >/dev/null 2>&1 || die "the warm-up of mongo-java-server failed"
}
for target in "${TARGET_LIST[@]}"; do
    [ "$target" != mjs ] || start_mongo_java_server
done

# Empties the benchmark database of a target: the bare binary drops its
# database at the end, here with no benchmark run.
drop_database() {
    "$BARE" "${HOST[$1]}" "${PORT[$1]}" "$MONGO_DB" none 1 --benchmark_filter=^none$ >/dev/null 2>&1 || true
}

# --- the rows -----------------------------------------------------------------

make_table() { # rows
    make_bench_table SIDEBYSIDE "BENCH_$1" "$1"
}

# The same rows as CSV with the typed header mongoimport reads with
# --columnsHaveTypes: the BSON types the program gives these columns.
export_csv() { # rows file
    echo 'id.int32(),code.string(),name.string(),qty.int64(),price.double(),rate.double(),created.date_go(2006-01-02 15:04:05),day.date_go(2006-01-02),flag.boolean(),note.string()' >"$2"
    psql_run -c "\\copy (select \"ID\", trim(\"CODE\"), \"NAME\", \"QTY\", \"PRICE\", \"RATE\", to_char(\"CREATED\", 'YYYY-MM-DD HH24:MI:SS'), \"DAY\", \"FLAG\", \"NOTE\" from \"SIDEBYSIDE\".\"BENCH_$1\" order by \"ID\") to stdout with (format csv)" >>"$2"
}

# --- contenders ---------------------------------------------------------------
# Each appends "row count of the run|rows moved|target|contender|seconds|rows
# per second|peak RSS KB" to
# $RESULTS; a contender that fails is reported and counts as no figure.

RESULTS=$WORK/results
: >"$RESULTS"
seconds_of() {
    awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' "$1"
}
peak_kb() { awk -F': ' '/Maximum resident set size/ { print $2 }' "$1"; }
record() { # rows target contender seconds rss_kb [rate]
    local rate=${6:-}
    [ -n "$rate" ] || rate=$(awk -v r="$1" -v s="$4" 'BEGIN { if (s > 0) printf "%.0f", r / s; else print 0 }')
    echo "$SIZE|$1|$2|$3|$4|$rate|$5" >>"$RESULTS"
    printf '  %-9s %-9s %-32s %8.2f s %10s rows/s %8.1f MB\n' "$1" "$2" "$3" "$4" "$rate" \
        "$(awk -v k="$5" 'BEGIN { print k / 1024 }')" >&2
}

HOME_DIR=$WORK/home
mkdir -p "$HOME_DIR/.local/share/Tallowmere" "$HOME_DIR/Documents"
write_config() { # insert workers (empty: the program's default)
    {
        printf '[DB2]\r\nConnectionString=DRIVER={%s};SERVER=%%host%%;PORT=%%port%%;DATABASE=%%database%%;UID=%%user%%;PWD=%%password%%;UseDeclareFetch=1;Fetch=10000\r\n' \
            "$TALLOWMERE_ODBC_DRIVER"
        [ -z "$1" ] || printf '[MongoDB]\r\nInsertWorkers=%s\r\n' "$1"
    } >"$HOME_DIR/.local/share/Tallowmere/config.ini"
}

run_program() { # rows target batch [insert workers]
    local session=$WORK/session.uld logfile=$WORK/program.log label="tallowmere BatchSize=$3"
    [ -z "${4:-}" ] || label="$label, $4 insert worker(s)"
    write_config "${4:-}"
    printf '[Convert]\r\nSourceSchema=SIDEBYSIDE\r\nSourceTable=BENCH_%s\r\nCollection=program\r\nLoadType=Replace\r\nDestFields=id|code|name|qty|price|rate|created|day|flag|note\r\nLoadRowsType=All\r\nErrorsToAllow=0\r\nBatchSize=%s\r\n' \
        "$1" "$3" >"$session"
    rm -f "$logfile"
    HOME=$HOME_DIR XDG_DATA_HOME=$HOME_DIR/.local/share XDG_CONFIG_HOME=$HOME_DIR/.config \
        XDG_CACHE_HOME=$HOME_DIR/.cache XDG_DOCUMENTS_DIR=$HOME_DIR/Documents \
        /usr/bin/time -v -o "$WORK/time" "$TALLOWMERE" "session=$session" "logfile=$logfile" \
        "db2_username=$TALLOWMERE_PG_USER" "db2_password=$TALLOWMERE_PG_PASSWORD" \
        "db2_server=$TALLOWMERE_PG_DATABASE" "db2_hostname=$TALLOWMERE_PG_HOST" "db2_port=$TALLOWMERE_PG_PORT" \
        db2_protocol=TCPIP "Host=${HOST[$2]}" "Port=${PORT[$2]}" "Database=$MONGO_DB" >/dev/null 2>&1 || true
    if ! grep -Eq "Total Convert Records: $1([^0-9]|$)" "$logfile" 2>/dev/null; then
        log "tallowmere BatchSize=$3 on $2 did not convert $1 rows:"
        tail -20 "$logfile" >&2 || true
        return
    fi
    record "$1" "$2" "$label" "$(seconds_of "$WORK/time")" "$(peak_kb "$WORK/time")"
}

run_mongoimport() { # rows target workers
    /usr/bin/time -v -o "$WORK/time" "$MONGOIMPORT" --host "${HOST[$2]}" --port "${PORT[$2]}" --db "$MONGO_DB" \
        --collection mongoimport --drop --type csv --headerline --columnsHaveTypes --numInsertionWorkers "$3" \
        --file "$WORK/rows_$1.csv" >"$WORK/mongoimport.log" 2>&1 || true
    if ! grep -q "$1 document(s) imported successfully. 0 document(s) failed" "$WORK/mongoimport.log"; then
        log "mongoimport with $3 worker(s) on $2 did not import $1 rows:"
        tail -20 "$WORK/mongoimport.log" >&2
        return
    fi
    record "$1" "$2" "mongoimport, $3 worker(s)" "$(seconds_of "$WORK/time")" "$(peak_kb "$WORK/time")"
}

run_bare() { # rows target benchmark label
    /usr/bin/time -v -o "$WORK/time" "$BARE" "${HOST[$2]}" "${PORT[$2]}" "$MONGO_DB" bare "$1" \
        "--benchmark_filter=^$3/" --benchmark_format=json >"$WORK/bare.json" 2>"$WORK/bare.err" || true
    local rate
    rate=$(python3 -c 'import json, sys
b = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if not b.get("error_occurred")]
print("%.0f" % b[0]["items_per_second"] if b else "")' "$WORK/bare.json" 2>/dev/null || true)
    if [ -z "$rate" ] || [ "$rate" = 0 ]; then
        log "$4 on $2 failed:"
        cat "$WORK/bare.err" "$WORK/bare.json" >&2 || true
        return
    fi
    # The rate is the benchmark's own (the inserts alone); seconds follow from it.
    record "$1" "$2" "$4" "$(awk -v r="$1" -v k="$rate" 'BEGIN { printf "%.2f", r / k }')" "$(peak_kb "$WORK/time")" "$rate"
}

run_fetch() { # rows
    local conn="DRIVER={$TALLOWMERE_ODBC_DRIVER};SERVER=$TALLOWMERE_PG_HOST;PORT=$TALLOWMERE_PG_PORT;DATABASE=$TALLOWMERE_PG_DATABASE;UID=$TALLOWMERE_PG_USER;PWD=$TALLOWMERE_PG_PASSWORD;UseDeclareFetch=1;Fetch=10000"
    echo "select * from \"SIDEBYSIDE\".\"BENCH_$1\"" |
        /usr/bin/time -v -o "$WORK/time" isql -k "$conn" -b -d, >/dev/null || { log "isql failed"; return; }
    record "$1" - "bare ODBC fetch (isql)" "$(seconds_of "$WORK/time")" "$(peak_kb "$WORK/time")"
}

# One step of a round: "contender target".
run_step() { # rows one_by_one_rows contender target
    case $3 in
    program) run_program "$1" "$4" 1000 ;;
    program1) run_program "$2" "$4" 1 ;;
    program-w*) run_program "$1" "$4" 1000 "${3#program-w}" ;;
    mongoimport1) run_mongoimport "$1" "$4" 1 ;;
    mongoimport2) run_mongoimport "$1" "$4" 2 ;;
    bulk) run_bare "$1" "$4" BM_InsertMany "bare insert_many (1000)" ;;
    one) run_bare "$2" "$4" BM_InsertOneByOne "bare insert_one" ;;
    fetch) run_fetch "$1" ;;
    esac
    [ "$3" = fetch ] || drop_database "$4"
}

for rows in "${SIZES[@]}"; do
    SIZE=$rows
    one_rows=${ONE_BY_ONE_ROWS:-$rows}
    [ "$one_rows" -le "$rows" ] || one_rows=$rows
    log "$rows rows (one insert per row: $one_rows rows): making the tables and the CSV file"
    make_table "$rows"
    [ "$one_rows" = "$rows" ] || make_table "$one_rows"
    export_csv "$rows" "$WORK/rows_$rows.csv"
    steps=()
    for target in "${TARGET_LIST[@]}"; do
        drop_database "$target"
        for contender in program mongoimport1 mongoimport2 bulk program1 one; do
            steps+=("$contender $target")
        done
        for workers in $PROGRAM_WORKERS; do
            steps+=("program-w$workers $target")
        done
    done
    steps+=("fetch -")
    for round in $(seq "$ROUNDS"); do
        log "round $round of $ROUNDS"
        n=${#steps[@]}
        for i in $(seq 0 $((n - 1))); do
            # The order turns by one step each round, so no contender always
            # follows the same one.
            read -r contender target <<<"${steps[$(((i + round - 1) % n))]}"
            run_step "$rows" "$one_rows" "$contender" "$target"
        done
    done
    psql_run -c "drop table \"SIDEBYSIDE\".\"BENCH_$rows\""
    [ "$one_rows" = "$rows" ] || psql_run -c "drop table \"SIDEBYSIDE\".\"BENCH_$one_rows\""
    rm -f "$WORK/rows_$rows.csv"
done

# --- medians and ratios -------------------------------------------------------

python3 - "$RESULTS" "$ROUNDS" <<'PY'
import statistics, sys
from collections import defaultdict

runs = defaultdict(list)
order = []
for line in open(sys.argv[1]):
    size, rows, target, contender, seconds, rate, rss = line.rstrip("\n").split("|")
    key = (int(size), target, contender)
    if key not in runs:
        order.append(key)
    runs[key].append((float(seconds), float(rate), float(rss or 0), int(rows)))

names = {"mjs": "mongo-java-server", "ferretdb": "FerretDB", "-": "-"}
print()
print("%-9s %-18s %-32s %9s %6s %10s %13s %14s" % ("run", "target", "contender", "rows", "rounds", "median s", "median rows/s", "peak RSS (MB)"))
med = {}
for key in sorted(order, key=lambda k: (k[0], k[1] == "-", k[1])):
    seconds = statistics.median(r[0] for r in runs[key])
    rate = statistics.median(r[1] for r in runs[key])
    rss = max(r[2] for r in runs[key]) / 1024
    med[key] = (rate, rss, key[0])
    print("%-9d %-18s %-32s %9d %6d %10.2f %13.0f %14.1f" % (key[0], names.get(key[1], key[1]), key[2], runs[key][0][3], len(runs[key]), seconds, rate, rss))

def ratio(rows, target, a, b, tb=None):
    x, y = med.get((rows, target, a)), med.get((rows, tb or target, b))
    return "%.2f" % (x[0] / y[0]) if x and y and y[0] else "n/a"

print()
print("Ratios of medians (rows/s), the program first:")
for rows in sorted({k[0] for k in order}):
    for target in sorted({k[1] for k in order if k[0] == rows and k[1] != "-"}, reverse=True):
        prog = "tallowmere BatchSize=1000"
        print("%-9d %-18s program / mongoimport 1 worker   %s" % (rows, names[target], ratio(rows, target, prog, "mongoimport, 1 worker(s)")))
        print("%-9d %-18s program / mongoimport 2 workers  %s" % (rows, names[target], ratio(rows, target, prog, "mongoimport, 2 worker(s)")))
        print("%-9d %-18s program / bare insert_many       %s" % (rows, names[target], ratio(rows, target, prog, "bare insert_many (1000)")))
        print("%-9d %-18s BatchSize=1 / bare insert_one    %s" % (rows, names[target], ratio(rows, target, "tallowmere BatchSize=1", "bare insert_one")))
        print("%-9d %-18s program / bare ODBC fetch        %s" % (rows, names[target], ratio(rows, target, prog, "bare ODBC fetch (isql)", "-")))
        for variant in sorted({k[2] for k in order if k[0] == rows and k[1] == target and "insert worker" in k[2]}):
            print("%-9d %-18s %-32s %s" % (rows, names[target], variant.replace("tallowmere BatchSize=1000, ", "") + " / program", ratio(rows, target, variant, prog)))
        p = med.get((rows, target, prog))
        if p:
            print("%-9d %-18s program peak RSS                 %.1f MB" % (rows, names[target], p[1]))
PY
