#!/usr/bin/env bash
# Start-up of the Qt program on a virtual X display: from launch to the first
# frame with the picture sent to the X server, with 2,331 bytes of text on the
# clipboard (encoded at start, version 40) and with no text on it. The two
# alternate start by start, so that load from other processes falls on both.
# The program is run unchanged; a preloaded probe reports the moment.
#
# Usage: bench/startup.sh <build dir> [starts of each kind]   (15 by default)
set -euo pipefail
build="$1"
runs="${2:-15}"
program="$build/ui/qt/vellumark"
probe="$build/bench/libvellumark_startup_probe.so"
timer="$build/bench/vellumark_startup_timer"
if [ ! -x "$program" ]; then
    echo "No Qt program in $build (configure with VELLUMARK_QT=ON); start-up not measured."
    exit 0
fi

if [ -z "${VELLUMARK_STARTUP_ON_DISPLAY:-}" ]; then
    # Again, inside a display of its own.
    source "$(dirname "$0")/../scripts/lib/display.sh"
    exec env VELLUMARK_STARTUP_ON_DISPLAY=1 xvfb-run -n "$(first_free_display)" -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
work="$(mktemp -d)"
owner=""
cleanup() {
    [ -n "$owner" ] && kill "$owner" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work"
words="$(printf 'the quick brown fox jumps over the lazy dog %.0s' {1..60})"
printf '%s' "${words:0:2331}" >"$work/text"

# xclip serves the clipboard while it runs; -quiet keeps it in the
# foreground, so that this script knows its process and can end it.
# It is asked for the text before each timed start, so that a start never
# runs without it.
serve_clipboard() {
    for try in 1 2 3 4 5; do
        xclip -quiet -selection clipboard -i "$work/text" >/dev/null 2>&1 &
        owner=$!
        for wait in 1 2 3 4 5 6 7 8 9 10; do
            [ "$(xclip -o -selection clipboard 2>/dev/null | wc -c)" = 2331 ] && return 0
            sleep 0.1
        done
        clear_clipboard
    done
    echo "xclip does not serve the clipboard" >&2
    return 1
}
clear_clipboard() {
    kill "$owner" 2>/dev/null || true
    wait "$owner" 2>/dev/null || true
    owner=""
}

# Each start gets the same pause first: the X server is still tidying up
# after the previous program (and xclip starting up) for a while.
start() {
    sleep 0.5
    "$timer" "$probe" "$program"
}
# The first start warms the file cache and is not counted. Another display
# that came up at the same moment can make xvfb-run hand over a display
# that is not yet ready: try again a little later.
for try in 1 2 3; do start >/dev/null && break; done
for ((i = 0; i < runs; i++)); do
    serve_clipboard
    start >>"$work/with-text"
    clear_clipboard
    start >>"$work/empty"
done

summary() {
    sort -n "$1" | awk '{ ms[NR] = $1 } END {
        printf "median %.1f ms, fastest %.1f ms, slowest %.1f ms (%d starts)\n",
               ms[int((NR + 1) / 2)], ms[1], ms[NR], NR }'
}
echo "  clipboard of 2,331 bytes: $(summary "$work/with-text")"
echo "  empty clipboard:          $(summary "$work/empty")"
