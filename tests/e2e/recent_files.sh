#!/usr/bin/env bash
# Drives the built program, copied into a throw-away program folder, through two runs with synthetic X input:
# the first opens a file through File > Open, types at its start, saves with Ctrl+S and closes the window;
# the second finds the file under File > Reopen, opens it and reads the text back through the clipboard,
# then adds a new document and takes a picture of the window with its two tabs.
# Usage: tests/e2e/recent_files.sh [Quillverse.exe] [output folder]
# Needs $DISPLAY (a running X server, Xvfb will do), xdotool, ImageMagick's import and xclip.
# Exits 77 (skipped) without a display.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="$(realpath -m "${1:-$root/build/win/bin/Quillverse.exe}")"
out="$(realpath -m "${2:-$root/build/e2e}")"
title="Quillverse 2"

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    echo "recent_files: no display; skipped" >&2
    exit 77
fi
[ -f "$program" ] || {
    echo "recent_files: $program is not built" >&2
    exit 1
}
prefix="$(dirname "$(dirname "$program")")/wine-e2e"
work="$(mktemp -d)"
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "recent_files: $1" >&2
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
# Starts the program of the throw-away folder and waits for its window and first paint.
start() {
    "$root/tools/wine-run" --desktop --prefix "$prefix" "$work/program/Quillverse.exe" >"$work/program.log" 2>&1 &
    program_pid=$!
    window="$(timeout 120 xdotool search --sync --onlyvisible --name "^$title" | head -n 1)" || {
        echo "recent_files: no window titled \"$title\" appeared" >&2
        cat "$work/program.log" >&2
        exit 1
    }
    sleep 2
}
# Closes the window as a user does and waits until the program has ended (it writes its files on the way).
finish() {
    keys alt+F4
    timeout 60 tail --pid="$program_pid" -f /dev/null || {
        echo "recent_files: the program did not end after its window was closed" >&2
        exit 1
    }
    program_pid=""
}

# Wine draws the frames itself, so the window's layout does not depend on a window manager.
"$root/tools/wine-run" --desktop --prefix "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    >/dev/null 2>&1
mkdir -p "$work/program" "$out"
cp "$program" "$work/program/"
printf '<p>first</p>\r\n' >"$work/page.html"
# Wine shows the Unix file system as drive Z:.
page="Z:${work//\//\\}\\page.html"

# First run: File > Open (the menu opens on its first item; Open is two down), the file name, Enter.
start
keys alt+f Down Down Return
sleep 1
xdotool type --delay 40 "$page"
keys Return
sleep 1
xdotool type --delay 60 "typed "
keys ctrl+s
finish
saved="$(tr -d '\r' <"$work/page.html")"
[ "$saved" = $'typed <p>first</p>' ] || fail "the file saved with Ctrl+S" $'typed <p>first</p>' "$saved"

# Second run: File > Reopen (three down) holds the file; its first entry opens it.
start
keys alt+f Down Down Down Right
import -window "$window" "$out/recent-files-menu.png"
keys Return
sleep 1
keys ctrl+a ctrl+c
reopened="$(clipboard)"
[ "$reopened" = $'typed <p>first</p>' ] || fail "the reopened document" $'typed <p>first</p>' "$reopened"
# File > New beside it: the window with two tabs.
keys alt+f Down Return
sleep 1
import -window "$window" "$out/main-window-two-tabs.png"
finish
echo "recent_files: passed; pictures in $out"
