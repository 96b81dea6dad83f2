#!/usr/bin/env bash
# Drives the built program in a real window with synthetic X input: typing at start-up (the editor must have
# the keyboard focus without a click), arrow keys, a Shift selection, Ctrl+C / Ctrl+V, Ctrl+Z of a typed
# word and a mouse drag selection; the text is read back through the clipboard. Pictures of the window before
# and after go to the output folder.
# Usage: tests/e2e/editor_input.sh [Quillverse.exe] [output folder]
# Needs $DISPLAY (a running X server, Xvfb will do), xdotool, ImageMagick's import and xclip.
# Exits 77 (skipped) without a display.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="$(realpath -m "${1:-$root/build/win/bin/Quillverse.exe}")"
out="$(realpath -m "${2:-$root/build/e2e}")"
title="Quillverse 2"

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    echo "editor_input: no display; skipped" >&2
    exit 77
fi
[ -f "$program" ] || {
    echo "editor_input: $program is not built" >&2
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

# Wine draws the frames itself, so the window's layout does not depend on a window manager.
"$root/tools/wine-run" --desktop --prefix "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    >/dev/null 2>&1
printf 'alpha beta\r\ngamma delta\r\n' >"$work/sample.txt"
# Wine shows the Unix file system as drive Z:.
sample="Z:${work//\//\\}\\sample.txt"
"$root/tools/wine-run" --desktop --prefix "$prefix" "$program" "$sample" >"$work/program.log" 2>&1 &
program_pid=$!

# The main window's title names the document it shows.
window="$(timeout 120 xdotool search --sync --onlyvisible --name "^$title - " | head -n 1)" || {
    echo "editor_input: no window titled \"$title\" appeared" >&2
    cat "$work/program.log" >&2
    exit 1
}
sleep 2 # the first paint
mkdir -p "$out"
import -window "$window" "$out/editor-before.png"

clipboard() {
    xclip -selection clipboard -o 2>/dev/null | tr -d '\r' || true
}
keys() {
    xdotool key --delay 60 "$@"
    sleep 0.3
}
type_text() {
    xdotool type --delay 60 "$1"
    sleep 0.3
}
fail() {
    echo "editor_input: $1" >&2
    echo "  expected: $(printf '%q' "$2")" >&2
    echo "  got:      $(printf '%q' "$3")" >&2
    exit 1
}

# No click first: the started program must already send keys to the editor.
type_text "X"
keys End
type_text " one"
keys Down Home shift+End ctrl+c End Return ctrl+v
type_text "oops"
keys ctrl+z

# A drag from the start of the first line's text to beyond the end of the second selects both lines.
eval "$(xdotool getwindowgeometry --shell "$window")"
line_height="${LINE_HEIGHT:-15}"
text_left="${TEXT_LEFT:-100}"
first_line_y="${FIRST_LINE_Y:-131}"
xdotool mousemove --window "$window" "$text_left" "$first_line_y" mousedown 1
sleep 0.2
xdotool mousemove --window "$window" $((text_left + 200)) $((first_line_y + line_height / 2)) 
sleep 0.2
xdotool mousemove --window "$window" $((text_left + 400)) $((first_line_y + line_height)) mouseup 1
sleep 0.3
keys ctrl+c
dragged="$(clipboard)"
import -window "$window" "$out/editor-after.png"
expected_drag=$'Xalpha beta one\ngamma delta'
[ "$dragged" = "$expected_drag" ] || fail "the mouse selection" "$expected_drag" "$dragged"

keys ctrl+a ctrl+c
all="$(clipboard)"
expected_all=$'Xalpha beta one\ngamma delta\ngamma delta'
[ "$all" = "$expected_all" ] || fail "the text after typing, copying, pasting and undoing" "$expected_all" "$all"
echo "editor_input: passed; pictures in $out"
