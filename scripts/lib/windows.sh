# Building Vellumark for Windows with mingw-w64, and qrcodegen's source for it.
# Sourced after packages.sh.

WINDOWS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
QRCODEGEN_SOURCE_DIR="$WINDOWS_ROOT/third_party-src/qrcodegen"

# Unpacks qrcodegen.hpp and qrcodegen.cpp from Debian's source package into
# third_party-src/ (ignored by git), once. Debian's package ships only a shared
# library for Linux, so the Windows build compiles the library from source.
fetch_qrcodegen_source() {
    [ -f "$QRCODEGEN_SOURCE_DIR/qrcodegen.cpp" ] && [ -f "$QRCODEGEN_SOURCE_DIR/qrcodegen.hpp" ] &&
        return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    if ! apt-cache showsrc qr-code-generator 2>/dev/null | grep -q '^Package:'; then
        $sudo tee /etc/apt/sources.list.d/vellumark-src.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
        $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq >/dev/null
    fi
    local download
    download="$(mktemp -d)"
    # The Debian part of the source package is not served (404), so apt exits
    # 100 after the original tarball arrived: only that tarball is needed.
    (cd "$download" && apt-get source --download-only -qq qr-code-generator >/dev/null 2>&1) || true
    local tarball
    tarball="$(ls "$download"/qr-code-generator_*.orig.tar.* 2>/dev/null | head -n 1)"
    if [ -z "$tarball" ]; then
        echo "Could not download the source of qr-code-generator" >&2
        rm -rf "$download"
        return 1
    fi
    mkdir -p "$QRCODEGEN_SOURCE_DIR"
    tar -xf "$tarball" -C "$download"
    cp "$download"/*/cpp/qrcodegen.hpp "$download"/*/cpp/qrcodegen.cpp "$QRCODEGEN_SOURCE_DIR/"
    rm -rf "$download"
}

# Configures and builds one Windows flavour (i686 or x86_64) in build-DIR.
# Further arguments are targets to build; none builds the program.
build_windows_flavour() {
    local arch="$1" dir="$2"
    shift 2
    local targets=("$@")
    [ ${#targets[@]} -gt 0 ] || targets=(Vellumark)
    cmake -S "$WINDOWS_ROOT" -B "$WINDOWS_ROOT/$dir" \
        -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_ROOT/cmake/mingw-w64-$arch.cmake" \
        -DCMAKE_BUILD_TYPE=Release \
        -DVELLUMARK_QRCODEGEN_SOURCE_DIR="$QRCODEGEN_SOURCE_DIR" \
        -DVELLUMARK_QT=OFF >/dev/null
    cmake --build "$WINDOWS_ROOT/$dir" -j2 --target "${targets[@]}" -- --no-print-directory >/dev/null
}

# Both executables: build-win32/Vellumark.exe and build-win64/Vellumark.exe.
build_windows() {
    install_packages "${WINDOWS_PACKAGES[@]}"
    fetch_qrcodegen_source
    build_windows_flavour i686 build-win32
    build_windows_flavour x86_64 build-win64
}
