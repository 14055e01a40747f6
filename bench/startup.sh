#!/usr/bin/env bash
# Start-up of the Qt program on a virtual X display: from launch to the first
# frame with the picture sent to the X server, with 2,331 bytes of text on the
# clipboard (encoded at start, version 40) and with no text on it.
# The program is run unchanged; a preloaded probe reports the moment.
#
# Usage: bench/startup.sh <build dir> [runs]   (15 runs when not given)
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
    exec env VELLUMARK_STARTUP_ON_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
text="$(mktemp)"
trap 'rm -f "$text"' EXIT
words="$(printf 'the quick brown fox jumps over the lazy dog %.0s' {1..60})"
printf '%s' "${words:0:2331}" >"$text"

# xclip serves the clipboard while it runs; -quiet keeps it in the
# foreground, so this script knows its process and ends it.
xclip -quiet -selection clipboard -i "$text" >/dev/null 2>&1 &
owner=$!
sleep 0.5
printf '  clipboard of 2,331 bytes: '
"$timer" "$probe" "$runs" "$program"
kill "$owner"
wait "$owner" 2>/dev/null || true

printf '  empty clipboard:          '
"$timer" "$probe" "$runs" "$program"
