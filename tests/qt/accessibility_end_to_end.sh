#!/usr/bin/env bash
# The real program under a virtual X display with the AT-SPI bus, as a screen
# reader finds it: read_accessible_tree.py checks roles, names, descriptions
# and their change events over AT-SPI, and Tab to the picture. Then the
# keyboard alone: with the picture focused, Enter auto-scales the window
# (outer bounds as computed for its symbol), and Shift+F10 then Enter puts a
# picture on the clipboard that decodes to the text.
# Usage: accessibility_end_to_end.sh PROGRAM en|ru
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/session.sh"
on_accessible_display "$0" "$@"
work_folder

start_accessibility_bus "$work/bus.log"

# Started with an empty clipboard: the prompt, a blank picture.
env "${program_locale[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")
# The deadline tells a window that never comes, not how fast one does: once
# in a fresh Debian 12 root, beside the other screen-reader tests on two busy
# cores, 20 s passed with none (why is now in the failure's text).
window=$(program_window 60 "$app")

# With no window manager, the window gets the keyboard focus as a user's
# click would give it.
xdotool windowfocus --sync "$window"
/usr/bin/python3 "$here/read_accessible_tree.py" "$language" ||
    fail "the accessible tree is not as a screen reader needs it"

# The picture has the focus now (Tab). Change the size, then Enter: the
# window takes the auto-scaled bounds of a 21-module symbol on 1280 x 1024
# (512 x 512, centred in the work area), as a left click would give them.
window=$(xdotool search --onlyvisible --name '^Vellumark$' | head -n 1)
xdotool windowsize --sync "$window" 700 600
geometry() { xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }
[ "$(geometry)" != "X=384 Y=256 WIDTH=512 HEIGHT=512 " ] || fail "the window did not take the new size"
xdotool key Return
wait_for 10 sh -c "[ \"\$(xdotool getwindowgeometry --shell $window | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' ')\" = 'X=384 Y=256 WIDTH=512 HEIGHT=512 ' ]" ||
    fail "Enter on the picture gave the bounds $(geometry)"
echo "Enter on the picture: auto-scaled to $(geometry)"

# Shift+F10 opens the picture's menu with Copy ready; Enter copies.
xdotool key shift+F10
wait_for 10 sh -c "xdotool search --onlyvisible --class vellumark 2>/dev/null | grep -qvx $window" ||
    fail "Shift+F10 opened no menu"
xdotool key Return
has_png() { xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx 'image/png'; }
wait_for 10 has_png || fail "Shift+F10, Enter put no image on the clipboard"
xclip -selection clipboard -t image/png -o >"$work/copy.png"
convert "$work/copy.png" -bordercolor white -border 40 "$work/copy-quiet.png"
decoded=$(zbarimg --raw -q "$work/copy-quiet.png" 2>/dev/null) || true
[ "$decoded" = hello ] || fail "the copied picture decodes to '$decoded'"
echo "Shift+F10, Enter: the copied picture decodes to the text"

xdotool key Escape
wait_for 10 sh -c "! kill -0 $app 2>/dev/null" || fail "Esc from the picture did not end the program"
echo "Esc from the picture ended the program"
