# Configures and builds the Linux program and its tests in build/.
source "$(dirname "${BASH_SOURCE[0]}")/qrcodegen.sh"

build_linux() {
    local root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    fetch_qrcodegen_source
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$root/build" -j"$(nproc)" -- --no-print-directory >/dev/null
}
