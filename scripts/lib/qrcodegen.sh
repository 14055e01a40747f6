# qrcodegen's source, compiled with our own code on every platform. Sourced
# after packages.sh.

QRCODEGEN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
QRCODEGEN_SOURCE_DIR="$QRCODEGEN_ROOT/third_party-src/qrcodegen"

# Writes deb-src twins of the machine's configured deb entries, so that apt
# can fetch source packages from wherever this machine already takes its
# binary packages. Both formats are read: deb822 stanzas (*.sources) and
# one-line entries (sources.list, *.list).
add_source_entries() {
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    # Only the files that exist are read: any of the three kinds may be
    # missing, and a missing one is no error.
    local deb822=() one_line=() file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && [ "$file" != /etc/apt/sources.list.d/vellumark-src.sources ] && deb822+=("$file")
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] && [ "$file" != /etc/apt/sources.list.d/vellumark-src.list ] && one_line+=("$file")
    done
    local stanzas="" lines=""
    if [ ${#deb822[@]} -gt 0 ]; then
        stanzas="$(deb822_source_twins "${deb822[@]}")"
    fi
    if [ ${#one_line[@]} -gt 0 ]; then
        lines="$(one_line_source_twins "${one_line[@]}")"
    fi
    if [ -n "$stanzas" ]; then
        printf '%s\n' "$stanzas" | $sudo tee /etc/apt/sources.list.d/vellumark-src.sources >/dev/null
    fi
    if [ -n "$lines" ]; then
        printf '%s\n' "$lines" | $sudo tee /etc/apt/sources.list.d/vellumark-src.list >/dev/null
    fi
    # A third-party entry without sources must not stop the update.
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq >/dev/null 2>&1 || true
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

# Unpacks qrcodegen.hpp and qrcodegen.cpp from Debian's source package
# qr-code-generator into third_party-src/ (ignored by git), once.
fetch_qrcodegen_source() {
    [ -f "$QRCODEGEN_SOURCE_DIR/qrcodegen.cpp" ] && [ -f "$QRCODEGEN_SOURCE_DIR/qrcodegen.hpp" ] &&
        return 0
    install_packages dpkg-dev
    apt-cache showsrc qr-code-generator 2>/dev/null | grep -q '^Package:' || add_source_entries
    local download
    download="$(mktemp -d)"
    # The Debian part of the source package may not be served (404): apt then
    # exits 100 after the original tarball arrived, and only that is needed.
    (cd "$download" && apt-get source --download-only -qq qr-code-generator >/dev/null 2>&1) || true
    local tarball
    tarball="$(ls "$download"/qr-code-generator_*.orig.tar.* 2>/dev/null | head -n 1)"
    if [ -z "$tarball" ]; then
        echo "Could not download the source package qr-code-generator: apt has no deb-src entry that holds it" >&2
        rm -rf "$download"
        return 1
    fi
    mkdir -p "$QRCODEGEN_SOURCE_DIR"
    tar -xf "$tarball" -C "$download"
    cp "$download"/*/cpp/qrcodegen.hpp "$download"/*/cpp/qrcodegen.cpp "$QRCODEGEN_SOURCE_DIR/"
    rm -rf "$download"
}
