#!/usr/bin/env bash
# The apt sources of a fresh root of another release: every suite of the
# host's release renamed, in deb822 stanzas and one-line entries, and nothing
# else touched (addresses, components, other releases, words that only
# contain the release's name).
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/fresh_root.sh"

passed=0 failures=0
# case NAME INPUT EXPECTED: bookworm's sources renamed for trixie.
case_() {
    local actual
    actual=$(printf '%s\n' "$2" | rename_suites bookworm trixie)
    if [ "$actual" == "$3" ]; then
        echo "ok: $1"
        passed=$((passed + 1))
    else
        echo "FAIL: $1"
        diff <(printf '%s\n' "$3") <(printf '%s\n' "$actual") | sed 's/^/    /' || true
        failures=$((failures + 1))
    fi
}

case_ "deb822 suites, the updates among them" \
    "Suites: bookworm bookworm-updates" \
    "Suites: trixie trixie-updates"
case_ "deb822 security suite" \
    "Suites:  bookworm-security" \
    "Suites:  trixie-security"
case_ "one-line entries, with options and deb-src" \
    "deb file:/srv/debian bookworm main contrib
deb [arch=amd64 signed-by=/k.gpg] file:/srv/debian bookworm-updates main
deb-src file:/srv/debian-security bookworm-security main" \
    "deb file:/srv/debian trixie main contrib
deb [arch=amd64 signed-by=/k.gpg] file:/srv/debian trixie-updates main
deb-src file:/srv/debian-security trixie-security main"
case_ "addresses, comments and other fields stay" \
    "# bookworm, as of 2025
URIs: file:/srv/bookworm/debian
Components: main
Signed-By: /usr/share/keyrings/bookworm.gpg" \
    "# bookworm, as of 2025
URIs: file:/srv/bookworm/debian
Components: main
Signed-By: /usr/share/keyrings/bookworm.gpg"
case_ "other releases and longer words stay" \
    "Suites: bullseye bookworms stable
deb file:/srv/debian sid main" \
    "Suites: bullseye bookworms stable
deb file:/srv/debian sid main"

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
