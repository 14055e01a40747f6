# 32-bit Wine for the 32-bit program, on a machine whose kernel runs no
# 32-bit code: Debian's i386 Wine, unpacked into a root of its own, runs
# through qemu's user-mode emulation. Sourced after packages.sh and wine.sh.
#
# The root is made once and kept in build-wine32/ (ignored by git); dpkg
# learns of no foreign architecture. Every 32-bit command runs inside a user,
# mount and PID namespace of its own, where a private binfmt_misc instance hands
# i386 programs to qemu (Wine's processes start each other): the host's
# binfmt_misc stays untouched, and the registration ends with the namespace.

WINE32_REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
WINE32_CACHE="${VELLUMARK_WINE32_CACHE:-$WINE32_REPO/build-wine32}"
WINE32_ROOT="$WINE32_CACHE/root"
WINE32_LOADER="$WINE32_ROOT/usr/lib/wine/wine"
QEMU_I386=/usr/bin/qemu-i386-static

# The i386 packages unpacked into the root: Wine, the X libraries that its
# display driver loads at run time, and Wine's own fonts (all of them only
# recommended). The fonts go into each prefix's Fonts folder, where Wine
# loads them whatever fontconfig finds: when it finds no font at all, the
# first edit control that holds text faults in gdi32 (ScriptString_pSize).
WINE32_ROOT_PACKAGES=(wine32 libxrender1 libxrandr2 libxi6 libxfixes3 libxcursor1
                      libxcomposite1 libxinerama1 fonts-wine)
# What a finished root records; a root made by an older recipe is made anew.
WINE32_ROOT_MARK="${WINE32_ROOT_PACKAGES[*]}; merged /usr"

wine32_fail() { echo "32-bit Wine: $*" >&2; return 1; }

# apt with a state and cache of its own, for i386 only: the machine's
# sources, none of its installed packages. A source that stalls is given up
# after 30 s, twice retried, and the whole command after 15 minutes.
wine32_apt() {
    local apt_dir="$WINE32_CACHE/apt"
    timeout --kill-after=10 900 \
        apt-get -q -o APT::Architecture=i386 -o APT::Architectures=i386 \
        -o Acquire::http::Timeout=30 -o Acquire::https::Timeout=30 -o Acquire::Retries=2 \
        -o Dir::State="$apt_dir/state" -o Dir::State::status="$apt_dir/state/status" \
        -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User=root \
        -o Debug::NoLocking=true "$@"
}

