#!/usr/bin/env bash
# The start on a scaled output, headless, with Qt's wayland platform and a
# 1920 x 1080 output: a text on the clipboard before the start, and a
# screenshot in physical pixels once the window shows. The symbol in it must
# be pure black and white, decode to the text, have the side the program's
# picture has (its width in the status bar; read from the picture Ctrl+C
# copies, which is that bitmap) and be that picture pixel for pixel, and lie
# on the output inside the window. On mutter, whose focus brings the text
# after the window has mapped, the text's owner answers late, and no frame
# of mutter's screen cast from before the start may show the window at
# another size than its own (a size flip at start); on weston all of the
# window must show. It prints one line of figures: the window in physical
# pixels (the compositor's bounds times the scale, and the buffers the
# program drew), the symbol on screen, the picture's width, the colours in
# the symbol, and on mutter the window's size in each frame.
#
# Usage: scale_end_to_end.sh PROGRAM COMPOSITOR@SCALE[@LENGTH] POINTER
#   COMPOSITOR: sway (tiled), sway-floating, kwin (scaled through
#   kscreen-doctor) or mutter (scaled framebuffers, the monitor's scale
#   through its DisplayConfig, the nearest that mutter offers) or weston
#   (its X11 backend in a private Xvfb, at scale 1 only; the window grows
#   after it is shown, as weston's focus brings the text);
#   SCALE: the output's, such as 1.25, 1.5 or 2; LENGTH: the text's, 300
#   characters unless given (2,000 make a window as tall as the output).
#   POINTER: the tests' wayland_virtual_pointer (KWin's keyboard)
# Run as root, it runs itself as the unprivileged user vellumark-e2e, as the
# other Wayland tests do (sway refuses root; KWin runs as a plain copy).
set -euo pipefail
trap 'echo "scale_end_to_end.sh: line $LINENO failed: $BASH_COMMAND" >&2' ERR
program=$(realpath "$1")
setup=$2
pointer=$(realpath "$3")
IFS=@ read -r compositor scale length <<<"$setup"
length=${length:-300}
case "$compositor" in sway | sway-floating | kwin | mutter | weston) ;; *) echo "unknown compositor: $compositor" >&2; exit 2 ;; esac
[[ "$scale" =~ ^[0-9]+(\.[0-9]+)?$ ]] && [[ "$length" =~ ^[0-9]+$ ]] || { echo "no scale or length in $setup" >&2; exit 2; }
[ "$compositor" != weston ] || [[ "$scale" =~ ^1(\.0*)?$ ]] || { echo "weston runs at scale 1 only here" >&2; exit 2; }

lib=$(dirname "$0")/session.sh
[ -f "$lib" ] || lib=$(dirname "$0")/../../../scripts/lib/session.sh
source "$lib"
kwin_copy=()
[ "$compositor" != kwin ] || kwin_copy=("$(command -v kwin_wayland)")
run_copy_as_test_user "$0" "$program" "$setup" "$pointer" ${kwin_copy[@]+"${kwin_copy[@]}"}

in_test_user_work
if [[ "$compositor" =~ ^(kwin|mutter)$ ]] && [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    exec dbus-run-session -- "$0" "$@"
fi

width=1920 height=1080
case "$compositor" in
sway*)
    {
        printf 'output HEADLESS-1 resolution %sx%s scale %s\n' "$width" "$height" "$scale"
        [ "$compositor" = sway ] || printf 'for_window [title=".*"] floating enable\n'
    } >"$work/sway.conf"
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$work/sway.conf" >"$work/compositor.log" 2>&1 &
    pids+=($!)
    ;;
kwin)
    # KWin draws its output into a window on a private Xvfb: its pixels are
    # the screenshot, one per physical pixel of the output.
    Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
    kwin_x11_display=:$(cat "$work/display")
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$work/kwin_wayland" --x11-display "$kwin_x11_display" \
        --width "$width" --height "$height" --socket wayland-e2e \
        >"$work/compositor.log" 2>&1 &
    pids+=($!)
    ;;
