#!/usr/bin/env bash
# Checks the Debian package as people get it. Its desktop entry, AppStream
# data and the package itself pass their validators (lintian: no error, and
# every warning explained in docs/packaging.md). Installed with apt-get, its program
# shows the clipboard's text as a QR code under Xvfb, and its entry, icons and
# AppStream data lie where the freedesktop.org specifications look for them,
# and the form's font resolves to a font the package depends on.
# Removed with apt-get, it leaves none of its files behind. A copy installed
# by an earlier run is removed first; the package is removed again on failure.
# Usage: check_deb.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/display.sh"
id=io.github.vellumark.Vellumark
work=$(mktemp -d)

fail() { echo "FAIL: $*" >&2; exit 1; }
remove_package() {
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 remove -y -qq vellumark \
        >/dev/null 2>&1
}
installed() { [ "$(dpkg-query -W -f='${db:Status-Status}' vellumark 2>/dev/null)" = installed ]; }
cleanup() {
    ! installed || remove_package || true
    rm -rf "$work"
}
trap cleanup EXIT

# The validators, on the files as the package holds them.
dpkg-deb -x "$deb" "$work/unpacked"
hints=$(desktop-file-validate "$work/unpacked/usr/share/applications/$id.desktop" 2>&1) ||
    fail "desktop-file-validate: $hints"
[ -z "$hints" ] || fail "desktop-file-validate: $hints"
echo "desktop-file-validate: no error, warning or hint"
# The one warning allowed: the project has no homepage of its own yet, and
# AppStream 1.0 warns of a missing one (url-homepage-missing, which also fails
# its exit code); a made-up address would be worse.
allowed_appstream_warning=': url-homepage-missing$'
status=0
report=$(appstreamcli validate --no-net "$work/unpacked/usr/share/metainfo/$id.metainfo.xml" 2>&1) || status=$?
! grep '^[EW]:' <<<"$report" | grep -qv "$allowed_appstream_warning" || fail "appstreamcli validate: $report"
[ "$status" -eq 0 ] || grep -q "^W:.*$allowed_appstream_warning" <<<"$report" ||
    fail "appstreamcli validate exited with $status: $report"
echo "appstreamcli validate --no-net: no error, and no warning but of the missing homepage"
"$root/tests/package/check_lintian.sh" "$deb"

depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "the computed dependencies miss Qt Widgets: $depends"
grep -q 'qt6-translations-l10n' <<<"$depends" || fail "the dependencies miss Qt's translations: $depends"
# A symbol of Qt's private ABI makes the package depend on the one Qt build
# it was made with, and then it installs on no other release.
! grep -q 'qt6-base-abi' <<<"$depends" || fail "the package is tied to one Qt build by its private ABI: $depends"

! installed || remove_package
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "$deb" \
    >"$work/apt.log" 2>&1 || fail "apt-get could not install $deb: $(cat "$work/apt.log")"
installed || fail "the package is not installed after apt-get install"
echo "installed with apt-get"

# The form's font: with the package installed, fontconfig gives Times New
# Roman from a font package that the .deb depends on (its metric twin), not
# from whatever serif happens to be there.
font=$(fc-match -f '%{file}' 'Times New Roman')
font_package=$(dpkg -S "$font" 2>/dev/null | cut -d: -f1)
grep -qE "(^|, )${font_package:-none}( |,|$)" <<<"$depends" ||
    fail "Times New Roman is $font (${font_package:-no package}), which the package does not depend on: $depends"
echo "Times New Roman is $(fc-match -f '%{family[0]}' 'Times New Roman') from $font_package, a dependency"

# Where the desktop finds the program: the entry in applications/, the icon
# by the entry's Icon= name in the hicolor theme, the component in metainfo/.
share=/usr/share
entry=$share/applications/$id.desktop
[ -f "$entry" ] || fail "no desktop entry $entry"
[ "$(sed -n 's/^Icon=//p' "$entry")" = "$id" ] || fail "the entry names another icon than $id"
[ "$(command -v "$(sed -n 's/^Exec=//p' "$entry")")" = /usr/bin/vellumark ] ||
    fail "the entry's Exec= is not the installed program"
[ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] ||
        fail "$icon is missing or not $size x $size"
done
metainfo=$share/metainfo/$id.metainfo.xml
grep -qF "<id>$id</id>" "$metainfo" || fail "the AppStream component is not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the AppStream component does not launch $id.desktop"
# Qt keeps the desktop file name in UTF-16, as Wayland compositors get it.
strings -a -el /usr/bin/vellumark | grep -qx "$id" || fail "the program does not name $id as its desktop file"
[ -f "$share/man/man1/vellumark.1.gz" ] || fail "no manual page"
grep -q '^Files: qrcodegen/' "$share/doc/vellumark/copyright" ||
    fail "the copyright file does not cover qrcodegen"
echo "entry, icons ($id), AppStream data, manual page and copyright where they belong"

# The installed program, started the way a menu starts it, on a virtual display.
text='Vellumark from the package: Привет, 42'
VELLUMARK_TEXT=$text VELLUMARK_SHOT=$work/shot.png xvfb-run -n "$(first_free_display)" -a -s "-screen 0 1280x1024x24" \
    bash -c 'source "$1"; headless_session /usr/bin/vellumark "$VELLUMARK_TEXT" "$VELLUMARK_SHOT"' \
    _ "$root/scripts/lib/headless.sh" || fail "the installed program did not show a window"
decoded=$(zbarimg --raw -q "$work/shot.png" 2>/dev/null) || true
[ "$decoded" = "$text" ] || fail "the installed program's screenshot decodes to '$decoded'"
echo "the installed program's screenshot decodes to the clipboard's text"

# Removal: every file that dpkg listed is gone, and so is the package's own
# documentation folder; folders shared with other packages stay.
dpkg -L vellumark >"$work/listed"
remove_package || fail "apt-get could not remove the package"
! installed || fail "the package is still installed after apt-get remove"
left=()
while read -r path; do
    { [ -f "$path" ] || [ -L "$path" ]; } && left+=("$path")
done <"$work/listed"
[ -d /usr/share/doc/vellumark ] && left+=(/usr/share/doc/vellumark)
[ ${#left[@]} -eq 0 ] || fail "left behind after removal: ${left[*]}"
echo "removed with apt-get: none of its $(wc -l <"$work/listed") listed paths' files remain"
