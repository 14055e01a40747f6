#!/usr/bin/env bash
# The start on the desktops' compositors, headless, with Qt's wayland
# platform, a 1280 x 1024 output and a text on the clipboard before the
# start, which the compositor offers only with the window's first focus.
#
# kwin, mutter: the start-up text's window has the auto-scaled size without
#        a click, frame included, inside the output, and its screenshot
#        decodes (on KWin under a title bar): 512 x 512 for a short text,
#        1024 x 1024 for 2,000 bytes, with no size shown twice at start (a
#        flip back and forth) and the window's toplevel made once (on KWin
#        the text is read before the window maps, through data control,
#        where the window was once made again at its grown size, which
#        blinked). A click on the picture gives the
#        same bounds again (shown once a text typed after it shows; typing
#        does not scale); after that short text, a click gives
#        512 x 512 (the sizes from KWin's window list and, on mutter, from a
#        screenshot, a PipeWire screen cast).
# kwin, sway: one error box for a too-long start-up text, and the program
#        is usable after OK (a typed text's symbol decodes).
# A too-long text is tried as 3,000 bytes in 30 lines ending in LF, the same
# in CR LF, and 16 MiB; the boxes are the program's toplevels of a fixed size
# (WAYLAND_DEBUG). Read through data control before the window is shown, the
# text's box comes before the window, which follows once it is closed.
#
# The compositors refuse to run as root (sway) or cannot use their file
# capability here (KWin, run as a plain copy): as root, the test runs itself
# as the unprivileged user vellumark-e2e, which it creates when missing.
# Usage: desktop_end_to_end.sh PROGRAM kwin|mutter|sway POINTER
#   POINTER: the tests' wayland_virtual_pointer (KWin's pointer and keyboard)
set -euo pipefail
program=$(realpath "$1")
compositor=$2
pointer=$(realpath "$3")
case "$compositor" in kwin | mutter | sway) ;; *) echo "unknown compositor: $compositor" >&2; exit 2 ;; esac

lib=$(dirname "$0")/session.sh
[ -f "$lib" ] || lib=$(dirname "$0")/../../../scripts/lib/session.sh
source "$lib"
# KWin's copy runs without the file capability.
kwin_copy=()
[ "$compositor" != kwin ] || kwin_copy=("$(command -v kwin_wayland)")
run_copy_as_test_user "$0" "$program" "$compositor" "$pointer" ${kwin_copy[@]+"${kwin_copy[@]}"}

in_test_user_work

# KWin and mutter keep their state on their own session bus.
if [ "$compositor" != sway ] && [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    exec dbus-run-session -- "$0" "$@"
fi

case "$compositor" in
kwin)
    # KWin draws its output into a window on a private Xvfb, whose screen is
    # the output: its pixels are the screenshot. KWin 6's virtual backend
    # has no screenshot interface for clients (measured on KWin 6.3).
    start_private_xvfb "1280x1024"
    kwin_x11_display=$private_x11_display
    # Without the checks, the tests' clients may use the fake-input protocol
    # (the pointer and keyboard).
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$work/kwin_wayland" --x11-display "$kwin_x11_display" \
        --width 1280 --height 1024 --socket wayland-e2e >"$work/compositor.log" 2>&1 &
    pids+=($!)
    ;;
mutter) start_mutter 1280x1024 ;;
sway)
    printf 'output HEADLESS-1 resolution 1280x1024\n' >"$work/sway.conf"
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$work/sway.conf" >"$work/compositor.log" 2>&1 &
    pids+=($!)
    ;;
esac
await_compositor "$compositor" 30

