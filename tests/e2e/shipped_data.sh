#!/usr/bin/env bash
# Drives the built program with the data it ships, in a throw-away copy of its folder, with synthetic X input:
# Tools > Spell Check stops at the misspelt word of an English page and changes it; File > Setting > Language
# switches the menus to Russian and back to English (pictures of both); the Edit Palete toolbar's Insert >
# Special Symbol list shows the HTML character entities and puts the chosen one into the page. The text is read
# back through the clipboard.
# Usage: tests/e2e/shipped_data.sh [Quillverse.exe] [output folder]
# Needs $DISPLAY (a running X server, Xvfb will do), xdotool, ImageMagick's import and xclip.
# Exits 77 (skipped) without a display.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="$(realpath -m "${1:-$root/build/win/bin/Quillverse.exe}")"
out="$(realpath -m "${2:-$root/build/e2e}")"
title="Quillverse 2"

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    echo "shipped_data: no display; skipped" >&2
    exit 77
fi
[ -f "$program" ] || {
    echo "shipped_data: $program is not built" >&2
    exit 1
}
bin="$(dirname "$program")"
[ -f "$bin/dic/quillverse.dic" ] || {
    echo "shipped_data: $bin/dic/quillverse.dic is missing: the build makes it from the system's word list" >&2
    exit 1
}
prefix="$(dirname "$bin")/wine-e2e"
work="$(mktemp -d)"
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "shipped_data: $1" >&2
    echo "  expected: $(printf '%q' "$2")" >&2
    echo "  got:      $(printf '%q' "$3")" >&2
    [ -n "${window:-}" ] && import -window "$window" "$out/shipped-data-failure.png" 2>/dev/null || true
    exit 1
}
keys() {
    xdotool key --delay 150 "$@"
    sleep 0.5
}
clipboard() {
    xclip -selection clipboard -o 2>/dev/null | tr -d '\r' || true
}
# The id of the visible window whose title matches the pattern, once it is there.
await_window() {
    timeout 60 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
# Waits until no visible window's title matches the pattern.
await_no_window() {
    local waited=0
    while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
        [ "$waited" -lt 300 ] || return 1
        sleep 0.2
        waited=$((waited + 1))
    done
}
# Clicks at (X, Y) of a window (the main window when none is named).
click() {
    xdotool mousemove --window "${3:-$window}" "$1" "$2" click 1
    sleep 0.5
}
# Chooses FILE from File > Setting > Language by keys, so the captions' language does not matter: from the first
# item Up wraps to Exit, then Close all, Close and Setting; in Setting, Language is the last but one; the Language
# menu lists the files in the order the file system gives them.
choose_language() {
    local entry=0 index=0 name
    while IFS= read -r name; do
        [ "$name" = "$1" ] && entry=$index
        index=$((index + 1))
    done < <(ls -U "$work/program/language" | grep '\.lng$')
    click "$MENU_FIRST_X" "$MENU_Y"
    keys Up Up Up Up Right Up Up Right
    for _ in $(seq 1 "$entry"); do keys Down; done
    keys Return
}
stored_language() {
    tr -d '\r' <"$work/program/ini/quillverse.ini" | sed -n 's/^langfile=//p'
}
# Waits until the stored language names FILE.
await_language() {
    local waited=0
    until case "$(stored_language)" in *"\\language\\$1") true ;; *) false ;; esac; do
        [ "$waited" -lt 100 ] || fail "the stored language" "...\\language\\$1" "$(stored_language)"
        sleep 0.2
        waited=$((waited + 1))
    done
}
# Clicks OK of the message box the program shows under its own title.
answer_message() {
    local box
    box="$(await_window "^$title\$")" || fail "a message" "a window \"$title\"" "none"
    eval "$(xdotool getwindowgeometry --shell "$box")"
    click $((WIDTH / 2)) $((HEIGHT - 22)) "$box"
    await_no_window "^$title\$" || fail "the message after OK" "closed" "still open"
}
# A picture of the main window with the menus open over it (each menu is a window of its own).
picture() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1"
}
# The text of the document, through the clipboard.
document_text() {
    click 400 300
    keys ctrl+a ctrl+c
    clipboard
}

