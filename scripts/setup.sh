#!/bin/bash
# Installs everything Tallowmere, its tests and its demo need on Debian
# bookworm (run as root, non-interactive, safe to run again):
#   - the Debian packages of the build, the tests and the test servers;
#   - FerretDB v1.24.2 (the MongoDB stand-in) into the tools folder
#     (.tools/bin at the top of the repository, or TALLOWMERE_TOOLS_DIR/bin).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TOOLS_DIR=${TALLOWMERE_TOOLS_DIR:-$ROOT/.tools}
FERRETDB_VERSION=v1.24.2
FERRETDB_MODULE=github.com/FerretDB/FerretDB

PACKAGES=(
    # build
    build-essential cmake ninja-build pkg-config clang-format ca-certificates
    qt6-base-dev qt6-qpa-plugins libqscintilla2-qt6-dev libpcre2-dev
    unixodbc-dev unixodbc odbc-postgresql
    libmongoc-dev libbson-dev libssh-dev libssl-dev
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev cron
    # the run summary is checked against its JSON Schema by a real validator
    python3 python3-jsonschema
    # test servers (PostgreSQL as the DB2 stand-in, sshd for the tunnel,
    # openssl for the certificates of the TLS MongoDB stand-in)
    postgresql-15 postgresql-client-15 openssh-server openssl
    # the windows' pictures (scripts/screenshots.sh): a virtual X display and fonts
    xvfb xauth fonts-dejavu-core
)

log() { printf 'setup: %s\n' "$*" >&2; }

install_packages() {
    local missing=() pkg
    for pkg in "${PACKAGES[@]}"; do
        if [[ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]]; then
            missing+=("$pkg")
        fi
    done
    if ((${#missing[@]} == 0)); then
        log "Debian packages: all present"
        return
    fi
    log "Debian packages: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# `go install github.com/FerretDB/FerretDB/cmd/ferretdb@v1.24.2` builds, but
# the binary panics at start ("Invalid build/version/version.txt file
# content"): the module as published lacks the generated version file that
# FerretDB's own build writes. So the same module, fetched through the Go
# module proxy, is built from a copy with that one file added, as FerretDB's
# message says to do.
# The version a FerretDB binary reports (read whole: a reader that stops at
# the first match would cut the pipe under the writer).
ferretdb_version() { "$1" --version 2>/dev/null | sed -n 's/^version: //p'; }

install_ferretdb() {
    local bin=$TOOLS_DIR/bin/ferretdb
    if [[ -x $bin && $(ferretdb_version "$bin") == "$FERRETDB_VERSION" ]]; then
        log "FerretDB $FERRETDB_VERSION: present ($bin)"
        return
    fi
    if ! command -v go >/dev/null; then
        [[ -x /usr/local/go/bin/go ]] && export PATH=$PATH:/usr/local/go/bin
    fi
    if ! command -v go >/dev/null; then
        log "FerretDB: Go is not installed; it is needed to build FerretDB $FERRETDB_VERSION"
        exit 1
    fi
    export GOFLAGS=${GOFLAGS:--buildvcs=false}
    log "FerretDB $FERRETDB_VERSION: building with $(go version)"
    local moddir work
    trap 'rm -rf "${BUILD_DIR:-}"' EXIT
    moddir=$(go mod download -json "$FERRETDB_MODULE@$FERRETDB_VERSION" |
        sed -n 's/^[[:space:]]*"Dir": "\(.*\)",\{0,1\}$/\1/p')
    if [[ -z $moddir || ! -d $moddir ]]; then
        log "FerretDB: go mod download gave no module folder"
        exit 1
    fi
    work=$(mktemp -d /tmp/tallowmere-ferretdb-build.XXXXXX)
    BUILD_DIR=$work
    cp -r "$moddir" "$work/src"
    chmod -R u+w "$work/src"
    echo "$FERRETDB_VERSION" >"$work/src/build/version/version.txt"
    mkdir -p "$TOOLS_DIR/bin"
    (cd "$work/src" && go build -o "$work/ferretdb" ./cmd/ferretdb) || {
        log "FerretDB: go build failed"
        exit 1
    }
    local built
    built=$(ferretdb_version "$work/ferretdb")
    if [[ $built != "$FERRETDB_VERSION" ]]; then
        log "FerretDB: the binary built reports version '$built', not $FERRETDB_VERSION"
        exit 1
    fi
    mv -f "$work/ferretdb" "$bin"
    log "FerretDB $FERRETDB_VERSION: installed ($bin)"
}

if [[ $(id -u) -ne 0 ]]; then
    log "run as root (it installs Debian packages)"
    exit 1
fi
install_packages
install_ferretdb
