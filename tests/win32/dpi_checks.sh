# The program at the dpi a user sets in Windows' display settings. Under Wine
# that is HKCU\Control Panel\Desktop LogPixels, which each process reads as
# it starts: the form's design sizes, font and minimum size scale by dpi/96,
# while the picture's pixel numbers stay physical. Sourced after checks.sh
# and scripts/lib/session.sh; needs a running Wine session and the window
# facts helper (WindowFacts.cpp) built for the program's architecture.

# set_logical_dpi DPI: the dpi of the programs started from now on (within
# two minutes: emulated, a Wine command can hang). Wine 8 reads LogPixels as
# each program starts; Wine 10 once, when its session starts, and gives every
# later program that dpi. There the session ends after the change, as a
# user's does at a sign-out, and the next program starts a new one.
set_logical_dpi() {
    timeout --kill-after=10 120 "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
        /t REG_DWORD /d "$1" /f >/dev/null 2>&1 || echo "could not set LogPixels to $1" >&2
    local wine
    wine=$(dpkg-query -W -f '${Version}' wine64 2>/dev/null || true)
    [[ ! "$wine" =~ ^(1:)?8\. ]] || return 0
    "$WINESERVER" -k >/dev/null 2>&1 || true
    timeout 60 "$WINESERVER" -w >/dev/null 2>&1 || echo "the Wine session did not end after LogPixels $1" >&2
}

# read_window_facts HELPER FILE [ARGUMENTS...]: the helper's lines about the
# running program's window, in FILE; fails when it found no window.
read_window_facts() {
    local helper="$1" file="$2" status=0
    shift 2
    # Into a file, not a pipe: Wine's background services would keep a pipe open.
    timeout "${WINDOW_FACTS_TIMEOUT:-60}" "$WINE" "$helper" "$@" >"$file.crlf" 2>&1 || status=$?
    tr -d '\r' <"$file.crlf" >"$file"
    rm -f "$file.crlf"
    return "$status"
}

# fact FILE NAME: the value of the line NAME in a helper's FILE.
fact() { sed -n "s/^$2 //p" "$1" | head -n 1; }

# at_dpi PIXELS DPI: a design size at 96 dpi scaled to DPI, rounded to
# nearest as MulDiv rounds.
at_dpi() { echo $((($1 * $2 + 48) / 96)); }

max() { echo $(($1 > $2 ? $1 : $2)); }

# The distinct colours of GEOMETRY in SCREENSHOT, as #RRGGBB, sorted, on one line.
colours_in() {
    convert "$1" -crop "$2" +repage -alpha off -unique-colors -depth 8 txt:- 2>/dev/null |
        grep -oE '#[0-9A-F]{6}' | sort -u | tr '\n' ' ' | sed 's/ $//'
}
only_black_and_white() { [ "$(colours_in "$1" "$2")" = "#000000 #FFFFFF" ]; }

# symbol_fills SCREENSHOT LEFT TOP SIDE: the dark pixels of the square SIDE
# at (LEFT, TOP) grown by 3 px of white panel on every side reach exactly
# that square, or all of it but its last row and column: on screen the
# symbol is SIDE pixels wide and high.
symbol_fills() {
    local screenshot="$1" left="$2" top="$3" side="$4" box
    box="$(convert "$screenshot" -crop "$((side + 6))x$((side + 6))+$((left - 3))+$((top - 3))" \
        +repage -colorspace Gray -threshold 50% -format '%@' info: 2>/dev/null)"
    # The dark modules start at the picture's corner and end at its far edge,
    # or a pixel before it where the module width's last product truncates
    # short of the side (201 / 25 modules: the last edge is 200).
    [ "$box" = "${side}x${side}+3+3" ] || [ "$box" = "$((side - 1))x$((side - 1))+3+3" ]
}