# Where the window's parts are (Wine draws the frame): the menu bar's first menu, Tools > Spell Check, the Edit
# Palete toolbar's Insert > Special Symbol list and its "&nbsp;" entry; the spell checker's word and its Change
# button.
MENU_FIRST_X=22
MENU_Y=35
TOOLS_X=232
SPELL_CHECK_Y=330
INSERT_X=250
INSERT_Y=84
SPECIAL_SYMBOL_X=298
SPECIAL_SYMBOL_Y=128
NBSP_X=450
NBSP_Y=186
WORD_X=137
WORD_Y=35
CHANGE_X=312
CHANGE_Y=70

# Wine draws the frames itself, so the window's layout does not depend on a window manager.
"$root/tools/wine-run" --desktop --prefix "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    >/dev/null 2>&1
# The program with the data the build laid out, the shipped files over anything a run left there.
mkdir -p "$work/program" "$out"
cp -r "$bin/." "$work/program/"
cp -r "$root/data/." "$work/program/"
rm -f "$work/program/dic/user.dic"
printf '<p>The quick brown fox jumpd over the lazy dog.</p>\r\n' >"$work/page.html"
# Wine shows the Unix file system as drive Z:.
page="Z:${work//\//\\}\\page.html"
"$root/tools/wine-run" --desktop --prefix "$prefix" "$work/program/Quillverse.exe" "$page" >"$work/program.log" 2>&1 &
program_pid=$!
window="$(timeout 120 xdotool search --sync --onlyvisible --name "^$title - " | head -n 1)" || {
    echo "shipped_data: no window titled \"$title\" appeared" >&2
    cat "$work/program.log" >&2
    exit 1
}
sleep 2 # the first paint

# Spell Check stops at the misspelt word; its field, edited, is the change.
click "$TOOLS_X" "$MENU_Y"
click "$TOOLS_X" "$SPELL_CHECK_Y"
speller="$(await_window '^Spelling checker$')" || fail "the spell checker's dialog" "a window \"Spelling checker\"" "none"
click "$WORD_X" "$WORD_Y" "$speller"
keys Home shift+End ctrl+c
offered="$(clipboard)"
[ "$offered" = "jumpd" ] || fail "the word the spell checker stops at" "jumpd" "$offered"
keys End BackSpace
xdotool type --delay 80 "ed"
sleep 0.3
import -window "$speller" "$out/spell-check.png"
click "$CHANGE_X" "$CHANGE_Y" "$speller"
await_no_window '^Spelling checker$' || fail "the dialog after the last change" "closed" "still open"
answer_message
checked="$(document_text)"
expected='<p>The quick brown fox jumped over the lazy dog.</p>'
[ "$checked" = "$expected" ] || fail "the page after Spell Check" "$expected" "$checked"

# Language: Russian, then English again, with a picture of the File menu in each.
choose_language Russian.lng
await_language Russian.lng
click "$MENU_FIRST_X" "$MENU_Y"
picture language-russian.png
keys Escape
choose_language English.lng
await_language English.lng
click "$MENU_FIRST_X" "$MENU_Y"
picture language-english.png
keys Escape

# Special symbols: Insert > Special Symbol lists the entities with their code points; "&nbsp;" goes in at the caret,
# at the end of the page.
click 400 300
keys ctrl+End
click "$INSERT_X" "$INSERT_Y"
click "$SPECIAL_SYMBOL_X" "$SPECIAL_SYMBOL_Y"
picture special-symbols.png
click "$NBSP_X" "$NBSP_Y"
inserted="$(document_text)"
expected="$expected&nbsp;"
[ "$inserted" = "$expected" ] || fail "the page after inserting a special symbol" "$expected" "$inserted"
echo "shipped_data: passed; pictures in $out"