# The session's environment, as each desktop gives it to its programs: Qt
# picks its platform theme and, on GNOME, its window decoration from it.
# Set once the compositor runs: KWin 6.3 on its X11 backend crashes at its
# start with the three KDE variables in its own environment (measured on
# Debian 13; in a Plasma session they are set for it as well).
case "$compositor" in
kwin)
    # Plasma's major version, as KWin's package has it: 4:5.27.5-... on
    # Debian 12, 4:6.3.6-... on Debian 13.
    kwin_version=$(dpkg-query -W -f '${Version}' kwin-wayland)
    kwin_version=${kwin_version#*:}
    export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=${kwin_version%%.*}
    ;;
mutter) export XDG_CURRENT_DESKTOP=GNOME ;;
esac
echo "$compositor runs on $WAYLAND_DISPLAY"
if [ "$compositor" = sway ]; then
    # A keyboard that stays for the whole test. Each wtype call adds a
    # virtual keyboard of its own; with none besides, the seat's keyboard
    # came and went with each call, the program bound a new one each time,
    # and sway dropped the keys sent before it had (measured under load on
    # sway 1.7: after the 16 MiB text's box closed, Ctrl+A and the first
    # letters were lost, a "b" went to the end of the text, and the program
    # rightly opened another error box, which took every later key).
    wtype -k F24 -s 86400000 &
    pids+=($!)
fi

# KWin: the screen as PNG, from the Xvfb that shows KWin's output (the
# program's window on it: kwin_window, in session.sh).
kwin_screenshot() {
    DISPLAY=$kwin_x11_display import -window root "$1"
}

# The input devices: KWin's fake input (the tests' pointer program), and
# mutter's remote desktop, whose seat has a keyboard, and so gives windows
# the focus, only once a session sent a key. Both take lines on standard
# input: "click X Y BUTTON" and "key CODE..." (evdev codes).
start_input() {
    case "$compositor" in
    kwin) coproc INPUT { "$work/pointer" 1280 1024 2>"$work/input.log"; } ;;
    mutter)
        coproc INPUT { python3 -u -c "$(mutter_input_script)" 2>"$work/input.log"; }
        local ready
        read -r -t 20 ready <&"${INPUT[0]}" && [ "$ready" = ready ] ||
            fail "mutter's remote desktop gave no input: $(cat "$work/input.log")"
        ;;
    esac
    pids+=("$INPUT_PID")
}
input() { echo "$*" >&"${INPUT[1]}"; }

# type_text TEXT: selects all of the memo and types TEXT (lower-case letters).
type_text() {
    if [ "$compositor" = sway ]; then
        wtype -s 300 -M ctrl -k a -m ctrl -s 100 "$1"
        return
    fi
    local -A code=([a]=30 [b]=48 [e]=18 [l]=38 [s]=31 [u]=22)
    input key 29 30
    local i letter
    for ((i = 0; i < ${#1}; i++)); do
        letter=${1:i:1}
        input key "${code[$letter]}"
    done
}
press_return() {
    if [ "$compositor" = sway ]; then wtype -s 300 -k Return; else input key 28; fi
}

# start_with FILE: the program, started with FILE's text on the clipboard,
# logging its Wayland requests to program.log. On a loaded machine the
# compositor can take longer to make wl-copy's source the selection than the
# program waits after its first focus, so the program starts once the
# clipboard gives the text back.
app=
start_with() {
    serve_wayland_clipboard "$1"
    log=$work/program-$(basename "$1" .txt).log
    WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland "$work/vellumark" >/dev/null 2>"$log" &
    app=$!
    pids+=("$app")
}
stop_program() {
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
}
# toplevels: how many toplevels the program made, its window and its boxes.
toplevels() {
    local count
    count=$(grep -c 'get_toplevel(' "$log" 2>/dev/null) || true
    echo "${count:-0}"
}
# boxes_made, box_opened: the error boxes made so far, and whether one was.
boxes_made() {
    local made
    read -r made _ < <(wayland_toplevels "$log")
    echo "$made"
}
box_opened() { [ "$(boxes_made)" -ge 1 ]; }
# box_open: an error box is open.
box_open() {
    local boxes_open
    read -r _ _ boxes_open _ < <(wayland_toplevels "$log")
    [ "$boxes_open" -ge 1 ]
}
# box_closed: no box open, and the main window open.
box_closed() {
    local boxes_open windows_open
    read -r _ _ boxes_open windows_open < <(wayland_toplevels "$log")
    [ "$boxes_open" -eq 0 ] && [ "$windows_open" -eq 1 ]
}

# screenshot FILE: the whole output.
screenshot() {
    case "$compositor" in
    kwin) kwin_screenshot "$1" 2>>"$work/screenshot.log" ;;
    mutter) mutter_screenshot "$1" 2>>"$work/screenshot.log" ;;
    sway) grim "$1" 2>/dev/null ;;
    esac
}
decodes_to() { [ "$(zbarimg --raw -q "$work/screen.png" 2>/dev/null)" = "$1" ]; }

