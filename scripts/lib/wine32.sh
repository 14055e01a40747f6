# 32-bit Wine for the 32-bit program, on a machine whose kernel runs no
# 32-bit code: Debian's i386 Wine, unpacked into a root of its own, runs
# through qemu's user-mode emulation. Sourced after packages.sh and wine.sh.
#
# The root is made once and kept in build-wine32/ (ignored by git); dpkg
# learns of no foreign architecture. Every 32-bit command runs inside a user
# and mount namespace of its own, where a private binfmt_misc instance hands
# i386 programs to qemu (Wine's processes start each other): the host's
# binfmt_misc stays untouched, and the registration ends with the namespace.

WINE32_REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
WINE32_CACHE="${VELLUMARK_WINE32_CACHE:-$WINE32_REPO/build-wine32}"
WINE32_ROOT="$WINE32_CACHE/root"
WINE32_LOADER="$WINE32_ROOT/usr/lib/wine/wine"
QEMU_I386=/usr/bin/qemu-i386-static

# The i386 packages unpacked into the root: Wine, and the X libraries that
# its display driver loads at run time (they are only recommended).
WINE32_ROOT_PACKAGES=(wine32 libxrender1 libxrandr2 libxi6 libxfixes3 libxcursor1
                      libxcomposite1 libxinerama1)

wine32_fail() { echo "32-bit Wine: $*" >&2; return 1; }

# apt with a state and cache of its own, for i386 only: the machine's
# sources, none of its installed packages.
wine32_apt() {
    local apt_dir="$WINE32_CACHE/apt"
    apt-get -q -o APT::Architecture=i386 -o APT::Architectures=i386 \
        -o Dir::State="$apt_dir/state" -o Dir::State::status="$apt_dir/state/status" \
        -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User=root \
        -o Debug::NoLocking=true "$@"
}

# Makes the root once: downloads wine32:i386 and what it depends on, unpacks
# the packages, and does by hand what their install scripts would have done.
make_wine32_root() {
    [ -f "$WINE32_ROOT/.complete" ] && return 0
    install_packages "${WINE32_PACKAGES[@]}"
    local apt_dir="$WINE32_CACHE/apt" log="$WINE32_CACHE/apt.log"
    rm -rf "$WINE32_ROOT"
    mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$WINE32_ROOT"
    : >"$apt_dir/state/status"
    echo "32-bit Wine: making its root in $WINE32_ROOT (once)" >&2
    if ! wine32_apt update >"$log" 2>&1 ||
        ! wine32_apt install --download-only -y --no-install-recommends \
            "${WINE32_ROOT_PACKAGES[@]}" >>"$log" 2>&1; then
        grep -E '^(E|W|Err):' "$log" >&2
        wine32_fail "could not download ${WINE32_ROOT_PACKAGES[*]} for i386 from these apt sources:"
        apt-get indextargets --format '$(SITE) $(RELEASE)' 2>/dev/null | sort -u | sed 's/^/    /' >&2
        return 1
    fi
    local deb
    for deb in "$apt_dir"/cache/archives/*.deb; do
        dpkg-deb -x "$deb" "$WINE32_ROOT" || { wine32_fail "could not unpack $deb"; return 1; }
    done
    # What the packages' install scripts do: Wine's zlib1.dll is the mingw-w64
    # one, marked as a Wine builtin, and the dynamic linker needs the root's
    # library cache.
    local zlib="$WINE32_ROOT/usr/i686-w64-mingw32/lib/zlib1.dll"
    [ -f "$zlib" ] || zlib=/usr/i686-w64-mingw32/lib/zlib1.dll
    mark_as_wine_builtin "$zlib" "$WINE32_ROOT/usr/lib/i386-linux-gnu/wine/i386-windows/zlib1.dll" ||
        { wine32_fail "could not place zlib1.dll from $zlib in the root"; return 1; }
    ldconfig -r "$WINE32_ROOT" || { wine32_fail "ldconfig -r $WINE32_ROOT failed"; return 1; }
    [ -x "$WINE32_LOADER" ] || { wine32_fail "the root holds no $WINE32_LOADER"; return 1; }
    # The downloaded packages are not needed again.
    rm -rf "$apt_dir/cache/archives"
    touch "$WINE32_ROOT/.complete"
}

# Copies a DLL, writing "Wine builtin DLL" into its DOS stub (bytes 64 to
# 95), which makes Wine load it as one of its own.
mark_as_wine_builtin() {
    local in="$1" out="$2"
    [ -f "$in" ] || return 1
    {
        head -c 64 "$in"
        printf 'Wine builtin DLL\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0'
        tail -c +97 "$in"
    } >"$out"
}

# The environment of every 32-bit Wine process. qemu takes the root's
# libraries; 0x7fff0000 bytes of guest space reserved up front keep Wine's
# fixed-address reservations where it asks for them (else it probes all
# 4 GB for minutes and fails to map its shared user data); the Core Duo
# model spares the program faults that the default model gives now and then.
# The 32-bit loader talks to the host's 64-bit wineserver.
wine32_environment() {
    export QEMU_LD_PREFIX="$WINE32_ROOT"
    export QEMU_RESERVED_VA=0x7fff0000
    export QEMU_CPU=coreduo
    export WINESERVER
    export WINE32="$WINE32_LOADER"
}

# Says whether this machine lets a process make a user namespace and mount
# binfmt_misc in it; prints why not.
wine32_namespace_works() {
    local out
    if ! out="$(unshare --user --map-root-user --mount true 2>&1)"; then
        wine32_fail "unshare --user --map-root-user --mount is refused here ($out)." \
            "32-bit programs need a user namespace of their own for qemu's binfmt_misc entry;" \
            "on a chroot, run inside a mount namespace entered with pivot_root instead"
        return 1
    fi
    if ! out="$(unshare --user --map-root-user --mount \
        sh -c 'mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc' 2>&1)"; then
        wine32_fail "binfmt_misc cannot be mounted in a user namespace ($out):" \
            "that needs Linux 6.7 or later (this is $(uname -r))"
        return 1
    fi
}

# run_in_wine32_namespace SCRIPT [ARGUMENTS...]: runs the bash SCRIPT in a new
# user, mount and PID namespace, with qemu-i386 registered in its own
# binfmt_misc. When the script ends, the kernel ends every process left in
# the namespace (Wine's services, its wineserver).
run_in_wine32_namespace() {
    local script="$1"
    shift
    wine32_environment
    unshare --user --map-root-user --mount --pid --fork --mount-proc --kill-child \
        bash -c '
            set -e
            mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
            # ELF, 32-bit, little-endian, executable or shared object, i386.
            printf "%s" ":qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:$0:OCF" \
                >/proc/sys/fs/binfmt_misc/register
            set +e
            script="$1"
            shift
            bash -c "$script" wine32 "$@"
        ' "$QEMU_I386" "$script" "$@"
}
