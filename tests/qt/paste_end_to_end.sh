#!/usr/bin/env bash
# The real program on an X display, bare or framed by a window manager
# (openbox), pasting with Ctrl+V while the clipboard changes hands: ROUNDS
# rounds of paste_rounds.sh (50 unless VELLUMARK_PASTE_ROUNDS says), each
# with xclip as the owner that ends and the one that starts. Then a paste
# of 2,270 letters, which the memo must hold whole; and a paste from an
# owner that never answers, which must leave the memo as it was and keep the
# program waiting no longer than its own 1 s bound: the next key shows
# before Qt's own read would have given up once (5 s).
# Usage: paste_end_to_end.sh PROGRAM [openbox]
set -euo pipefail
program=$(realpath "$1")
window_manager=${2:-}

source "$(dirname "$0")/../../scripts/lib/session.sh"
source "$(dirname "$0")/paste_rounds.sh"
on_own_display "$0" "$@"
work_folder

[ "$window_manager" != openbox ] || start_openbox

owner=
end_owner() {
    if [ -n "$owner" ]; then
        kill "$owner" 2>/dev/null || true
        wait "$owner" 2>/dev/null || true
        owner=
    fi
    wait_for 10 fails xclip -selection clipboard -o >/dev/null 2>&1 ||
        fail "the clipboard still has an owner"
}
start_owner() {
    # -quiet keeps xclip in the foreground, so its pid is known.
    xclip -selection clipboard -i -quiet "$1" >/dev/null 2>&1 &
    owner=$!
    pids+=("$owner")
}
owner_serves() { xclip -selection clipboard -o 2>/dev/null | cmp -s - "$1"; }
read_clipboard() { xclip -selection clipboard -o 2>/dev/null; }
select_all_and_paste() { xdotool key --clearmodifiers ctrl+a ctrl+v; }
select_all_and_copy() { xdotool key --clearmodifiers ctrl+a ctrl+c; }
shown_text() {
    import -window root "$work/screen.png" 2>/dev/null &&
        zbarimg --raw -q "$work/screen.png" 2>/dev/null
}

printf '%s' 'abcde' >"$work/start.txt"
start_owner "$work/start.txt"
wait_for 10 owner_serves "$work/start.txt" || fail "xclip did not own the clipboard"
"$program" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")
window=$(program_window 20 "$app")
wait_for 20 shows 'abcde' || fail "the start-up text's symbol does not show"
# The keys go to the memo: a click into it gives the window the focus, bare
# or framed.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT - 100)) click 1
[ -z "$window_manager" ] || xdotool windowactivate --sync "$window"

paste_rounds "${VELLUMARK_PASTE_ROUNDS:-50}"
long_paste 2270

# An owner that never answers: Ctrl+V reads nothing and changes nothing,
# and the program takes the next key after its own bound. It takes the
# clipboard over from the program, which holds the memo's copy.
"$(dirname "$0")/silent_clipboard_owner.py" >"$work/silent.log" 2>&1 &
owner=$!
pids+=("$owner")
wait_for 10 grep -q '^owner' "$work/silent.log" || fail "the silent owner did not take the clipboard"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 'kept'
wait_for 20 shows 'kept' || fail "the typed text does not show"
pasted=${EPOCHREALTIME/,/.}
xdotool key --clearmodifiers ctrl+a ctrl+v End
xdotool type '!'
wait_for 20 shows 'kept!' || fail "after a paste from a silent owner the screen decodes to '$(shown_text)', not 'kept!'"
waited_ms=$(awk -v from="$pasted" -v now="${EPOCHREALTIME/,/.}" 'BEGIN { printf "%d", (now - from) * 1000 }')
echo "a paste from an owner that never answers changed nothing; the next key showed after $waited_ms ms"
[ "$waited_ms" -lt 5000 ] ||
    fail "the next key showed $waited_ms ms after the paste, as late as Qt's own 5 s wait"
program_lives "after a paste from an owner that never answers"

xdotool key Escape
wait_for 10 sh -c "! kill -0 $app 2>/dev/null" || fail "Esc did not end the program"
