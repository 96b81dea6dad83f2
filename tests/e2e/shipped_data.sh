#!/usr/bin/env bash
# Drives the built program with the data it ships, in a throw-away copy of its folder, with synthetic X input:
# Tools > Spell Check stops at the misspelt word of an English page and changes it; File > Setting > Language
# switches the menus to Russian and back to English (pictures of both); the Edit Palete toolbar's Insert >
# Special Symbol list shows the HTML character entities and puts the chosen one into the page. The text is read
# back through the clipboard.
# Usage: tests/e2e/shipped_data.sh [Quillverse.exe] [output folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init shipped_data "$@"

bin="$(dirname "$e2e_program")"
[ -f "$bin/dic/quillverse.dic" ] ||
    e2e_fail "$bin/dic/quillverse.dic is missing: the build makes it from the system's word list"
program="$e2e_work/program"

# Chooses FILE from File > Setting > Language by keys, so the captions' language does not matter: from the first
# item Up wraps to Exit, then Close all, Close and Setting; in Setting, Language is the last but one; the Language
# menu lists the files in the order the file system gives them.
choose_language() {
    local entry=0 index=0 name
    while IFS= read -r name; do
        [ "$name" = "$1" ] && entry=$index
        index=$((index + 1))
    done < <(ls -U "$program/language" | grep '\.lng$')
    e2e_click "$MENU_FIRST_X" "$MENU_Y"
    e2e_keys Up Up Up Up Right Up Up Right
    for _ in $(seq 1 "$entry"); do e2e_keys Down; done
    e2e_keys Return
}
stored_language() {
    tr -d '\r' <"$program/ini/quillverse.ini" | sed -n 's/^langfile=//p'
}
language_is() {
    case "$(stored_language)" in *"\\language\\$1") true ;; *) false ;; esac
}
# Waits until the stored language names FILE.
await_language() {
    e2e_wait_until language_is "$1" || e2e_fail "the stored language" "...\\language\\$1" "$(stored_language)"
}
# Clicks OK of the message box the program shows under its own title.
answer_message() {
    local box
    box="$(e2e_wait_window "^$e2e_title\$")"
    e2e_wait_still
    eval "$(xdotool getwindowgeometry --shell "$box")"
    e2e_click_until_gone $((WIDTH / 2)) $((HEIGHT - 22)) "$box" "^$e2e_title\$"
}
# The text of the document, through the clipboard.
document_text() {
    e2e_click 400 300
    e2e_copy ctrl+a ctrl+c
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

e2e_program_copy "$program"
rm -f "$program/dic/user.dic"
printf '<p>The quick brown fox jumpd over the lazy dog.</p>\r\n' >"$e2e_work/page.html"
e2e_start "$program/Quillverse.exe" "$(e2e_windows_path "$e2e_work/page.html")"
e2e_wait_title 'page\.html'

# Spell Check stops at the misspelt word; its field, edited, is the change.
e2e_click "$TOOLS_X" "$MENU_Y"
e2e_click "$TOOLS_X" "$SPELL_CHECK_Y"
speller="$(e2e_wait_window '^Spelling checker$')"
e2e_wait_still
e2e_click "$WORD_X" "$WORD_Y" "$speller"
e2e_keys Home shift+End
offered="$(e2e_copy ctrl+c)"
[ "$offered" = "jumpd" ] || e2e_fail "the word the spell checker stops at" "jumpd" "$offered"
e2e_keys End BackSpace
e2e_type "ed"
e2e_wait_still
import -window "$speller" "$e2e_out/spell-check.png"
e2e_click "$CHANGE_X" "$CHANGE_Y" "$speller"
e2e_wait_window_gone '^Spelling checker$'
answer_message
checked="$(document_text)"
expected='<p>The quick brown fox jumped over the lazy dog.</p>'
[ "$checked" = "$expected" ] || e2e_fail "the page after Spell Check" "$expected" "$checked"

# Language: Russian, then English again, with a picture of the File menu in each.
choose_language Russian.lng
await_language Russian.lng
e2e_click "$MENU_FIRST_X" "$MENU_Y"
e2e_picture language-russian.png
e2e_keys Escape
choose_language English.lng
await_language English.lng
e2e_click "$MENU_FIRST_X" "$MENU_Y"
e2e_picture language-english.png
e2e_keys Escape

# Special symbols: Insert > Special Symbol lists the entities with their code points; "&nbsp;" goes in at the caret,
# at the end of the page.
e2e_click 400 300
e2e_keys ctrl+End
e2e_click "$INSERT_X" "$INSERT_Y"
e2e_click "$SPECIAL_SYMBOL_X" "$SPECIAL_SYMBOL_Y"
e2e_picture special-symbols.png
e2e_click "$NBSP_X" "$NBSP_Y"
inserted="$(document_text)"
expected="$expected&nbsp;"
[ "$inserted" = "$expected" ] || e2e_fail "the page after inserting a special symbol" "$expected" "$inserted"
echo "shipped_data: passed; pictures in $e2e_out"