mutter)
    # Fractional scales need scaled framebuffers, a setting read at start.
    gsettings set org.gnome.mutter experimental-features "['scale-monitor-framebuffer']" ||
        fail "gsettings could not turn on mutter's scaled framebuffers"
    start_mutter "${width}x${height}"
    ;;
weston)
    start_weston "${width}x${height}"
    ;;
esac
await_compositor "$compositor" 30
echo "$compositor runs on $WAYLAND_DISPLAY"
if [ "$compositor" = kwin ]; then
    kwin_version=$(dpkg-query -W -f '${Version}' kwin-wayland)
    kwin_version=${kwin_version#*:}
    export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=${kwin_version%%.*}
    # The output's scale as Plasma's settings set it, before the program
    # starts. No registered test runs KWin scaled yet, so the test stage
    # installs no kscreen-doctor.
    command -v kscreen-doctor >/dev/null ||
        fail "kscreen-doctor missing: install libkscreen-bin (Debian 13)"
    kscreen-doctor "output.X11-0.scale.$scale" >"$work/kscreen.log" 2>&1 ||
        fail "kscreen-doctor did not set the scale: $(tail -n 3 "$work/kscreen.log")"
    wait_for 10 sh -c "kscreen-doctor -j 2>/dev/null | python3 -c 'import json, sys; sys.exit(abs(json.load(sys.stdin)[\"outputs\"][0][\"scale\"] - $scale) > 1e-3)'" ||
        fail "the output's scale is not $scale: $(kscreen-doctor -o 2>&1 | tail -n 5)"
    coproc INPUT { "$work/pointer" "$width" "$height" 2>"$work/input.log"; }
    pids+=("$INPUT_PID")
elif [ "$compositor" = mutter ]; then
    export XDG_CURRENT_DESKTOP=GNOME
    scale=$(python3 - "$scale" <<'EOF'
import sys
import dbus
name = "org.gnome.Mutter.DisplayConfig"
config = dbus.Interface(dbus.SessionBus().get_object(name, "/org/gnome/Mutter/DisplayConfig"), name)
serial, monitors, _, _ = config.GetCurrentState()
(connector, *_), modes, _ = monitors[0]
mode = next(m for m in modes if m[6].get("is-current"))
scale = min(mode[5], key=lambda s: abs(s - float(sys.argv[1])))
config.ApplyMonitorsConfig(serial, dbus.UInt32(1),
                           [(0, 0, dbus.Double(scale), dbus.UInt32(0), True, [(connector, mode[0], {})])], {})
print(scale)
EOF
    ) || fail "mutter took no scale: $(tail -n 3 "$work/compositor.log")"
    coproc INPUT { python3 -u -c "$(mutter_input_script)" 2>"$work/input.log"; }
    pids+=("$INPUT_PID")
    read -r -t 20 ready <&"${INPUT[0]}" && [ "$ready" = ready ] ||
        fail "mutter's remote desktop gave no input: $(cat "$work/input.log")"
elif [ "$compositor" = weston ]; then
    # weston's keyboard is its X11 window's: X keys go to it while the X
    # pointer is over it (no X window manager), in the output's far corner,
    # off the program's window.
    DISPLAY=$weston_x11_display xdotool mousemove $((width - 1)) $((height - 1))
else
    export SWAYSOCK
    SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock)
    # A keyboard for the whole test (see desktop_end_to_end.sh).
    wtype -k F24 -s 86400000 &
    pids+=($!)
fi

