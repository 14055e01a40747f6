#!/usr/bin/env bash
# The real program on a Wayland compositor, headless, with Qt's wayland
# platform. A text with non-ASCII characters and a CR LF is on the clipboard
# before the start; weston offers it only with the window's first focus, sway
# to the program's own data-control client before the window is shown, and
# the window must show that text's symbol (a screenshot decoded by zbarimg). On sway, besides: F1 opens the help box and Enter closes it; Copy
# from the picture's context menu (a virtual pointer's right click) puts a
# PNG and an SVG on the clipboard that another client pastes and decodes to the text; a
# left click keeps the compositor's size and the window still fills its tile
# (a screenshot); Esc ends the program with code 0;
# and under sway's XWayland, with Qt's X11 platform, the start-up text too;
# last, with a clipboard owner that never sends its data, the standard box
# before the window, then the window with an empty memo that takes typing;
# and the same owner through XWayland: the box, then typing encodes.
#
# COMPOSITOR is sway (wlroots, headless backend) or weston (its X11 backend
# inside a private Xvfb: its headless backend has no seat, so no clipboard).
# sway refuses to run as root: as root, the test runs itself as the
# unprivileged user vellumark-e2e, which it creates when missing.
# POINTER is the test's virtual pointer (VirtualPointer.cpp).
# Usage: end_to_end.sh PROGRAM sway|weston POINTER
set -euo pipefail
program=$(realpath "$1")
compositor=$2
pointer_program=$(realpath "$3")
case "$compositor" in sway | weston) ;; *) echo "unknown compositor: $compositor" >&2; exit 2 ;; esac

# The library beside the script's copy that runs as the test's user, or
# above the script in the source tree.
lib=$(dirname "$0")/session.sh
[ -f "$lib" ] || lib=$(dirname "$0")/../../../scripts/lib/session.sh
source "$lib"
run_copy_as_test_user "$0" "$program" "$compositor" "$pointer_program"

in_test_user_work

case "$compositor" in
sway)
    printf 'output HEADLESS-1 resolution 1280x1024\n' >"$work/sway.conf"
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$work/sway.conf" >"$work/compositor.log" 2>&1 &
    pids+=($!)
    screenshot() { grim "$1" 2>/dev/null; }
    ;;
weston)
    start_weston 1280x1024
    screenshot() { weston_screenshot "$1"; }
    ;;
esac
await_compositor "$compositor" 20
echo "$compositor runs on $WAYLAND_DISPLAY"
if [ "$compositor" = sway ]; then
    # A keyboard that stays for the whole test, so that the seat's keyboard
    # does not come and go with each wtype call (see desktop_end_to_end.sh).
    wtype -k F24 -s 86400000 &
    pids+=($!)
fi

# copy_text TEXT: TEXT on the clipboard, once the clipboard gives it back.
copy_text() {
    printf '%s' "$1" >"$work/copied.txt"
    serve_wayland_clipboard "$work/copied.txt"
}

text=$(printf 'Wayland: Привет, 1234\r\nzweite Zeile ✓')
copy_text "$text"

# The program's protocol log (WAYLAND_DEBUG) tells when it has taken a click.
WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland "$work/vellumark" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")
# shown: what the screen's symbol decodes to.
shown() { screenshot "$work/screen.png" && zbarimg --raw -q "$work/screen.png" 2>/dev/null; }
shows_text() { [ "$(shown)" = "$text" ]; }
wait_for 20 shows_text || fail "the screenshot does not decode to the clipboard's text"
echo "the memo took the clipboard's text at start: the screenshot decodes to it"

if [ "$compositor" = weston ]; then
    kill "$app"
    exit 0
fi

