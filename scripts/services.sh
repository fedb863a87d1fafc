#!/bin/bash
# The test servers, on loopback, with their data in a temporary folder:
#   - PostgreSQL 15 standing in for DB2 (reached through ODBC), loaded with
#     every tests/fixtures/pg/*.sql in name order;
#   - three FerretDB instances speaking the MongoDB protocol (SQLite backend):
#     one open, one with authentication (SCRAM-SHA-1 and SCRAM-SHA-256), and
#     one reached only through TLS with a client certificate, whose test
#     certificates are made at start in its folder (tls/);
#   - an OpenSSH server with a password user and TCP forwarding.
#
# Usage: scripts/services.sh start|stop|restart|status|env|fixtures
#   start     starts the servers on free ports (harmless when they run)
#   stop      stops them and removes the temporary folder
#   status    tells whether each answers (exit 0 when all do)
#   env       prints the export lines the tests read:
#               eval "$(scripts/services.sh env)"
#   fixtures  runs every tests/fixtures/pg/*.sql again in the running
#             database (each file must drop and recreate its own objects)
#
# TALLOWMERE_SERVICES_DIR chooses the temporary folder
# (default /tmp/tallowmere-services); setup.sh must have run first.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BASE=${TALLOWMERE_SERVICES_DIR:-/tmp/tallowmere-services}
STATE=$BASE/state.env
LOCK=$BASE.lock
PG_BIN=/usr/lib/postgresql/15/bin
FERRETDB=${TALLOWMERE_FERRETDB:-${TALLOWMERE_TOOLS_DIR:-$ROOT/.tools}/bin/ferretdb}
SSHD=/usr/sbin/sshd
SSH_USER=tallowmere_ssh
PG_USER=tallowmere
PG_DATABASE=db2stand
MONGO_AUTH_USER=tallowmere
ODBC_DRIVER="PostgreSQL Unicode"
WAIT_SECONDS=60

log() { printf 'services: %s\n' "$*" >&2; }
die() {
    log "$*"
    exit 1
}

