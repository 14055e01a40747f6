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

