#!/usr/bin/env bash
# The real program under a virtual X display. Started with a text on the X
# clipboard, it must show that text's symbol (a screenshot decoded by zbarimg);
# Copy from the picture's context menu must put an image on the clipboard that
# is the shown picture pixel for pixel and decodes to the text, and beside it
# an SVG of the picture's width that decodes too; Esc must end it
# with exit code 0.
#
# With --with-clipboard-manager=MANAGER a clipboard manager runs on the
# display, and the copied picture must outlive the program, pixel for pixel:
#   keeper        the test's own manager (picture_keeping_manager.py), which
#                 gets the picture only through the hand-over: the quitting
#                 program converts CLIPBOARD_MANAGER to SAVE_TARGETS and
#                 gives the manager its image/png;
#   xfsettingsd   Xfce's settings daemon, whose manager takes the hand-over
#                 and keeps every target;
#   xfce4-clipman which keeps what it read whenever the clipboard changed
#                 (it does not answer the hand-over). Its 1.6.4 and later
#                 restore only texts; a probe with an owner of the test's own
#                 (picture_owner.py) tells whether this one keeps pictures,
#                 and where it does not the test is skipped (exit code 77).
# Usage: end_to_end.sh PROGRAM [--with-clipboard-manager=MANAGER]
set -euo pipefail
program=$(realpath "$1")
manager=
case "${2:-}" in
"") ;;
--with-clipboard-manager=keeper | --with-clipboard-manager=xfsettingsd | --with-clipboard-manager=xfce4-clipman)
    manager=${2#--with-clipboard-manager=} ;;
*) echo "unknown option: $2" >&2; exit 2 ;;
esac

# Runs itself again inside a fresh Xvfb display of its own (and, for the
# clipboard manager, a D-Bus session of its own).
source "$(dirname "$0")/../../scripts/lib/session.sh"
if [ -n "$manager" ]; then
    on_own_display dbus-run-session -- "$0" "$@"
fi
on_own_display "$0" "$@"
work_folder

here=$(dirname "$0")
# start_manager: the clipboard manager in the background, once it owns
# CLIPBOARD_MANAGER.
start_manager() {
    case "$manager" in
    keeper) "$here/picture_keeping_manager.py" "$work/handed-over.png" >"$work/manager.log" 2>&1 & ;;
    # -D: no window manager to wait for.
    xfsettingsd) NO_AT_BRIDGE=1 xfsettingsd -D --sm-client-disable >"$work/manager.log" 2>&1 & ;;
    xfce4-clipman) NO_AT_BRIDGE=1 xfce4-clipman >"$work/manager.log" 2>&1 & ;;
    esac
    pids+=($!)
    # xfce4-clipman and xfsettingsd start with some hundred round trips to the
    # X server and the D-Bus start of their settings service: seconds on a
    # loaded machine.
    local status=0
    wait_for_selection_owner CLIPBOARD_MANAGER 60 "${pids[-1]}" || status=$?
    if [ "$status" -ne 0 ]; then
        cat "$work/manager.log" >&2
        [ "$status" -eq 2 ] && fail "$manager ended before it owned CLIPBOARD_MANAGER"
        fail "$manager did not own CLIPBOARD_MANAGER within 60 s"
    fi
    echo "$manager runs as the clipboard manager"
}

# keeps_pictures: whether the manager keeps a picture that an owner of the
# test's own copied and left with, without a hand-over (xfce4-clipman's kind
# of keeping): the owner quits once the manager has read the picture.
keeps_pictures() {
    convert -size 64x64 xc:white -fill black -draw 'rectangle 8,8 40,24' "$work/probe.png"
    "$here/picture_owner.py" "$work/probe.png" >"$work/owner.log" 2>&1 &
    local owner=$!
    pids+=("$owner")
    wait_for 10 grep -qx owner "$work/owner.log" || fail "the probe's owner did not own CLIPBOARD"
    # A manager that does not read the picture while its owner lives keeps
    # none.
    wait_for 20 grep -qx 'served image/png' "$work/owner.log" || return 1
    kill "$owner"
    wait "$owner" 2>/dev/null || true
    wait_for 10 x11_clipboard_has_png || return 1
    xclip -selection clipboard -t image/png -o >"$work/probe-kept.png"
    cmp -s "$work/probe.png" "$work/probe-kept.png"
}

if [ -n "$manager" ]; then
    start_manager
    if [ "$manager" = xfce4-clipman ]; then
        version=$(dpkg-query -W -f '${Version}' xfce4-clipman 2>/dev/null || echo unknown)
        if ! keeps_pictures; then
            echo "SKIP: xfce4-clipman $version keeps no picture after its owner quits" \
                "(offered then: $(xclip -selection clipboard -t TARGETS -o 2>/dev/null | tr '\n' ' '))"
            exit 77
        fi
        echo "xfce4-clipman $version keeps a picture after its owner quits"
    fi
