#!/usr/bin/env bash
# The real program under a virtual X display with a window manager (openbox)
# that frames its windows. The frame is reported only after the window is
# shown, so the start-up placement must be made again then: the frame
# window's outer bounds must be exactly those computed from the work area
# (with a short text on the clipboard, the auto-scaled 512 x 512 square
# centred in it); a later left click on the picture keeps them.
# Usage: window_manager_end_to_end.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")

source "$(dirname "$0")/../../scripts/lib/session.sh"
on_own_display "$0" "$@"
work_folder

start_openbox

# The work area as the window manager publishes it.
read -r area_x area_y area_w area_h < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4)

# The frame window around the program's window: "X Y WIDTH HEIGHT".
frame_bounds() {
    local client parent
    client=$(xdotool search --onlyvisible --name '^Vellumark$' 2>/dev/null | head -n 1) || return 1
    [ -n "$client" ] || return 1
    parent=$(xwininfo -id "$client" -tree | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    x11_window_bounds "$parent"
}
# frame_is "X Y W H": whether the frame has those bounds now.
frame_is() { [ "$(frame_bounds)" = "$1" ]; }

# A 512 x 512 square centred in the work area.
text='Framed by a window manager'
printf '%s' "$text" >"$work/text"
serve_x_clipboard "$work/text"
"$program" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")
program_window 20 "$app" >/dev/null
want="$((area_x + (area_w - 512) / 2)) $((area_y + (area_h - 512) / 2)) 512 512"
wait_for 5 frame_is "$want" || fail "the framed window is at $(frame_bounds), not at $want"
echo "auto-scaled at start in the work area $area_x $area_y ${area_w}x$area_h: the frame is at $want"

shows_text() {
    import -window root "$work/screen.png" 2>/dev/null &&
        [ "$(zbarimg --raw -q "$work/screen.png" 2>/dev/null)" = "$text" ]
}
wait_for 10 shows_text || fail "the screenshot does not decode to the clipboard's text"

# A left click on the picture computes the same bounds: nothing moves.
client=$(xdotool search --onlyvisible --name '^Vellumark$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$client")"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + (HEIGHT - $(design_constant kBottomPanelHeight)) / 2)) click 1
# Nothing moving shows once the program has handled the click: F1, pressed
# after it, opens the help box, and Return closes it again.
others() { xdotool search --onlyvisible --class vellumark 2>/dev/null | grep -vx "$client" || true; }
xdotool key F1
wait_for 10 eval '[ -n "$(others)" ]' || fail "F1 opened no help box"
xdotool key Return
wait_for 10 eval '[ -z "$(others)" ]' || fail "Return did not close the help box"
frame_is "$want" || fail "after a left click the frame is at $(frame_bounds), not at $want"
echo "a left click keeps the frame at $want"