# crop_decodes_to SCREENSHOT GEOMETRY TEXT_FILE: that part of the screen,
# with a white quiet zone added, decodes to the text.
crop_decodes_to() {
    convert "$1" -crop "$2" +repage -bordercolor white -border 40 "${1%.png}-crop.png" 2>/dev/null &&
        decodes_to "${1%.png}-crop.png" "$3"
}

# inside INNER OUTER: the rectangle "L T W H" INNER lies wholly in OUTER.
inside() {
    local l t w h L T W H
    read -r l t w h <<<"$1"
    read -r L T W H <<<"$2"
    [ "$l" -ge "$L" ] && [ "$t" -ge "$T" ] && [ $((l + w)) -le $((L + W)) ] && [ $((t + h)) -le $((T + H)) ]
}

# check_design_sizes FACTS DPI LABEL: a window started with no text, read by
# the helper with --minimum. Its client area is the design's 496 x 473
# scaled to DPI, widened to no less than the scaled 512 x 300 minimum outer
# size (which at every dpi is wider), and that minimum holds.
check_design_sizes() {
    local facts="$1" dpi="$2" label="$3" width height outer_width outer_height
    read -r width height <<<"$(fact "$facts" client)"
    read -r _ _ outer_width outer_height <<<"$(fact "$facts" window)"
    local frame=$((${outer_width:-0} - ${width:-0}))
    local want_width
    want_width=$(max "$(at_dpi 496 "$dpi")" $(($(at_dpi 512 "$dpi") - frame)))
    check "$label: the client area at start is $want_width x $(at_dpi 473 "$dpi") (it is ${width:-?} x ${height:-?})" \
        test "$width $height" = "$want_width $(at_dpi 473 "$dpi")"
    check "$label: the smallest window is $(at_dpi 512 "$dpi") x $(at_dpi 300 "$dpi") (it is $(fact "$facts" minimum))" \
        test "$(fact "$facts" minimum)" = "$(at_dpi 512 "$dpi") $(at_dpi 300 "$dpi")"
}

# check_symbol_on_screen SCREENSHOT FACTS TEXT_FILE LABEL: the symbol that
# the helper's FACTS place on the screen, in SCREENSHOT. The status bar's
# number (its text's last) is the picture's side; on screen the symbol
# fills exactly that square, pure black and white, decodes to the text, and
# lies inside the window, which lies on the screen. Prints the figures.
check_symbol_on_screen() {
    local screenshot="$1" facts="$2" text="$3" label="$4" side left top width height
    # The side is the status text's last number (the control's text ends in
    # it; the name a screen reader reads ends in "N pixels").
    side="$(fact "$facts" status | grep -oE '[0-9]+' | tail -n 1 || true)"
    read -r left top width height <<<"$(fact "$facts" picture)"
    check "$label: the status bar gives the picture's side (${side:-none}; the picture is ${width:-?} x ${height:-?})" \
        test -n "$side" -a "${width:-}" = "$side" -a "${height:-}" = "$side"
    [ -n "$side" ] && [ -n "${left:-}" ] || return 0
    check "$label: on screen the symbol is $side px wide and high" \
        symbol_fills "$screenshot" "$left" "$top" "$side"
    check "$label: the symbol is pure black and white (it has $(colours_in "$screenshot" "${side}x${side}+$left+$top"))" \
        only_black_and_white "$screenshot" "${side}x${side}+$left+$top"
    check "$label: the symbol decodes to the text" \
        crop_decodes_to "$screenshot" "${side}x${side}+$left+$top" "$text"
    local screen
    screen="0 0 $(xdotool getdisplaygeometry 2>/dev/null)"
    check "$label: the picture lies inside the window" inside "$left $top $side $side" "$(fact "$facts" window)"
    check "$label: the window lies on the screen ($screen)" inside "$(fact "$facts" window)" "$screen"
    local colours
    colours="$(colours_in "$screenshot" "${side}x${side}+$left+$top" | wc -w)"
    echo "$label: window $(fact "$facts" window | cut -d' ' -f3- | tr ' ' x)," \
        "client $(fact "$facts" client | tr ' ' x), picture on screen ${width}x$height at $left,$top," \
        "status number $side (read by $(fact "$facts" status-read)), $colours colours, $(crop_decodes_to "$screenshot" \
        "${side}x${side}+$left+$top" "$text" && echo decodes || echo 'does not decode')"
}

