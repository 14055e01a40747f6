#!/usr/bin/env bash
# The 32-bit run of the Windows tests: build-win32's programs under 32-bit
# Wine, each i386 process emulated by qemu. Runs inside the namespace that
# run_in_wine32_namespace (scripts/lib/wine32.sh) makes, which ends every
# process left over when this script ends. One prefix serves the whole run.
# Argument: a folder for the session; the counts go to its file "counts".
set -uo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/wine.sh
source tests/win32/checks.sh
source tests/win32/dpi_checks.sh
WINE="$WINE32"
WINE_SESSION_DIR="$1"

# Emulated, a Wine process starts in seconds, not in a fraction of one: the
# bounds on the waits below are generous.
window_shown() { xdotool search --onlyvisible --name '^Vellumark$' 2>/dev/null; }

# bounded SECONDS WHAT COMMAND...: runs COMMAND for at most SECONDS; says so
# (on the script's own standard error, whatever COMMAND's goes to) when it had
# to be stopped. Emulated, a Wine process that faults can hang instead of
# ending, and nothing here may wait for ever.
exec {script_stderr}>&2
bounded() {
    local limit=$1 what=$2 status=0
    shift 2
    timeout --kill-after=10 "$limit" "$@" || status=$?
    ! stopped_by_timeout "$status" ||
        echo "32-bit Wine: $what did not end within $limit s, stopped" >&"$script_stderr"
    return "$status"
}

# stop_wineserver: ends the wineserver and every Wine process, and waits a
# bounded time for it.
stop_wineserver() {
    "$WINESERVER" -k >/dev/null 2>&1
    bounded 60 "the wineserver's end" "$WINESERVER" -w >/dev/null 2>&1
}

# The program itself, at 144 dpi: its window with the form's design sizes
# scaled, typed text painted anew, and Esc ending it with exit code 0. The
# clipboard's text at start is checked by the window tests only: emulated,
# Wine's desktop process, which holds its clipboard in step with X, dies on
# start and takes the text with it (see docs/windows.md).
check_program_end_to_end_32() {
    local exe="$1" folder="$WINE_SESSION_DIR/end-to-end" dpi=144
    start_and_type_32 "$exe" "$folder" "$dpi" || return 0
    check "32 bits, $dpi dpi: the window with no text is read" grep -q '^client ' "$folder/dpi-start"
    check_design_sizes "$folder/dpi-start" "$dpi" "32 bits, $dpi dpi"
    check "typing encodes: zbarimg reads the typed text from the 32-bit program's window" \
        wait_for 60 screen_decodes_to "$WINE_SESSION_DIR/screen.png" "$folder/typed.txt"
    xdotool key --window "$typed_window" Escape >/dev/null 2>&1
    local status=0
    wait "$typed_program" || status=$?
    check "Esc ends the 32-bit program with exit code 0 (got $status)" test "$status" -eq 0
    # When it did not end well: Wine's report of a fault, if any, here; the
    # whole log stays in the session's folder.
    [ "$status" -eq 0 ] ||
        grep -a -E 'Unhandled|exception|page fault' "$folder/program.log" | head -n 20 >&2 || true
}

# The symbol on screen at 144 dpi, checked as at every dpi in the 64-bit run
# (check_symbol_on_screen), in a start of its own: the status bar's text is
# read through MSAA here (under qemu, Wine's wineserver does not reach an
# emulated process's memory), and a program that has served an MSAA client
# faults on its way out under qemu, so its exit is not judged. One dpi only:
# each emulated start costs tens of seconds.
check_symbol_32() {
    local exe="$1" folder="$WINE_SESSION_DIR/symbol" dpi=144
    start_and_type_32 "$exe" "$folder" "$dpi" || return 0
    # Emulated, the program takes its keys and paints them well after
    # xdotool has sent them: its window is read once the whole text shows
    # (a status bar read at the first key's number, with the picture a few
    # keys behind it, failed the check).
    wait_for 60 screen_decodes_to "$folder/typed-shown.png" "$folder/typed.txt" || true
    # The emulated helper may wait its 150 s for the number; the bound on
    # it must not cut that wait short (60 s did, once in CI).
    WINDOW_FACTS_TIMEOUT=180 check "32 bits, $dpi dpi: the window with the typed text is read" \
        read_window_facts build-win32/vellumark_window_facts.exe "$folder/dpi-text" \
        --wait-number --msaa --seconds=150
    local left top
    read -r left top _ <<<"$(fact "$folder/dpi-text" picture)"
    wait_for 20 picture_painted "$folder/dpi-$dpi.png" "${left:-0}" "${top:-0}" || true
    check_symbol_on_screen "$folder/dpi-$dpi.png" "$folder/dpi-text" "$folder/typed.txt" "32 bits, $dpi dpi"
    xdotool key --window "$typed_window" Escape >/dev/null 2>&1
    wait_for 60 process_ended "$typed_program" || kill "$typed_program" 2>/dev/null
    local status=0
    wait "$typed_program" 2>/dev/null || status=$?
    [ "$status" -eq 0 ] || echo "32-bit Wine: the program read through MSAA ended with exit code" \
        "$status (a fault on its way out is what qemu gives it; docs/windows.md)" >&2
    set_logical_dpi 96
}

