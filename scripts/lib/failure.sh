# Sourced first by every entry script: a command that fails ends the script
# with one line that names the command, where it stands and what to do, never
# with a bare exit code.
#
# One line for one failure: the first script of a run that reports writes the
# note file (on failure only), and the scripts that it started or that started it stay quiet
# about the same failure. A caller that wants each of its steps reported
# (scripts/test's stages) unsets VELLUMARK_FAILURE_NOTE for each.

set -eEuo pipefail

# The note is written only on a failure, named after the first script's pid.
if [ -z "${VELLUMARK_FAILURE_NOTE:-}" ]; then
    export VELLUMARK_FAILURE_NOTE="${TMPDIR:-/tmp}/vellumark-failure.$$"
    rm -f "$VELLUMARK_FAILURE_NOTE"
    trap 'rm -f "$VELLUMARK_FAILURE_NOTE"' EXIT
fi

# failure_advice COMMAND: what to do when COMMAND failed.
failure_advice() {
    case "$1" in
        *apt-get*|*install_packages*)
            echo "apt's own message is above; 'sudo apt-get update' shows whether the machine's apt sources answer" ;;
        *fetch_qrcodegen_source*)
            echo "the message above names the apt sources that were tried" ;;
        *"cmake --build"*|*build_*)
            echo "the build's messages were hidden: run the same cmake --build without '>/dev/null' to see them" ;;
        *"cmake -S"*)
            echo "run the same cmake -S without '>/dev/null' to see what configuration missed" ;;
        *ctest*)
            echo "the failing tests are listed above; 'ctest --test-dir DIR -R NAME --output-on-failure' runs one again" ;;
        *)
            echo "the output above says why; 'bash -x $0' traces every step" ;;
    esac
}

report_failure() {
    local status=$? command=$BASH_COMMAND
    # Inside $(...) or ( ... ) the enclosing command reports, once.
    [ "$BASH_SUBSHELL" -eq 0 ] || return "$status"
    [ -n "${VELLUMARK_FAILURE_NOTE:-}" ] && [ ! -e "$VELLUMARK_FAILURE_NOTE" ] || return "$status"
    local file=${BASH_SOURCE[1]:-$0} line=${BASH_LINENO[0]}
    local note
    note="$(basename "$0"): FAILED (exit $status): '$command' at ${file#"$PWD/"}:$line; $(failure_advice "$command")."
    printf '%s\n' "$note" >"$VELLUMARK_FAILURE_NOTE" 2>/dev/null || true
    printf '%s\n' "$note" >&2
    return "$status"
}
trap report_failure ERR
