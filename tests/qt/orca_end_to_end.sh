#!/usr/bin/env bash
# What a screen-reader user hears, from the reader itself: the real program
# under a virtual X display with openbox, the AT-SPI bus and the screen
# reader, headless (speech goes to speech-dispatcher's dummy module). Each
# step presses keys and waits for the phrases the reader speaks, read from
# the SPEECH OUTPUT lines of its debug log: the start, typing and a pause
# (one summary, not one per key), slow keys (at most two summaries, not one
# begun and cut at every key), Tab, Shift+F10, Esc, Shift+F10 and Return
# (Copy), a resize and Space, F1, Return, the status bar, Esc.
# Usage: orca_end_to_end.sh PROGRAM en|ru
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/session.sh"
on_accessible_display "$0" "$@"
# The reader is stopped first, and for sure: Orca 48 now and then hangs as it
# ends, and the background's wait would wait for it for ever. The speech
# server it started goes with it.
reader=""
running() { local state; state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ "$state" != Z* ]]; }
stop_reader() {
    [ -n "$reader" ] || return 0
    kill "$reader" 2>/dev/null || true
    wait_for 10 eval '! running "$reader"' || kill -KILL "$reader" 2>/dev/null || true
    pkill -f -- "--socket-path $XDG_RUNTIME_DIR/" 2>/dev/null || true
}
work_folder stop_reader
speech="$work/orca.log"

# The reader's settings, speech-dispatcher's configuration and their run-time
# folder, apart from the user's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$here/orca/speechd.conf" "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"

# The reader speaks the program's words in its language, and its own
# (roles) in English.
# phrase KEY ENGLISH RUSSIAN: what the reader says for KEY in the language.
declare -A say
phrase() { if [ "$language" = ru ]; then say[$1]=$3; else say[$1]=$2; fi; }
phrase memo "Text text" "Текст text"
phrase picture "QR code image" "QR-код image"
phrase version1 "Version 1, 21 × 21 modules, " "Версия 1, 21 × 21 модуль, "
phrase count5 "Symbols: 5. Version 1, 21 × 21 modules, " "Количество символов: 5. Версия 1, 21 × 21 модуль, "
phrase count7 "Symbols: 7. Version 1, 21 × 21 modules, " "Количество символов: 7. Версия 1, 21 × 21 модуль, "
phrase count11 "Symbols: 11. Version 1, 21 × 21 modules, " "Количество символов: 11. Версия 1, 21 × 21 модуль, "
phrase count_prefix "Symbols: " "Количество символов: "
phrase help "Encoding text from clipboard on startup" "При запуске кодируется текст из буфера обмена"
phrase status "Symbols: 11, image width: " "Количество символов: 11, ширина изображения: "
phrase ok "OK " "ОК "
phrase copied "Picture copied to the clipboard." "Изображение скопировано в буфер обмена."

start_accessibility_bus "$work/bus.log"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)

# The reader's debug log, written line by line (run_orca.py): what it spoke.
# It refuses to start beside another of the same user's (the tests of the two
# languages take turns).
pgrep -u "$(id -u)" -x orca >/dev/null && fail "a screen reader of this user runs already: $(pgrep -a -u "$(id -u)" -x orca)"
LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=C \
    /usr/bin/python3 "$here/orca/run_orca.py" "$speech" -u "$work/orca-settings" >"$work/orca.out" 2>&1 &
reader=$!
spoken_in() { grep -a 'SPEECH OUTPUT:' | sed -E "s/^.*SPEECH OUTPUT: '//; s/' ?\{.*\}$//"; }
spoken() { spoken_in 2>/dev/null <"$speech"; }
wait_for 60 grep -aq 'SPEECH OUTPUT:' "$speech" 2>/dev/null ||
    fail "the screen reader spoke nothing at its start: $(tail -n 5 "$work/orca.out")"

# step: everything spoken from here on is the step's.
mark=0
step() { mark=$(spoken | wc -l); }
since_step() { spoken | tail -n "+$((mark + 1))"; }
said() { since_step | grep -aqF -- "$1"; }
# hears PHRASE [SECONDS]: waits until the reader has spoken a line with PHRASE
# in this step.
hears() {
    wait_for "${2:-20}" said "$1" ||
        fail "the reader did not say \"$1\"; it said: $(since_step | tr '\n' '|')"
}
# The reader's focus: its last move ("locusOfFocus" in Orca 43's log, "locus
# of focus" in Orca 48's).
focus_of_reader() {
    grep -aE 'Changing (locusOfFocus|locus of focus) from' "$speech" | tail -n 1 |
        sed -E 's/.* to (.*)\. Notify.*/\1/'
}