# start_and_type_32 EXE FOLDER DPI: starts the 32-bit program at DPI (its pid
# in typed_program, its X window in typed_window), reads its window before
# any text into FOLDER/dpi-start, and types the text of FOLDER/typed.txt,
# written here, into the memo.
start_and_type_32() {
    local exe="$1" folder="$2"
    mkdir -p "$folder"
    printf '%s' "typed in 32 bits" >"$folder/typed.txt"
    set_logical_dpi "$3"
    timeout 300 "$WINE" "$exe" >"$folder/program.log" 2>&1 &
    typed_program=$!
    check "the 32-bit program's window appears within 120 s" wait_for 120 window_shown || return 1
    typed_window="$(window_shown | head -n 1)"
    WINDOW_FACTS_TIMEOUT=180 read_window_facts build-win32/vellumark_window_facts.exe \
        "$folder/dpi-start" --minimum --seconds=150
    timeout 10 xdotool windowactivate --sync "$typed_window" >/dev/null 2>&1 ||
        xdotool windowfocus "$typed_window" >/dev/null 2>&1
    # The memo has the focus.
    xdotool type --window "$typed_window" --delay 30 "$(cat "$folder/typed.txt")" >/dev/null 2>&1 || true
}

started=$SECONDS
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WINE_SESSION_DIR/display" >/dev/null 2>&1 &
wait_for 10 test -s "$WINE_SESSION_DIR/display"
export DISPLAY=":$(head -n 1 "$WINE_SESSION_DIR/display")"
export WINEPREFIX="$WINE_SESSION_DIR/prefix" WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe="

# make_prefix: a new prefix, by wineboot. Emulated, one of Wine's services
# can crash while wineboot goes on to boot the session, and then wineboot
# waits five minutes for a boot that never ends; the prefix itself is made
# once wineboot has said so, and whole once its registry is written, which
# the wineserver does as it ends.
prefix_whole() { grep -q 'Software\\\\Wine' "$WINEPREFIX/user.reg" 2>/dev/null; }
make_prefix() {
    rm -rf "$WINEPREFIX"
    local log="$WINE_SESSION_DIR/wineboot.log"
    "$WINE" wineboot -i >"$log" 2>&1 &
    local wineboot=$!
    wait_for 240 eval "grep -q 'has been updated' '$log' || ! kill -0 $wineboot 2>/dev/null" ||
        echo "32-bit Wine: wineboot made no prefix within 240 s" >&2
    stop_wineserver
    wait "$wineboot"
    prefix_whole
}
# A fault of the emulation, not of the program: one more try from nothing.
make_prefix || { echo "32-bit Wine: the prefix is not whole; made once more" >&2 && make_prefix; }
check "32-bit Wine made its prefix" prefix_whole
echo "32-bit Wine: prefix made after $((SECONDS - started)) s" >&2
# Wine's own fonts where it loads them itself, not through fontconfig (which,
# run from the root, may find none): without any font the program faults.
check "Wine's own fonts are in the 32-bit prefix" cp "$WINE32_FONTS"/*.ttf \
    "$WINEPREFIX/drive_c/windows/Fonts/"
# One wineserver from here to the end. The first program of each new
# wineserver boots Wine's session (wineboot --init, which starts Wine's
# services) and waits up to five minutes for that boot; emulated, a service
# can crash and the boot never end. So the session is booted by wineboot
# itself, in a persistent wineserver.
boot_once() {
    "$WINESERVER" -p >/dev/null 2>&1
    bounded 180 "the session's boot" "$WINE" wineboot >>"$WINE_SESSION_DIR/wineboot.log" 2>&1
}
# boot_session: a booted session; a boot that hangs is given up, and the
# session booted once more in a new wineserver.
boot_session() {
    boot_once && return 0
    stop_wineserver
    echo "32-bit Wine: booting the session once more" >&2
    boot_once
}
boot_session
bounded 120 "reg add" "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
    >/dev/null 2>&1
echo "32-bit Wine: prefix ready after $((SECONDS - started)) s" >&2

dumps="$WINE_SESSION_DIR/pictures"
mkdir -p "$dumps"
WINDOW_TESTS_TIMEOUT=600
# window_tests_32 LANGUAGE LOCALE [ARGUMENTS...]: the i686 window tests. When
# Wine's desktop window is gone, every window the tests make fails with
# "invalid window handle": emulated, Wine's desktop process dies now and
# then. That run's results are set aside, the session is booted anew, and
# the tests run once more, where their results count.
window_tests_32() {
    local language=$1 passed=$CHECKS_PASSED failed=$CHECKS_FAILED
    local failures="$WINE_SESSION_DIR/tests-$1.failures"
    run_window_tests build-win32/vellumark_win32_tests.exe "$@" 2>"$failures"
    if grep -q 'Cannot create the main window' "$WINE_SESSION_DIR/tests-$language.log"; then
        echo "32-bit Wine: Wine's desktop window was gone during the $language window tests;" \
            "the session is booted anew and they run once more" >&2
        CHECKS_PASSED=$passed CHECKS_FAILED=$failed
        mv "$WINE_SESSION_DIR/tests-$language.log" "$WINE_SESSION_DIR/tests-$language.set-aside.log"
        stop_wineserver
        boot_session
        run_window_tests build-win32/vellumark_win32_tests.exe "$@"
    else
        cat "$failures" >&2
    fi
}
window_tests_32 en C.UTF-8 --dump="Z:${dumps//\//\\}"
window_tests_32 ru ru_RU.UTF-8
decode_dumped_pictures "$dumps"
echo "32-bit Wine: window tests done after $((SECONDS - started)) s" >&2
check_program_end_to_end_32 build-win32/Vellumark.exe
check_symbol_32 build-win32/Vellumark.exe
echo "32-bit Wine: end to end done after $((SECONDS - started)) s" >&2

stop_wineserver
echo "$CHECKS_PASSED $CHECKS_FAILED" >"$WINE_SESSION_DIR/counts"