# The window's bounds in the output's logical pixels, "X Y W H": sway's
# tree, KWin's script (kwin_window), or mutter's and weston's bright pixels.
window_bounds() {
    if [ "$compositor" = weston ]; then
        # The window's white panels and light title bar on weston's grey
        # background (under 60 % bright), below its 32-pixel panel, whose
        # clock is white.
        local x y w h
        read -r x y w h < <(convert "$work/start.png" -crop "${width}x$((height - 32))+0+32" +repage \
            -colorspace gray -threshold 70% -bordercolor black -border 1 -trim -format '%X %Y %w %h\n' info: 2>/dev/null | tr -d +)
        echo $((x - 1)) $((y - 1 + 32)) "$w" "$h"
    elif [ "$compositor" = mutter ]; then
        # The screenshot's bright box (title bar, frame and white panels)
        # on mutter's dark background, Qt's shadow left out, as in
        # desktop_end_to_end.sh; in logical pixels.
        local x y w h
        read -r x y w h < <(convert "$work/start.png" -colorspace gray -threshold 40% \
            -bordercolor black -border 1 -trim -format '%X %Y %w %h\n' info: 2>/dev/null | tr -d +)
        awk -v x=$((x - 1)) -v y=$((y - 1)) -v w="$w" -v h="$h" -v s="$scale" \
            'BEGIN { print x / s, y / s, w / s, h / s }'
    elif [ "$compositor" = kwin ]; then
        kwin_window
    else
        swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("pid") and node.get("name") and "Vellumark" in node["name"]:
        r = node["rect"]; print(r["x"], r["y"], r["width"], r["height"]); sys.exit(0)
    for child in node.get("nodes", []) + node.get("floating_nodes", []): walk(child)
walk(json.load(sys.stdin)); sys.exit(1)'
    fi
}
screenshot() {
    if [ "$compositor" = kwin ]; then
        DISPLAY=$kwin_x11_display import -window root "$1"
    elif [ "$compositor" = mutter ]; then
        mutter_screenshot "$1" 2>>"$work/screenshot.log"
    elif [ "$compositor" = weston ]; then
        weston_screenshot "$1"
    else
        grim "$1"
    fi
}
# copy_picture: Tab to the picture, Ctrl+C.
copy_picture() {
    if [ "$compositor" = weston ]; then
        DISPLAY=$weston_x11_display xdotool key Tab sleep 0.1 key ctrl+c
    elif [[ "$compositor" != sway* ]]; then
        echo "key 15" >&"${INPUT[1]}"
        echo "key 29 46" >&"${INPUT[1]}"
    else
        wtype -s 300 -k Tab -s 100 -M ctrl -k c -m ctrl
    fi
}

python3 -c 'import sys; n = int(sys.argv[1]); sys.stdout.write(("Whole and crisp at every scale, " * n)[:n])' "$length" >"$work/text.txt"
text=$(cat "$work/text.txt")
echo "the output's scale is $scale"
serve_wayland_clipboard "$work/text.txt"
if [ "$compositor" = mutter ]; then
    # The screen from before the start, frame by frame, to see every size
    # the window shows at.
    mkdir "$work/frames"
    mutter_record "$work/frames" 2>"$work/record.log"
    wait_for 20 test -s "$work/frames/00001.png" || fail "mutter's screen cast recorded nothing: $(cat "$work/record.log")"
    # The text's owner answers late, as a busy program does (stopped now,
    # and continued 0.6 s after the window first drew, within the 1 s Qt's
    # read waits): Qt's read holds the program that long once the focus
    # has brought the offer, and a window shown before the text came shows
    # its first size on screen meanwhile.
    kill -STOP "$clipboard_owner"
fi
log=$work/program.log
WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland "$work/vellumark" >/dev/null 2>"$log" &
app=$!
pids+=("$app")

# symbol_box IMAGE: "X Y W H" around the zbar polygon of the symbol that
# decodes to the text, grown by 2 pixels (zbar's corners are within one of
# the symbol's; its margin in the panel is only a few pixels wide); nothing
# where none does (at scale 2 the window's icon, a symbol too, decodes).
symbol_box() {
    { zbarimg --xml -q "$1" 2>/dev/null || true; } | python3 -c '
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
for points, data in re.findall(r"<polygon points=.([-+0-9, ]*).*?<data><!\[CDATA\[(.*?)\]\]></data>", sys.stdin.read(), re.S):
    if data == text:
        xy = [(int(x), int(y)) for x, y in re.findall(r"([+-]?\d+),([+-]?\d+)", points)]
        xs, ys = [p[0] for p in xy], [p[1] for p in xy]
        print(min(xs) - 2, min(ys) - 2, max(xs) - min(xs) + 5, max(ys) - min(ys) + 5)
        break' "$work/text.txt"
}
decodes() { screenshot "$work/screen.png" 2>/dev/null && zbarimg --raw -q "$work/screen.png" 2>/dev/null | grep -Fxq "$text"; }
drew_window() { grep -qE 'create_buffer\(new id wl_buffer[@#][0-9]+, 0, [0-9]{3,}' "$log"; }
wait_for 10 drew_window || fail "the program drew no window"
if [ "$compositor" = mutter ]; then
    sleep 0.6
    kill -CONT "$clipboard_owner"
