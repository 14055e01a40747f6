#!/usr/bin/env bash
# The deb-src twins of apt's sources, derived in a scratch apt folder for each
# layout a Debian 12 machine may have: deb822 files only, one-line files only,
# both, and neither kind with a deb entry (deb-src already there). A missing
# file is no error, and only deb entries get twins.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/qrcodegen.sh"

failures=0
check() {  # check NAME EXPECTED ACTUAL
    if [ "$2" == "$3" ]; then
        echo "ok: $1"
    else
        echo "FAIL: $1"
        diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | sed 's/^/    /' || true
        failures=$((failures + 1))
    fi
}
# contents FILE: the file's text, or "(none)" where it was not written.
contents() { if [ -f "$1" ]; then cat "$1"; else echo "(none)"; fi; }

# machine_archives: the archives this machine's own apt configuration names,
# one a line, read only from the files that exist. The fixtures below are
# built from the first, so that they name no address of their own.
machine_archives() {
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' "$file"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -n 's/^[[:space:]]*deb\(-src\)\?[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\).*/\3/p' "$file"
    done
}
archive=$(machine_archives | awk 'NR == 1')
if [ -z "$archive" ]; then
    echo "FAIL: this machine's apt configuration (/etc/apt) names no archive to build the fixtures from"
    exit 1
fi

deb822="Types: deb
URIs: $archive
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: ${archive}-security
Suites: bookworm-security
Components: main
Enabled: no"
deb822_twins="Types: deb-src
URIs: $archive
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
one_line="# a comment
deb $archive bookworm main
  deb [arch=amd64] ${archive}-extra bookworm main
deb-src $archive bookworm main"
one_line_twins="deb-src $archive bookworm main
deb-src [arch=amd64] ${archive}-extra bookworm main"

# layout NAME DEB822_FILE ONE_LINE_FILE EXTRA_LIST EXPECTED_SOURCES EXPECTED_LIST
layout() {
    local name=$1 apt
    apt=$(mktemp -d)
    mkdir -p "$apt/sources.list.d"
    [ -z "$2" ] || printf '%s\n' "$2" >"$apt/sources.list.d/debian.sources"
    [ -z "$3" ] || printf '%s\n' "$3" >"$apt/sources.list"
    [ -z "$4" ] || printf '%s\n' "$4" >"$apt/sources.list.d/extra.list"
    if ! (write_source_twins "$apt"); then
        echo "FAIL: $name: the derivation failed"
        failures=$((failures + 1))
    fi
    check "$name: the deb822 twins" "$5" "$(contents "$apt/sources.list.d/vellumark-src.sources")"
    check "$name: the one-line twins" "$6" "$(contents "$apt/sources.list.d/vellumark-src.list")"
    # Derived again, the twins are not twinned themselves.
    (write_source_twins "$apt") || true
    check "$name: a second run writes the same" "$5" "$(contents "$apt/sources.list.d/vellumark-src.sources")"
    rm -rf "$apt"
}

layout "deb822 only" "$deb822" "" "" "$deb822_twins" "(none)"
layout "one-line only" "" "$one_line" "" "(none)" "$one_line_twins"
layout "both, one-line in sources.list.d" "$deb822" "" "$one_line" "$deb822_twins" "$one_line_twins"
layout "neither kind with a deb entry, deb-src present" \
    "$(sed 's/^Types: deb$/Types: deb-src/' <<<"$deb822")" "deb-src $archive bookworm main" "" \
    "(none)" "(none)"

# What a failed download names: the deb-src entries of both kinds.
apt=$(mktemp -d)
mkdir -p "$apt/sources.list.d"
printf '%s\n' "$one_line" >"$apt/sources.list"
printf '%s\n' "$deb822_twins" >"$apt/sources.list.d/src.sources"
check "the sources named when the download fails" \
    "$archive bookworm main ($apt/sources.list)
$archive bookworm bookworm-updates ($apt/sources.list.d/src.sources)" \
    "$(configured_source_entries "$apt")"
rm -rf "$apt"

[ "$failures" -eq 0 ] && echo "all layouts derived" || { echo "$failures failed"; exit 1; }
