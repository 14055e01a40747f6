#!/usr/bin/env bash
# Runs COMMAND on a virtual X display of its own whose CLIPBOARD belongs to a
# program that never answers (silent_clipboard_owner.py); exits with COMMAND's
# status. With VELLUMARK_SILENT_OWNER=relay the owner answers TARGETS and
# leaves only the request for the text unanswered. The owner's log, with the
# time of each request, is VELLUMARK_SILENT_OWNER_LOG.
# Usage: with_silent_owner.sh COMMAND [ARGS...]
set -euo pipefail
if [ -z "${VELLUMARK_SILENT_OWNER_DISPLAY:-}" ]; then
    export VELLUMARK_SILENT_OWNER_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

here=$(dirname "$0")
source "$here/../../scripts/lib/session.sh"
owner_out=$(mktemp)
export VELLUMARK_SILENT_OWNER_LOG=$owner_out
trap 'stop_background; rm -f "$owner_out"' EXIT
owner_options=()
[ "${VELLUMARK_SILENT_OWNER:-}" != relay ] || owner_options=(--answer-targets)
"$here/silent_clipboard_owner.py" ${owner_options[@]+"${owner_options[@]}"} >"$owner_out" 2>&1 &
pids+=($!)
wait_for 10 grep -q owner "$owner_out" || fail "the silent owner did not take CLIPBOARD: $(cat "$owner_out")"
"$@"