# Started with "hello" on the clipboard: the window, the memo with its text,
# and once the start is over, the state in words.
printf 'hello' >"$work/clipboard"
serve_x_clipboard "$work/clipboard"
step
env "${program_locale[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")
hears "Vellumark frame" 30
hears "${say[memo]}"
hears "${say[count5]}"
# The picture's width in pixels, as the summary gives it (it depends on the
# fonts, through the status bar's height).
pixels_in() { since_step | grep -aF -- "$1" | tail -n 1 | sed -E 's/.*, ([0-9]+) [^0-9]*$/\1/'; }
width=$(pixels_in "${say[count5]}")
[[ "$width" =~ ^[0-9]+$ ]] || fail "no width in the summary: $(since_step | tr '\n' '|')"

# Typing, then a pause: the key echo, and one summary at the pause, not one
# for each key.
step
xdotool type --delay 100 ' world'
hears "${say[count11]}$width "
summaries=$(since_step | grep -acF -- "${say[count_prefix]}" || true)
[ "$summaries" -lt 6 ] || fail "a summary for each of the 6 keys: $(since_step | tr '\n' '|')"

# A slow typist, 0.9 s a key: the reader cuts a summary short at the next
# key, so at most two are said, the last once the keys stop. Typed back
# fast, the text is told again.
step
for key in 1 2 3 4; do
    xdotool key BackSpace
    [ "$key" = 4 ] || sleep 0.9
done
hears "${say[count7]}$width "
summaries=$(since_step | grep -acF -- "${say[count_prefix]}" || true)
[ "$summaries" -le 2 ] || fail "$summaries summaries for 4 keys at 0.9 s: $(since_step | tr '\n' '|')"
step
xdotool type --delay 100 'orld'
hears "${say[count11]}$width "

step
xdotool key Tab
hears "${say[picture]}"
hears "${say[version1]}$width "

# The menu from the keyboard: the reader ends on Copy, and its focus is there.
step
xdotool key shift+F10
hears "Copy"
reader_on_copy() { focus_of_reader | grep -qE "menu item(: '| \| )Copy"; }
wait_for 10 reader_on_copy || fail "the reader's focus after the menu opened: $(focus_of_reader)"
# Esc closes it, and the reader is told where the focus is again.
step
xdotool key Escape
hears "${say[picture]}"
# Copy chosen from the menu is heard, after the picture the focus is back on.
step
xdotool key shift+F10
hears "Copy"
wait_for 10 reader_on_copy || fail "the reader's focus after the menu opened again: $(focus_of_reader)"
step
xdotool key Return
hears "${say[copied]}"

# A resize that changes the picture is told at the pause; Space on the
# picture auto-scales it back, and that is told too.
window=$(xdotool search --onlyvisible --name '^Vellumark$' | head -n 1)
step
xdotool windowsize --sync "$window" 700 650
hears "${say[count11]}"
[ "$(pixels_in "${say[count11]}")" != "$width" ] || fail "a resize to 700 x 650 kept the picture's $width pixels"
step
xdotool key space
hears "${say[count11]}$width "

step
xdotool key F1
hears "${say[help]}"
# ("OK push button" in Orca 43, "OK button" in Orca 48)
hears "${say[ok]}"
step
xdotool key Return
hears "${say[picture]}"

# The status bar, read by the reader's command for it (Orca+KP_Enter twice):
# each reading gives its role and its text once. (Pressed fast on a loaded
# machine, the reader may take both presses for the status bar.) The readings
# are judged once the reader has handled the keys (its log quiet for a
# second); then Esc ends the program. Esc waits for that quiet too: Qt 6.4
# waits at most 100 ms for the reader's answer to a key, then hands on every
# key waiting and takes the answers still to come for the keys after them, so
# an answer to the status bar's command, which the reader consumes, took Esc
# with it when the reader needed longer (0.14 s here, in 3 of 8 runs). Esc's
# echo is no mark: the program may be gone before the reader handles the key,
# and a key in no window is not echoed.
step
xdotool key --delay 80 KP_Insert+KP_Enter KP_Insert+KP_Enter
hears "${say[status]}$width"
# reader_quiet: the reader's log does not grow for a second.
log_grew_from() { [ "$(stat -c %s "$speech")" != "$1" ]; }
reader_quiet() { ! poll_until 1 log_grew_from "$(stat -c %s "$speech")"; }
wait_for 20 reader_quiet || fail "the reader did not settle after the status bar's command"
status_readings=$(since_step | grep -acF -- "${say[status]}$width" || true)
status_roles=$(since_step | grep -aciE 'status ?bar' || true)
[ "$status_readings" -eq "$status_roles" ] ||
    fail "the status bar's text was read $status_readings times for $status_roles readings of it: $(since_step | tr '\n' '|')"
xdotool key Escape
wait_for 20 sh -c "! kill -0 $app 2>/dev/null" || fail "Esc did not end the program"

echo "What the reader said:"
spoken | sed 's/^/  /'
