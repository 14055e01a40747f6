#!/usr/bin/env bash
# The start on X11 scaled as desktops' X11 sessions scale Qt, on a
# 1920 x 1080 Xvfb, with a 300-character text on the clipboard: a screenshot
# once the window shows, whose symbol must be pure black and white, decode to
# the text, have the side of the picture that Copy puts on the clipboard
# (its width is the status bar's number) and be that picture pixel for
# pixel, and lie on the screen inside the window. X11's pixels are physical,
# so the window's bounds are too. Prints one line of figures.
#
# Usage: x11_scale_end_to_end.sh PROGRAM SYMBOL_BOX HOW@VALUE[@openbox]
#   HOW@VALUE: factor@F (QT_SCALE_FACTOR=F), screens@F
#   (QT_SCREEN_SCALE_FACTORS=F), xft@DPI (Xft.dpi in the X resources, as
#   KDE's and GNOME's X11 sessions set it) or xft-unscaled@DPI (the same with
#   QT_ENABLE_HIGHDPI_SCALING=0: Qt's pixels stay physical, its fonts grow);
#   @openbox: under openbox, which frames the window.
#   SYMBOL_BOX: the tests' wayland_symbol_box (where the symbol lies).
set -euo pipefail
program=$(realpath "$1")
symbol_box_tool=$(realpath "$2")
setup=$3
IFS=@ read -r how value manager <<<"$setup"
case "$how@${manager:-}" in factor@ | screens@ | xft@ | xft-unscaled@ | factor@openbox | xft@openbox) ;;
*) echo "unknown setup: $setup" >&2; exit 2 ;;
esac
[[ "$value" =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "no value in $setup" >&2; exit 2; }

source "$(dirname "$0")/../../scripts/lib/session.sh"
if [ -z "${VELLUMARK_E2E_DISPLAY:-}" ]; then
    export VELLUMARK_E2E_DISPLAY=1
    # -noreset: the X resources set below outlive xrdb, the server's only
    # client then.
    exec xvfb-run -n "$(first_free_display)" -a -s "-screen 0 1920x1080x24 -noreset" "$0" "$@"
fi
work_folder
width=1920 height=1080

unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
case "$how" in
factor) export QT_SCALE_FACTOR=$value ;;
screens) export QT_SCREEN_SCALE_FACTORS=$value ;;
xft | xft-unscaled)
    echo "Xft.dpi: $value" | xrdb -nocpp -merge || fail "xrdb could not set Xft.dpi"
    xrdb -query | grep -qx "Xft.dpi:[[:space:]]*$value" || fail "the X resources have no Xft.dpi of $value"
    [ "$how" = xft ] || export QT_ENABLE_HIGHDPI_SCALING=0
    ;;
esac
[ "${manager:-}" != openbox ] || start_openbox

python3 -c 'import sys; sys.stdout.write(("Whole and crisp on X11, " * 13)[:300])' >"$work/text.txt"
serve_x_clipboard "$work/text.txt"
"$program" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")
program_window 20 "$app" >/dev/null

symbol_box() { "$symbol_box_tool" "$1" "$work/text.txt" || true; }
decodes() { import -window root "$work/screen.png" 2>/dev/null && [ -n "$(symbol_box "$work/screen.png")" ]; }
wait_for 20 decodes || fail "no symbol on screen decodes to the text"

# The symbol: the dark pixels' box near its corners.
read -r bx by bw bh <<<"$(symbol_box "$work/screen.png")"
read -r sw sh sx sy <<<"$(convert "$work/screen.png" -crop "${bw}x${bh}+${bx}+${by}" +repage -colorspace gray \
    -threshold 50% -format '%@' info: | tr 'x+' '  ')"
sx=$((bx + sx)) sy=$((by + sy))
colours=$(convert "$work/screen.png" -crop "${sw}x${sh}+${sx}+${sy}" +repage -format %c histogram:info:- | grep -c .)

# The window, found again now that it is painted (Qt may have replaced the
# first), and its client area on the screen.
window=$(xdotool search --onlyvisible --name '^Vellumark$' | head -n 1)
read -r X Y WIDTH HEIGHT < <(x11_window_bounds "$window")

# Copy from the picture's menu, opened on the symbol; the copied picture.
copy_from_picture_menu "$window" $((sx + sw / 2)) $((sy + sh / 2))
xclip -selection clipboard -t image/png -o >"$work/copied.png"
picture=$(identify -format '%w' "$work/copied.png")
xdotool mousemove --sync 0 0

# The picture on screen where its dark pixels lie as in the copied picture,
# and the pixels there unlike the copied picture's.
read -r cw ch cx cy <<<"$(convert "$work/copied.png" -colorspace gray -threshold 50% -format '%@' info: | tr 'x+' '  ')"
convert "$work/screen.png" -crop "${picture}x${picture}+$((sx - cx))+$((sy - cy))" +repage "$work/on-screen.png"
differing=$(compare -metric AE "$work/copied.png" "$work/on-screen.png" null: 2>&1) || true

echo "X11, $setup: window $WIDTH x $HEIGHT at ($X, $Y), symbol on screen $sw x $sh at ($sx, $sy)," \
    "picture $picture px (its symbol $cw x $ch), $colours colours, $differing pixels unlike the picture's, decodes: yes"
[ "$colours" -le 2 ] || fail "the symbol has $colours colours, not only black and white"
[ "$sw" -eq "$cw" ] && [ "$sh" -eq "$ch" ] || fail "the symbol is $sw x $sh on screen, $cw x $ch in the $picture px picture"
[ "$differing" = 0 ] || fail "$differing pixels on screen differ from the picture's"
[ "$sx" -ge "$X" ] && [ "$sy" -ge "$Y" ] && [ $((sx + sw)) -le $((X + WIDTH)) ] && [ $((sy + sh)) -le $((Y + HEIGHT)) ] ||
    fail "the symbol lies outside the window"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$width" ] && [ $((Y + HEIGHT)) -le "$height" ] ||
    fail "the window lies off the screen"
