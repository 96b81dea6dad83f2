#!/usr/bin/env bash
# Drives the built program's Wizards menu with synthetic X input: the Table wizard, filled in by keyboard, inserts
# its table at the caret, and one Ctrl+Z takes the whole table out again; the texts are read back through the
# clipboard. Pictures of the Table, Frame, CSS, HTA and Web Site wizards go to the output folder, the last on
# its second page.
# Usage: tests/e2e/table_wizard.sh [Quillverse.exe] [output folder]
# Needs $DISPLAY (a running X server, Xvfb will do), xdotool, ImageMagick's import and xclip.
# Exits 77 (skipped) without a display.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="$(realpath -m "${1:-$root/build/win/bin/Quillverse.exe}")"
out="$(realpath -m "${2:-$root/build/e2e}")"
title="Quillverse 2"
time_out=120

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    echo "table_wizard: no display; skipped" >&2
    exit 77
fi
[ -f "$program" ] || {
    echo "table_wizard: $program is not built" >&2
    exit 1
}
prefix="$(dirname "$(dirname "$program")")/wine-e2e-wizards"
work="$(mktemp -d)"
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "table_wizard: $1" >&2
    if [ $# -ge 3 ]; then
        echo "  expected: $(printf '%q' "$2")" >&2
        echo "  got:      $(printf '%q' "$3")" >&2
    fi
    sed 's/^/  program: /' "$work/program.log" >&2
    import -window root "$out/table-wizard-failure.png" 2>/dev/null || true
    exit 1
}

# Repeats a command until it succeeds or the time-out ends.
wait_until() {
    local deadline=$((SECONDS + time_out))
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}
has_focus() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}
no_window() {
    ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}
# Pictures of the screen a fifth of a second apart until two are the same: painting and menus are done.
wait_still() {
    local last="" picture deadline=$((SECONDS + time_out))
    while [ "$SECONDS" -lt "$deadline" ]; do
        picture="$(import -window root rgb:- 2>/dev/null | md5sum)"
        [ "$picture" = "$last" ] && return 0
        last="$picture"
        sleep 0.2
    done
    fail "the screen never stopped changing"
}
keys() {
    xdotool key --delay 60 "$@"
}
# Empties the clipboard, selects the whole document and copies it; prints the text once the program put it there.
document_text() {
    printf '' | xclip -selection clipboard -i
    keys ctrl+a ctrl+c
    wait_until test -n "$(xclip -selection clipboard -o 2>/dev/null)" || true
    xclip -selection clipboard -o 2>/dev/null | tr -d '\r' || true
}

# open_wizard KEYS TITLE: opens the Wizards menu, presses KEYS in it and waits for the wizard's window to take the
# keyboard; sets $wizard.
open_wizard() {
    wait_until has_focus "$window" || fail "the main window did not take the keyboard back"
    keys alt+w
    wait_still
    keys $1
    wizard="$(timeout "$time_out" xdotool search --sync --onlyvisible --name "^$2\$" | head -n 1)" ||
        fail "no window titled \"$2\" appeared"
    wait_until has_focus "$wizard" || fail "\"$2\" did not take the keyboard"
    wait_still
}
# picture_and_cancel NAME: the wizard's picture, then Escape (its Cancel button) and the wait for it to close.
picture_and_cancel() {
    import -window "$wizard" "$out/$1.png"
    keys Escape
    wait_until no_window "^$(xdotool getwindowname "$wizard")\$" || fail "the wizard $1 did not close"
}

# Wine draws the frames itself, so the window's layout does not depend on a window manager.
"$root/tools/wine-run" --desktop --prefix "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    >/dev/null 2>&1
# A caret that does not blink lets the screen come to rest while a field has the keyboard.
"$root/tools/wine-run" --desktop --prefix "$prefix" reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /d -1 /f \
    >/dev/null 2>&1
mkdir -p "$out"
printf '<p>one</p>\r\n' >"$work/page.html"
# Wine shows the Unix file system as drive Z:.
"$root/tools/wine-run" --desktop --prefix "$prefix" "$program" "Z:${work//\//\\}\\page.html" \
    >"$work/program.log" 2>&1 &
program_pid=$!
window="$(timeout "$time_out" xdotool search --sync --onlyvisible --name "^$title - " | head -n 1)" ||
    fail "no window titled \"$title\" appeared"
wait_still

# Table is the only item of the menu that starts with T. Typing starts in the caption; Tab leads to the rows and
# then the columns, whose texts are replaced; Enter is Build.
open_wizard t "Wizard Table"
import -window "$wizard" "$out/table-wizard.png"
xdotool type --delay 40 "Prices"
keys Tab End shift+Home 2 Tab End shift+Home 3 Return
wait_until no_window "^Wizard Table\$" || fail "the table wizard did not close on Enter"
wait_until has_focus "$window" || fail "the main window did not take the keyboard back"
expected=$'<table width="1" border="0" bgcolor="#000000">\n<caption>Prices</caption>\n<tr><td><td><td>\n'
expected+=$'<tr><td><td><td>\n</table><p>one</p>'
inserted="$(document_text)"
[ "$inserted" = "$expected" ] || fail "the document after the table wizard" "$expected" "$inserted"
keys ctrl+z
undone="$(document_text)"
[ "$undone" = "<p>one</p>" ] || fail "the document after one undo" "<p>one</p>" "$undone"

open_wizard c "Wizard CSS"
picture_and_cancel css-wizard
open_wizard h "Wizard HTA"
picture_and_cancel hta-wizard
# Frame is the fourth item and Site Builder the ninth, the disabled Photo Album counted.
open_wizard "Down Down Down Return" "Wizard Frame"
picture_and_cancel frame-wizard
open_wizard "Down Down Down Down Down Down Down Down Return" "Wizard Web Site"
# Next, the default button, leads from the greeting to the author and the work folder.
keys Return
wait_still
picture_and_cancel site-wizard
echo "table_wizard: passed; pictures in $out"
