# A minimal Debian root of a given release, made fresh with mmdebstrap from
# this machine's own apt sources, and a way into it that leaves nothing
# mounted behind.

# The release this machine runs, by its code name (bookworm, trixie).
host_release() {
    (. /etc/os-release && echo "${VERSION_CODENAME:?no VERSION_CODENAME in /etc/os-release}")
}

# The machine's apt source files as they are, whichever layout it has; the
# deb-src twins that the project's scripts add are left out, since a fresh
# machine has none.
fresh_root_sources() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        case "$(basename "$file")" in vellumark-src.*) continue ;; esac
        # A sources.list of comments only adds nothing.
        grep -qE '^[[:space:]]*(deb|Types:)' "$file" || continue
        echo "$file"
    done
}

# rename_suites FROM TO: apt source text on standard input, with every suite
# of release FROM renamed to TO's (FROM-updates becomes TO-updates), in
# deb822 "Suites:" lines and in one-line "deb [options] URI SUITE ..."
# entries; everything else, addresses included, as it was.
rename_suites() {
    sed -E "/^[[:space:]]*(Suites:|deb(-src)?[[:space:]])/ s/([[:space:]])$1(-[a-z]+)?\\b/\\1$2\\2/g"
}

# release_sources_for RELEASE DIR: the machine's apt source files, copied into
# DIR with the host's suites renamed to RELEASE's, so that the root comes from
# the same archive as the machine's own packages; prints the copies' paths.
release_sources_for() {
    local release=$1 dir=$2 host file copy n=0
    host=$(host_release)
    while read -r file; do
        n=$((n + 1))
        copy="$dir/$n-$(basename "$file")"
        rename_suites "$host" "$release" <"$file" >"$copy"
        echo "$copy"
    done < <(fresh_root_sources)
}

# make_fresh_root ROOT RELEASE: RELEASE's "important" packages plus git,
# ca-certificates and sudo. For the host's own release, the .deb files that
# this machine downloaded already are linked in to save downloading them again
# (installed packages are not reused).
make_fresh_root() {
    local root=$1 release=$2 sources hooks=()
    mapfile -t sources < <(release_sources_for "$release" "$(dirname "$root")")
    [ ${#sources[@]} -gt 0 ] || { echo "no apt sources in /etc/apt to make the root from" >&2; return 1; }
    echo "Making a fresh $release root in $root from: $(cat "${sources[@]}" | grep -E '^[[:space:]]*(Suites:|deb)' | paste -sd ';')"
    if [ "$release" = "$(host_release)" ]; then
        hooks=(--setup-hook='mkdir -p "$1/var/cache/apt/archives"'
               --setup-hook='find /var/cache/apt/archives -maxdepth 1 -name "*.deb" -exec cp -l -t "$1/var/cache/apt/archives/" {} + 2>/dev/null || true')
    fi
    mmdebstrap --quiet --mode=root --variant=important --include=git,ca-certificates,sudo \
        --skip=essential/unlink ${hooks[@]+"${hooks[@]}"} \
        "$release" "$root" "${sources[@]}"
    # sudo warns on every call where the host name does not resolve.
    printf '127.0.1.1\t%s\n' "$(hostname)" >>"$root/etc/hosts"
}

# link_downloaded_packages ROOT RELEASE: this machine's downloaded .deb files
# into the root's apt cache, where apt takes them instead of downloading; only
# for a root of the host's own release.
link_downloaded_packages() {
    [ "$2" = "$(host_release)" ] || return 0
    find /var/cache/apt/archives -maxdepth 1 -name '*.deb' \
        -exec cp -l -n -t "$1/var/cache/apt/archives/" {} + 2>/dev/null || true
}

# enter_fresh_root ROOT COMMAND...: runs COMMAND inside ROOT with /proc, /sys,
# /dev, /dev/pts and /dev/shm mounted, in a mount and PID namespace of its own.
# The root becomes the namespace's root by pivot_root rather than chroot, so
# that user namespaces still work inside (the kernel refuses them to a
# chrooted process). The mounts are undone when COMMAND ends, and the kernel
# drops them and ends every process left inside with the namespaces, also when
# this is interrupted.
enter_fresh_root() {
    unshare --mount --propagation private --pid --fork --kill-child -- \
        bash -c "$ENTER_FRESH_ROOT" enter_fresh_root "$@" &
    FRESH_ROOT_PID=$!
    local status=0
    wait "$FRESH_ROOT_PID" || status=$?
    FRESH_ROOT_PID=
    return "$status"
}

# leave_fresh_root: ends what runs in the root, for an EXIT trap. Killing
# unshare kills the namespace's first process, and with it every other.
leave_fresh_root() {
    [ -z "${FRESH_ROOT_PID:-}" ] || kill -KILL "$FRESH_ROOT_PID" 2>/dev/null || true
}

ENTER_FRESH_ROOT='
set -euo pipefail
root=$1
shift
mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[$i]}" 2>/dev/null || true; done
}
trap unmount_all EXIT
# pivot_root wants the new root to be a mount point.
mount --bind "$root" "$root"
mount -t proc proc "$root/proc"
mount --bind /sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount --bind /dev/shm "$root/dev/shm"
cd "$root"
mkdir -p .host
pivot_root . .host
cd /
umount -l /.host
rmdir /.host
mounted=(/proc /sys /dev /dev/pts /dev/shm)
status=0
env -i HOME=/root TERM=dumb LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    "$@" || status=$?
exit "$status"
'
