# Display numbers for the virtual X displays that the scripts and tests start.
#
# An X server listens on /tmp/.X11-unix/X<n> and on the abstract socket
# @/tmp/.X11-unix/X<n>. Abstract sockets belong to the network namespace, which
# a chroot or a mount namespace shares with its host, while /tmp and its lock
# files do not: a display free by its lock file may still be taken on the
# host, and a client there would reach the host's server.

# first_free_display [FROM]: the first display number from FROM (default 99,
# as xvfb-run counts) with neither a lock file nor an abstract socket. Given
# to xvfb-run as -n N -a, its retries (it moves on when the server cannot
# listen) start past the displays in use on the host too.
first_free_display() {
    local n=${1:-99} taken
    taken=$(awk '$NF ~ /^@\/tmp\/\.X11-unix\/X[0-9]+$/ { sub(/.*X/, "", $NF); print $NF }' \
        /proc/net/unix 2>/dev/null || true)
    while [ -e "/tmp/.X$n-lock" ] || grep -qx "$n" <<<"$taken"; do
        n=$((n + 1))
    done
    echo "$n"
}


# on_own_display COMMAND...: a test script's first step. Outside a display of
# its own, runs COMMAND (the script again, perhaps inside a D-Bus session of
# its own) inside a fresh 1280 x 1024 Xvfb display, and does not return;
# inside it, returns at once.
on_own_display() {
    [ -z "${VELLUMARK_E2E_DISPLAY:-}" ] || return 0
    export VELLUMARK_E2E_DISPLAY=1
    exec xvfb-run -n "$(first_free_display)" -a -s "-screen 0 1280x1024x24" "$@"
}
