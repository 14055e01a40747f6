#!/usr/bin/env bash
# The start on a scaled output, headless, with Qt's wayland platform and a
# 1920 x 1080 output: a text on the clipboard before the start, and a
# screenshot in physical pixels once the window shows. The symbol in it must
# be pure black and white, decode to the text, have the side the program's
# picture has (its width in the status bar; read from the picture Ctrl+C
# copies, which is that bitmap) and be that picture pixel for pixel, and lie
# on the output inside the window. Where the compositor resamples a buffer
# Qt drew at the next whole scale (no fractional scale), the picture is on
# a subsurface of its own that sway and KWin show 1:1, and all of that
# holds; not on mutter, which lays the window on half pixels and would
# filter that too: there the side must be the picture's to a pixel, and
# colours and pixels are not asked for. On sway and KWin a right click on
# the symbol must then open the picture's menu (what lies over the picture
# takes no input). It prints one line of figures: the window in physical
# pixels (the compositor's bounds times the scale, and the buffers the
# program drew), the symbol on screen, the picture's width, the colours in
# the symbol. On mutter, whose focus brings the text after the window has
# mapped, the text's owner answers late, and no frame of mutter's screen
# cast from before the start may show the window at another size than its
# own (a size flip at start); on weston all of the window must show.
#
# With a second scale (COMPOSITOR@SCALE@LENGTH@NEW_SCALE) the output's scale
# changes once the start is measured, as a user changes it in the running
# session, and the same figures must hold again at the new scale.
#
# With grow instead (kwin@SCALE@LENGTH@grow), a text three times as long is
# pasted over the first once the start is measured, and a left click on the
# picture grows the shown window to it: KWin shows it anew, so Qt makes its
# window surface anew (and the picture's subsurface with it), and the same
# figures must hold again for the new text.
#
# Usage: scale_end_to_end.sh PROGRAM COMPOSITOR@SCALE[@LENGTH[@NEW_SCALE]] POINTER SYMBOL_BOX
#   COMPOSITOR: sway (tiled), sway-floating, kwin (scaled through
#   kscreen-doctor) or mutter (scaled framebuffers, the monitor's scale
#   through its DisplayConfig, the nearest that mutter offers) or weston
#   (its X11 backend in a private Xvfb, at scale 1 only; the window grows
#   after it is shown, as weston's focus brings the text);
#   SCALE: the output's, such as 1.25, 1.5 or 2; LENGTH: the text's, 300
#   characters unless given (2,000 make a window as tall as the output).
#   POINTER: the tests' wayland_virtual_pointer (KWin's keyboard);
#   SYMBOL_BOX: the tests' wayland_symbol_box (where the symbol lies)
# Run as root, it runs itself as the unprivileged user vellumark-e2e, as the
# other Wayland tests do (sway refuses root; KWin runs as a plain copy).
set -euo pipefail
trap 'echo "scale_end_to_end.sh: line $LINENO failed: $BASH_COMMAND" >&2' ERR
program=$(realpath "$1")
setup=$2
pointer=$(realpath "$3")
# The copy that runs as the test user has its own beside it.
symbol_box_tool=$(realpath "${4:-$(dirname "$0")/wayland_symbol_box}")
IFS=@ read -r compositor scale length new_scale <<<"$setup"
length=${length:-300}
case "$compositor" in sway | sway-floating | kwin | mutter | weston) ;; *) echo "unknown compositor: $compositor" >&2; exit 2 ;; esac
[[ "$scale" =~ ^[0-9]+(\.[0-9]+)?$ ]] && [[ "$length" =~ ^[0-9]+$ ]] &&
    [[ -z "$new_scale" || "$new_scale" =~ ^[0-9]+(\.[0-9]+)?$ || "$compositor@$new_scale" = kwin@grow ]] ||
    { echo "no scale or length in $setup" >&2; exit 2; }
[ "$compositor" != weston ] || { [[ "$scale" =~ ^1(\.0*)?$ ]] && [ -z "$new_scale" ]; } ||
    { echo "weston runs at scale 1 only here" >&2; exit 2; }

