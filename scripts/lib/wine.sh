# A throw-away Wine session for the Windows tests: a virtual display, a fresh
# 64-bit prefix, and a wineserver kept alive while the tests run.
# start_wine_session sets DISPLAY, WINEPREFIX, WINEARCH, WINEDLLOVERRIDES and
# WINE; stop_wine_session ends what it started and removes the prefix.

source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver

# stopped_by_timeout STATUS: whether timeout(1) ended the command, by its
# signal (124) or, when that was not enough, by KILL (137).
stopped_by_timeout() { [ "$1" -eq 124 ] || [ "$1" -eq 137 ]; }

start_wine_session() {
    WINE_SESSION_DIR="$(mktemp -d /tmp/vellumark-wine.XXXXXX)"
    # Xvfb names the display it took on the descriptor given to -displayfd.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WINE_SESSION_DIR/display" \
        >/dev/null 2>&1 &
    WINE_XVFB_PID=$!
    wait_for 10 test -s "$WINE_SESSION_DIR/display" || true
    export DISPLAY=":$(head -n 1 "$WINE_SESSION_DIR/display")"
    export WINEPREFIX="$WINE_SESSION_DIR/prefix"
    export WINEARCH=win64
    # No .NET or HTML engine to install, and a crash exits instead of waiting
    # for a debugger.
    export WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe="
    export WINEDEBUG=-all
    if ! "$WINE" wineboot -i >/dev/null 2>&1; then
        echo "Wine could not make its prefix in $WINEPREFIX" >&2
        return 1
    fi
    # Without a window manager every hidden or destroyed window would stall
    # for two seconds unless Wine manages its windows itself.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    "$WINESERVER" -w
    "$WINESERVER" -p >/dev/null 2>&1
    # The first program of a session starts Wine's services, which live on and
    # keep its standard output: let that be one whose output goes nowhere.
    "$WINE" cmd.exe /c exit >/dev/null 2>&1 </dev/null || true
}

stop_wine_session() {
    [ -n "${WINEPREFIX:-}" ] && "$WINESERVER" -k >/dev/null 2>&1 || true
    [ -n "${WINEPREFIX:-}" ] && "$WINESERVER" -w >/dev/null 2>&1 || true
    if [ -n "${WINE_XVFB_PID:-}" ]; then
        kill "$WINE_XVFB_PID" 2>/dev/null || true
        wait "$WINE_XVFB_PID" 2>/dev/null || true
    fi
    [ -n "${WINE_SESSION_DIR:-}" ] && rm -rf "$WINE_SESSION_DIR"
    WINE_XVFB_PID=""
    WINE_SESSION_DIR=""
}
