#!/usr/bin/env bash
# The real program under a virtual X display whose CLIPBOARD belongs to a
# program that never answers. The start must not wait on it as Qt's own read
# would, 5 s for each request: the program gives up after its 1 s deadline,
# and the standard box, reporting a clipboard that cannot be opened, stands
# before those 5 s have passed since the program's first request to the
# owner (4 s to spare for a loaded machine); then the window comes up with
# an empty memo, and typing encodes as usual.
# Usage: silent_owner_end_to_end.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")

# Runs itself again on a display whose clipboard owner never answers.
if [ -z "${VELLUMARK_SILENT_OWNER_DISPLAY:-}" ]; then
    exec "$(dirname "$0")/with_silent_owner.sh" "$0" "$@"
fi

source "$(dirname "$0")/../../scripts/lib/session.sh"
work=$(mktemp -d)
trap 'stop_background; rm -rf "$work"' EXIT

"$program" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")
box=$(program_window 20 "$app")
shown=${EPOCHREALTIME/,/.}
asked=$(awk '$1 == "request" { print $3; exit }' "$VELLUMARK_SILENT_OWNER_LOG")
[ -n "$asked" ] || fail "the program asked the clipboard's owner nothing before its first window"
waited_ms=$(awk -v shown="$shown" -v asked="$asked" 'BEGIN { printf "%d", (shown - asked) * 1000 }')
echo "the first window stood $waited_ms ms after the program's first request to the owner"
[ "$waited_ms" -lt 5000 ] ||
    fail "the first window stood $waited_ms ms after the first request, as late as Qt's own 5 s wait"

# The form's size at start with no window manager to add a frame: its design
# client area, widened to its minimum width.
client_width=$(design_constant kClientWidth)
minimum_width=$(design_constant kMinimumWidth)
form_size="$((client_width > minimum_width ? client_width : minimum_width))x$(design_constant kClientHeight)"

# The first window is the standard box (its text is checked by
# qt_silent_owner_tests); the main window follows once it is closed.
eval "$(xdotool getwindowgeometry --shell "$box")"
[ "${WIDTH}x${HEIGHT}" != "$form_size" ] || fail "the first window is the main window, not the box"
xdotool windowfocus "$box" key Return

main_window() {
    xdotool search --onlyvisible --name '^Vellumark$' 2>/dev/null | grep -vx "$box" | head -n 1
}
wait_for 10 sh -c "xdotool search --onlyvisible --name '^Vellumark$' 2>/dev/null | grep -qvx $box" ||
    fail "the main window did not appear after the box"
window=$(main_window)
eval "$(xdotool getwindowgeometry --shell "$window")"
# The window was not auto-scaled: the memo stayed empty.
[ "${WIDTH}x${HEIGHT}" = "$form_size" ] || fail "the window is ${WIDTH}x${HEIGHT}, not the form's $form_size"
echo "the window came up with an empty memo"

text='typed after a silent owner'
xdotool windowfocus "$window" type --delay 20 "$text"
shows_text() {
    import -window root "$work/screen.png" 2>/dev/null &&
        [ "$(zbarimg --raw -q "$work/screen.png" 2>/dev/null)" = "$text" ]
}
wait_for 20 shows_text || fail "the screenshot does not decode to the typed text"
echo "typing encodes: the screenshot decodes to the typed text"

xdotool key Escape
wait_for 10 sh -c "! kill -0 $app 2>/dev/null" || fail "Esc did not end the program"
