# Sourced by the scripts that run the program on a display of their own (the
# end-to-end tests, scripts/run without a display, the package check): a
# failure with its reason, bounded waits, the X and Wayland clipboards served
# from the background, and the background processes they start, stopped when they end.

source "$(dirname "${BASH_SOURCE[0]}")/display.sh"

# The background processes to stop; add each one's pid.
pids=()
stop_background() {
    local pid
    # CONT after TERM: a process a test stopped (a silent clipboard owner)
    # takes its TERM only once it runs again.
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && kill -CONT "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# work_folder [COMMAND]: a fresh folder for the test in $work, removed when
# the script ends, once the background processes are stopped (and, before
# them, COMMAND has run).
work_folder() {
    work=$(mktemp -d)
    # shellcheck disable=SC2064 # the folder's name now, the command's as given
    trap "${1:+$1; }stop_background; rm -rf '$work'" EXIT
}

# The tests' one way to wait: for an event, by its condition, with a deadline.
# poll_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds,
# at most SECONDS long (a fraction of a second may be given); quiet.
poll_until() {
    local now deadline
    now=${EPOCHREALTIME//[.,]/}
    deadline=$((now + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }')))
    shift
    until "$@"; do
        now=${EPOCHREALTIME//[.,]/}
        [ "$now" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
# wait_for SECONDS COMMAND...: waits until COMMAND succeeds; when SECONDS
# have passed first, says on standard error what it waited for, and fails.
wait_for() {
    poll_until "$@" && return 0
    echo "waited $1 s in vain for: ${*:2}" >&2
    return 1
}
# holds_for SECONDS COMMAND...: a check that nothing happens within a while,
# for where no later event can tell that it did not: COMMAND holds each time
# it is run, for SECONDS. Fails as soon as it does not, saying what broke.
holds_for() {
    ! poll_until "$1" fails "${@:2}" && return 0
    echo "no longer held within $1 s: ${*:2}" >&2
    return 1
}
fails() { ! "$@"; }

# design_constant NAME: the form's design figure NAME (kBottomPanelHeight...)
# as ui/FormDesign.hpp defines it, in the source tree or beside a test's copy
# of this file (run_copy_as_test_user copies the headers).
design_constant() {
    local here root value
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    root=$here
    [ -d "$root/ui" ] || root=$(cd "$here/../.." && pwd)
    value=$(sed -nE "s/^[[:space:]]*(inline )?constexpr int $1 = ([0-9]+);.*/\2/p" \
        "$root/ui/FormDesign.hpp" 2>/dev/null)
    [ -n "$value" ] || fail "ui/FormDesign.hpp defines no $1"
    echo "$value"
}

# visible_window TITLE: the first visible X window whose title matches the
# pattern TITLE; fails while there is none. Waited for as
# "window=$(wait_for 20 visible_window '^Vellumark$')".
visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 | grep .; }

# program_window SECONDS PID: the program's window (its X id), once it shows
# within SECONDS; when it does not, fails saying whether the program (PID)
# still runs and what it wrote to $work/program.log. Called as
# "window=$(program_window 20 "$app")".
program_window() {
    wait_for "$1" visible_window '^Vellumark$' && return 0
    fail "no window titled Vellumark appeared; the program $(kill -0 "$2" 2>/dev/null && echo runs || echo ended) and wrote: $(cat "$work/program.log" 2>/dev/null)"
}

# x11_window_bounds WINDOW: "X Y WIDTH HEIGHT" of the X window WINDOW on the
# screen (its absolute corner, as xwininfo gives it).
x11_window_bounds() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# x11_clipboard_has_png: the X clipboard offers image/png.
x11_clipboard_has_png() { xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx 'image/png'; }

# copy_from_picture_menu WINDOW X Y: a right click at (X, Y) on the screen,
# on the picture of the program's X window WINDOW, opens its menu, the
# program's other visible window; a click on Copy, its one item, puts the
# picture on the clipboard. Fails, saying which step did not happen.
copy_from_picture_menu() {
    local window=$1 menu
    xdotool mousemove --sync "$2" "$3" click 3
    picture_menu_window() { xdotool search --onlyvisible --class vellumark 2>/dev/null | grep -vx "$window" | head -n 1; }
    wait_for 10 eval '[ -n "$(picture_menu_window)" ]' || fail "no context menu opened on the picture"
    menu=$(picture_menu_window)
    local MENU_X MENU_Y MENU_WIDTH MENU_HEIGHT
    read -r MENU_X MENU_Y MENU_WIDTH MENU_HEIGHT < <(x11_window_bounds "$menu")
    xdotool mousemove --sync $((MENU_X + MENU_WIDTH / 2)) $((MENU_Y + MENU_HEIGHT / 2)) click 1
    wait_for 10 x11_clipboard_has_png || fail "Copy put no image on the clipboard"
}

# start_openbox: the openbox window manager on the display, started from the
# background (its log in $work), once it has published its work area.
start_openbox() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wm_runs() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= '; }
    wait_for 30 wm_runs || fail "openbox did not start"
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

# serve_wayland_clipboard FILE: wl-copy serves FILE's text as the Wayland
# clipboard from the background until another client takes it over; its
# process in clipboard_owner (and pids). wl-copy goes to the background
# before the compositor has made its source the selection; this waits until
# the clipboard gives the text back.
serve_wayland_clipboard() {
    wl-copy --type 'text/plain;charset=utf-8' <"$1" 2>/dev/null
    # The newest wl-copy of this test's run-time folder (tests of other
    # compositors may run wl-copy as the same user meanwhile).
    local pid
    clipboard_owner=
    for pid in $(pgrep -x wl-copy); do
        if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR"; then
            clipboard_owner=$pid
        fi
    done
    [ -n "$clipboard_owner" ] || fail "no wl-copy serves $(basename "$1")"
    pids+=("$clipboard_owner")
    wait_for 30 sh -c "wl-paste --no-newline --type text/plain 2>/dev/null | cmp -s - '$1'" ||
        fail "the clipboard does not give $(basename "$1") back"
}

# wayland_toplevels LOG: from a program's protocol log (WAYLAND_DEBUG=1),
# "BOXES_MADE WINDOWS_MADE BOXES_OPEN WINDOWS_OPEN". Qt gives a box, which
# cannot be resized, a maximum size equal to its minimum, and a window that
# can none (set_max_size(0, 0)); each toplevel's first maximum tells which it
# is. A destroyed toplevel's id may come back for the next one. libwayland
# 1.21 logs an object as xdg_toplevel@41, 1.23 as xdg_toplevel#41.
wayland_toplevels() {
    awk '
    function id(line) { match(line, /xdg_toplevel[@#][0-9]+/); return substr(line, RSTART + 13, RLENGTH - 13) }
    /-> xdg_surface[@#][0-9]+\.get_toplevel\(/ { pending[id($0)] = 1 }
    /-> xdg_toplevel[@#][0-9]+\.set_max_size\(/ {
        t = id($0)
        if (t in pending) {
            delete pending[t]
            kind[t] = ($0 ~ /set_max_size\(0, 0\)/) ? "window" : "box"
            made[kind[t]]++; open[kind[t]]++
        }
    }
    /-> xdg_toplevel[@#][0-9]+\.destroy\(\)/ { t = id($0); if (t in kind) { open[kind[t]]--; delete kind[t] } }
    END { print made["box"] + 0, made["window"] + 0, open["box"] + 0, open["window"] + 0 }
    ' "$1" 2>/dev/null || echo 0 0 0 0
}

# wait_for_selection_owner SELECTION SECONDS [PID]: waits until a client owns
# the X selection (for example CLIPBOARD_MANAGER), at most SECONDS. One process
# with one connection follows the owner through XFixes' owner-change events,
# rather than a new process and connection for every look: under load those
# took CPU from the very client being waited for. Returns 2 as soon as the
# process PID, which is to take the selection, has ended. When SECONDS have
# passed first, says what it waited for, as wait_for does.
wait_for_selection_owner() {
    local status=0
    python3 - "$@" <<'PY' || status=$?
import ctypes, os, select, sys, time

selection, seconds = sys.argv[1].encode(), float(sys.argv[2])
pid = int(sys.argv[3]) if len(sys.argv) > 3 else None
x11 = ctypes.CDLL("libX11.so.6")
xfixes = ctypes.CDLL("libXfixes.so.3")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetSelectionOwner.restype = ctypes.c_ulong
x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xfixes.XFixesQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
xfixes.XFixesSelectSelectionInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
atom = x11.XInternAtom(display, selection, 0)
event_base, error_base = ctypes.c_int(), ctypes.c_int()
if not xfixes.XFixesQueryExtension(display, ctypes.byref(event_base), ctypes.byref(error_base)):
    sys.exit("the display has no XFIXES extension")
# Subscribed first, then looked: an owner that came before is seen too.
xfixes.XFixesSelectSelectionInput(display, x11.XDefaultRootWindow(display), atom, 1)  # SetSelectionOwnerNotify
x11.XSync(display, 0)
event = ctypes.create_string_buffer(192)  # an XEvent
deadline = time.monotonic() + seconds
while not x11.XGetSelectionOwner(display, atom):
    if pid is not None:
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            sys.exit(2)
    left = deadline - time.monotonic()
    if left <= 0:
        sys.exit(1)
    # Wakes for the owner's event; once a second to see whether PID lives.
    select.select([x11.XConnectionNumber(display)], [], [], min(left, 1.0))
    while x11.XPending(display):
        x11.XNextEvent(display, event)
PY
    [ "$status" -ne 1 ] || echo "waited $2 s in vain for an owner of $1" >&2
    return "$status"
}

# run_as_test_user WORK COMMAND...: runs COMMAND (a copy inside WORK) with
# VELLUMARK_E2E_WORK=WORK. Started as root it runs as the unprivileged user
# vellumark-e2e, created when missing (sway refuses root), with a clean
# environment of its own and WORK handed over to it.
run_as_test_user() {
    local work=$1
    shift
    if [ "$(id -u)" -ne 0 ]; then
        VELLUMARK_E2E_WORK=$work "$@"
        return
    fi
    local user=vellumark-e2e
    # Tests for several compositors may run at once: one creates the user,
    # another may find /etc/passwd locked meanwhile and tries again.
    wait_for 10 eval "id -u $user >/dev/null 2>&1 ||
        useradd --system --no-create-home --shell /usr/sbin/nologin $user 2>/dev/null" ||
        fail "could not create the user $user"
    chown -R "$user:" "$work"
    chmod 0700 "$work"
    runuser -u "$user" -- env -i PATH="$PATH" LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=C \
        VELLUMARK_E2E_WORK="$work" "$@"
}

# in_test_user_work: inside run_copy_as_test_user's run, the script's second
# step: $work is that run's folder, which also holds the user's home, run-time,
# configuration, data and cache folders, and the background processes are
# stopped when the script ends.
in_test_user_work() {
    work=$VELLUMARK_E2E_WORK
    export HOME=$work XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
    export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
    mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
    trap stop_background EXIT
}

# run_copy_as_test_user SCRIPT PROGRAM COMPOSITOR POINTER [FILE...]: a
# Wayland test's first step. Runs a copy of SCRIPT as "SCRIPT PROGRAM
# COMPOSITOR POINTER" through run_as_test_user, in a fresh folder with copies
# the user can reach (the build folder may be out of its reach): the program,
# the pointer, these scripts, the form's design headers (design_constant),
# and each FILE under its own name; then ends the script with its status.
# VELLUMARK_E2E_KEEP=1 keeps the folder with the logs and screenshots. Inside
# that run (VELLUMARK_E2E_WORK is set) it returns at once.
run_copy_as_test_user() {
    [ -z "${VELLUMARK_E2E_WORK:-}" ] || return 0
    local script=$1 program=$2 compositor=$3 pointer=$4 here root copy status=0
    shift 4
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    root=$(cd "$here/../.." && pwd)
    copy=$(mktemp -d)
    # shellcheck disable=SC2064 # the folder's name now
    trap "[ -n \"\${VELLUMARK_E2E_KEEP:-}\" ] || rm -rf '$copy'" EXIT
    cp "$program" "$copy/vellumark"
    cp "$pointer" "$copy/pointer"
    cp "$script" "$copy/test.sh"
    cp "$here/session.sh" "$here/display.sh" "$copy/"
    mkdir -p "$copy/ui"
    cp "$root/ui/FormDesign.hpp" "$copy/ui/"
    [ $# -eq 0 ] || cp "$@" "$copy/"
    run_as_test_user "$copy" "$copy/test.sh" "$copy/vellumark" "$compositor" "$copy/pointer" || status=$?
    exit "$status"
}

# wayland_socket: the name of the compositor's socket in XDG_RUNTIME_DIR,
# once it listens.
wayland_socket() {
    local socket
    for socket in "$XDG_RUNTIME_DIR"/wayland-*; do
        [ -S "$socket" ] && { basename "$socket"; return 0; }
    done
    return 1
}

# await_compositor NAME SECONDS: once the compositor NAME (its log in
# $work/compositor.log) has made its socket within SECONDS, WAYLAND_DISPLAY
# names it, exported; fails with the log's end when it has not.
await_compositor() {
    wait_for "$2" wayland_socket >/dev/null || fail "$1 did not start: $(tail -n 5 "$work/compositor.log")"
    WAYLAND_DISPLAY=$(wayland_socket)
    export WAYLAND_DISPLAY
}

# start_accessibility_bus LOG: starts the AT-SPI bus in this D-Bus session at
# once, rather than on a first request, and waits until it runs.
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$1" 2>&1 &
    pids+=($!)
    wait_for 20 accessibility_bus_runs || fail "the AT-SPI bus did not start: $(cat "$1")"
}
accessibility_bus_runs() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

# on_accessible_display SCRIPT PROGRAM en|ru: the first step of a test of
# what a screen reader finds. Runs SCRIPT again inside a fresh display and a
# D-Bus session of its own, and does not return; inside them, sets program
# (PROGRAM's full path), language, and program_locale for it.
on_accessible_display() {
    on_own_display dbus-run-session -- "$@"
    program=$(realpath "$2")
    language=$3
    program_locale_for "$language"
}

# program_locale_for en|ru: sets program_locale, the environment that gives
# the program that language; Qt reads Russian from these even where that
# locale is not generated.
program_locale_for() {
    if [ "$1" = ru ]; then
        program_locale=(LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LC_MESSAGES=ru_RU.UTF-8 LANGUAGE=ru)
    else
        program_locale=(LANG=C.UTF-8 LC_ALL=C.UTF-8 LC_MESSAGES=C.UTF-8 LANGUAGE=C)
    fi
}

# mutter_screenshot FILE: mutter's screen as PNG, from a screen cast of its
# monitor (PipeWire, on the session bus mutter runs on).
mutter_screenshot() { (mutter_screen_cast shot "$1"); }

# mutter_record FOLDER: in the background, each frame of mutter's screen cast
# as a PNG in FOLDER (00001.png...), from when the cast starts (the first
# frame is the screen as it stands) until a TERM signal to the recorder,
# whose process is in recorder (and pids). The cast sends a frame where the
# screen changed.
mutter_record() {
    mutter_screen_cast frames "$1" &
    recorder=$!
    pids+=("$recorder")
}

# mutter_screen_cast shot FILE | frames FOLDER: mutter_screenshot and
# mutter_record; the shell that calls it becomes the recorder.
mutter_screen_cast() {
    exec python3 - "$1" "$2" <<'EOF'
import signal, subprocess, sys, time
import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
mode, target = sys.argv[1:3]
DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = "org.gnome.Mutter.ScreenCast"
cast = dbus.Interface(bus.get_object(name, "/org/gnome/Mutter/ScreenCast"), name)
session_path = cast.CreateSession(dbus.Dictionary({}, signature="sv"))
session = dbus.Interface(bus.get_object(name, session_path), name + ".Session")
stream = session.RecordMonitor("", dbus.Dictionary({}, signature="sv"))
loop, nodes = GLib.MainLoop(), []
bus.add_signal_receiver(lambda node: (nodes.append(int(node)), loop.quit()),
                        signal_name="PipeWireStreamAdded", dbus_interface=name + ".Stream",
                        path=stream)
session.Start()
GLib.timeout_add_seconds(20, loop.quit)
loop.run()
try:
    if not nodes:
        sys.exit("no PipeWire stream")
    source = ["pipewiresrc", f"path={nodes[0]}"]
    if mode == "shot":
        subprocess.run(["gst-launch-1.0", "-q", *source, "num-buffers=1", "!", "videoconvert", "!",
                        "pngenc", "!", "filesink", f"location={target}"], check=True, timeout=30)
    else:
        # -e: an interrupt ends the stream, so that the last frame is whole.
        recorder = subprocess.Popen(["gst-launch-1.0", "-q", "-e", *source, "!", "videoconvert", "!",
                                     "pngenc", "compression-level=1", "!", "multifilesink", "index=1",
                                     f"location={target}/%05d.png"])
        stopped = []
        signal.signal(signal.SIGTERM, lambda *_: stopped.append(True))
        while recorder.poll() is None and not stopped:
            time.sleep(0.05)
        recorder.send_signal(signal.SIGINT)
        # A stream that no longer runs (mutter gone) never ends by itself.
        try:
            recorder.wait(timeout=10)
        except subprocess.TimeoutExpired:
            recorder.kill()
finally:
    session.Stop()
EOF
}

# mutter_input_script: a python3 program that types and clicks through
# mutter's remote desktop, whose seat has a keyboard, and so gives windows
# the focus, only once a session sent a key. It prints "ready" once it has,
# then takes lines on standard input: "click X Y BUTTON" and "key CODE..."
# (evdev codes).
mutter_input_script() {
    cat <<'EOF'
import sys, time
import dbus
bus = dbus.SessionBus()
name = "org.gnome.Mutter.RemoteDesktop"
desktop = dbus.Interface(bus.get_object(name, "/org/gnome/Mutter/RemoteDesktop"), name)
session = dbus.Interface(bus.get_object(name, desktop.CreateSession()), name + ".Session")
session.Start()
for pressed in (True, False):  # Shift
    session.NotifyKeyboardKeycode(dbus.UInt32(42), pressed)
print("ready")
for line in sys.stdin:
    command, *numbers = line.split()
    numbers = [int(n) for n in numbers]
    if command == "click":
        # Into the corner, where the pointer stops, then to the point.
        session.NotifyPointerMotionRelative(-10000.0, -10000.0)
        session.NotifyPointerMotionRelative(float(numbers[0]), float(numbers[1]))
        press = lambda pressed: session.NotifyPointerButton(numbers[2], pressed)
    else:
        press = lambda pressed: [session.NotifyKeyboardKeycode(dbus.UInt32(code), pressed)
                                 for code in (numbers if pressed else reversed(numbers))]
    # Each press and release 50 ms after the step before, as a user's hand
    # paces them: pacing of the input, not a wait for its result, which the
    # test waits for by its effect.
    for pressed in (True, False):
        time.sleep(0.05)
        press(pressed)
EOF
}

# start_mutter WIDTHxHEIGHT: mutter, headless, on a virtual monitor of that
# size, with PipeWire for its screen casts; logs in $work, processes in pids.
start_mutter() {
    # PipeWire first: mutter's screen casts connect to it.
    pipewire >"$work/pipewire.log" 2>&1 &
    pids+=($!)
    wait_for 10 test -S "$XDG_RUNTIME_DIR/pipewire-0" || fail "pipewire did not start"
    # No Bluetooth here: its monitor would watch logind's seats, and without
    # systemd's run-time folder (a container) WirePlumber ends at once.
    mkdir -p "$XDG_CONFIG_HOME/wireplumber/bluetooth.lua.d"
    echo 'bluez_monitor.enabled = false' >"$XDG_CONFIG_HOME/wireplumber/bluetooth.lua.d/51-headless.lua"
    wireplumber >"$work/wireplumber.log" 2>&1 &
    pids+=($!)
    mutter --headless --wayland --no-x11 --virtual-monitor "$1" --wayland-display wayland-e2e \
        >"$work/compositor.log" 2>&1 &
    pids+=($!)
}

# start_private_xvfb WIDTHxHEIGHT: an Xvfb of that size on a free display
# number, told by Xvfb itself, for a compositor that draws its output into a
# window there; its display in private_x11_display, its log in $work, the
# process in pids.
start_private_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
    private_x11_display=:$(cat "$work/display")
}

# start_weston WIDTHxHEIGHT: weston drawing its output of that size into a
# window on a private Xvfb (its headless backend has no seat, so no
# clipboard), with --debug for its screenshooter; the Xvfb's display in
# weston_x11_display, logs in $work, processes in pids.
start_weston() {
    start_private_xvfb "$1"
    weston_x11_display=$private_x11_display
    DISPLAY=$weston_x11_display weston --backend=x11-backend.so --width="${1%x*}" --height="${1#*x}" --debug \
        >"$work/compositor.log" 2>&1 &
    pids+=($!)
}

# weston_screenshot FILE: weston's output as PNG (weston-screenshooter, which
# writes into the current folder).
weston_screenshot() {
    (cd "$work" && weston-screenshooter >/dev/null 2>&1 && mv wayland-screenshot-*.png "$1")
}

# kwin_window: the program's window on KWin, "X Y WIDTH HEIGHT" of its frame
# in KWin's logical pixels, from a KWin script that prints it into KWin's
# log, $work/compositor.log. KWin 6's scripts list the windows with
# windowList(), KWin 5's with clientList().
kwin_window() {
    local name=w$RANDOM before
    [ -f "$work/window.js" ] ||
        printf '%s\n' 'var all = workspace.windowList ? workspace.windowList() : workspace.clientList();' \
            'for (var i = 0; i < all.length; i++) {' \
            '  var g = all[i].frameGeometry;' \
            '  if (all[i].resourceClass.indexOf("vellumark") >= 0)' \
            '    print("VELLUMARK-WINDOW " + g.x + " " + g.y + " " + g.width + " " + g.height);' \
            '}' >"$work/window.js"
    before=$(grep -c VELLUMARK-WINDOW "$work/compositor.log" || true)
    gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.loadScript \
        "$work/window.js" "$name" >/dev/null
    gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.start >/dev/null
    # Quiet: its callers wait for it themselves.
    poll_until 10 sh -c "[ \$(grep -c VELLUMARK-WINDOW '$work/compositor.log') -gt $before ]" || return 1
    gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.unloadScript "$name" >/dev/null
    grep VELLUMARK-WINDOW "$work/compositor.log" | tail -n 1 | cut -d' ' -f3-
}
