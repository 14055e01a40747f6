# What makes the packages the same, byte for byte, whoever builds them from
# one commit and in whatever folder: one time for every file the archives
# hold, and no trace of the build's folder in the programs.

REPRODUCIBLE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# git in this checkout, whoever owns it: root may build in a user's clone, and
# this checkout's own scripts are the ones running.
checkout_git() {
    git -c safe.directory='*' -C "$REPRODUCIBLE_ROOT" "$@"
}

# Exports SOURCE_DATE_EPOCH, the time the packages' files get (dpkg-deb reads
# it too): the built commit's time; in a tree that is no git checkout of its
# own, noon of the release date. A value already set is kept.
export_source_date_epoch() {
    if [ -z "${SOURCE_DATE_EPOCH:-}" ] &&
       [ "$(checkout_git rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$REPRODUCIBLE_ROOT" && pwd -P)" ]; then
        SOURCE_DATE_EPOCH="$(checkout_git log -1 --format=%ct)"
    fi
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        local released
        released="$(sed -n 's/^set(VELLUMARK_RELEASE_DATE \(.*\))$/\1/p' "$REPRODUCIBLE_ROOT/res/CMakeLists.txt")"
        SOURCE_DATE_EPOCH="$(date -u -d "$released 12:00" +%s)"
    fi
    export SOURCE_DATE_EPOCH
}

# Compiler options that write the source folder as "." wherever a path goes
# into an object (__FILE__, debug information, also at link-time optimisation).
reproducible_cxx_flags() {
    echo "-ffile-prefix-map=$REPRODUCIBLE_ROOT=."
}

# set_fixed_modes DIR [PROGRAM...]: folders 0755, files 0644, the programs
# 0755, whatever the umask was.
set_fixed_modes() {
    local dir="$1"
    shift
    find "$dir" -type d -exec chmod 0755 {} +
    find "$dir" -type f -exec chmod 0644 {} +
    [ $# -eq 0 ] || chmod 0755 "$@"
}

# set_fixed_times DIR: DIR and everything in it get SOURCE_DATE_EPOCH as
# their modification time.
set_fixed_times() {
    find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}
