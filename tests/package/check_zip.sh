#!/usr/bin/env bash
# Checks the Windows archive: it holds exactly the two programs, the license,
# the notices and the text that tells them apart; the programs are the very
# executables that scripts/test-windows checked (PE32 and PE32+ GUI programs
# with their manifest, icon and version), and the text files are the
# repository's own, with Windows line ends.
# Usage: check_zip.sh ARCHIVE.zip
set -euo pipefail
archive=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/win32/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

name=$(basename "$archive" .zip)
expected=$(printf '%s\n' "$name/32-bit/Vellumark.exe" "$name/64-bit/Vellumark.exe" \
    "$name/LICENSE.txt" "$name/README.txt" \
    $(cd "$root/notices" && printf "$name/notices/%s\n" *.txt) | sort)
listed=$(cmake -E tar tf "$archive" | grep -v '/$' | sort)
check "the archive holds the programs, LICENSE.txt, README.txt and the notices, nothing else" \
    [ "$listed" = "$expected" ]

(cd "$work" && cmake -E tar xf "$archive")
unpacked=$work/$name
inspect_executable "$unpacked/32-bit/Vellumark.exe" i686-w64-mingw32-objdump i386
inspect_executable "$unpacked/64-bit/Vellumark.exe" x86_64-w64-mingw32-objdump x86-64
check "32-bit/Vellumark.exe is build-win32's program" cmp "$unpacked/32-bit/Vellumark.exe" "$root/build-win32/Vellumark.exe"
check "64-bit/Vellumark.exe is build-win64's program" cmp "$unpacked/64-bit/Vellumark.exe" "$root/build-win64/Vellumark.exe"

# same_text ZIPPED ORIGINAL: ZIPPED is ORIGINAL with CR LF line ends.
same_text() { cmp <(sed 's/$/\r/' "$2") "$1"; }
check "LICENSE.txt is the MIT license of LICENSE" same_text "$unpacked/LICENSE.txt" "$root/LICENSE"
for notice in "$root"/notices/*.txt; do
    check "notices/$(basename "$notice")" same_text "$unpacked/notices/$(basename "$notice")" "$notice"
done
for notice in 'qrcodegen' 'Jean-loup Gailly and Mark Adler' 'winpthreads' 'GCC RUNTIME LIBRARY EXCEPTION'; do
    check "the notices cover $notice" grep -rqF "$notice" "$unpacked/notices"
done
check "README.txt tells the 64-bit program from the 32-bit one" \
    grep -qE '64-bit\\Vellumark\.exe.*64-bit Windows' "$unpacked/README.txt"

echo "windows archive: $CHECKS_PASSED passed, $CHECKS_FAILED failed"
[ "$CHECKS_FAILED" -eq 0 ]