# A free TCP port on 127.0.0.1, none of those already taken in this start.
TAKEN_PORTS=" "
free_port() {
    local port
    while :; do
        port=$(perl -MIO::Socket::INET -e \
            'my $s = IO::Socket::INET->new(LocalAddr => "127.0.0.1", LocalPort => 0, Listen => 1) or die $!;
             print $s->sockport')
        [[ $TAKEN_PORTS == *" $port "* ]] || break
    done
    TAKEN_PORTS+="$port "
    echo "$port"
}

random_secret() { head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n'; }

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# pid_alive <pid file> <word>: the process of the pid file runs and its
# command line holds the word (a stale pid file never names a stranger).
pid_alive() {
    local pid command
    [[ -f $1 ]] || return 1
    pid=$(cat "$1")
    [[ $pid =~ ^[0-9]+$ && -r /proc/$pid/cmdline ]] || return 1
    command=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null) || return 1
    [[ $command == *"$2"* ]]
}

# Waits until a command succeeds; fails after WAIT_SECONDS.
wait_for() {
    local what=$1 i
    shift
    for ((i = 0; i < WAIT_SECONDS * 4; i++)); do
        if "$@"; then
            return 0
        fi
        sleep 0.25
    done
    die "$what did not answer within ${WAIT_SECONDS}s"
}

load_state() {
    [[ -f $STATE ]] || return 1
    # shellcheck disable=SC1090
    source "$STATE"
}

# ---------------------------------------------------------------- PostgreSQL

pg_as_postgres() { runuser -u postgres -- "$@"; }

pg_ready() { "$PG_BIN/pg_isready" -q -h 127.0.0.1 -p "$PG_PORT" -d postgres; }

pg_admin_sql() {
    pg_as_postgres "$PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$BASE/pg/socket" -p "$PG_PORT" -U postgres \
        -d postgres "$@"
}

pg_load_fixtures() {
    local file files=()
    while IFS= read -r file; do files+=("$file"); done < <(
        find "$ROOT/tests/fixtures/pg" -maxdepth 1 -name '*.sql' -type f | LC_ALL=C sort)
    for file in "${files[@]}"; do
        log "PostgreSQL: loading ${file#"$ROOT"/}"
        PGPASSWORD=$PG_PASSWORD PGOPTIONS="-c client_min_messages=warning" "$PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$PG_PORT" \
            -U "$PG_USER" -d "$PG_DATABASE" -f "$file" >/dev/null ||
            die "PostgreSQL: fixture ${file#"$ROOT"/} failed"
    done
}

pg_create_database() {
    pg_admin_sql -v db="$PG_DATABASE" -v user="$PG_USER" <<'SQL'
SET client_min_messages = warning;
DROP DATABASE IF EXISTS :"db" WITH (FORCE);
CREATE DATABASE :"db" OWNER :"user" ENCODING 'UTF8' TEMPLATE template0;
SQL
}

pg_start() {
    local dir=$BASE/pg
    mkdir -p "$dir/socket"
    chown -R postgres:postgres "$dir"
    chmod 700 "$dir"
    pg_as_postgres "$PG_BIN/initdb" -D "$dir/data" -U postgres -E UTF8 --locale=C \
        --auth-local=trust --auth-host=scram-sha-256 >"$dir/initdb.log" 2>&1 ||
        die "PostgreSQL: initdb failed, see $dir/initdb.log"
    cat >>"$dir/data/postgresql.conf" <<EOF
# Test server of Tallowmere: loopback only, no durability needed.
listen_addresses = '127.0.0.1'
port = $PG_PORT
unix_socket_directories = '$dir/socket'
password_encryption = scram-sha-256
max_connections = 100
fsync = off
synchronous_commit = off
full_page_writes = off
EOF
    pg_as_postgres "$PG_BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t "$WAIT_SECONDS" start >/dev/null 9>&- ||
        die "PostgreSQL: start failed, see $dir/server.log"
    wait_for "PostgreSQL" pg_ready
    pg_admin_sql -v user="$PG_USER" -v pw="$PG_PASSWORD" <<'SQL'
CREATE ROLE :"user" LOGIN PASSWORD :'pw';
SQL
    pg_create_database
    pg_load_fixtures
    log "PostgreSQL: 127.0.0.1:$PG_PORT database $PG_DATABASE user $PG_USER"
}

pg_stop() {
    local dir=$BASE/pg
    if [[ -f $dir/data/postmaster.pid ]]; then
        pg_as_postgres "$PG_BIN/pg_ctl" -D "$dir/data" -m fast -w -t "$WAIT_SECONDS" stop >/dev/null 2>&1 ||
            pg_as_postgres "$PG_BIN/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
}

# ODBC through the same driver and the same kind of connection string the
# product uses (DSN-less, driver by name).
odbc_check() {
    local conn="Driver={$ODBC_DRIVER};Server=127.0.0.1;Port=$PG_PORT;Database=$PG_DATABASE;Uid=$PG_USER;Pwd=$PG_PASSWORD;"
    local out
    out=$(echo "SELECT ibmreqd FROM sysibm.sysdummy1" | isql "$conn" -b -k -v 2>&1) ||
        die "ODBC: iusql could not connect through \"$ODBC_DRIVER\": $out"
    [[ $out == *Y* ]] || die "ODBC: unexpected answer from sysibm.sysdummy1: $out"
    log "ODBC: \"$ODBC_DRIVER\" answers (isql -k, DSN-less connection string)"
}

# ------------------------------------------------------------------- FerretDB

# ferretdb_start <name> <port> [extra flags...]; the flags may replace the
# plain listener (--listen-addr=) by another one on the same port.
ferretdb_start() {
    local name=$1 port=$2 dir=$BASE/$1
    shift 2
    mkdir -p "$dir/data" "$dir/state"
    local listen=(--listen-addr="127.0.0.1:$port")
    [[ " $* " == *" --listen-addr= "* ]] && listen=()
    setsid "$FERRETDB" --handler=sqlite --sqlite-url="file:$dir/data/" --state-dir="$dir/state" \
        "${listen[@]}" --debug-addr=- --telemetry=disable --log-level=error "$@" \
        </dev/null >"$dir/ferretdb.log" 2>&1 9>&- &
    echo $! >"$dir/ferretdb.pid"
    wait_for "FerretDB ($name)" ferretdb_ready "$dir" "$port"
    log "FerretDB ($name): 127.0.0.1:$port"
}

ferretdb_ready() { pid_alive "$1/ferretdb.pid" "$1/state" && port_open "$2"; }

# stop_pid <pid file> <word>
stop_pid() {
    local pidfile=$1 i
    pid_alive "$pidfile" "$2" || return 0
    local pid
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null || true
    for ((i = 0; i < 40; i++)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.25
    done
    kill -9 "$pid" 2>/dev/null || true
}

# Test certificates of the TLS instance, made fresh at every start and never
# kept anywhere else: a CA the tests trust, the server's certificate for the
# name "localhost" only (so that 127.0.0.1 tests the host-name check), and a
# client certificate whose key is enciphered with a password, in one PEM file.
tls_make_certificates() {
    local dir=$1 password=$2
    mkdir -p "$dir"
    (
        umask 077
        cd "$dir"
        openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tallowmere test CA" \
            -keyout ca.key -out ca.pem >/dev/null 2>&1
        openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout server.key -out server.csr \
            >/dev/null 2>&1
        printf 'subjectAltName=DNS:localhost\nextendedKeyUsage=serverAuth\n' >server.ext
        openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 \
            -extfile server.ext -out server.pem >/dev/null 2>&1
        openssl req -newkey rsa:2048 -subj "/CN=tallowmere-client" -passout "pass:$password" \
            -keyout client.key -out client.csr >/dev/null 2>&1
        printf 'extendedKeyUsage=clientAuth\n' >client.ext
        openssl x509 -req -in client.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 \
            -extfile client.ext -out client.crt >/dev/null 2>&1
        cat client.crt client.key >client.pem
        rm -f server.csr client.csr client.crt client.key ca.srl server.ext client.ext
    ) || die "TLS: openssl could not make the test certificates in $dir"
    # The tests read the CA and the client file; only the server reads its key.
    chmod 755 "$dir"
    chmod 644 "$dir/ca.pem" "$dir/client.pem"
}

# ----------------------------------------------------------------------- sshd

# The system user and its password belong to the machine, not to one set of
# servers: several sets (another TALLOWMERE_SERVICES_DIR) share them, so the
# password is made once and kept where only root reads it.
ssh_user_setup() {
    local home=/var/lib/$SSH_USER
    if ! id "$SSH_USER" >/dev/null 2>&1; then
        useradd --system --create-home --home-dir "$home" --shell /bin/sh "$SSH_USER"
    fi
    mkdir -p "$home"
    local secret=$home/.tallowmere-password
    if [[ ! -s $secret ]]; then
        (umask 077 && random_secret >"$secret")
        chown root:root "$secret"
    fi
    SSH_PASSWORD=$(cat "$secret")
    echo "$SSH_USER:$SSH_PASSWORD" | chpasswd
}

ssh_ready() {
    local banner
    pid_alive "$BASE/ssh/sshd.pid" "$BASE/ssh/sshd_config" || return 1
    banner=$( (exec 3<>"/dev/tcp/127.0.0.1/$SSH_PORT" && IFS= read -r -t 2 line <&3 && echo "$line") 2>/dev/null) ||
        return 1
    [[ $banner == SSH-2.0* ]]
}

ssh_start() {
    local dir=$BASE/ssh
    mkdir -p "$dir" /run/sshd
    chmod 755 /run/sshd
    ssh-keygen -q -t ed25519 -N '' -f "$dir/host_ed25519_key" </dev/null
    ssh-keygen -q -t ecdsa -N '' -f "$dir/host_ecdsa_key" </dev/null
    cat >"$dir/sshd_config" <<EOF
# Test server of Tallowmere: one password user, loopback only.
ListenAddress 127.0.0.1:$SSH_PORT
HostKey $dir/host_ed25519_key
HostKey $dir/host_ecdsa_key
PidFile $dir/sshd.pid
AllowUsers $SSH_USER
PermitRootLogin no
PasswordAuthentication yes
KbdInteractiveAuthentication no
PubkeyAuthentication no
AuthorizedKeysFile none
UsePAM no
AllowTcpForwarding yes
PermitOpen any
X11Forwarding no
StrictModes no
MaxStartups 100:30:200
MaxSessions 50
LogLevel INFO
EOF
    "$SSHD" -t -f "$dir/sshd_config" || die "sshd: the configuration was refused"
    "$SSHD" -f "$dir/sshd_config" -E "$dir/sshd.log" 9>&- || die "sshd: start failed, see $dir/sshd.log"
    wait_for "sshd" ssh_ready
    log "sshd: 127.0.0.1:$SSH_PORT user $SSH_USER"
}

ssh_stop() { stop_pid "$BASE/ssh/sshd.pid" "$BASE/ssh/sshd_config"; }

# ------------------------------------------------------------------- commands

all_answer() {
    load_state || return 1
    pg_ready && ferretdb_ready "$BASE/mongo" "$MONGO_PORT" &&
        ferretdb_ready "$BASE/mongo-auth" "$MONGO_AUTH_PORT" &&
        ferretdb_ready "$BASE/mongo-tls" "$MONGO_TLS_PORT" && ssh_ready
}

do_stop() {
    [[ -d $BASE ]] || return 0
    load_state || true
    stop_pid "$BASE/mongo/ferretdb.pid" "$BASE/mongo/state"
    stop_pid "$BASE/mongo-auth/ferretdb.pid" "$BASE/mongo-auth/state"
    stop_pid "$BASE/mongo-tls/ferretdb.pid" "$BASE/mongo-tls/state"
    ssh_stop
    pg_stop
    rm -rf "$BASE"
}

do_start() {
    if all_answer; then
        log "already running (scripts/services.sh env prints the settings)"
        return 0
    fi
    if [[ ! -x $FERRETDB || ! -x $PG_BIN/initdb || ! -x $SSHD ]] || ! command -v openssl >/dev/null; then
        log "installing what the servers need (scripts/setup.sh)"
        bash "$ROOT/scripts/setup.sh"
    fi
    [[ -x $FERRETDB ]] || die "FerretDB is missing at $FERRETDB"
    do_stop
    mkdir -p "$BASE"
    chmod 755 "$BASE"

    PG_PORT=$(free_port)
    MONGO_PORT=$(free_port)
    MONGO_AUTH_PORT=$(free_port)
    MONGO_TLS_PORT=$(free_port)
    SSH_PORT=$(free_port)
    PG_PASSWORD=$(random_secret)
    MONGO_AUTH_PASSWORD=$(random_secret)
    MONGO_TLS_KEY_PASSWORD=$(random_secret)
    ssh_user_setup
    (
        umask 077
        cat >"$STATE" <<EOF
PG_PORT=$PG_PORT
PG_PASSWORD=$PG_PASSWORD
MONGO_PORT=$MONGO_PORT
MONGO_AUTH_PORT=$MONGO_AUTH_PORT
MONGO_AUTH_PASSWORD=$MONGO_AUTH_PASSWORD
MONGO_TLS_PORT=$MONGO_TLS_PORT
MONGO_TLS_KEY_PASSWORD=$MONGO_TLS_KEY_PASSWORD
SSH_PORT=$SSH_PORT
SSH_PASSWORD=$SSH_PASSWORD
EOF
    )

    # Whatever fails half-way leaves nothing running behind.
    trap 'if (($? != 0)); then log "start failed; stopping what was started"; do_stop; fi' EXIT
    pg_start
    odbc_check
    ferretdb_start mongo "$MONGO_PORT"
    ferretdb_start mongo-auth "$MONGO_AUTH_PORT" --test-enable-new-auth \
        --setup-database=admin --setup-username="$MONGO_AUTH_USER" --setup-password="$MONGO_AUTH_PASSWORD"
    local tls=$BASE/mongo-tls/tls
    tls_make_certificates "$tls" "$MONGO_TLS_KEY_PASSWORD"
    ferretdb_start mongo-tls "$MONGO_TLS_PORT" --listen-addr= --listen-tls="127.0.0.1:$MONGO_TLS_PORT" \
        --listen-tls-cert-file="$tls/server.pem" --listen-tls-key-file="$tls/server.key" \
        --listen-tls-ca-file="$tls/ca.pem"
    ssh_start
    trap - EXIT
    log "all servers answer; eval \"\$(scripts/services.sh env)\" to use them"
}

print_export() {
    local name=$1 value=$2
    if [[ $value =~ ^[A-Za-z0-9_./:@-]*$ ]]; then
        printf 'export %s=%s\n' "$name" "$value"
    else
        printf "export %s='%s'\n" "$name" "${value//\'/\'\\\'\'}"
    fi
}

do_env() {
    load_state || die "not running: scripts/services.sh start"
    print_export TALLOWMERE_PG_HOST 127.0.0.1
    print_export TALLOWMERE_PG_PORT "$PG_PORT"
    print_export TALLOWMERE_PG_DATABASE "$PG_DATABASE"
    print_export TALLOWMERE_PG_USER "$PG_USER"
    print_export TALLOWMERE_PG_PASSWORD "$PG_PASSWORD"
    print_export TALLOWMERE_ODBC_DRIVER "$ODBC_DRIVER"
    print_export TALLOWMERE_MONGO_HOST 127.0.0.1
    print_export TALLOWMERE_MONGO_PORT "$MONGO_PORT"
    print_export TALLOWMERE_MONGO_URI "mongodb://127.0.0.1:$MONGO_PORT/"
    print_export TALLOWMERE_MONGO_AUTH_PORT "$MONGO_AUTH_PORT"
    print_export TALLOWMERE_MONGO_AUTH_USER "$MONGO_AUTH_USER"
    print_export TALLOWMERE_MONGO_AUTH_PASSWORD "$MONGO_AUTH_PASSWORD"
    print_export TALLOWMERE_MONGO_AUTH_URI \
        "mongodb://$MONGO_AUTH_USER:$MONGO_AUTH_PASSWORD@127.0.0.1:$MONGO_AUTH_PORT/?authSource=admin"
    # The TLS server's certificate names "localhost" only; its CA file is the
    # one the tests trust, and it accepts only clients with a certificate.
    print_export TALLOWMERE_MONGO_TLS_HOST localhost
    print_export TALLOWMERE_MONGO_TLS_PORT "$MONGO_TLS_PORT"
    print_export TALLOWMERE_MONGO_TLS_CA_FILE "$BASE/mongo-tls/tls/ca.pem"
    print_export TALLOWMERE_MONGO_TLS_CLIENT_FILE "$BASE/mongo-tls/tls/client.pem"
    print_export TALLOWMERE_MONGO_TLS_CLIENT_PASSWORD "$MONGO_TLS_KEY_PASSWORD"
    print_export TALLOWMERE_SSH_HOST 127.0.0.1
    print_export TALLOWMERE_SSH_PORT "$SSH_PORT"
    print_export TALLOWMERE_SSH_USER "$SSH_USER"
    print_export TALLOWMERE_SSH_PASSWORD "$SSH_PASSWORD"
}

do_status() {
    load_state || {
        echo "not running"
        return 1
    }
    local rc=0
    if pg_ready; then echo "PostgreSQL 127.0.0.1:$PG_PORT up"; else echo "PostgreSQL down" && rc=1; fi
    if ferretdb_ready "$BASE/mongo" "$MONGO_PORT"; then echo "FerretDB 127.0.0.1:$MONGO_PORT up"; else echo "FerretDB down" && rc=1; fi
    if ferretdb_ready "$BASE/mongo-auth" "$MONGO_AUTH_PORT"; then
        echo "FerretDB (auth) 127.0.0.1:$MONGO_AUTH_PORT up"
    else
        echo "FerretDB (auth) down" && rc=1
    fi
    if ferretdb_ready "$BASE/mongo-tls" "$MONGO_TLS_PORT"; then
        echo "FerretDB (TLS) 127.0.0.1:$MONGO_TLS_PORT up"
    else
        echo "FerretDB (TLS) down" && rc=1
    fi
    if ssh_ready; then echo "sshd 127.0.0.1:$SSH_PORT up"; else echo "sshd down" && rc=1; fi
    return $rc
}

# Runs every fixture file again in the running database, which other tests
# may be using at the time: each fixture file drops and recreates its own
# objects, so it can run twice.
do_fixtures() {
    load_state && pg_ready || die "PostgreSQL is not running: scripts/services.sh start"
    pg_load_fixtures
}

[[ $(id -u) -eq 0 ]] || die "run as root (PostgreSQL runs as postgres, sshd as root)"
cmd=${1:-}
case $cmd in
start | stop | restart | fixtures)
    # One change at a time; the servers themselves never hold the lock (9>&-).
    exec 9>"$LOCK"
    flock -w 300 9 || die "another scripts/services.sh still runs (lock $LOCK)"
    case $cmd in
    start) do_start ;;
    stop) do_stop ;;
    restart) do_stop && do_start ;;
    fixtures) do_fixtures ;;
    esac
    ;;
env) do_env ;;
status) do_status ;;
*)
    echo "usage: $0 start|stop|restart|status|env|fixtures" >&2
    exit 2
    ;;
esac