# picture_painted SCREENSHOT LEFT TOP: a screenshot, saved to SCREENSHOT,
# has the symbol's dark top-left corner at (LEFT, TOP).
picture_painted() {
    import -window root "$1" >/dev/null 2>&1 &&
        [ "$(convert "$1" -crop "1x1+$2+$3" -format '%[fx:p.intensity]' info: 2>/dev/null)" = 0 ]
}

# start_program_for_dpi EXE: starts EXE in the background (its pid in
# dpi_program).
start_program_for_dpi() {
    timeout 120 "$WINE" "$1" >/dev/null 2>&1 &
    dpi_program=$!
}

# end_program_for_dpi LABEL: Esc ends the program started last.
end_program_for_dpi() {
    xdotool key Escape >/dev/null 2>&1 || true
    check "$1: Esc ends the program" wait_for 10 process_ended "$dpi_program"
    kill "$dpi_program" 2>/dev/null || true
    wait "$dpi_program" 2>/dev/null || true
}

# check_program_at_dpis EXE HELPER TEXT FOLDER DPI...: at 96 dpi and then at
# each DPI, the program twice. Started with an empty X clipboard, its form
# has the design sizes scaled. Started with TEXT on the X clipboard (Wine
# hands it over), it auto-scales, and the symbol on screen is checked
# (check_symbol_on_screen); the auto-scaled window keeps its size at 96 dpi,
# which is physical, where the scaled minimum size allows. Leaves the
# session at 96 dpi.
check_program_at_dpis() {
    local exe="$1" helper="$2" text="$3" folder="$4" dpi base=""
    shift 4
    for dpi in 96 "$@"; do
        local label="$dpi dpi" facts="$folder/dpi-$dpi"
        set_logical_dpi "$dpi"
        serve_x_clipboard_for_wine "$folder/dpi-empty.txt" ""
        start_program_for_dpi "$exe"
        check "$label: the window with no text is read" read_window_facts "$helper" "$facts-start" --minimum
        check_design_sizes "$facts-start" "$dpi" "$label"
        end_program_for_dpi "$label, no text"
        kill "$clipboard_server" 2>/dev/null || true
        wait "$clipboard_server" 2>/dev/null || true

        serve_x_clipboard_for_wine "$folder/dpi-text.txt" "$text"
        start_program_for_dpi "$exe"
        check "$label: the window with the clipboard's text is read" \
            read_window_facts "$helper" "$facts-text" --wait-number
        # The helper sees the status number once the picture is drawn; the
        # screen shows it by the next paint.
        local left top
        read -r left top _ <<<"$(fact "$facts-text" picture)"
        wait_for 10 picture_painted "$folder/dpi-$dpi.png" "${left:-0}" "${top:-0}" || true
        check_symbol_on_screen "$folder/dpi-$dpi.png" "$facts-text" "$folder/dpi-text.txt" "$label"
        local size
        size="$(fact "$facts-text" window | cut -d' ' -f3,4)"
        if [ -z "$base" ]; then
            base="$size"
        else
            local want
            want="$(max "${base% *}" "$(at_dpi 512 "$dpi")") $(max "${base#* }" "$(at_dpi 300 "$dpi")")"
            check "$label: the auto-scaled window is $want, as at 96 dpi but no smaller than the minimum (it is $size)" \
                test "$size" = "$want"
        fi
        end_program_for_dpi "$label"
        kill "$clipboard_server" 2>/dev/null || true
        wait "$clipboard_server" 2>/dev/null || true
    done
    set_logical_dpi 96
}
