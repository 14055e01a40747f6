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
    local stanzas lines
    stanzas="$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '
        BEGIN { RS = ""; ORS = "\n\n" }
        /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ && !/(^|\n)Enabled:[ \t]*no/ {
            sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print
        }')"
    lines="$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p')"
    [ -n "$stanzas" ] && printf '%s\n' "$stanzas" | $sudo tee /etc/apt/sources.list.d/vellumark-src.sources >/dev/null
    [ -n "$lines" ] && printf '%s\n' "$lines" | $sudo tee /etc/apt/sources.list.d/vellumark-src.list >/dev/null
    # A third-party entry without sources must not stop the update.
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq >/dev/null 2>&1 || true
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