fi
# Where the figures cannot hold, the test says why and is skipped (77): a
# Qt or compositor without fractional scales draws at the next whole scale
# and the compositor shrinks the buffer (Qt 6.4 and sway 1.7 on Debian 12).
if [[ "$scale" == *.* ]] && ! [[ "$scale" =~ \.0*$ ]] && ! grep -q 'wp_fractional_scale_manager_v1[@#][0-9]*\.get_fractional_scale' "$log"; then
    echo "SKIP: the program drew with no fractional scale at $scale (Qt $(qtpaths6 --qt-version 2>/dev/null || echo '?'))"
    exit 77
fi
# The start is over once a screenshot decodes, or after 30 s (a picture cut
# off at start never decodes; on a loaded machine mutter's screen casts take
# a while).
poll_until 30 decodes || screenshot "$work/screen.png"
echo "the window shows; measuring"
# Then until two screenshots in a row are the same: mutter animates a new
# window's first appearance, and a frame of that zoom decodes but is scaled.
settled() {
    cp "$work/screen.png" "$work/before.png"
    screenshot "$work/screen.png" 2>/dev/null &&
        [ "$(compare -metric AE "$work/before.png" "$work/screen.png" null: 2>&1)" = 0 ]
}
poll_until 5 settled || true
cp "$work/screen.png" "$work/start.png"
# The window's box in each frame recorded (mutter's bright pixels, as in
# window_bounds), repeats folded. mutter zooms a new window in, about its
# centre, so the window grows to its size in its first frames; a box of
# another shape than the last, or larger, is a window shown at another size
# first: a size flip at start. A box within 3 pixels of the output's edge
# may be cut by it (mutter moves a window placed partly off the output onto
# it; the window's last rows are its dim frame), and says nothing of the
# window's size.
frame_sizes=
if [ "$compositor" = mutter ]; then
    kill -TERM "$recorder"
    wait_for 20 sh -c "! kill -0 $recorder 2>/dev/null" || fail "mutter's screen cast did not end"
    frame_sizes=$(for frame in "$work"/frames/*.png; do
        convert "$frame" -colorspace gray -threshold 40% -bordercolor black -border 1 -trim \
            -format '%w %h %X %Y\n' info: 2>/dev/null
    done | tr -d + | awk '$1 > 1 && $2 > 1 { print $1 "x" $2 "+" $3 - 1 "+" $4 - 1 }' | uniq | tr '\n' ' ')
fi
# The buffers the program drew its window in, in order, repeats folded (not
# the cursor's, under 300 pixels wide): a size shown twice is a flip.
sizes=$(grep -o 'create_buffer(new id wl_buffer[@#][0-9]*, 0, [0-9]*, [0-9]*' "$log" |
    awk -F', ' '$3 >= 300 { print $3 "x" $4 }' | uniq | tr '\n' ' ')
buffer=${sizes% }
buffer=${buffer##* }
read -r wx wy ww wh < <(window_bounds) || fail "the compositor lists no window of the program"
physical() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }
px=$(physical "$wx") py=$(physical "$wy") pw=$(physical "$ww") ph=$(physical "$wh")

# A zbarimg that gives no symbol's corners (0.23.90 on Debian 12) does not
# find the symbol: the test says so and is skipped.
if [ -z "$(symbol_box "$work/start.png")" ] && [ -n "$(zbarimg --raw -q "$work/start.png" 2>/dev/null)" ] &&
    ! zbarimg --xml -q "$work/start.png" 2>/dev/null | grep -q '<polygon'; then
    echo "SKIP: zbarimg $(zbarimg --version 2>/dev/null) decodes but gives no symbol's corners"
    exit 77
fi

# The symbol: the dark pixels' box near zbar's polygon (the symbol reaches
# its picture's edges; the quiet zone is the panel's white).
box=$(symbol_box "$work/start.png")
decoded=no
[ -z "$box" ] || decoded=yes
[ -n "$box" ] || fail "no symbol decodes to the text: the window at $px $py $pw x $ph, buffer $buffer"
read -r bx by bw bh <<<"$box"
read -r sw sh sx sy <<<"$(convert "$work/start.png" -crop "${bw}x${bh}+${bx}+${by}" +repage -colorspace gray \
    -threshold 50% -format '%@' info: | tr 'x+' '  ')"
sx=$((bx + sx)) sy=$((by + sy))
colours=$(convert "$work/start.png" -crop "${sw}x${sh}+${sx}+${sy}" +repage -format %c histogram:info:- | grep -c .)

# The picture's width: the copied bitmap's.
copy_picture
wait_for 20 sh -c "wl-paste --list-types 2>/dev/null | grep -qx image/png" || fail "Ctrl+C on the picture copied no picture"
wl-paste --type image/png >"$work/copied.png"
picture=$(identify -format '%w' "$work/copied.png")

# The picture on screen where its dark pixels lie as in the copied picture
# (its last module can end a pixel before the picture does), and the pixels
# there that differ from the copied picture's.
read -r cw ch cx cy <<<"$(convert "$work/copied.png" -colorspace gray -threshold 50% -format '%@' info: | tr 'x+' '  ')"
convert "$work/start.png" -crop "${picture}x${picture}+$((sx - cx))+$((sy - cy))" +repage "$work/on-screen.png"
# compare exits 1 where the images differ; it prints the count either way.
differing=$(compare -metric AE "$work/copied.png" "$work/on-screen.png" null: 2>&1) || true

echo "$compositor at $scale, $length characters: window $pw x $ph at ($px, $py) physical (buffer $buffer)," \
    "symbol on screen $sw x $sh at ($sx, $sy), picture $picture px (its symbol $cw x $ch)," \
    "$colours colours, $differing pixels unlike the picture's, decodes: $decoded; buffers at start: $sizes" \
    "${frame_sizes:+; the window on screen, frame by frame: $frame_sizes}"
[ "$decoded" = yes ] || fail "the symbol does not decode"
if [ "$compositor" = mutter ]; then
    [ -n "$frame_sizes" ] || fail "no frame of the screen cast shows the window"
    # shellcheck disable=SC2086 # one word per frame
    tr ' ' '\n' <<<"$frame_sizes" | awk -F '[x+]' -v width="$width" -v height="$height" '
        NF == 4 && $3 > 3 && $4 > 3 && $3 + $1 < width - 3 && $4 + $2 < height - 3 { n++; w[n] = $1; h[n] = $2 }
        END { for (i = 1; i <= n; i++) if (w[i] > w[n] || h[i] > h[n] || (w[i] / h[i]) / (w[n] / h[n]) > 1.03 || (w[i] / h[i]) / (w[n] / h[n]) < 0.97) exit 1 }' ||
        fail "the window showed at another size before its own: $frame_sizes"
fi
[ "$colours" -le 2 ] || fail "the symbol has $colours colours, not only black and white"
[ "$sw" -eq "$cw" ] && [ "$sh" -eq "$ch" ] ||
    fail "the symbol is $sw x $sh on screen, $cw x $ch in the $picture px picture"
[ "$differing" = 0 ] || fail "$differing pixels on screen differ from the picture's"
[ "$sx" -ge "$px" ] && [ "$sy" -ge "$py" ] && [ $((sx + sw)) -le $((px + pw)) ] && [ $((sy + sh)) -le $((py + ph)) ] ||
    fail "the symbol lies outside the window"
[ "$px" -ge 0 ] && [ "$py" -ge 0 ] && [ $((px + pw)) -le "$width" ] && [ $((py + ph)) -le "$height" ] ||
    fail "the window lies off the output"
# The bright box is only what the output shows of the window. On weston the
# program's buffer is its window (Qt's title bar, no shadow) at scale 1: all
# of it must show.
[ "$compositor" != weston ] || [ "${pw}x$ph" = "$buffer" ] ||
    fail "the output shows $pw x $ph of the $buffer window"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
