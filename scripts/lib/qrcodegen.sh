# qrcodegen's source, compiled with our own code on every platform. Sourced
# after packages.sh.

QRCODEGEN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
QRCODEGEN_SOURCE_DIR="$QRCODEGEN_ROOT/third_party-src/qrcodegen"

# Writes deb-src twins of the configured deb entries below APT_DIR (default
# /etc/apt), so that apt can fetch source packages from wherever this machine
# already takes its binary packages. Both formats are read: deb822 stanzas
# (*.sources) and one-line entries (sources.list, *.list).
add_source_entries() {
    write_source_twins "${1:-/etc/apt}"
    # A third-party entry without sources must not stop the update.
    run_as_root apt-get -o DPkg::Lock::Timeout=600 update -qq >/dev/null 2>&1 || true
}

# write_source_twins APT_DIR: writes APT_DIR/sources.list.d/vellumark-src.sources
# and .list with the twins; a kind with no deb entry gets no file. Only the
# files that exist are read: any of the three kinds may be missing, and a
# missing one is no error.
write_source_twins() {
    local apt_dir=$1 deb822=() one_line=() file
    local own="$apt_dir/sources.list.d/vellumark-src"
    for file in "$apt_dir"/sources.list.d/*.sources; do
        [ -f "$file" ] && [ "$file" != "$own.sources" ] && deb822+=("$file")
    done
    for file in "$apt_dir/sources.list" "$apt_dir"/sources.list.d/*.list; do
        [ -f "$file" ] && [ "$file" != "$own.list" ] && one_line+=("$file")
    done
    local stanzas="" lines=""
    if [ ${#deb822[@]} -gt 0 ]; then
        stanzas="$(deb822_source_twins "${deb822[@]}")"
    fi
    if [ ${#one_line[@]} -gt 0 ]; then
        lines="$(one_line_source_twins "${one_line[@]}")"
    fi
    if [ -n "$stanzas" ]; then
        printf '%s\n' "$stanzas" | run_as_root tee "$own.sources" >/dev/null
    fi
    if [ -n "$lines" ]; then
        printf '%s\n' "$lines" | run_as_root tee "$own.list" >/dev/null
    fi
}

# run_as_root COMMAND...: COMMAND as root, through sudo for other users.
run_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Prints the deb-src entries apt reads (their URIs and suites), one a line,
# for messages.
configured_source_entries() {
    local apt_dir=${1:-/etc/apt} file
    for file in "$apt_dir/sources.list" "$apt_dir"/sources.list.d/*.list "$apt_dir"/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        case "$file" in
            *.sources)
                awk -v f="$file" 'BEGIN { RS = "" }
                    /(^|\n)Types:[^\n]*deb-src/ && !/(^|\n)Enabled:[ \t]*no/ {
                        uris = ""; suites = ""
                        n = split($0, l, "\n")
                        for (i = 1; i <= n; i++) {
                            if (l[i] ~ /^URIs:/) { uris = l[i]; sub(/^URIs:[ \t]*/, "", uris) }
                            if (l[i] ~ /^Suites:/) { suites = l[i]; sub(/^Suites:[ \t]*/, "", suites) }
                        }
                        print uris " " suites " (" f ")"
                    }' "$file" ;;
            *) sed -n "s|^[[:space:]]*deb-src[[:space:]]*\(.*\)|\1 ($file)|p" "$file" ;;
        esac
    done
}

# Prints a deb-src stanza for every enabled deb822 stanza with the type deb.
deb822_source_twins() {
    awk '
        BEGIN { RS = ""; ORS = "\n\n" }
        /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ && !/(^|\n)Enabled:[ \t]*no/ {
            sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print
        }' "$@"
}

# Prints a deb-src line for every one-line deb entry.
one_line_source_twins() {
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$@"
}

# The upstream tarball of Debian's source package qr-code-generator, as
# fetch_qrcodegen_source keeps it in third_party-src/; fails when there is none.
qrcodegen_tarball() {
    ls "$QRCODEGEN_ROOT"/third_party-src/qr-code-generator_*.orig.tar.* 2>/dev/null | head -n 1 | grep .
}

# Downloads the upstream tarball of Debian's source package qr-code-generator
# into third_party-src/ (ignored by git), where the Debian source package
# takes it as its component, and unpacks qrcodegen.hpp and qrcodegen.cpp from
# it into third_party-src/qrcodegen/ for the other builds; each once.
fetch_qrcodegen_source() {
    qrcodegen_tarball >/dev/null || download_qrcodegen_tarball
    [ -f "$QRCODEGEN_SOURCE_DIR/qrcodegen.cpp" ] && [ -f "$QRCODEGEN_SOURCE_DIR/qrcodegen.hpp" ] &&
        return 0
    local unpacked
    unpacked="$(mktemp -d)"
    tar -xf "$(qrcodegen_tarball)" -C "$unpacked"
    mkdir -p "$QRCODEGEN_SOURCE_DIR"
    cp "$unpacked"/*/cpp/qrcodegen.hpp "$unpacked"/*/cpp/qrcodegen.cpp "$QRCODEGEN_SOURCE_DIR/"
    rm -rf "$unpacked"
}

download_qrcodegen_tarball() {
    install_packages dpkg-dev
    apt-cache showsrc qr-code-generator 2>/dev/null | grep -q '^Package:' || add_source_entries
    local download
    download="$(mktemp -d)"
    # The Debian part of the source package may not be served (404): apt then
    # exits 100 after the original tarball arrived, and only that is needed.
    (cd "$download" && apt-get source --download-only -qq qr-code-generator >/dev/null 2>&1) || true
    local tarball
    tarball="$(ls "$download"/qr-code-generator_*.orig.tar.* 2>/dev/null | head -n 1 || true)"
    if [ -z "$tarball" ]; then
        local tried
        tried="$(configured_source_entries | paste -sd ';' | sed 's/;/; /g')"
        local release
        release=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
        echo "Could not download qrcodegen's source package qr-code-generator. deb-src entries tried: ${tried:-none}. Add a deb-src entry for Debian's main component of this release (${release:-its code name}) to apt's sources and run again." >&2
        rm -rf "$download"
        return 1
    fi
    mkdir -p "$QRCODEGEN_ROOT/third_party-src"
    mv "$tarball" "$QRCODEGEN_ROOT/third_party-src/"
    rm -rf "$download"
}
