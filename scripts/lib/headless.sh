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
    wait_for 20 visible_window '^Vellumark$' >/dev/null ||
        fail "The window did not appear."
    # The window is painted once two screenshots in a row are the same; after
    # 10 s the last one is kept as it is.
    screen_before=""
    wait_for 10 screen_settled "$shot" || true
}

# screen_settled SHOT: a screenshot, saved to SHOT, is the same as the one
# taken at the call before (in screen_before).
screen_settled() {
    local previous=$screen_before
    import -window root "$1"
    screen_before=$(md5sum <"$1")
    [ "$screen_before" = "$previous" ]
}
