# Sourced by the scripts that run the program on a display of their own (the
# end-to-end tests, scripts/run without a display, the package check): a
# failure with its reason, bounded waits, the X clipboard served from the
# background, and the background processes they start, stopped when they end.

# The background processes to stop; add each one's pid.
pids=()
stop_background() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# wait_for SECONDS COMMAND...: retries COMMAND every 0.1 s until it succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# serve_x_clipboard FILE: xclip serves FILE's text as the X clipboard from the
# background until a program takes the clipboard over.
serve_x_clipboard() {
    # -quiet keeps xclip in the foreground, so its pid is known.
    xclip -selection clipboard -i -quiet "$1" >/dev/null 2>&1 &
    pids+=($!)
    wait_for 10 sh -c 'xclip -selection clipboard -o >/dev/null 2>&1' ||
        fail "xclip did not own the clipboard"
}
