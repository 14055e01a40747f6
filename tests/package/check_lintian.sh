#!/usr/bin/env bash
# lintian on the packages given (a .deb, or a .changes, which brings its
# source package and .deb along): no error, and every warning's tag explained
# in docs/packaging.md, where it is named in backticks.
# Usage: check_lintian.sh FILE...
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
report=$(mktemp)
trap 'rm -f "$report"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

lintian --fail-on error "$@" >"$report" 2>&1 || fail "lintian: $(cat "$report")"
warnings=$(sed -n 's/^W: [^:]*: \([^ ]*\).*/\1/p' "$report" | sort -u)
for tag in $warnings; do
    grep -qF -- "\`$tag\`" "$root/docs/packaging.md" ||
        fail "lintian's warning $tag is not explained in docs/packaging.md: $(cat "$report")"
done
echo "lintian on ${*##*/}: no error; warnings: $(echo ${warnings:-none})"
