#!/usr/bin/env bash
# What a new user does first, with synthetic X input: tools/run with a file named relative to the repository
# root opens it; typing goes on in the editor after a dialog of the program (Goto...) and the system's Open
# dialog close, without a click; a picture shows the side panel at its normal width.
# Usage: tests/e2e/new_user.sh [Quillverse.exe] [output folder]
# Needs $DISPLAY (a running X server, Xvfb will do), xdotool, ImageMagick's import and xclip.
# Exits 77 (skipped) without a display.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="$(realpath -m "${1:-$root/build/win/bin/Quillverse.exe}")"
out="$(realpath -m "${2:-$root/build/e2e}")"
title="Quillverse 2"

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    echo "new_user: no display; skipped" >&2
    exit 77
fi
[ -f "$program" ] || {
    echo "new_user: $program is not built" >&2
    exit 1
}
prefix="$(dirname "$(dirname "$program")")/wine-e2e-new-user"
work="$(mktemp -d)"
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "new_user: $1" >&2
    echo "  expected: $(printf '%q' "$2")" >&2
    echo "  got:      $(printf '%q' "$3")" >&2
    exit 1
}
keys() {
    xdotool key --delay 150 "$@"
    sleep 0.5
}
clipboard() {
    xclip -selection clipboard -o 2>/dev/null | tr -d '\r' || true
}
# Waits for a visible window whose title starts with $1 and prints its id.
wait_window() {
    timeout 120 xdotool search --sync --onlyvisible --name "^$1" | head -n 1 || {
        echo "new_user: no window titled \"$1\" appeared" >&2
        cat "$work/program.log" >&2
        exit 1
    }
}
# Waits until no visible window has a title starting with $1.
wait_gone() {
    local tries=0
    while xdotool search --onlyvisible --name "^$1" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -lt 200 ] || {
            echo "new_user: the window \"$1\" did not close" >&2
            exit 1
        }
        sleep 0.1
    done
}
# Closes the window as a user does and waits until the program has ended.
finish() {
    keys alt+F4
    timeout 60 tail --pid="$program_pid" -f /dev/null || {
        echo "new_user: the program did not end after its window was closed" >&2
        exit 1
    }
    program_pid=""
}

# Wine draws the frames itself, so the window's layout does not depend on a window manager.
"$root/tools/wine-run" --desktop --prefix "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    >/dev/null 2>&1
mkdir -p "$out"

# 1. tools/run from the repository root with a relative name: the file opens in a tab and names the window.
relative="tests/highlighters/samples/html/page.html"
(cd "$root" && QUILL_RUN_PREFIX="$prefix" tools/run "$relative") >"$work/program.log" 2>&1 &
program_pid=$!
# The title names the document once it is open (xdotool takes a regular expression).
window="$(wait_window "$title - \\[.*\\\\samples\\\\html\\\\page\\.html\\]$")"
sleep 2
finish

# 2. Typing, a dialog closed with Escape, typing again: the keys reach the editor each time.
mkdir -p "$work/program"
cp "$program" "$work/program/"
printf 'alpha\r\n' >"$work/sample.txt"
# Wine shows the Unix file system as drive Z:.
sample="Z:${work//\//\\}\\sample.txt"
"$root/tools/wine-run" --desktop --prefix "$prefix" "$work/program/Quillverse.exe" "$sample" >"$work/program.log" 2>&1 &
program_pid=$!
window="$(wait_window "$title - ")"
sleep 2
xdotool type --delay 60 "1"
keys ctrl+g
wait_window "Goto\\.\\.\\." >/dev/null
keys Escape
wait_gone "Goto\\.\\.\\."
xdotool type --delay 60 "2"
# File > Open (the menu opens on its first item; Open is two down): the system's dialog.
keys alt+f Down Down Return
wait_window "Open" >/dev/null
keys Escape
wait_gone "Open"
xdotool type --delay 60 "3"
keys ctrl+a ctrl+c
typed="$(clipboard)"
[ "$typed" = "123alpha" ] || fail "the text typed around the dialogs" "123alpha" "$typed"

# 3. The side panel at its normal width beside the document, in a picture for the eye (its width and splitter are
# checked by the window tests).
import -window "$window" "$out/side-panel.png"
# The document was changed, so the window would ask before closing: the run ends with the clean-up.
echo "new_user: passed; pictures in $out"
