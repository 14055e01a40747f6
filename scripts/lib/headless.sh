# Runs the program on a virtual X display that is already there (inside
# xvfb-run) with a text on the clipboard, and photographs the screen once the
# window is painted. Used by scripts/run and by the check of the installed
# package.

source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# headless_session PROGRAM TEXT SHOT: starts PROGRAM with TEXT on the
# clipboard, waits for its window and saves a screenshot to SHOT. The program
# and the clipboard owner are stopped when the calling shell exits; a step
# that fails ends it.
headless_session() {
    local program=$1 text=$2 shot=$3
    pids=()
    XDG_RUNTIME_DIR=$(mktemp -d)  # private (0700), as Qt wants it
    export XDG_RUNTIME_DIR
    trap 'stop_background; rm -rf "$XDG_RUNTIME_DIR"' EXIT
    printf '%s' "$text" >"$XDG_RUNTIME_DIR/clipboard-text"
    serve_x_clipboard "$XDG_RUNTIME_DIR/clipboard-text"

    "$program" &
    pids+=($!)
    timeout 20 xdotool search --sync --onlyvisible --name '^Vellumark$' >/dev/null ||
        fail "The window did not appear."
    # The window is painted once two screenshots in a row are the same.
    local previous="" current
    local deadline=$((SECONDS + 10))
    while :; do
        import -window root "$shot"
        current=$(md5sum <"$shot")
        [ "$current" != "$previous" ] || break
        [ "$SECONDS" -lt "$deadline" ] || break
        previous=$current
        sleep 0.2
    done
}
