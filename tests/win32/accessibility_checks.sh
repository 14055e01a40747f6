# The running Vellumark.exe as a screen reader and a keyboard-only user meet
# it under Wine. Sourced by scripts/test-windows after checks.sh and
# scripts/lib/session.sh (wait_for); needs a running Wine session
# (scripts/lib/wine.sh) with an empty clipboard.

# check_accessibility_end_to_end EXE READER LANGUAGE LOCALE FOLDER: starts the
# program in the user's language; the MSAA reader, another process, reads the
# controls' roles, names and descriptions, types into the memo and reads them
# again, hears the state announced once after the typing and once after a
# resize, performs the picture's default action, and hears the focus told
# again as the context menu closes (its counts join the checks'). It leaves
# the window auto-scaled and the memo focused. Then with the keyboard alone: Tab to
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
    local output
    output="$(tr -d '\r' <"$log")"
    echo "MSAA, as a screen reader reads it ($language):"
    echo "$output" | grep -v '^\[  OK  \]\|^\[ RUN  \]\|passed, .* failed$' | sed 's/^/  /'
    if ! add_counts_of "$output" || [ "$status" -ne 0 ]; then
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
            wait_for 10 geometry_is "$window" "$scaled"
        xdotool key shift+F10 >/dev/null 2>&1 || true
        check "Shift+F10 opens the menu ($language)" wait_for 10 another_window_shows "$window"
        xdotool key Return >/dev/null 2>&1 || true
        check "Shift+F10, Enter: the copied picture decodes ($language)" \
            wait_for 10 clipboard_picture_decodes_to "$folder" hello
        xdotool key Escape >/dev/null 2>&1 || true
    fi
    check "Esc from the picture ends the program ($language)" wait_for 20 process_ended "$program"
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
}


window_geometry() { xdotool getwindowgeometry "$1" 2>/dev/null | tail -n 2 | tr -s ' \n' ' '; }
geometry_is() { [ "$(window_geometry "$1")" = "$2" ]; }
another_window_shows() { xdotool search --onlyvisible --name '' 2>/dev/null | grep -qvx "$1"; }

# The clipboard's bitmap (Wine offers CF_DIB as image/bmp), with a quiet zone
# added, decodes to TEXT.
clipboard_picture_decodes_to() {
    local folder="$1" text="$2"
    xclip -selection clipboard -t image/bmp -o >"$folder/copy.bmp" 2>/dev/null || return 1
    convert "$folder/copy.bmp" -bordercolor white -border 40 "$folder/copy.png" 2>/dev/null || return 1
    [ "$(zbarimg --raw -q "$folder/copy.png" 2>/dev/null)" = "$text" ]
}

# check_high_contrast EXE FOLDER: the program under a high-contrast scheme
# (white on black, cyan highlight, as Windows' "High Contrast Black" sets the
# system colours, with visual styles off as Windows turns them off then): the
# screenshot still decodes, the panel around the symbol stays white, and the
# memo and the status bar take the scheme's black. Sets the session's colours
# for good: run it last.
check_high_contrast() {
    local exe="$1" folder="$2" colour value
    for colour in "Window=0 0 0" "WindowText=255 255 255" "ButtonFace=0 0 0" \
        "ButtonText=255 255 255" "Highlight=26 235 255" "HighlightText=0 0 0"; do
        value="${colour#*=}"
        "$WINE" reg add 'HKCU\Control Panel\Colors' /v "${colour%%=*}" /t REG_SZ /d "$value" /f \
            >/dev/null 2>&1
    done
    "$WINE" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive \
        /t REG_SZ /d 0 /f >/dev/null 2>&1
    serve_x_clipboard_for_wine "$folder/contrast.txt" "High contrast"
    local clipboard=$clipboard_server
    timeout 120 "$WINE" "$exe" >/dev/null 2>&1 &
    local program=$!
    local window=""
    wait_for 30 sh -c "xdotool search --name '^Vellumark\$' >/dev/null 2>&1"
    window="$(xdotool search --name '^Vellumark$' 2>/dev/null | head -n 1)"
    check "the window appears under high contrast" test -n "$window"
    if [ -n "$window" ]; then
        check "high contrast: the screenshot decodes" \
            wait_for 20 screen_decodes_to "$folder/contrast.png" "$folder/contrast.txt"
        local x y
        eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
        # The auto-scaled 512 x 512 window: the panel's margin left of the
        # symbol, an empty stretch of the memo, the status bar right of its text.
        check "high contrast: the panel beside the symbol is white" \
            region_mean_is "$folder/contrast.png" 60x60+$((X + 20))+$((Y + 80)) 1
        check "high contrast: the memo is black" \
            region_mean_is "$folder/contrast.png" 100x60+$((X + 30))+$((Y + HEIGHT - 130)) 0
        check "high contrast: the status bar is black" \
            region_mean_is "$folder/contrast.png" 100x6+$((X + 200))+$((Y + HEIGHT - 16)) 0
        xdotool key Escape >/dev/null 2>&1 || true
    fi
    wait_for 20 process_ended "$program" || kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    kill "$clipboard" 2>/dev/null || true
    wait "$clipboard" 2>/dev/null || true
}

# region_mean_is PICTURE GEOMETRY 0|1: the region is all black (0) or all
# white (1), within a hundredth.
region_mean_is() {
    local mean
    mean="$(convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null)" ||
        return 1
    awk -v m="$mean" -v want="$3" 'BEGIN { d = m - want; if (d < 0) d = -d; exit !(d <= 0.01) }'
}