# sway tiles: the window fills the output whatever size it asks for. Its
# content rectangle, "X Y WIDTH HEIGHT", from sway's tree.
export SWAYSOCK
SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock)
views() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("pid"):
        r = node["rect"]
        print(node.get("name"), r["x"], r["y"], r["width"], r["height"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
read -r _ X Y WIDTH HEIGHT < <(views | head -n 1)
echo "the window fills its tile: $X $Y ${WIDTH}x$HEIGHT"

# One virtual pointer for the whole test (a pointer that comes and goes with
# each click leaves the program no time to take it), fed through a pipe.
mkfifo "$work/pointer.in"
"$pointer_program" 1280 1024 <"$work/pointer.in" >"$work/pointer.log" 2>&1 &
pids+=($!)
exec 4>"$work/pointer.in"
# The program takes the pointer once it binds it: the seat had none before.
wait_for 10 grep -qE -- '-> wl_seat[@#][0-9]+\.get_pointer\(' "$work/program.log" ||
    fail "the program bound no pointer: $(cat "$work/pointer.log")"
# click X Y BUTTON: evdev buttons 272 (left) and 273 (right).
click() { echo "click $1 $2 $3" >&4; }
# wtype drops the first key of a call unless the call begins with a pause.
key() { wtype -s 300 -k "$1"; }

key F1
help_open() { [ "$(views | wc -l)" -ge 2 ]; }
wait_for 10 help_open || fail "F1 opened no help box"
key Return
help_closed() { [ "$(views | wc -l)" -eq 1 ]; }
wait_for 10 help_closed || fail "Enter did not close the help box"
echo "F1 opened the help box, Enter closed it"

# In the program's protocol log (libwayland 1.21 names objects iface@id,
# 1.23 iface#id): the lines of the button BUTTON's releases, and whether a
# surface was committed after line LINE, that is, once Qt had handled what
# came before it.
releases() { { grep -nE "wl_pointer[@#][0-9]+\.button\([0-9]+, [0-9]+, $1, 0\)" "$work/program.log" || true; } | cut -d: -f1; }
committed_after() { tail -n +"$(($1 + 1))" "$work/program.log" | grep -qE -- '-> wl_surface[@#][0-9]+\.commit\(\)'; }
# fills_tile: the program's surface covers its tile: the light pixels (white
# panels, status bar) reach the tile's borders. A smaller surface leaves the
# rest of the tile grey (sway 1.7 drew it centred) or black (sway 1.10, at
# the top-left).
fills_tile() {
    local w h
    screenshot "$work/screen.png" || return 1
    read -r w h < <(convert "$work/screen.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage -colorspace gray \
        -threshold 60% -bordercolor black -border 1 -trim -format '%w %h' info: 2>/dev/null)
    echo "$w $h" >"$work/light"
    # sway's border is 2 pixels wide at most.
    [ "$w" -ge $((WIDTH - 4)) ] && [ "$h" -ge $((HEIGHT - 4)) ]
}

# The picture is centred in the upper panel, above the bottom panel.
picture_x=$((X + WIDTH / 2))
picture_y=$((Y + (HEIGHT - $(design_constant kBottomPanelHeight)) / 2))
released_before=$(releases 272 | wc -l)
click "$picture_x" "$picture_y" 272
clicked() { [ "$(releases 272 | wc -l)" -gt "$released_before" ] && committed_after "$(releases 272 | tail -n 1)"; }
wait_for 10 clicked || fail "the program took no left click"
# The window's size is the compositor's while it is tiled: the auto-scale
# leaves it, and the window still fills its tile.
wait_for 10 fills_tile || fail "after a left click the program's light pixels cover $(cat "$work/light") of the ${WIDTH}x$HEIGHT tile"
read -r _ x y w h < <(views | head -n 1)
[ "$x $y $w $h" = "$X $Y $WIDTH $HEIGHT" ] || fail "after a left click the window is at $x $y ${w}x$h"
shows_text || fail "after a left click the screenshot does not decode to the text"
echo "a left click keeps the tile's size, the window fills it; the picture still decodes"

# Copy is the menu's one item, just below and right of where it opens.
# The menu is open once the compositor configured its popup and the program
# drew it.
popup_configures() { { grep -nE 'xdg_popup[@#][0-9]+\.configure\(' "$work/program.log" || true; } | cut -d: -f1; }
popups_before=$(popup_configures | wc -l)
click "$picture_x" "$picture_y" 273
menu_open() {
    [ "$(popup_configures | wc -l)" -gt "$popups_before" ] && committed_after "$(popup_configures | tail -n 1)"
}
wait_for 10 menu_open || fail "a right click on the picture opened no menu"
click $((picture_x + 30)) $((picture_y + 12)) 272
has_png() { wl-paste --list-types 2>/dev/null | grep -qx 'image/png'; }
wait_for 10 has_png || fail "Copy put no image on the clipboard"
wl-paste --type image/png >"$work/copy.png"
convert "$work/copy.png" -bordercolor white -border 40 "$work/copy-quiet.png"
decoded=$(zbarimg --raw -q "$work/copy-quiet.png" 2>/dev/null) || true
[ "$decoded" = "$text" ] || fail "the copied picture decodes to '$decoded'"
echo "wl-paste -t image/png gives the copied picture ($(identify -format '%wx%h' "$work/copy.png")); it decodes to the text"
wl-paste --type image/svg+xml >"$work/copy.svg" || fail "Copy put no image/svg+xml on the clipboard"
rsvg-convert "$work/copy.svg" >"$work/svg.png" || fail "rsvg-convert cannot draw the copied SVG"
[ "$(identify -format '%w' "$work/svg.png")" = "$(identify -format '%w' "$work/copy.png")" ] ||
    fail "the SVG's nominal width differs from the picture's"
decoded=$(zbarimg --raw -q "$work/svg.png" 2>/dev/null) || true
[ "$decoded" = "$text" ] || fail "the copied SVG decodes to '$decoded'"
echo "wl-paste -t image/svg+xml gives the symbol as SVG of the picture's width; it decodes to the text"

key Escape
wait_for 10 sh -c "! kill -0 $app 2>/dev/null" || fail "Esc did not end the program"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with $status"
echo "Esc ended the program with exit code 0"
if has_png; then
    echo "note: the picture is still on the clipboard after the program ended"
else
    echo "note: without a clipboard manager the picture left with the program"
fi

# XWayland hands the clipboard to X programs only while one of their windows
# has the focus: the same start with Qt's X11 platform. The program is given
# no WAYLAND_DISPLAY, as when a user forces X11 by unsetting it: it must tell
# XWayland from a bare X server by the server itself.
swaymsg exec "echo \$DISPLAY >$work/xdisplay" >/dev/null
wait_for 10 test -s "$work/xdisplay" || fail "sway told no X display"
copy_text "$text"
env -u WAYLAND_DISPLAY DISPLAY="$(cat "$work/xdisplay")" QT_QPA_PLATFORM=xcb "$work/vellumark" \
    >"$work/program-x11.log" 2>&1 &
x_app=$!
pids+=("$x_app")
wait_for 20 shows_text || fail "under XWayland the screenshot does not decode to the clipboard's text"
echo "under XWayland the memo took the clipboard's text at start too"
kill "$x_app"
wait_for 10 sh -c "! kill -0 $x_app 2>/dev/null" || fail "the XWayland run did not end"

# A clipboard owner that never sends its data (wl-copy, stopped): the window
# first, then the standard box about a clipboard that cannot be opened (the
# times are printed, not judged: the machine may be loaded); once the box is closed, the memo is empty and typing encodes.
# silent_owner TEXT: a wl-copy that offers TEXT and, stopped, never sends it;
# its process in $silent. The clipboard is emptied first, so that the text
# offered afterwards is this owner's and not the last one's, which answers.
silent_owner() {
    wl-copy --clear 2>/dev/null
    wait_for 30 sh -c "! wl-paste --list-types >/dev/null 2>&1" || fail "wl-copy --clear left an offer"
    wl-copy --foreground --type 'text/plain;charset=utf-8' "$1" 2>/dev/null &
    silent=$!
    pids+=("$silent")
    wait_for 30 sh -c "wl-paste --list-types 2>/dev/null | grep -q '^text/plain'" || fail "wl-copy did not offer a text"
    kill -STOP "$silent"
}
silent_owner 'never sent'
started=$(date +%s%N)
WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland "$work/vellumark" >"$work/program-silent.log" 2>&1 &
app=$!
pids+=("$app")
# sway offers data control (1.7 and 1.10): the program reads the clipboard
# before its window is shown, so the box comes first, once the read has
# given up, and the window follows when it is closed. The box and the
# window are told apart by their toplevels (wayland_toplevels).
toplevels_are() { [ "$(wayland_toplevels "$work/program-silent.log")" = "$*" ]; }
silent_box_open() { toplevels_are 1 0 1 0 && [ "$(views | wc -l)" -eq 1 ]; }
wait_for 20 silent_box_open ||
    fail "no box about the clipboard whose owner does not answer (toplevels: $(wayland_toplevels "$work/program-silent.log"))"
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
# (Times are printed, not judged: the machine may be loaded.)
echo "with an owner that never answers, the box stood after $elapsed_ms ms"
key Return
# The window alone, shown and holding the keyboard.
focused_views() { swaymsg -t get_tree | grep -c '"focused": true' || true; }
window_after_box() { toplevels_are 1 1 0 1 && [ "$(views | wc -l)" -eq 1 ] && [ "$(focused_views)" -eq 1 ]; }
wait_for 10 window_after_box ||
    fail "Enter did not close the box, or no window followed (toplevels: $(wayland_toplevels "$work/program-silent.log"))"
kill -CONT "$silent"
screenshot "$work/screen.png"
! zbarimg --raw -q "$work/screen.png" >/dev/null 2>&1 || fail "a symbol shows although the memo is empty"
text='typed after a silent owner'
wtype -s 300 "$text"
wait_for 20 shows_text || fail "the screenshot does not decode to the typed text"
echo "after the box the memo was empty, and typing encodes"
key Escape
wait_for 10 sh -c "! kill -0 $app 2>/dev/null" || fail "Esc did not end the program"

# The same owner seen from XWayland, with Qt's X11 platform: XWayland answers
# TARGETS itself from the owner's offer and relays only the request for the
# text, which never gets its data. Once the window has the focus (when
# XWayland hands the clipboard over) the box follows, instead of a window
# that stays stuck in Qt's read for 5 s and then shows an empty memo without
# a word.
silent_owner 'never sent either'
window_open() { [ "$(views | wc -l)" -ge 1 ]; }
box_open() { [ "$(views | wc -l)" -ge 2 ]; }
started=$(date +%s%N)
DISPLAY=$(cat "$work/xdisplay") QT_QPA_PLATFORM=xcb "$work/vellumark" >"$work/program-x11-silent.log" 2>&1 &
x_app=$!
pids+=("$x_app")
wait_for 20 window_open || fail "no window appeared under XWayland"
wait_for 10 box_open ||
    fail "under XWayland, no box about the clipboard whose owner does not answer; the screen shows '$(shown)'"
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
echo "under XWayland, with an owner that never answers, the box stood after $elapsed_ms ms"
key Return
wait_for 10 help_closed || fail "Enter did not close the box under XWayland"
kill -CONT "$silent"
text='typed under XWayland after a silent owner'
wtype -s 300 "$text"
wait_for 20 shows_text || fail "under XWayland the screenshot does not decode to the typed text"
echo "under XWayland, after the box the memo was empty, and typing encodes"