lib=$(dirname "$0")/session.sh
[ -f "$lib" ] || lib=$(dirname "$0")/../../../scripts/lib/session.sh
source "$lib"
kwin_copy=()
[ "$compositor" != kwin ] || kwin_copy=("$(command -v kwin_wayland)")
run_copy_as_test_user "$0" "$program" "$setup" "$pointer" "$symbol_box_tool" ${kwin_copy[@]+"${kwin_copy[@]}"}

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
    start_private_xvfb "${width}x${height}"
    kwin_x11_display=$private_x11_display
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
    # The window is told from weston 14's grey background by its brightness;
    # on weston 10 (Debian 12) the bright box took 1798 x 1036 px for a
    # 968 x 968 window.
    weston_version=$(dpkg-query -W -f '${Version}' weston 2>/dev/null || echo 0)
    if [ "${weston_version%%.*}" -lt 14 ]; then
        echo "SKIP: on weston $weston_version the window is not told from the background by its brightness"
        exit 77
    fi
    start_weston "${width}x${height}"
    ;;
esac
await_compositor "$compositor" 30
echo "$compositor runs on $WAYLAND_DISPLAY"

# set_scale SCALE: the output's scale as the desktop's own settings set it:
# sway's output command, Plasma's kscreen-doctor, mutter's DisplayConfig
# (there the nearest scale that mutter offers). $scale becomes the new one.
set_scale() {
    case "$compositor" in
    sway*)
        swaymsg output HEADLESS-1 scale "$1" >/dev/null || fail "sway took no scale $1"
        scale=$1
        ;;
    kwin)
        QT_QPA_PLATFORM=wayland kscreen-doctor "output.X11-0.scale.$1" >"$work/kscreen.log" 2>&1 ||
            fail "kscreen-doctor did not set the scale: $(tail -n 3 "$work/kscreen.log")"
        wait_for 10 sh -c "QT_QPA_PLATFORM=wayland kscreen-doctor -j 2>/dev/null | python3 -c 'import json, sys; sys.exit(abs(json.load(sys.stdin)[\"outputs\"][0][\"scale\"] - $1) > 1e-3)'" ||
            fail "the output's scale is not $1: $(QT_QPA_PLATFORM=wayland kscreen-doctor -o 2>&1 | tail -n 5)"
        scale=$1
        ;;
    mutter)
        scale=$(python3 - "$1" <<'EOF'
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
        ;;
    esac
}
if [ "$compositor" = kwin ]; then
    kwin_version=$(dpkg-query -W -f '${Version}' kwin-wayland)
    kwin_version=${kwin_version#*:}
    export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=${kwin_version%%.*}
    # The output's scale as Plasma's settings set it, before the program
    # starts.
    command -v kscreen-doctor >/dev/null || fail "kscreen-doctor missing: install libkscreen-bin (libkf5screen-bin on Debian 12)"
    set_scale "$scale"
    coproc INPUT { "$work/pointer" "$width" "$height" 2>"$work/input.log"; }
    pids+=("$INPUT_PID")
elif [ "$compositor" = mutter ]; then
    export XDG_CURRENT_DESKTOP=GNOME
    set_scale "$scale"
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
    # A pointer (sway's seat has none), in the output's physical pixels.
    coproc INPUT { "$work/pointer" "$width" "$height" 2>"$work/input.log"; }
    pids+=("$INPUT_PID")
fi

# The window's bounds in the output's logical pixels, "X Y W H": sway's
# tree, KWin's script (kwin_window), or mutter's and weston's bright pixels.
window_bounds() {
    if [ "$compositor" = weston ]; then
        # The window's white panels and light title bar on weston's grey
        # background (under 60 % bright), below its 32-pixel panel, whose
        # clock is white.
        local x y w h
        read -r x y w h < <(convert "$work/shown.png" -crop "${width}x$((height - 32))+0+32" +repage \
            -colorspace gray -threshold 70% -bordercolor black -border 1 -trim -format '%X %Y %w %h\n' info: 2>/dev/null | tr -d +)
        echo $((x - 1)) $((y - 1 + 32)) "$w" "$h"
    elif [ "$compositor" = mutter ]; then
        # The screenshot's bright box (title bar, frame and white panels)
        # on mutter's dark background, Qt's shadow left out, as in
        # desktop_end_to_end.sh; in logical pixels.
        local x y w h
        read -r x y w h < <(convert "$work/shown.png" -colorspace gray -threshold 40% \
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
# copy_picture: Tab to the picture, Ctrl+C, and Tab back to the memo, so
# that the picture's focus frame is not on the next screenshot.
copy_picture() {
    if [ "$compositor" = weston ]; then
        DISPLAY=$weston_x11_display xdotool key Tab sleep 0.1 key ctrl+c sleep 0.1 key Tab
    elif [[ "$compositor" != sway* ]]; then
        echo "key 15" >&"${INPUT[1]}"
        echo "key 29 46" >&"${INPUT[1]}"
        echo "key 15" >&"${INPUT[1]}"
    else
        wtype -s 300 -k Tab -s 100 -M ctrl -k c -m ctrl -s 100 -k Tab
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
    # The text's owner answers late, as a busy program does: stopped now,
    # and continued once the program's read has asked it for the text and
    # waited owner_lateness for it (within the 1 s Qt's read waits). Qt's
    # read holds the program that long, and a window shown before the text
    # came shows its first size on screen meanwhile.
    kill -STOP "$clipboard_owner"
    owner_lateness=0.6
fi
log=$work/program.log
WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland "$work/vellumark" >/dev/null 2>"$log" &
app=$!
pids+=("$app")

# symbol_box IMAGE: "X Y W H" around the symbol that decodes to the text
# (wayland_symbol_box); nothing where none does.
symbol_box() { "$work/wayland_symbol_box" "$1" "$work/text.txt" || true; }
decodes() { screenshot "$work/screen.png" 2>/dev/null && [ -n "$(symbol_box "$work/screen.png")" ]; }
drew_window() { grep -qE 'create_buffer\(new id wl_buffer[@#][0-9]+, 0, [0-9]{3,}' "$log"; }
wait_for 10 drew_window || fail "the program drew no window"
if [ "$compositor" = mutter ]; then
    asked_for_text() { grep -qE -- '-> wl_data_offer[@#][0-9]+\.receive\("text/' "$log"; }
    wait_for 10 asked_for_text || fail "the program never asked the clipboard's owner for the text"
    # The lateness itself, not a wait for anything: the owner stays silent.
    # Continued at once, the old start's design-size window showed in
    # too few frames to be told from mutter's zoom (751 x 539, then
    # 768 x 552 at 1.5), and the test passed without the fix.
    sleep "$owner_lateness"
    kill -CONT "$clipboard_owner"
fi
# Then until two screenshots in a row are the same: mutter animates a new
# window's first appearance, and a frame of that zoom decodes but is scaled.
settled() {
    cp "$work/screen.png" "$work/before.png"
    screenshot "$work/screen.png" 2>/dev/null &&
        [ "$(compare -metric AE "$work/before.png" "$work/screen.png" null: 2>&1)" = 0 ]
}
# physical LOGICAL [LENGTH]: the physical pixel of the logical edge LOGICAL
# (plus LENGTH), to the nearest.
physical() { awk -v v="$1" -v l="${2:-0}" -v s="$scale" 'BEGIN { printf "%d", (v + l) * s + 0.5 }'; }

# logged PATTERN: how many lines of the program's protocol log match
# PATTERN; logged_beyond COUNT PATTERN: more than COUNT do.
logged() { grep -cE -- "$1" "$log" || true; }
logged_beyond() { [ "$(logged "$2")" -gt "$1" ]; }
# The program's clipboard selections, and whether it has the keyboard focus
# now (the last of its keyboard's enter and leave events).
set_selection='-> wl_data_device[@#][0-9]+\.set_selection\(wl_data_source'
has_keyboard_focus() { grep -oE 'wl_keyboard[@#][0-9]+\.(enter|leave)\(' "$log" | tail -n 1 | grep -q enter; }

# no_flip_at_start: mutter's screen cast ends, and every frame of it
# showed the window at its own size.
no_flip_at_start() {
    local frame_sizes
    # The window's box in each frame recorded (mutter's bright pixels, as in
    # window_bounds), repeats folded. mutter zooms a new window in, about
    # its centre, so the window grows to its size in its first frames; a
    # box of another shape than the last, or larger, is a window shown at
    # another size first: a size flip at start. A box within 3 pixels of the
    # output's edge may be cut by it (mutter moves a window placed partly
    # off the output onto it; the window's last rows are its dim frame), and
    # says nothing of the window's size.
    kill -TERM "$recorder"
    wait_for 20 sh -c "! kill -0 $recorder 2>/dev/null" || fail "mutter's screen cast did not end"
    frame_sizes=$(for frame in "$work"/frames/*.png; do
        convert "$frame" -colorspace gray -threshold 40% -bordercolor black -border 1 -trim \
            -format '%w %h %X %Y\n' info: 2>/dev/null
    done | tr -d + | awk '$1 > 1 && $2 > 1 { print $1 "x" $2 "+" $3 - 1 "+" $4 - 1 }' | uniq | tr '\n' ' ')
    echo "the window on screen at start, frame by frame: $frame_sizes"
    [ -n "$frame_sizes" ] || fail "no frame of the screen cast shows the window"
    tr ' ' '\n' <<<"$frame_sizes" | awk -F '[x+]' -v width="$width" -v height="$height" '
        NF == 4 && $3 > 3 && $4 > 3 && $3 + $1 < width - 3 && $4 + $2 < height - 3 { n++; w[n] = $1; h[n] = $2 }
        END { for (i = 1; i <= n; i++) if (w[i] > w[n] || h[i] > h[n] || (w[i] / h[i]) / (w[n] / h[n]) > 1.03 || (w[i] / h[i]) / (w[n] / h[n]) < 0.97) exit 1 }' ||
        fail "the window showed at another size before its own: $frame_sizes"
}

# measure WHEN: once a screenshot decodes (or after 30 s: a picture cut off
# never decodes; on a loaded machine mutter's screen casts take a while) and
# the screen has settled, the figures of the symbol on screen against the
# picture that Ctrl+C copies, and the checks on them. WHEN names the moment
# in the figures' line ("start", "after the change to 2").
measure() {
    local when=$1
    # A Qt or compositor without fractional scales draws at the next whole
    # scale, and the compositor resamples the buffer to the output's (Qt
    # 6.4, sway 1.7, KWin 5.27 and mutter 43 on Debian 12). The picture's
    # own subsurface is shown 1:1 by sway and KWin; the program makes none
    # on mutter, which lays the window on half pixels.
    local resampled=no
    if [ "$compositor" = mutter ] && [[ "$scale" == *.* ]] && ! [[ "$scale" =~ \.0*$ ]] &&
        ! grep -q 'wp_fractional_scale_manager_v1[@#][0-9]*\.get_fractional_scale' "$log"; then
        resampled=yes
    fi
    poll_until 30 decodes || screenshot "$work/screen.png"
    echo "the window shows ($when); measuring"
    poll_until 5 settled || true
    cp "$work/screen.png" "$work/shown.png"
    # Before the copy's keys, which show the focus frame.
    [ "$when" != start ] || [ "$compositor" != mutter ] || no_flip_at_start
    cp "$work/screen.png" "$work/$(tr -c 'a-z0-9\n' _ <<<"$when").png"
    # The buffers the program drew its window in, in order, repeats folded
    # (not the cursor's, under 300 pixels wide): a size shown twice is a flip.
    local sizes buffer
    sizes=$(grep -o 'create_buffer(new id wl_buffer[@#][0-9]*, 0, [0-9]*, [0-9]*' "$log" |
        awk -F', ' '$3 >= 300 { print $3 "x" $4 }' | uniq | tr '\n' ' ')
    buffer=${sizes% }
    buffer=${buffer##* }
    local wx wy ww wh
    read -r wx wy ww wh < <(window_bounds) || fail "the compositor lists no window of the program"
    # Its edges in physical pixels, each rounded on its own: a tile's
    # bottom at 720 logical is 1,080 px at 1.5, whichever way its top rounds.
    local px py pw ph
    px=$(physical "$wx") py=$(physical "$wy")
    pw=$(($(physical "$wx" "$ww") - px)) ph=$(($(physical "$wy" "$wh") - py))

    # The symbol: the dark pixels' box near its corners (the symbol reaches
    # its picture's edges; the quiet zone is the panel's white).
    local box decoded=no bx by bw bh sw sh sx sy colours
    box=$(symbol_box "$work/shown.png")
    [ -z "$box" ] || decoded=yes
    [ -n "$box" ] || fail "$when: no symbol decodes to the text: the window at $px $py $pw x $ph, buffer $buffer"
    read -r bx by bw bh <<<"$box"
    read -r sw sh sx sy <<<"$(convert "$work/shown.png" -crop "${bw}x${bh}+${bx}+${by}" +repage -colorspace gray \
        -threshold 50% -format '%@' info: | tr 'x+' '  ')"
    sx=$((bx + sx)) sy=$((by + sy))
    colours=$(convert "$work/shown.png" -crop "${sw}x${sh}+${sx}+${sy}" +repage -format %c histogram:info:- | grep -c .)

    # The picture's width: the copied bitmap's, copied anew each time. The
    # copy is the program's next clipboard selection (its own protocol log
    # tells it), read once: without data control (mutter) each wl-paste
    # takes the keyboard focus for a moment, so the copy's keys wait until
    # the window has the focus again, and the clipboard is not polled.
    local picture cw ch cx cy differing selections
    selections=$(logged "$set_selection")
    wait_for 20 has_keyboard_focus || fail "$when: the window did not get the keyboard focus back for the copy"
    copy_picture
    wait_for 20 logged_beyond "$selections" "$set_selection" ||
        fail "$when: Ctrl+C on the picture set no clipboard selection"
    wl-paste --type image/png >"$work/copied.png" || fail "$when: the clipboard gives no picture"
    picture=$(identify -format '%w' "$work/copied.png")

    # The picture on screen where its dark pixels lie as in the copied
    # picture (its last module can end a pixel before the picture does), and
    # the pixels there that differ from the copied picture's.
    read -r cw ch cx cy <<<"$(convert "$work/copied.png" -colorspace gray -threshold 50% -format '%@' info: | tr 'x+' '  ')"
    convert "$work/shown.png" -crop "${picture}x${picture}+$((sx - cx))+$((sy - cy))" +repage "$work/on-screen.png"
    # compare exits 1 where the images differ; it prints the count either way.
    differing=$(compare -metric AE "$work/copied.png" "$work/on-screen.png" null: 2>&1) || true

    echo "$compositor at $scale ($when), $length characters: window $pw x $ph at ($px, $py) physical (buffer $buffer)," \
        "symbol on screen $sw x $sh at ($sx, $sy), picture $picture px (its symbol $cw x $ch)," \
        "$colours colours, $differing pixels unlike the picture's, decodes: $decoded; buffers so far: $sizes"
    if [ "$resampled" = yes ]; then
        # Qt scales the picture to its whole-number buffer and mutter
        # scales that back, filtered: the side on screen is the status
        # bar's to a pixel, the pixels need not be the picture's.
        echo "the compositor resamples the program's buffer: colours and pixels are not checked"
        [ $((sw - cw)) -ge -1 ] && [ $((sw - cw)) -le 1 ] && [ $((sh - ch)) -ge -1 ] && [ $((sh - ch)) -le 1 ] ||
            fail "$when: the symbol is $sw x $sh on screen, $cw x $ch in the $picture px picture"
    else
        [ "$colours" -le 2 ] || fail "$when: the symbol has $colours colours, not only black and white"
        [ "$sw" -eq "$cw" ] && [ "$sh" -eq "$ch" ] ||
            fail "$when: the symbol is $sw x $sh on screen, $cw x $ch in the $picture px picture"
        [ "$differing" = 0 ] || fail "$when: $differing pixels on screen differ from the picture's"
    fi
    symbol_middle="$((sx + sw / 2)) $((sy + sh / 2))"
    [ "$sx" -ge "$px" ] && [ "$sy" -ge "$py" ] && [ $((sx + sw)) -le $((px + pw)) ] && [ $((sy + sh)) -le $((py + ph)) ] ||
        fail "$when: the symbol lies outside the window"
    [ "$px" -ge 0 ] && [ "$py" -ge 0 ] && [ $((px + pw)) -le "$width" ] && [ $((py + ph)) -le "$height" ] ||
        fail "$when: the window lies off the output"
    # The bright box is only what the output shows of the window. On weston
    # the program's buffer is its window (Qt's title bar, no shadow) at
    # scale 1: all of it must show.
    [ "$compositor" != weston ] || [ "${pw}x$ph" = "$buffer" ] ||
        fail "$when: the output shows $pw x $ph of the $buffer window"
}

measure start
# The picture's own subsurface takes no input: a right click on the symbol
# on screen reaches the picture below it, whose context menu opens (on sway
# and KWin, whose pointer the test drives; Esc closes the menu again).
if [[ "$compositor" =~ ^(sway|sway-floating|kwin)$ ]]; then
    # pointer COMMAND X Y [BUTTON]: X and Y in physical pixels of the output;
    # KWin's fake input takes them in logical ones.
    pointer() {
        local x=$2 y=$3
        [ "$compositor" != kwin ] || { x=$(awk -v v="$x" -v s="$scale" 'BEGIN { printf "%d", v / s }'); y=$(awk -v v="$y" -v s="$scale" 'BEGIN { printf "%d", v / s }'); }
        echo "$1 $x $y${4:+ $4}" >&"${INPUT[1]}"
    }
    popup='xdg_popup[@#][0-9]+\.configure\('
    popups_before=$(logged "$popup")
    # shellcheck disable=SC2086 # two numbers
    pointer click $symbol_middle 273
    wait_for 10 logged_beyond "$popups_before" "$popup" || fail "a right click on the symbol at $symbol_middle opened no menu"
    echo "a right click on the symbol opened the picture's menu"
    if [ "$compositor" = kwin ]; then echo "key 1" >&"${INPUT[1]}"; else wtype -s 300 -k Escape; fi
    menu_closed() { grep -qE 'xdg_popup[@#][0-9]+\.popup_done\(|-> xdg_popup[@#][0-9]+\.destroy\(' "$log"; }
    wait_for 10 menu_closed || fail "Esc did not close the picture's menu"
    # The cursor off the window, out of the next screenshot's symbol: in
    # the output's corner at (0, 0), which stays there when the scale
    # changes (its far corner at 2 lies mid-output at 1.25).
    pointer move 0 0
fi
if [ "$new_scale" = grow ]; then
    length=$((length * 3))
    python3 -c 'import sys; n = int(sys.argv[1]); sys.stdout.write(("Grown and shown anew, still whole, " * n)[:n])' "$length" >"$work/text.txt"
    serve_wayland_clipboard "$work/text.txt"
    rm -f "$work/screen.png"
    toplevel='get_toplevel\(new id xdg_toplevel'
    toplevels_before=$(logged "$toplevel")
    # Ctrl+A and Ctrl+V in the text box, then a left click on the picture.
    echo "key 29 30" >&"${INPUT[1]}"
    echo "key 29 47" >&"${INPUT[1]}"
    wait_for 20 decodes || fail "the pasted text's picture does not show"
    # shellcheck disable=SC2086 # two numbers
    pointer click $symbol_middle 272
    wait_for 10 logged_beyond "$toplevels_before" "$toplevel" || fail "the grown window was not shown anew"
    pointer move 0 0
    measure "after the window grew"
elif [ -n "$new_scale" ]; then
    # A screenshot of the old scale must not pass for the new one: the
    # measuring begins once the program has drawn for the new scale, which
    # reaches it as its output's new logical size (xdg-output) or its
    # surface's preferred scale, once it commits a frame after that.
    rm -f "$work/screen.png"
    told=$(wc -l <"$log")
    set_scale "$new_scale"
    echo "the output's scale is now $scale"
    redrew() {
        tail -n +"$((told + 1))" "$log" | awk '/logical_size\(|preferred_scale\(/ { seen = 1 } seen && /-> wl_surface[@#][0-9]+\.commit\(\)/ { found = 1; exit } END { exit !found }'
    }
    wait_for 10 redrew || fail "the program drew nothing for the scale $scale"
    measure "after the change to $scale"
fi
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
