#!/usr/bin/env bash
# Dragging the picture out of the real program under a virtual X display: a
# press on the picture, moves beyond the drag distance and a release over
# another program's window (DropTarget.cpp) hand it the picture as PNG and
# the symbol as SVG, both decoding to the memo's text; the drag does not
# auto-scale the window, and a plain click afterwards still does.
# Usage: drag_end_to_end.sh PROGRAM DROP_TARGET
set -euo pipefail
program=$(realpath "$1")
drop_target=$(realpath "$2")

source "$(dirname "$0")/../../scripts/lib/session.sh"
on_own_display "$0" "$@"
work_folder

text='Vellumark dragged out'
printf '%s' "$text" >"$work/text"
serve_x_clipboard "$work/text"

"$drop_target" "$work" >"$work/target.log" 2>&1 &
target=$!
pids+=("$target")
"$program" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")
wait_for 20 visible_window '^Drop target$' >/dev/null ||
    fail "the drop target did not appear"
program_window 20 "$app" >/dev/null
shows_text() {
    import -window root "$work/screen.png" 2>/dev/null &&
        zbarimg --raw -q "$work/screen.png" 2>/dev/null | grep -qxF "$text"
}
wait_for 20 shows_text || fail "the window does not show the clipboard's symbol"
window=$(xdotool search --onlyvisible --name '^Vellumark$' | head -n 1)
geometry() { xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }
auto_scaled=$(geometry)
echo "auto-scaled at start: $auto_scaled"

# Another size, so that an auto-scale would show.
xdotool windowsize --sync "$window" 700 800
wait_for 10 sh -c "[ \"\$(xdotool getwindowgeometry --shell $window | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ')\" = 'WIDTH=700 HEIGHT=800 ' ]" ||
    fail "the window did not take the size 700 x 800"
resized=$(geometry)
eval "$(xdotool getwindowgeometry --shell "$window")"
picture_x=$((X + WIDTH / 2))
picture_y=$((Y + (HEIGHT - $(design_constant kBottomPanelHeight)) / 2))
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^Drop target$' | head -n 1)" | sed 's/^/T_/')"

# The drag: down on the picture, moves in small steps beyond the drag
# distance, until the drag has begun (the program owns XdndSelection), then
# over the target, and up there.
xdotool mousemove --sync "$picture_x" "$picture_y" mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --sync $((picture_x + step * 3)) "$picture_y"
done
wait_for_selection_owner XdndSelection 10 || fail "the moves with the button down began no drag"
target_x=$((T_X + T_WIDTH / 2))
target_y=$((T_Y + T_HEIGHT / 2))
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --sync $((picture_x + (target_x - picture_x) * step / 10)) \
        $((picture_y + (target_y - picture_y) * step / 10))
done
xdotool mouseup 1
wait_for 20 sh -c "! kill -0 $target 2>/dev/null" || fail "the drop target received no drop"
echo "the drop target received: $(tr '\n' ' ' <"$work/formats.txt")"

convert "$work/drop.png" -bordercolor white -border 40 "$work/drop-quiet.png" ||
    fail "the dropped image/png is no picture"
decoded=$(zbarimg --raw -q "$work/drop-quiet.png" 2>/dev/null) || true
[ "$decoded" = "$text" ] || fail "the dropped PNG decodes to '$decoded'"
rsvg-convert "$work/drop.svg" >"$work/drop-svg.png" || fail "the dropped SVG cannot be drawn"
decoded=$(zbarimg --raw -q "$work/drop-svg.png" 2>/dev/null) || true
[ "$decoded" = "$text" ] || fail "the dropped SVG decodes to '$decoded'"
echo "the dropped PNG and SVG decode to the text"

[ "$(geometry)" = "$resized" ] || fail "the drag changed the window to $(geometry), from $resized"
echo "the drag left the window's bounds as they were"

# A plain click on the picture auto-scales as at start.
xdotool mousemove --sync "$picture_x" "$picture_y" click 1
wait_for 10 sh -c "[ \"\$(xdotool getwindowgeometry --shell $window | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' ')\" = '$auto_scaled' ]" ||
    fail "a click gave $(geometry), not the auto-scaled $auto_scaled"
echo "a plain click still auto-scales: $(geometry)"
