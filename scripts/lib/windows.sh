# Building Vellumark for Windows with mingw-w64.
# Sourced after packages.sh.

WINDOWS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$WINDOWS_ROOT/scripts/lib/qrcodegen.sh"
source "$WINDOWS_ROOT/scripts/lib/reproducible.sh"

# Configures and builds one Windows flavour (i686 or x86_64) in build-DIR.
# Further arguments are targets to build; none builds the program.
build_windows_flavour() {
    local arch="$1" dir="$2"
    shift 2
    local targets=("$@")
    [ ${#targets[@]} -gt 0 ] || targets=(Vellumark)
    cmake -S "$WINDOWS_ROOT" -B "$WINDOWS_ROOT/$dir" \
        -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_ROOT/cmake/mingw-w64-$arch.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$(reproducible_cxx_flags)" \
        -DVELLUMARK_QT=OFF >/dev/null
    cmake --build "$WINDOWS_ROOT/$dir" -j2 --target "${targets[@]}" -- --no-print-directory >/dev/null
}

# Both executables: build-win32/Vellumark.exe and build-win64/Vellumark.exe.
build_windows() {
    install_packages "${WINDOWS_BUILD_PACKAGES[@]}"
    fetch_qrcodegen_source
    build_windows_flavour i686 build-win32
    build_windows_flavour x86_64 build-win64
}
