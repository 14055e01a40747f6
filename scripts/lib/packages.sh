# Installs the named Debian packages that are missing, quietly; does nothing
# when all are there. Runs apt-get update at most once per call.
install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    apt_get update -qq >/dev/null
    apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# apt_get ARGUMENTS...: apt-get as root (through sudo for other users), asking
# nothing, and waiting for another apt's lock.
apt_get() {
    local sudo=()
    # sudo clears the environment: the frontend is named on its command line.
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    ${sudo[@]+"${sudo[@]}"} env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

PACKAGES_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Installs what the Linux program needs to build and run from a build folder:
# debian/control's Build-Depends, with build-essential, by apt-get build-dep
# on the checkout (apt reads a folder's debian/control), and the packages
# that the binary package depends on by name there (its font and Qt's
# translations). Does nothing when dpkg-checkbuilddeps finds them all.
install_build_packages() {
    local named
    mapfile -t named < <(package_named_depends)
    install_packages "${named[@]}"
    if command -v dpkg-checkbuilddeps >/dev/null &&
       (cd "$PACKAGES_ROOT" && dpkg-checkbuilddeps >/dev/null 2>&1); then
        return 0
    fi
    echo "Installing debian/control's Build-Depends" >&2
    apt_get update -qq >/dev/null
    apt_get build-dep -y -qq --no-install-recommends "$PACKAGES_ROOT/" >/dev/null
}

# The packages named in the Depends line of debian/control, without the
# substitutions that dh fills in (${shlibs:Depends}, ${misc:Depends}).
package_named_depends() {
    sed -n 's/^Depends://p' "$PACKAGES_ROOT/debian/control" | tr ',' '\n' |
        sed 's/\${[^}]*}//g; s/^[[:space:]]*//; s/[[:space:]]*$//' | grep .
}

# Plasma's scale tool, kscreen-doctor, is packaged with its library: KF5's on
# Debian 12, a Qt 5 program that speaks Wayland through Qt 5's platform for
# it, KF6's since.
if grep -qs '^VERSION_CODENAME=bookworm$' /etc/os-release; then
    KSCREEN_DOCTOR_PACKAGES=(libkf5screen-bin qtwayland5)
else
    KSCREEN_DOCTOR_PACKAGES=(libkscreen-bin)
fi

# What the tests need besides: GoogleTest and the independent decoders, a
# virtual display, and tools that drive and photograph the real window.
TEST_PACKAGES=(googletest libgtest-dev libzxing-dev libzbar-dev zbar-tools xvfb xauth
               xclip xdotool imagemagick
               # the desktop's usual sans-serif, whose line fits the status
               # bar's design height: without it a fresh root's fontconfig
               # takes a taller one (Nimbus Sans, through imagemagick), and
               # the tests' figures would follow that font
               fonts-dejavu-core
               # clipboard managers (xfce4-clipman, and Xfce's settings
               # daemon, whose manager takes the hand-over) with their D-Bus
               # session, and python3 with Xlib and XFixes to follow the
               # owner of the display's CLIPBOARD_MANAGER selection
               xfce4-clipman xfce4-settings dbus-daemon python3 libx11-6 libxfixes3
               # a window manager that frames windows, and xwininfo and xprop
               # to read the frame and the work area; xrdb for the X
               # resources' Xft.dpi that scales Qt as X11 desktops do
               openbox x11-utils x11-xserver-utils
               # Wayland: Qt's platform for it, two headless compositors
               # (sway with XWayland; weston inside Xvfb), screenshots, keys,
               # the clipboard, and the client library, scanner and KWin's
               # protocols for the test's pointer
               qt6-wayland sway xwayland weston grim wtype wl-clipboard libwayland-dev
               plasma-wayland-protocols
               # the desktops' compositors, headless: KWin with its decorations
               # and the scale tool of Plasma's settings (kscreen-doctor),
               # mutter with PipeWire for its screen casts (a frame of one
               # taken by GStreamer's pipewiresrc, videoconvert and pngenc),
               # and D-Bus from python3 for their screenshot and input
               # interfaces
               kwin-wayland breeze "${KSCREEN_DOCTOR_PACKAGES[@]}" mutter pipewire wireplumber gstreamer1.0-pipewire
               gstreamer1.0-tools gstreamer1.0-plugins-base gstreamer1.0-plugins-good
               python3-dbus python3-gi
               # what a screen reader reads: the AT-SPI bus on a D-Bus
               # session, and python3's AT-SPI client to walk the tree
               at-spi2-core dbus-daemon python3-pyatspi
               # and the screen reader itself, speaking to speech-dispatcher's
               # dummy module
               orca speech-dispatcher
               # an X clipboard owner that never answers
               python3-xlib)
# What scripts/run needs on a Wayland session: Qt's platform for it.
WAYLAND_PACKAGES=(qt6-wayland)
# What scripts/run needs where there is no display: a virtual one, a
# clipboard owner, a window finder and the screenshot tool.
HEADLESS_PACKAGES=(xvfb xauth xclip xdotool imagemagick)
# What the benchmarks need to build (the tests compile them too): Google
# Benchmark and the peers' encoders, libqrencode and zint; for the start-up
# time, a virtual display and a clipboard owner; and the profiler that
# scripts/bench --profile runs.
BENCH_PACKAGES=(libbenchmark-dev libqrencode-dev libzint-dev xvfb xauth xclip)
PROFILE_PACKAGES=(valgrind)
# What the Windows build needs: the mingw-w64 cross compilers (posix
# threads), windres, and zlib for the PNG on the clipboard, whose static
# library goes into the programs. Packaging builds with these alone.
WINDOWS_BUILD_PACKAGES=(cmake g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64
                        libz-mingw-w64-dev)
# What the Windows tests need besides: 64-bit Wine, a virtual display, the
# decoder for the picture, file(1), the Russian locale, and the tools that
# hand the program a clipboard, photograph its window and press its keys.
WINDOWS_TEST_PACKAGES=(wine64 xvfb xauth zbar-tools file locales xclip imagemagick xdotool)
# What the 32-bit program needs to run here besides: qemu's user-mode
# emulation for i386, the mingw-w64 zlib that Wine's install scripts would
# copy into place, and unshare(1) and nsenter(1) for the namespace the
# emulation runs in.
WINE32_PACKAGES=(qemu-user-static libz-mingw-w64 util-linux)
# What the fuzzer needs besides the test packages: clang, and then the
# libFuzzer and sanitizer runtimes of the clang installed
# (clang_runtime_package).
FUZZ_PACKAGES=(clang)

# The package of libFuzzer and the sanitizer runtimes that match the installed
# clang, named after its major version (libclang-rt-14-dev on Debian 12,
# libclang-rt-19-dev on Debian 13).
clang_runtime_package() {
    local llvm
    llvm=$(readlink -f "$(command -v clang)")
    [[ $llvm =~ /llvm-([0-9]+)/ ]] ||
        { echo "clang at $llvm is not in an llvm-N folder; cannot tell its runtime package" >&2; return 1; }
    echo "libclang-rt-${BASH_REMATCH[1]}-dev"
}
# What scripts/package needs besides the build and Windows build packages:
# zip for the Windows archive.
PACKAGE_PACKAGES=(zip)
# What the check of the .deb needs: autopkgtest, which installs what
# debian/tests/control names for the installed package's tests, and lintian.
DEB_CHECK_PACKAGES=(autopkgtest lintian)
# What the checks of the packages need: those, the tools that inspect the
# Windows programs, and, for the second build in a clone, git and diffoscope
# to show where two builds differ.
PACKAGE_CHECK_PACKAGES=("${DEB_CHECK_PACKAGES[@]}" file binutils-mingw-w64 git diffoscope-minimal)
# What scripts/ci-fresh-root needs on the machine that runs it: the maker of
# the fresh root, and the decoder for the screenshot taken inside.
FRESH_ROOT_PACKAGES=(mmdebstrap zbar-tools util-linux git)
