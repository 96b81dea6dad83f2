#!/usr/bin/env bash
# What tools/wine-run tells of a program that did not run to its end: the exit status passed on and said, and a
# program whose Wine server ended under it failing instead of passing with what output it had made.
# Usage: tests/tools/wine_run.sh WINE-PREFIX WORK-FOLDER
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
template="$1"
work="$2"
copy="$work/prefix"
rm -rf "$work"
mkdir -p "$work"
failures=0

fail() {
    echo "FAILED: $1" >&2
    sed 's/^/  wine-run said: /' "$work/stderr" >&2
    failures=$((failures + 1))
}

# check NAME EXPECTED-STATUS EXPECTED-TEXT STATUS: checks the status and the standard error of the last run.
check() {
    local name="$1" expected_status="$2" expected_text="$3" status="$4"
    if [ "$status" -ne "$expected_status" ]; then
        fail "$name: exit status $status, expected $expected_status"
    elif ! grep -qF -- "$expected_text" "$work/stderr"; then
        fail "$name (exit status $status): no \"$expected_text\""
    fi
}

wine_run() {
    "$root/tools/wine-run" --prefix "$template" --copy-to "$copy" "$@"
}

# A Windows exit code comes out as the run's status, and the run says so.
status=0
wine_run cmd /c exit 3 </dev/null >/dev/null 2>"$work/stderr" || status=$?
check "a program's exit code" 3 "cmd ended with exit status 3" "$status"

# The server is asked to end while the program waits for a line: the run fails and says on which server the
# program ran. Whether that server is still there at that moment (it ends seconds after its programs) is not
# checked: no run may depend on how fast a process ends.
status=0
started="$work/started"
windows_started="Z:$(printf '%s' "$started" | tr / '\\')"
mkfifo "$work/input"
wine_run cmd /c "echo up>$windows_started & set /p line=" <"$work/input" >/dev/null 2>"$work/stderr" &
run=$!
exec 3>"$work/input"
until [ -s "$started" ] || ! kill -0 "$run" 2>/dev/null; do
    sleep 0.1
done
if [ -s "$started" ]; then
    WINEPREFIX="$copy" wineserver -k
    wait "$run" || status=$?
    check "a program whose server ended" 1 "cmd ended with exit status 1 after" "$status"
else
    wait "$run" || status=$?
    fail "the waiting program did not start (exit status $status)"
fi
exec 3>&-

[ "$failures" -eq 0 ] || exit 1
rm -rf "$work"
