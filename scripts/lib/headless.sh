# Runs the program on a virtual X display that is already there (inside
# xvfb-run) with a text on the clipboard, and photographs the screen once the
# window is painted. Used by scripts/run and by the check of the installed
# package.

# headless_session PROGRAM TEXT SHOT: starts PROGRAM with TEXT on the
# clipboard, waits for its window and saves a screenshot to SHOT. The program
# and the clipboard owner are stopped when the calling shell exits.
headless_session() {
    local program=$1 text=$2 shot=$3
    pids=()  # global: the EXIT trap reads it after the function returned
    XDG_RUNTIME_DIR=$(mktemp -d)  # private (0700), as Qt wants it
    export XDG_RUNTIME_DIR
    cleanup() {
        local pid
        for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
        wait 2>/dev/null || true
        rm -rf "$XDG_RUNTIME_DIR"
    }
    trap cleanup EXIT
    # -quiet keeps xclip in the foreground: it serves the clipboard until
    # stopped, and its pid is known.
    printf '%s' "$text" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
    pids+=($!)
    local deadline=$((SECONDS + 10))
    until xclip -selection clipboard -o >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "xclip did not take the clipboard" >&2; return 1; }
        sleep 0.1
    done

    "$program" &
    pids+=($!)
    if ! timeout 20 xdotool search --sync --onlyvisible --name '^Vellumark$' >/dev/null; then
        echo "The window did not appear." >&2
        return 1
    fi
    # The window is painted once two screenshots in a row are the same.
    local previous="" current
    deadline=$((SECONDS + 10))
    while :; do
        import -window root "$shot"
        current=$(md5sum <"$shot")
        [ "$current" != "$previous" ] || break
        [ "$SECONDS" -lt "$deadline" ] || break
        previous=$current
        sleep 0.2
    done
}
