#!/usr/bin/env bash
# Checks the Debian package as people get it. lintian finds no error in it,
# and every warning is explained in docs/packaging.md; its dependencies are
# Qt's (not one Qt build's private ABI) and its translations. autopkgtest
# installs it with apt and runs debian/tests on it as installed: its program
# shows the clipboard's text as a QR code under Xvfb, and its entry, icons,
# AppStream data and manual page are where the desktop looks and as their
# validators want them. Removed with apt-get, it leaves none of its files
# behind. A copy installed by an earlier run is removed first; the package is
# removed again on failure. Runs as root.
# Usage: check_deb.sh PACKAGE.deb [SOURCE]
#   SOURCE: the tests' source package, a .dsc or an unpacked tree (default:
#   this checkout).
set -euo pipefail
deb=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
source=$(realpath "${2:-$root}")
[ -f "$source" ] || source=$source/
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

"$root/tests/package/check_lintian.sh" "$deb"

depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "the computed dependencies miss Qt Widgets: $depends"
grep -q 'qt6-translations-l10n' <<<"$depends" || fail "the dependencies miss Qt's translations: $depends"
# A symbol of Qt's private ABI makes the package depend on the one Qt build
# it was made with, and then it installs on no other release.
! grep -q 'qt6-base-abi' <<<"$depends" || fail "the package is tied to one Qt build by its private ABI: $depends"

# autopkgtest on this machine as it is (the null testbed): it installs the
# package and the tests' dependencies with apt, and leaves them installed.
! installed || remove_package
autopkgtest --output-dir "$work/autopkgtest" "$deb" "$source" -- null >"$work/autopkgtest.log" 2>&1 ||
    fail "autopkgtest: $(tail -n 60 "$work/autopkgtest.log")"
installed || fail "the package is not installed after autopkgtest"
echo "autopkgtest, each test of debian/tests on the installed package:"
sed 's/^/  /' "$work/autopkgtest/summary"
cat "$work/autopkgtest"/*-stdout | sed 's/^/    /'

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