# title_bar_at X Y WIDTH: the window whose frame starts there shows a title
# bar: the middle half of its row 5 pixels below the top is not the white of
# the picture's panel (a frameless window shows the panel there).
title_bar_at() {
    local mean
    mean=$(convert "$work/screen.png" -crop "$(($3 / 2))x1+$(($1 + $3 / 4))+$(($2 + 5))" \
        -colorspace gray -format '%[fx:mean]' info: 2>/dev/null) || return 1
    awk -v mean="$mean" 'BEGIN { exit !(mean < 0.97) }'
}
# window_is W H TEXT: the program's window, frame included, is W x H inside
# the output, and a screenshot decodes to TEXT. KWin tells the window's
# bounds; on mutter they are the bright pixels of the screenshot (title bar,
# frame and white panels) on the dark background, which is at most 22 % grey
# (mutter 48's blue). Qt 6.8's GNOME-style decoration draws the window's top
# and bottom edge as a line blended into its shadow, 54 % grey there: a
# shadow, darker than the background, is no part of the window.
window_is() {
    local x y w h
    : >"$work/window"
    if [ "$compositor" = kwin ]; then
        read -r x y w h < <(kwin_window) || return 1
        screenshot "$work/screen.png" || return 1
    else
        screenshot "$work/screen.png" || return 1
        read -r x y w h < <(convert "$work/screen.png" -colorspace gray -threshold 40% \
            -bordercolor black -border 1 -trim -format '%X %Y %w %h' info: 2>/dev/null | tr -d +)
        x=$((x - 1)) y=$((y - 1))
    fi
    echo "$x $y $w $h" >"$work/window"
    [ "$compositor" != kwin ] || title_bar_at "$x" "$y" "$w" || { echo "$x $y $w $h, no title bar" >"$work/window"; return 1; }
    # Each screenshot kept, named after the run, for VELLUMARK_E2E_KEEP.
    cp "$work/screen.png" "$work/$(basename "$log" .log)-$((++shots)).png"
    [ "$w" -eq "$1" ] && [ "$h" -eq "$2" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] &&
        [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 1024 ] && decodes_to "$3"
}
shots=0
# window: the bounds found last, or why there were none.
window() {
    if [ -s "$work/window" ]; then
        cat "$work/window"
    else
        echo "not found ($(tail -n 2 "$work/screenshot.log" 2>/dev/null))"
    fi
}

# window_sizes: the sizes of the buffers the program drew its windows in so
# far (not the cursor's, under 300 pixels wide), in order, repeats folded.
window_sizes() {
    grep -o 'create_buffer(new id wl_buffer[@#][0-9]*, 0, [0-9]*, [0-9]*' "$log" |
        awk -F', ' '$3 >= 300 { print $3 "x" $4 }' | uniq
}

# click_picture: a left click on the picture, the window's upper part.
click_picture() {
    local x y w h
    read -r x y w h <"$work/window"
    input click $((x + w / 2)) $((y + h / 3)) 272
}