fi

text='Vellumark end to end: Привет, 1234'
printf '%s' "$text" >"$work/text"
# Served until the program takes the clipboard over with Copy.
serve_x_clipboard "$work/text"

"$program" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")
window=$(program_window 20 "$app")

shows_text() {
    import -window root "$work/screen.png" 2>/dev/null &&
        [ "$(zbarimg --raw -q "$work/screen.png" 2>/dev/null)" = "$text" ]
}
wait_for 20 shows_text || fail "the screenshot does not decode to the clipboard's text"
echo "screenshot decodes to the clipboard's text"

# The picture is centred in the upper panel, above the bottom panel's text
# area that a small symbol gets. The window is looked up again now that it is
# painted: the first match of the search may be a window Qt replaced.
window=$(xdotool search --onlyvisible --name '^Vellumark$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
panel_height=$((HEIGHT - $(design_constant kBottomPanelHeight)))
copy_from_picture_menu "$window" $((X + WIDTH / 2)) $((Y + panel_height / 2))
xclip -selection clipboard -t image/png -o >"$work/copy.png"
side=$(identify -format '%w' "$work/copy.png")
[ "$side" = "$(identify -format '%h' "$work/copy.png")" ] || fail "the copied picture is not square"
convert "$work/copy.png" -bordercolor white -border 40 "$work/copy-quiet.png"
decoded=$(zbarimg --raw -q "$work/copy-quiet.png" 2>/dev/null) || true
[ "$decoded" = "$text" ] || fail "the copied picture decodes to '$decoded'"
echo "the copied picture ($side x $side) decodes to the text"

# Beside it the symbol as SVG, drawn by librsvg at its nominal size: the
# picture's width.
xclip -selection clipboard -t image/svg+xml -o >"$work/copy.svg" ||
    fail "Copy put no image/svg+xml on the clipboard"
rsvg-convert "$work/copy.svg" >"$work/svg.png" || fail "rsvg-convert cannot draw the copied SVG"
svg_size=$(identify -format '%wx%h' "$work/svg.png")
[ "$svg_size" = "${side}x${side}" ] || fail "the SVG's nominal size is $svg_size, not ${side}x${side}"
decoded=$(zbarimg --raw -q "$work/svg.png" 2>/dev/null) || true
[ "$decoded" = "$text" ] || fail "the copied SVG decodes to '$decoded'"
echo "the copied SVG ($svg_size) decodes to the text"

# Pixel for pixel what the screen shows at the picture's place.
import -window root "$work/screen.png" 2>/dev/null
left=$((X + (WIDTH - side) / 2))
top=$((Y + (panel_height - side) / 2))
convert "$work/screen.png" -crop "${side}x${side}+${left}+${top}" +repage "$work/shown.png"
differing=$(compare -metric AE "$work/copy.png" "$work/shown.png" null: 2>&1) || true
[ "$differing" = "0" ] || fail "$differing pixels of the copy differ from the screen"
echo "the copy is the shown picture pixel for pixel"

xdotool key Escape
wait_for 10 sh -c "! kill -0 $app 2>/dev/null" || fail "Esc did not end the program"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with $status"
echo "Esc ended the program with exit code 0"

if [ "$manager" = keeper ]; then
    # Nothing else gives it the picture: kept means handed over.
    grep -qx save-targets "$work/manager.log" ||
        fail "the program did not ask the clipboard manager to save the clipboard (SAVE_TARGETS): $(cat "$work/manager.log")"
    grep -q '^kept ' "$work/manager.log" ||
        fail "the program asked, but the manager got no picture: $(cat "$work/manager.log")"
    echo "the program handed the picture over as it quit: $(grep '^kept ' "$work/manager.log")"
fi
if [ -n "$manager" ]; then
    wait_for 10 x11_clipboard_has_png || fail "the copied picture did not outlive the program"
    xclip -selection clipboard -t image/png -o >"$work/kept.png"
    differing=$(compare -metric AE "$work/copy.png" "$work/kept.png" null: 2>&1) || true
    [ "$differing" = "0" ] || fail "the kept picture differs from the copy in $differing pixels"
    echo "the clipboard manager keeps the picture after the program ended"
elif x11_clipboard_has_png; then
    echo "note: the picture is still on the clipboard after the program ended"
else
    echo "note: without a clipboard manager the picture left with the program"
fi
