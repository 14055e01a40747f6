#!/usr/bin/env bash
# Checks that the packages repeat byte for byte: scripts/package, run on one
# commit in clones that lie in different folders (at different times), gives
# the same .deb and the same Windows archive. Where a byte differs, diffoscope
# says where.
# Usage: check_reproducible.sh [PACKAGE...]
#   PACKAGE...: what scripts/package just built in this checkout. One clone
#   is then built and compared with them, which saves a build. Without them,
#   or when the checkout has changes that are not committed (its packages are
#   then not the commit's), two clones are built and compared.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/reproducible.sh"
commit=$(checkout_git rev-parse HEAD)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The clones read this checkout whoever owns it (see checkout_git).
printf '[safe]\n\tdirectory = *\n' >"$work/gitconfig"

fail() { echo "FAIL: $*" >&2; exit 1; }

# build_clone FOLDER: clones the commit into FOLDER and runs scripts/package
# there, which lists the packages' paths in FOLDER.packages.
build_clone() {
    local clone="$1" start=$SECONDS
    mkdir -p "$(dirname "$clone")"
    GIT_CONFIG_GLOBAL="$work/gitconfig" git clone -q --no-checkout "$root" "$clone"
    git -C "$clone" checkout -q --detach "$commit"
    # qrcodegen's source as this checkout unpacked it from Debian's source
    # package: the same files a second download would give.
    [ ! -d "$root/third_party-src" ] || cp -r "$root/third_party-src" "$clone/"
    "$clone/scripts/package" >"$clone.packages" 2>"$clone.log" ||
        fail "scripts/package failed in $clone: $(tail -n 20 "$clone.log")"
    echo "scripts/package in $clone: $((SECONDS - start)) s"
}

# compare FIRST SECOND: the two files are the same bytes; else diffoscope's
# report of where they differ.
compare() {
    if cmp -s "$1" "$2"; then
        echo "the same bytes from both builds: $(basename "$1") ($(stat -c %s "$1") bytes)"
        return 0
    fi
    echo "FAIL: $(basename "$1") differs between $1 and $2; diffoscope says where:" >&2
    timeout 900 diffoscope --text - "$1" "$2" 2>&1 | head -n 300 >&2 || true
    return 1
}

first=("$@")
if [ ${#first[@]} -gt 0 ] && [ -n "$(checkout_git --no-optional-locks status --porcelain)" ]; then
    echo "this checkout has uncommitted changes: two clones of $commit are compared instead" >&2
    first=()
fi
# Two folders whose paths differ in name and length.
if [ ${#first[@]} -eq 0 ]; then
    build_clone "$work/first/vellumark"
    mapfile -t first <"$work/first/vellumark.packages"
fi
build_clone "$work/second-folder/a-longer-name/copy"
mapfile -t second <"$work/second-folder/a-longer-name/copy.packages"
[ ${#first[@]} -eq 2 ] && [ ${#second[@]} -eq 2 ] ||
    fail "expected a .deb and a .zip from each build: ${first[*]} / ${second[*]}"

status=0
for package in "${first[@]}"; do
    other=$(printf '%s\n' "${second[@]}" | grep -F "/$(basename "$package")" || true)
    [ -n "$other" ] || fail "the second build made no $(basename "$package")"
    compare "$package" "$other" || status=1
done
[ "$status" -eq 0 ]
