#!/usr/bin/env bash
# The real program on a bare X server (Xvfb, no window manager), started with
# an empty clipboard. A text copied in another program after the start stays
# out of the memo: X offers the clipboard at start, so a later copy is the
# user's to paste. The window first gets the focus at the user's first click;
# that click, then Ctrl+V, then one typed character must leave the copied
# text once in the memo (the screenshot decodes to it and the character),
# not twice.
# Usage: late_copy_end_to_end.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")

source "$(dirname "$0")/../../scripts/lib/session.sh"
on_own_display "$0" "$@"
work_folder

! xclip -selection clipboard -o >/dev/null 2>&1 || fail "the display's clipboard is not empty"
"$program" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")
# The window shows once the start-up read of the clipboard is over.
program_window 20 "$app" >/dev/null

printf '%s' 'late text' >"$work/text"
serve_x_clipboard "$work/text"
echo "a text was copied after the start"

window=$(xdotool search --onlyvisible --name '^Vellumark$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
# The memo: the text area at the bottom, above the status bar.
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT - 100)) click 1
xdotool key ctrl+v
xdotool type '!'
decoded() {
    import -window root "$work/screen.png" 2>/dev/null &&
        zbarimg --raw -q "$work/screen.png" 2>/dev/null
}
# The typed character comes last: once it shows, the click and the paste
# have had their effect too.
ends_typed() { case "$(decoded)" in *'!') return 0 ;; *) return 1 ;; esac; }
wait_for 20 ends_typed || fail "the typed character never showed; the screen decodes to '$(decoded)'"
memo=$(decoded)
[ "$memo" = 'late text!' ] || fail "after the click, Ctrl+V and a typed '!' the memo holds '$memo'"
echo "the late copy was not taken at the first click: Ctrl+V pasted it once ('$memo')"