# Makes the root once: downloads wine32:i386 and what it depends on, unpacks
# the packages, and does by hand what their install scripts would have done.
make_wine32_root() {
    # Made again when the list of packages has changed since.
    [ "$(cat "$WINE32_ROOT/.complete" 2>/dev/null)" = "$WINE32_ROOT_MARK" ] && return 0
    install_packages "${WINE32_PACKAGES[@]}"
    local apt_dir="$WINE32_CACHE/apt" log="$WINE32_CACHE/apt.log"
    rm -rf "$WINE32_ROOT"
    mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$WINE32_ROOT"
    : >"$apt_dir/state/status"
    echo "32-bit Wine: making its root in $WINE32_ROOT (once)" >&2
    local started=$SECONDS status=0
    wine32_apt update >"$log" 2>&1 &&
        wine32_apt install --download-only -y --no-install-recommends \
            "${WINE32_ROOT_PACKAGES[@]}" >>"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        grep -E '^(E|W|Err):' "$log" >&2
        if stopped_by_timeout "$status"; then
            echo "32-bit Wine: apt-get did not end within 15 minutes; its last lines:" >&2
            tail -n 5 "$log" >&2
        fi
        wine32_fail "could not download ${WINE32_ROOT_PACKAGES[*]} for i386 from these apt sources:"
        apt-get indextargets --format '$(SITE) $(RELEASE)' 2>/dev/null | sort -u | sed 's/^/    /' >&2
        return 1
    fi
    echo "32-bit Wine: $(grep '^Fetched' "$log" | tail -n 1), after $((SECONDS - started)) s" >&2
    local deb
    for deb in "$apt_dir"/cache/archives/*.deb; do
        dpkg-deb -x "$deb" "$WINE32_ROOT" || { wine32_fail "could not unpack $deb"; return 1; }
    done
    merge_usr "$WINE32_ROOT"
    # What the packages' install scripts do: Wine's zlib1.dll is the mingw-w64
    # one, marked as a Wine builtin, and the dynamic linker needs the root's
    # library cache.
    local zlib="$WINE32_ROOT/usr/i686-w64-mingw32/lib/zlib1.dll"
    [ -f "$zlib" ] || zlib=/usr/i686-w64-mingw32/lib/zlib1.dll
    mark_as_wine_builtin "$zlib" "$WINE32_ROOT/usr/lib/i386-linux-gnu/wine/i386-windows/zlib1.dll" ||
        { wine32_fail "could not place zlib1.dll from $zlib in the root"; return 1; }
    ldconfig -r "$WINE32_ROOT" || { wine32_fail "ldconfig -r $WINE32_ROOT failed"; return 1; }
    [ -x "$WINE32_LOADER" ] || { wine32_fail "the root holds no $WINE32_LOADER"; return 1; }
    # The package lists and the downloaded packages are not needed again.
    rm -rf "$apt_dir"
    echo "$WINE32_ROOT_MARK" >"$WINE32_ROOT/.complete"
    echo "32-bit Wine: root made after $((SECONDS - started)) s" >&2
}

# merge_usr ROOT: the top-level links of a merged /usr (bin, sbin, lib), which
# the base system makes and unpacked packages do not. Debian 13's libc6 ships
# its loader only as /usr/lib/ld-linux.so.2, where qemu, which looks for
# /lib/ld-linux.so.2, cannot find it; what older packages put at the top moves
# below /usr.
merge_usr() {
    local root=$1 dir
    for dir in bin sbin lib; do
        if [ -d "$root/$dir" ] && [ ! -L "$root/$dir" ]; then
            mkdir -p "$root/usr/$dir"
            cp -a "$root/$dir/." "$root/usr/$dir/"
            rm -rf "${root:?}/$dir"
        fi
        [ -e "$root/$dir" ] || ln -s "usr/$dir" "$root/$dir"
    done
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
    export WINE32_FONTS="$WINE32_ROOT/usr/share/wine/fonts"
}

# The namespaces of the 32-bit run besides its user namespace: a mount
# namespace, and a PID namespace where this machine lets one mount its /proc.
WINE32_UNSHARE=(--mount)

# The user and group map of a namespace made by root: everyone as themselves.
WINE32_IDENTITY_MAP="0 0 4294967295"

# not_in_user_namespace PID NAMESPACE: process PID is in another user
# namespace than NAMESPACE (as readlink gives /proc/PID/ns/user), or gone.
not_in_user_namespace() { [ "$(readlink "/proc/$1/ns/user" 2>/dev/null)" != "$2" ]; }

# wine32_unshare SECONDS [UNSHARE OPTION...] COMMAND...: COMMAND through
# unshare with these options, in a new user namespace of its own as its root,
# for at most SECONDS (then exit code 124). Started by a user, that root is the
# user (--map-root-user). Started as root, the namespace maps every user and
# group to itself, and its root reads what this machine's root reads: a root
# mapped alone is a stranger to every other user's files (its capabilities
# cover only the files of users in its map), and could not enter a checkout in
# a user's 0700 home, where sudo ./scripts/test runs from.
wine32_unshare() {
    local limit=$1
    shift
    if [ "$(id -u)" -ne 0 ]; then
        timeout --kill-after=30 "$limit" unshare --user --map-root-user "$@"
        return
    fi
    # Only a process outside a namespace may write a map wider than its own
    # user: the namespace is made by a process that waits (a bounded time,
    # should this shell be killed), its map written from here, and COMMAND
    # enters it.
    local holder status=0 own
    own="$(readlink /proc/self/ns/user)"
    unshare --user sleep "$((limit + 60))" >/dev/null &
    holder=$!
    # Its map can be written once it is in a namespace of its own.
    poll_until 5 not_in_user_namespace "$holder" "$own" || true
    if ! { echo "$WINE32_IDENTITY_MAP" >"/proc/$holder/uid_map" &&
           echo "$WINE32_IDENTITY_MAP" >"/proc/$holder/gid_map"; } 2>/dev/null; then
        echo "could not map every user to itself in the new user namespace (/proc/$holder/uid_map)" >&2
        status=1
    else
        timeout --kill-after=30 "$limit" nsenter --target "$holder" --user -- unshare "$@" || status=$?
    fi
    kill "$holder" 2>/dev/null
    wait "$holder" 2>/dev/null || true
    return "$status"
}

# Says whether this machine lets a process make a user namespace and mount
# binfmt_misc in it, and prints why not; picks the namespaces to use.
wine32_namespace_works() {
    local out
    WINE32_UNSHARE=(--mount)
    if ! out="$(wine32_unshare 60 "${WINE32_UNSHARE[@]}" true 2>&1)"; then
        wine32_fail "a user namespace with a mount namespace is refused here ($out)." \
            "The 32-bit run needs a user namespace of its own for qemu's binfmt_misc entry;" \
            "a chroot refuses one: enter the root with pivot_root in a mount namespace instead"
        return 1
    fi
    if ! out="$(wine32_unshare 60 "${WINE32_UNSHARE[@]}" \
        sh -c 'mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc' 2>&1)"; then
        wine32_fail "binfmt_misc cannot be mounted in a user namespace here ($out):" \
            "that needs Linux 6.7 or later (this is $(uname -r))"
        return 1
    fi
    # Where /proc is not fully visible (parts masked), no new one may be
    # mounted: then the processes are ended by their user namespace instead.
    if wine32_unshare 60 "${WINE32_UNSHARE[@]}" --pid --fork --mount-proc true >/dev/null 2>&1; then
        WINE32_UNSHARE+=(--pid --fork --mount-proc --kill-child)
    else
        WINE32_UNSHARE+=(--fork --kill-child)
    fi
}

# run_in_wine32_namespace SCRIPT [ARGUMENTS...]: runs the bash SCRIPT in the
# namespace, with qemu-i386 registered in its own binfmt_misc, and ends every
# process left in it (Wine's services, its wineserver) when the script ends,
# or all of them after WINE32_RUN_LIMIT seconds (exit code 124).
# Call wine32_namespace_works first.
WINE32_RUN_LIMIT=1800
run_in_wine32_namespace() {
    local script="$1"
    shift
    wine32_environment
    # Ending unshare ends the namespace's first process, and with it every other.
    wine32_unshare "$WINE32_RUN_LIMIT" "${WINE32_UNSHARE[@]}" bash -c '
            set -e
            mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
            # ELF, 32-bit, little-endian, executable or shared object, i386.
            printf "%s" ":qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:$0:OCF" \
                >/proc/sys/fs/binfmt_misc/register
            set +e
            script="$1"
            shift
            bash -c "$script" wine32 "$@"
            status=$?
            own="$(readlink /proc/self/ns/user)"
            for process in /proc/[0-9]*; do
                [ "${process#/proc/}" != $$ ] && [ "${process#/proc/}" != $PPID ] &&
                    [ "$(readlink "$process/ns/user" 2>/dev/null)" = "$own" ] &&
                    kill -9 "${process#/proc/}" 2>/dev/null
            done
            exit $status
        ' "$QEMU_I386" "$script" "$@"
}

# The 32-bit run of the Windows tests (tests/win32/run-32bit.sh) in a
# namespace of its own; adds its counts to CHECKS_PASSED and CHECKS_FAILED.
run_32bit_windows_tests() {
    local session status=0
    make_wine32_root || { CHECKS_FAILED=$((CHECKS_FAILED + 1)); return 1; }
    wine32_namespace_works || { CHECKS_FAILED=$((CHECKS_FAILED + 1)); return 1; }
    session="$(mktemp -d /tmp/vellumark-wine32.XXXXXX)"
    run_in_wine32_namespace "$WINE32_REPO/tests/win32/run-32bit.sh \"\$@\"" "$session" || status=$?
    if [ -s "$session/counts" ]; then
        CHECKS_PASSED=$((CHECKS_PASSED + $(cut -d' ' -f1 "$session/counts")))
        CHECKS_FAILED=$((CHECKS_FAILED + $(cut -d' ' -f2 "$session/counts")))
    else
        if stopped_by_timeout "$status"; then
            echo "FAIL: the 32-bit run did not end within $WINE32_RUN_LIMIT s and was stopped; its session: $session" >&2
        else
            echo "FAIL: the 32-bit run ended early (exit $status); its session: $session" >&2
        fi
        CHECKS_FAILED=$((CHECKS_FAILED + 1))
        return 1
    fi
    # Kept when a check failed: its logs, pictures and screen, not the prefix.
    if [ "$(cut -d' ' -f2 "$session/counts")" -eq 0 ]; then
        rm -rf "$session"
    else
        rm -rf "$session/prefix"
        echo "32-bit run: its logs are in $session" >&2
    fi
}
