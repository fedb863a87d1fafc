#!/bin/bash
# The main job, end to end on a fresh Debian machine: installs what is missing,
# builds Tallowmere, starts the stand-in servers (PostgreSQL in DB2's shape,
# FerretDB speaking the MongoDB protocol) and runs two saved sessions through
# the command line, as a scheduler would:
#   1. docs/examples/department.uld  one table into one collection, logging on
#                                    from command-line parameters;
#   2. docs/examples/sales.ula       the tables of a schema into collections,
#                                    logging on from the session file's
#                                    "SourceDB" and "TargetDB" sections.
# Then it prints each run's log and documents read back from MongoDB.
#
# Everything the program writes for the demo (settings, config.ini, logs, bad
# files) stays in build/demo; the user's own home is not touched.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build
SERVICES=$ROOT/scripts/services.sh
DEMO=$BUILD/demo
DATABASE=tallowmere_demo

step() { printf '\n== %s\n' "$*"; }

step "setup"
bash "$ROOT/scripts/setup.sh"

step "build"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$BUILD" -j2 tallowmere tallowmere_peek

step "stand-in servers"
if bash "$SERVICES" status >/dev/null 2>&1; then
    echo "using the servers that already run"
else
    trap 'step "stopping the stand-in servers"; bash "$SERVICES" stop' EXIT
    bash "$SERVICES" start
fi
eval "$(bash "$SERVICES" env)"

rm -rf "$DEMO"
mkdir -p "$DEMO/home/.local/share/Tallowmere" "$DEMO/home/Documents"
export HOME=$DEMO/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_DOCUMENTS_DIR=$HOME/Documents
unset DISPLAY WAYLAND_DISPLAY

# The stand-in is reached through the PostgreSQL ODBC driver instead of IBM's
# DB2 driver: config.ini gives the connection-string template for the kind
# (CommLog=0 keeps the driver from logging the session into /tmp).
printf '[DB2]\r\nConnectionString=DRIVER={%s};SERVER=%%host%%;PORT=%%port%%;DATABASE=%%database%%;UID=%%user%%;PWD=%%password%%;CommLog=0;UseDeclareFetch=1;Fetch=10000\r\n' \
    "$TALLOWMERE_ODBC_DRIVER" >"$HOME/.local/share/Tallowmere/config.ini"

cp "$ROOT/docs/examples/department.uld" "$ROOT/docs/examples/sales.ula" "$DEMO/"
# A hand-written logon section may hold its password in clear text.
printf '[SourceDB]\r\nProtocol=TCPIP\r\nHostname=%s\r\nPort=%s\r\nDatabase=%s\r\nUsername=%s\r\nPassword=%s\r\n[TargetDB]\r\nHost=%s\r\nPort=%s\r\nDatabase=%s\r\n' \
    "$TALLOWMERE_PG_HOST" "$TALLOWMERE_PG_PORT" "$TALLOWMERE_PG_DATABASE" "$TALLOWMERE_PG_USER" \
    "$TALLOWMERE_PG_PASSWORD" "$TALLOWMERE_MONGO_HOST" "$TALLOWMERE_MONGO_PORT" "$DATABASE" >>"$DEMO/sales.ula"

failed=0
run() {
    local name=$1
    shift
    step "tallowmere session=$name.${SESSION_EXT} logfile=$name.log $*" | sed 's/db2_password=[^ ]*/db2_password=******/'
    local rc=0
    (cd "$DEMO" && "$BUILD/tallowmere" "session=$DEMO/$name.$SESSION_EXT" "logfile=$DEMO/$name.log" "$@") || rc=$?
    cat "$DEMO/$name.log"
    echo "exit status: $rc"
    [[ $rc == 0 ]] || failed=1
}

SESSION_EXT=uld run department \
    "db2_server=$TALLOWMERE_PG_DATABASE" "db2_hostname=$TALLOWMERE_PG_HOST" "db2_port=$TALLOWMERE_PG_PORT" \
    db2_protocol=TCPIP "db2_username=$TALLOWMERE_PG_USER" "db2_password=$TALLOWMERE_PG_PASSWORD" \
    "Host=$TALLOWMERE_MONGO_HOST" "Port=$TALLOWMERE_MONGO_PORT" "Database=$DATABASE"
SESSION_EXT=ula run sales

peek() {
    step "MongoDB: $1"
    "$BUILD/tallowmere_peek" "$TALLOWMERE_MONGO_HOST" "$TALLOWMERE_MONGO_PORT" "$DATABASE" "$1"
}
peek 'db.department.find({}).limit(2)'
peek 'db.ORDERS.find({}).limit(2)'
peek 'db.sales_staff.find({}).limit(2)'

exit "$failed"
