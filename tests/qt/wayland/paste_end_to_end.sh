#!/usr/bin/env bash
# The real program on sway (headless), pasting with Ctrl+V while the Wayland
# clipboard changes hands (wl-copy owners, ended and started anew): 20
# rounds of paste_rounds.sh with Qt's
# wayland platform, then as many under sway's XWayland with Qt's X11
# platform, where XWayland relays the Wayland owner to X programs. The
# program must live through every paste and the memo never lose its text.
# sway refuses to run as root: as root, the test runs itself as the
# unprivileged user vellumark-e2e (run_copy_as_test_user).
# Usage: paste_end_to_end.sh PROGRAM sway POINTER
set -euo pipefail

lib=$(dirname "$0")/session.sh
[ -f "$lib" ] || lib=$(dirname "$0")/../../../scripts/lib/session.sh
source "$lib"
rounds_lib=$(dirname "$0")/paste_rounds.sh
[ -f "$rounds_lib" ] || rounds_lib=$(dirname "$0")/../paste_rounds.sh
run_copy_as_test_user "$0" "$1" "$2" "$3" "$rounds_lib"
source "$rounds_lib"

in_test_user_work

printf 'output HEADLESS-1 resolution 1280x1024\n' >"$work/sway.conf"
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/sway.conf" >"$work/compositor.log" 2>&1 &
pids+=($!)
await_compositor sway 20
# A keyboard that stays for the whole test (see end_to_end.sh).
wtype -k F24 -s 86400000 &
pids+=($!)

end_owner() {
    wl-copy --clear 2>/dev/null
    wait_for 30 fails wl-paste --list-types >/dev/null 2>&1 || fail "wl-copy --clear left an offer"
}
# wl-copy serves from a process of its own, and this returns at once.
start_owner() { wl-copy --type 'text/plain;charset=utf-8' <"$1" 2>/dev/null & }
owner_serves() { wl-paste --no-newline --type text/plain 2>/dev/null | cmp -s - "$1"; }
read_clipboard() { wl-paste --no-newline --type text/plain 2>/dev/null; }
# wtype drops the first key of a call unless the call begins with a pause.
select_all_and_paste() { wtype -s 300 -M ctrl a v -m ctrl; }
select_all_and_copy() { wtype -s 300 -M ctrl a c -m ctrl; }
shown_text() { grim "$work/screen.png" 2>/dev/null && zbarimg --raw -q "$work/screen.png" 2>/dev/null; }

rounds=20
# start_program LOG [VARIABLE=VALUE...]: the program with the start-up text,
# its pid in app.
start_program() {
    local log=$1
    shift
    printf '%s' 'abcde' >"$work/start.txt"
    end_owner
    start_owner "$work/start.txt"
    wait_for 30 owner_serves "$work/start.txt" || fail "wl-copy did not serve the start-up text"
    env "$@" "$work/vellumark" >"$log" 2>&1 &
    app=$!
    pids+=("$app")
    wait_for 30 shows 'abcde' || fail "the start-up text's symbol does not show ($*)"
}

start_program "$work/program.log" QT_QPA_PLATFORM=wayland
echo "Qt's wayland platform:"
paste_rounds "$rounds"
long_paste 2270
wtype -s 300 -k Escape
wait_for 10 sh -c "! kill -0 $app 2>/dev/null" || fail "Esc did not end the program"

export SWAYSOCK
SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock)
swaymsg exec "echo \$DISPLAY >$work/xdisplay" >/dev/null
wait_for 10 test -s "$work/xdisplay" || fail "sway told no X display"
start_program "$work/program-x11.log" -u WAYLAND_DISPLAY DISPLAY="$(cat "$work/xdisplay")" QT_QPA_PLATFORM=xcb
echo "XWayland, Qt's X11 platform:"
paste_rounds "$rounds"
wtype -s 300 -k Escape
wait_for 10 sh -c "! kill -0 $app 2>/dev/null" || fail "Esc did not end the program under XWayland"
