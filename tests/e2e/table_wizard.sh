#!/usr/bin/env bash
# Drives the built program's Wizards menu with synthetic X input: the Table wizard, filled in by keyboard, inserts
# its table at the caret, and one Ctrl+Z takes the whole table out again; a row count out of range, or an emptied Row
# field, with Build clicked by the mouse is refused with a message, the field keeps what it was left with and nothing
# goes in; the texts are read back through the clipboard. Pictures of the Table, Frame, CSS, HTA and Web Site wizards go to the output folder, the last on
# its second page.
# Usage: tests/e2e/table_wizard.sh [Quillverse.exe] [output folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init table_wizard "$@"

printf '<p>one</p>\r\n' >"$e2e_work/page.html"
e2e_start "$e2e_program" "$(e2e_windows_path "$e2e_work/page.html")"
e2e_wait_title 'page\.html'

# open_wizard KEYS TITLE: opens the Wizards menu, presses KEYS in it and waits for the wizard's window to take the
# keyboard; sets $wizard.
open_wizard() {
    e2e_wait_focus "the main window did not take the keyboard back"
    e2e_keys alt+w
    e2e_wait_still
    # shellcheck disable=SC2086 # KEYS is a list of key names
    e2e_keys $1
    wizard="$(e2e_wait_window "^$2\$")"
    e2e_wait_until e2e_has_focus "$wizard" || e2e_fail "\"$2\" did not take the keyboard"
    e2e_wait_still
}
# picture_and_cancel NAME: the wizard's picture, then Escape (its Cancel button) and the wait for it to close.
picture_and_cancel() {
    local title
    title="$(xdotool getwindowname "$wizard")"
    import -window "$wizard" "$e2e_out/$1.png"
    e2e_keys Escape
    e2e_wait_window_gone "^$title\$"
}
document_text() {
    e2e_copy ctrl+a ctrl+c
}

# Table is the only item of the menu that starts with T. Typing starts in the caption; Tab leads to the rows and
# then the columns, whose texts are replaced; Enter is Build.
open_wizard t "Wizard Table"
import -window "$wizard" "$e2e_out/table-wizard.png"
e2e_type "Prices"
e2e_keys Tab End shift+Home 2 Tab End shift+Home 3 Return
e2e_wait_window_gone "^Wizard Table\$"
e2e_wait_focus "the main window did not take the keyboard back"
expected=$'<table width="1" border="0" bgcolor="#000000">\n<caption>Prices</caption>\n<tr><td><td><td>\n'
expected+=$'<tr><td><td><td>\n</table><p>one</p>'
inserted="$(document_text)"
[ "$inserted" = "$expected" ] || e2e_fail "the document after the table wizard" "$expected" "$inserted"
e2e_keys ctrl+z
undone="$(document_text)"
[ "$undone" = "<p>one</p>" ] || e2e_fail "the document after one undo" "<p>one</p>" "$undone"

# refused_row TEXT PICTURE: the Row field given TEXT (nothing at all when empty), and Build clicked with the mouse:
# the button takes the focus from the field before its click, and the wizard must still refuse what the field shows
# with a message, keep the focus in the field with the text as it was left, and insert nothing. The wizard shows
# what it was left with, and its keyboard focus is where it was left, so the Row field is clicked first. Wine draws
# the frame: the client area lies inside the window by the frame's width and, at the top, the caption's height too.
refused_row() {
    local frame caption kept untouched
    open_wizard t "Wizard Table"
    eval "$(xdotool getwindowgeometry --shell "$wizard")"
    frame=$(((WIDTH - 344) / 2))
    caption=$((HEIGHT - 244 - frame))
    e2e_click $((frame + 72 + 30)) $((caption + 40 + 10)) "$wizard"
    e2e_keys End shift+Home BackSpace
    [ -z "$1" ] || e2e_type "$1"
    e2e_wait_still
    xdotool mousemove --window "$wizard" $((frame + 178 + 37)) $((caption + 210 + 12)) click 1
    e2e_wait_dialog '^Error$' >/dev/null
    e2e_picture "$2"
    e2e_keys Return
    e2e_wait_until e2e_no_window '^Error$' || e2e_fail "the message did not close"
    e2e_wait_until e2e_has_focus "$wizard" || e2e_fail "the Table wizard did not take the keyboard back"
    # A digit typed at the end shows what the field held: an emptied field holds only the digit.
    e2e_keys End
    e2e_type 4
    kept="$(e2e_copy shift+Home ctrl+c)"
    [ "$kept" = "${1}4" ] || e2e_fail "the Row field after the message and a 4 typed at its end" "${1}4" "$kept"
    e2e_keys Escape
    e2e_wait_window_gone "^Wizard Table\$"
    e2e_wait_focus "the main window did not take the keyboard back"
    untouched="$(document_text)"
    [ "$untouched" = "<p>one</p>" ] || e2e_fail "the document after the refused table" "<p>one</p>" "$untouched"
}
refused_row 99999 table-wizard-refused.png
refused_row "" table-wizard-empty-refused.png

open_wizard c "Wizard CSS"
picture_and_cancel css-wizard
open_wizard h "Wizard HTA"
picture_and_cancel hta-wizard
# Frame is the fourth item and Site Builder the ninth, the Photo Album counted.
open_wizard "Down Down Down Return" "Wizard Frame"
picture_and_cancel frame-wizard
open_wizard "Down Down Down Down Down Down Down Down Return" "Wizard Web Site"
# Next, the default button, leads from the greeting to the author and the work folder.
e2e_keys Return
e2e_wait_still
picture_and_cancel site-wizard
echo "table_wizard: passed; pictures in $e2e_out"