if [ "$compositor" != sway ]; then
    start_input
    printf 'Short text' >"$work/short.txt"
    # 2,000 bytes: version 34 at the lowest level, and the auto-scale asks for
    # the largest square that fits the 1,024-pixel height.
    python3 -c 'import sys; sys.stdout.write(("0123456789abcdefghij" * 100)[:2000])' >"$work/long.txt"
    for name in short long; do
        size=512 text=$(cat "$work/$name.txt")
        [ "$name" = long ] && size=1024
        start_with "$work/$name.txt"
        wait_for 60 window_is "$size" "$size" "$text" ||
            fail "$name text: the window is $(window), not $size x $size inside the output with a decoding symbol"
        echo "$name text: the window is $size x $size outer ($(window)), inside the output, and its symbol decodes"
        # No size flips back: a stale configure's size, once shown, was
        # followed by the program's size again.
        flipped=$(window_sizes | sort | uniq -d)
        [ -z "$flipped" ] || fail "$name text: the window went back to $flipped at start ($(window_sizes | tr '\n' ' '))"
        echo "$name text: the window's sizes at start: $(window_sizes | tr '\n' ' ')"
        # Made once: a window hidden and shown again is a new toplevel,
        # which showed as a blink (KWin 5.27 and 6.3, before the text was
        # read ahead of the first show).
        [ "$(toplevels)" -eq 1 ] ||
            fail "$name text: the program made $(toplevels) toplevels at start, not its window once"
        echo "$name text: the window's toplevel was made once"
        click_picture
        # The click's auto-scale gives the same bounds: the window stays.
        # That shows once the program has handled the click, and so once it
        # has handled a text typed after it, which does not scale.
        type_text usable
        wait_for 30 window_is "$size" "$size" usable ||
            fail "$name text: after a click and a typed text the window is $(window), not $size x $size with the typed text's symbol"
        echo "$name text: a click on the picture keeps the bounds, a text typed after it too ($(window))"
        if [ "$name" = long ]; then
            # A click then asks for the typed text's size.
            click_picture
            wait_for 30 window_is 512 512 usable ||
                fail "typed text: after a click the window is $(window), not 512 x 512"
            echo "typed text: the symbol decodes, and a click makes the window 512 x 512 ($(window))"
        fi
        stop_program
    done
    [ "$compositor" = mutter ] && exit 0
fi

# One box for a too-long start-up text, whatever its line breaks.
python3 - "$work" <<'EOF'
import sys
work = sys.argv[1]
line = "x" * 99
open(f"{work}/lf.txt", "w", newline="").write("\n".join([line] * 30) + "\n")
open(f"{work}/crlf.txt", "w", newline="").write("\r\n".join([line[:-1]] * 30) + "\r\n")
open(f"{work}/huge.txt", "w", newline="").write(("y" * 1023 + "\n") * (1 << 14))
EOF
# Select all and type: the same text however often it is tried, so it is
# typed again until the program, still busy with a large text, takes the keys.
types_usable() {
    type_text usable && screenshot "$work/screen.png" && decodes_to usable
}
for name in lf crlf huge; do
    start_with "$work/$name.txt"
    wait_for 30 box_opened || fail "$name: no error box opened"
    # The clipboard's text is waited for 2 s after the first focus: a pile
    # of boxes would grow within that time, and no event tells that none
    # will come. A negative check: the box stays the only one for 3 s.
    holds_for 3 eval '[ "$(boxes_made)" -eq 1 ]' ||
        fail "$name: the start opened $(boxes_made) error boxes"
    echo "$name ($(wc -c <"$work/$name.txt") bytes): one error box"
    # OK closes the box; the memo then takes a typed text. A Return that
    # comes before the compositor has given the box the keyboard is lost
    # (seen on a loaded machine with KWin), so it is pressed again while the
    # box is still open 5 s later; never once the box has gone, since a
    # Return in a memo that holds a text too long changes it and opens
    # another box.
    return_closes_box() { ! box_open || press_return; poll_until 5 box_closed; }
    wait_for 30 return_closes_box ||
        fail "$name: after Return, boxes made, windows made, boxes open, windows open: $(wayland_toplevels "$log")"
    [ "$(boxes_made)" -eq 1 ] || fail "$name: $(boxes_made) error boxes by the time the window showed"
    wait_for 60 types_usable || fail "$name: after OK a typed text does not show its symbol"
    echo "$name: after OK the program takes a typed text"
    stop_program
done
