# The running Vellumark.exe as a screen reader and a keyboard-only user meet
# it under Wine. Sourced by scripts/test-windows after checks.sh; needs a
# running Wine session (scripts/lib/wine.sh) with an empty clipboard.

# check_accessibility_end_to_end EXE READER LANGUAGE LOCALE FOLDER: starts the
# program in the user's language; the MSAA reader, another process, reads the
# controls' roles, names and descriptions, types into the memo and reads them
# again (its counts join the checks'). Then with the keyboard alone: Tab to
# the picture and Enter give the auto-scaled bounds back after a resize, and
# Shift+F10 then Enter puts a picture on the clipboard that decodes to the
# typed text; Esc from the picture ends the program.
check_accessibility_end_to_end() {
    local exe="$1" reader="$2" language="$3" locale="$4" folder="$5"
    LC_ALL="$locale" LANG="$locale" timeout 180 "$WINE" "$exe" >/dev/null 2>&1 &
    local program=$!
    local log="$folder/msaa-$language.log"
    # Into a file, not a pipe: Wine's background services would keep a pipe open.
    timeout 120 "$WINE" "$reader" --language="$language" >"$log" 2>&1 && status=0 || status=$?
    local output summary
    output="$(tr -d '\r' <"$log")"
    echo "MSAA, as a screen reader reads it ($language):"
    echo "$output" | grep -v '^\[  OK  \]\|^\[ RUN  \]\|passed, .* failed$' | sed 's/^/  /'
    summary="$(echo "$output" | grep -E '^[0-9]+ passed, [0-9]+ failed$' | tail -n 1)"
    if [ -n "$summary" ]; then
        CHECKS_PASSED=$((CHECKS_PASSED + $(echo "$summary" | cut -d' ' -f1)))
        CHECKS_FAILED=$((CHECKS_FAILED + $(echo "$summary" | cut -d' ' -f3)))
    fi
    if [ "$status" -ne 0 ] || [ -z "$summary" ]; then
        [ -n "$summary" ] || CHECKS_FAILED=$((CHECKS_FAILED + 1))
        echo "FAIL: the MSAA reader in language $language (exit $status)" >&2
    fi

    local window
    window="$(xdotool search --name '^Vellumark$' 2>/dev/null | head -n 1)"
    check "the program's window is there for the keyboard ($language)" test -n "$window"
    if [ -n "$window" ]; then
        xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
        local scaled
        scaled="$(window_geometry "$window")"
        xdotool windowsize --sync "$window" 700 600 >/dev/null 2>&1 || true
        check "the window takes another size first ($language)" \
            test "$(window_geometry "$window")" != "$scaled"
        xdotool key Tab Return >/dev/null 2>&1 || true
        check "Tab, Enter: the auto-scaled bounds again ($language)" \
            wait_until 10 geometry_is "$window" "$scaled"
        xdotool key shift+F10 >/dev/null 2>&1 || true
        check "Shift+F10 opens the menu ($language)" wait_until 10 another_window_shows "$window"
        xdotool key Return >/dev/null 2>&1 || true
        check "Shift+F10, Enter: the copied picture decodes ($language)" \
            wait_until 10 clipboard_picture_decodes_to "$folder" hello
        xdotool key Escape >/dev/null 2>&1 || true
    fi
    check "Esc from the picture ends the program ($language)" wait_until 20 process_ended "$program"
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
}

# wait_until SECONDS COMMAND...: retries COMMAND every 0.1 s until it succeeds.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

window_geometry() { xdotool getwindowgeometry "$1" 2>/dev/null | tail -n 2 | tr -s ' \n' ' '; }
geometry_is() { [ "$(window_geometry "$1")" = "$2" ]; }
another_window_shows() { xdotool search --onlyvisible --name '' 2>/dev/null | grep -qvx "$1"; }
process_ended() { ! kill -0 "$1" 2>/dev/null; }

# The clipboard's bitmap (Wine offers CF_DIB as image/bmp), with a quiet zone
# added, decodes to TEXT.
clipboard_picture_decodes_to() {
    local folder="$1" text="$2"
    xclip -selection clipboard -t image/bmp -o >"$folder/copy.bmp" 2>/dev/null || return 1
    convert "$folder/copy.bmp" -bordercolor white -border 40 "$folder/copy.png" 2>/dev/null || return 1
    [ "$(zbarimg --raw -q "$folder/copy.png" 2>/dev/null)" = "$text" ]
}
