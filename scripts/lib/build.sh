# Configures and builds the Linux program and its tests in build/.
build_linux() {
    local root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$root/build" -j"$(nproc)" -- --no-print-directory >/dev/null
}
