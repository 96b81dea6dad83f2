#!/usr/bin/env bash
# Drives the built program's keyboard macros and its settings and help dialogs in a real window: Ctrl+Shift+R
# records typing, Ctrl+Shift+P plays it back, and the text is read back through the clipboard; then the "Color
# Scheme", "Programm", "Script Manager", auto-correction, "Tips and Tricks" and About windows are opened through
# menu shortcuts given in the program's shortcut file, pictured, and closed.
# Usage: tests/e2e/collection_dialogs.sh [Quillverse.exe] [output folder]
# Needs $DISPLAY (a running X server, Xvfb will do), xdotool, ImageMagick's import and xclip.
# Exits 77 (skipped) without a display.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="$(realpath -m "${1:-$root/build/win/bin/Quillverse.exe}")"
out="$(realpath -m "${2:-$root/build/e2e}")"
title="Quillverse 2"

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    echo "collection_dialogs: no display; skipped" >&2
    exit 77
fi
[ -f "$program" ] || {
    echo "collection_dialogs: $program is not built" >&2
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
    echo "collection_dialogs: $1" >&2
    echo "  expected: $(printf '%q' "$2")" >&2
    echo "  got:      $(printf '%q' "$3")" >&2
    exit 1
}
keys() {
    xdotool key --delay 120 "$@"
    sleep 0.4
}
clipboard() {
    xclip -selection clipboard -o 2>/dev/null | tr -d '\r' || true
}
# Opens the window titled Name with the key Key, pictures it as Picture (when given), closes it with Closing and
# waits until it is gone.
visit() {
    local key="$1" name="$2" picture="$3" closing="$4" dialog
    keys "$key"
    dialog="$(timeout 60 xdotool search --sync --onlyvisible --name "^$name\$" | head -n 1)" || {
        echo "collection_dialogs: no window titled \"$name\" appeared after $key" >&2
        cat "$work/program.log" >&2
        exit 1
    }
    sleep 1 # the first paint
    [ -n "$picture" ] && import -window "$dialog" "$out/$picture"
    xdotool windowactivate --sync "$dialog" 2>/dev/null || true
    keys "$closing"
    timeout 30 bash -c "while xdotool search --onlyvisible --name '^$name\$' >/dev/null 2>&1; do sleep 0.2; done" || {
        echo "collection_dialogs: \"$name\" did not close with $closing" >&2
        exit 1
    }
}

# Wine draws the frames itself, so the window's layout does not depend on a window manager.
"$root/tools/wine-run" --desktop --prefix "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    >/dev/null 2>&1
mkdir -p "$work/program/ini" "$out"
cp "$program" "$work/program/"
# Menu shortcuts of the user's own, read when the window shows.
printf '%s\r\n' About1=Ctrl+F7 UiItem17=Ctrl+F8 ColorSheme1=Ctrl+F9 UiItem1=Ctrl+F11 UiItem105=Ctrl+F12 \
    AutoCorrectPreferences1=Ctrl+F6 >"$work/program/ini/shortcuts.ini"
printf 'end' >"$work/sample.txt"
# Wine shows the Unix file system as drive Z:.
sample="Z:${work//\//\\}\\sample.txt"
"$root/tools/wine-run" --desktop --prefix "$prefix" "$work/program/Quillverse.exe" "$sample" >"$work/program.log" 2>&1 &
program_pid=$!
window="$(timeout 120 xdotool search --sync --onlyvisible --name "^$title - " | head -n 1)" || {
    echo "collection_dialogs: no window titled \"$title\" appeared" >&2
    cat "$work/program.log" >&2
    exit 1
}
sleep 2 # the first paint

# A macro: recording starts and stops on Ctrl+Shift+R, Ctrl+Shift+P types the recording again.
keys ctrl+Home ctrl+shift+r
xdotool type --delay 80 "hi "
sleep 0.3
keys ctrl+shift+r ctrl+shift+p ctrl+a ctrl+c
text="$(clipboard)"
[ "$text" = "hi hi end" ] || fail "the text after recording and playing a macro" "hi hi end" "$text"

visit ctrl+F9 "Color Scheme" color-scheme-dialog.png Escape
visit ctrl+F11 "Programm" programs-dialog.png Escape
visit ctrl+F12 "Script Manager" script-manager-dialog.png Escape
visit ctrl+F6 "AutoCorrections..." auto-correction-editor.png alt+F4
visit ctrl+F7 "About" about-box.png Escape
visit ctrl+F8 "Tips and Tricks" "" Escape
echo "collection_dialogs: passed; pictures in $out"
