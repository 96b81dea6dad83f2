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
    xdotool key --delay 120 "$@"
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
# Clicks at (X, Y) of the main window.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.5
}
# The Setting submenu's Language item, opened from the menu bar's first menu (whatever its caption), then the
# Language menu's entry for FILE: the menu lists the files in the order the file system gives them.
choose_language() {
    local file="$1" entry=0 index
    index=0
    while IFS= read -r name; do
        [ "$name" = "$file" ] && entry=$index
        index=$((index + 1))
    done < <(ls -U "$work/program/language" | grep '\.lng$')
    click "$MENU_FIRST_X" "$MENU_Y"
    # From the first item Up wraps to the last: Exit, Close all, Close, then Setting; in Setting, Language is
    # the last but one.
    keys Up Up Up Up Right Up Up Right
    for _ in $(seq 1 "$entry"); do keys Down; done
    keys Return
    sleep 1
}
stored_language() {
    tr -d '\r' <"$work/program/ini/quillverse.ini" | sed -n 's/^langfile=//p'
}

# Where the window's parts are, with the shipped settings and Wine drawing the frame: the menu bar's first menu,
# the Edit Palete toolbar's Insert button.
MENU_FIRST_X="${MENU_FIRST_X:-22}"
MENU_Y="${MENU_Y:-32}"
INSERT_X="${INSERT_X:-250}"
INSERT_Y="${INSERT_Y:-84}"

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

# Spell Check: Tools (Alt+O) from its first item Up to the last: Project Manager, Script Manager, Tidy, Spell Check.
keys alt+o Up Up Up Up Return
speller="$(await_window '^Spelling checker$')" || fail "the spell checker's dialog" "a window \"Spelling checker\"" "none"
sleep 1
keys Home shift+End ctrl+c
offered="$(clipboard)"
[ "$offered" = "jumpd" ] || fail "the word the spell checker stops at" "jumpd" "$offered"
import -window "$speller" "$out/spell-check.png"
# The word is the replacement to edit; Change is the third control after it (the word list, Skip, Change).
keys End Left
xdotool type --delay 80 "e"
keys Tab Tab Tab space
await_no_window '^Spelling checker$' || fail "the dialog after the last change" "closed" "still open"
await_window "^$title\$" >/dev/null || fail "the message at the end" "\"Spell Check Complete\"" "none"
keys Return
keys ctrl+a ctrl+c
checked="$(clipboard)"
expected='<p>The quick brown fox jumped over the lazy dog.</p>'
[ "$checked" = "$expected" ] || fail "the page after Spell Check" "$expected" "$checked"

# Language: Russian, then English again.
choose_language Russian.lng
case "$(stored_language)" in *\\language\\Russian.lng) ;; *) fail "the stored language" "...\\language\\Russian.lng" "$(stored_language)" ;; esac
click "$MENU_FIRST_X" "$MENU_Y"
import -window "$window" "$out/language-russian.png"
keys Escape
choose_language English.lng
case "$(stored_language)" in *\\language\\English.lng) ;; *) fail "the stored language" "...\\language\\English.lng" "$(stored_language)" ;; esac
click "$MENU_FIRST_X" "$MENU_Y"
import -window "$window" "$out/language-english.png"
keys Escape

# Special symbols: Insert > Special Symbol lists the entities from &quot; on; the third is &lt;.
keys ctrl+End
click "$INSERT_X" "$INSERT_Y"
keys Down Right
sleep 0.5
import -window "$window" "$out/special-symbols.png"
keys Right Down Down Return
keys ctrl+a ctrl+c
inserted="$(clipboard)"
expected="$expected"$'\n&lt;'
[ "$inserted" = "$expected" ] || fail "the page after inserting a special symbol" "$expected" "$inserted"
echo "shipped_data: passed; pictures in $out"
