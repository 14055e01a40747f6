# Dragging the picture out of the running Vellumark.exe into another Wine
# program's window, with the mouse as a user drags it. Sourced by
# scripts/test-windows after checks.sh, accessibility_checks.sh and
# scripts/lib/session.sh; needs a running Wine session (scripts/lib/wine.sh).

# The bounding box "LEFT TOP WIDTH HEIGHT" of the black on SCREENSHOT in the
# upper half of WINDOW below its title bar: the picture's, alone in the
# form's upper panel.
picture_box() {
    local screenshot="$1" window="$2" X Y WIDTH HEIGHT SCREEN WINDOW title=30
    eval "$(xdotool getwindowgeometry --shell "$window")"
    convert "$screenshot" -crop "${WIDTH}x$((HEIGHT / 2 - title))+$X+$((Y + title))" \
        -fuzz 20% -fill white +opaque black -trim -format '%X %Y %w %h' info: 2>/dev/null | tr -d '+'
}

# picture_shown SCREENSHOT WINDOW: a screenshot, saved to SCREENSHOT, shows
# the picture in WINDOW: the first paint is done.
picture_shown() {
    local width
    import -window root "$1" >/dev/null 2>&1 || return 1
    width=$(picture_box "$1" "$2" | cut -d' ' -f3)
    [ -n "$width" ] && [ "$width" -gt 100 ] && [ "$width" -lt 400 ]
}

# Moves the mouse from (FROM_X, FROM_Y) to (TO_X, TO_Y) in ten steps.
move_in_steps() {
    local from_x="$1" from_y="$2" to_x="$3" to_y="$4" step
    for step in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove --sync $((from_x + (to_x - from_x) * step / 10)) \
            $((from_y + (to_y - from_y) * step / 10)) >/dev/null 2>&1 || true
    done
}

# The dropped file NAME in FOLDER, with a quiet zone added, decodes to TEXT.
dropped_decodes_to() {
    local folder="$1" name="$2" text="$3"
    convert "$folder/$name" -bordercolor white -border 40 "$folder/$name-quiet.png" 2>/dev/null &&
        [ "$(zbarimg --raw -q "$folder/$name-quiet.png" 2>/dev/null)" = "$text" ]
}

geometry_is_not() { ! geometry_is "$@"; }
log_has_line() { grep -qx -- "$2" "$1"; }

# check_drag_end_to_end EXE DROP_TARGET FOLDER: Vellumark.exe starts with the
# X clipboard's text (Wine hands it over) and another Wine process shows a
# drop target (DropTarget.cpp). A press on the picture, moves in steps beyond
# the drag distance and over the target's window, and a release there: the
# target gets DragEnter with the three formats and the Drop, and the DIB, the
# PNG and the metafile it read decode to the text. The drag leaves the
# window's bounds alone; a plain click afterwards auto-scales it; Esc still
# ends the program.
check_drag_end_to_end() {
    local exe="$1" drop_target="$2" folder="$3" text="Vellumark dragged under Wine"
    serve_x_clipboard_for_wine "$folder/drag.txt" "$text"
    local clipboard=$clipboard_server
    local target_log="$folder/drop-target.log"
    # Into files, not pipes: Wine's background services would keep a pipe open.
    timeout 120 "$WINE" "$drop_target" "Z:${folder//\//\\}" >"$target_log" 2>&1 &
    local target=$!
    timeout 120 "$WINE" "$exe" >/dev/null 2>&1 &
    local program=$!
    wait_for 15 xdotool search --name '^Drop target$' >/dev/null 2>&1 || true
    wait_for 15 xdotool search --name '^Vellumark$' >/dev/null 2>&1 || true
    local window target_window
    window="$(xdotool search --name '^Vellumark$' 2>/dev/null | head -n 1)"
    target_window="$(xdotool search --name '^Drop target$' 2>/dev/null | head -n 1)"
    check "the program's window and the drop target's appear" test -n "$window" -a -n "$target_window"
    if [ -n "$window" ] && [ -n "$target_window" ]; then
        wait_for 20 picture_shown "$folder/drag-start.png" "$window" || true
        local scaled box left top width height
        scaled="$(window_geometry "$window")"
        box="$(picture_box "$folder/drag-start.png" "$window")"
        read -r left top width height <<<"${box:-0 0 0 0}"
        check "the picture is found on screen" test "$width" -gt 100 -a "$width" -lt 400
        echo "the picture is at $box (left, top, width, height)"
        # Another size for the X window, so that an auto-scale would show.
        # (Wine keeps its own size for a window it manages itself, and paints
        # the picture where it was; an auto-scale sets the X window's again.)
        xdotool windowsize --sync "$window" 700 600 >/dev/null 2>&1 || true
        local resized
        resized="$(window_geometry "$window")"
        check "the window takes another size first" test "$resized" != "$scaled"

        local X Y WIDTH HEIGHT SCREEN WINDOW press_x press_y drop_x drop_y
        eval "$(xdotool getwindowgeometry --shell "$target_window")"
        drop_x=$((X + WIDTH / 2))
        drop_y=$((Y + HEIGHT / 2))
        press_x=$((left + width / 2))
        press_y=$((top + height / 2))
        xdotool mousemove --sync "$press_x" "$press_y" mousedown 1 >/dev/null 2>&1 || true
        move_in_steps "$press_x" "$press_y" $((press_x - 30)) "$press_y"
        move_in_steps $((press_x - 30)) "$press_y" "$drop_x" "$drop_y"
        # Released once the target has been told that the drag is over it.
        wait_for 20 grep -q '^DragOver' "$target_log" || true
        xdotool mouseup 1 >/dev/null 2>&1 || true
        check "the drop target ends after a drop" wait_for 20 process_ended "$target"
        echo "the drop target, another Wine process, received:"
        sed -i 's/\r$//' "$target_log"
        sed 's/^/  /' "$target_log"
        check "the drop target gets DragEnter with CF_DIB, PNG and CF_ENHMETAFILE" \
            log_has_line "$target_log" 'DragEnter: CF_DIB "PNG" CF_ENHMETAFILE'
        check "the drop target gets the Drop" log_has_line "$target_log" dropped
        local name
        for name in drop-dib.bmp drop.png drop-metafile.bmp; do
            check "the dropped $name decodes to the text" dropped_decodes_to "$folder" "$name" "$text"
        done
        check "the drag leaves the window's bounds as they were" geometry_is "$window" "$resized"
        xdotool mousemove --sync "$press_x" "$press_y" click 1 >/dev/null 2>&1 || true
        check "a plain click after the drag gives the auto-scaled bounds" \
            wait_for 10 geometry_is "$window" "$scaled"
        xdotool windowfocus --sync "$window" key Escape >/dev/null 2>&1 || true
    fi
    check "Esc ends the program after the drag" wait_for 20 process_ended "$program"
    kill "$target" "$program" "$clipboard" 2>/dev/null || true
    wait "$target" "$program" "$clipboard" 2>/dev/null || true
}
