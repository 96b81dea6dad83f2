#!/usr/bin/env bash
# Drives the built program in a real window with synthetic X input: typing at start-up (the editor must have
# the keyboard focus without a click), arrow keys, a Shift selection, Ctrl+C / Ctrl+V, Ctrl+Z of a typed
# word and a mouse drag selection; then, with the settings the program ships (trailing blanks trimmed, the view
# stopping at line ends), the last word of a line replaced by typing, by pasting and by a typed word the
# auto-correction corrects, in normal and in column selection mode, each keeping the blanks in front of it, and
# undone; the end of a line selected in line mode and typed over, undone and redone; last, in two lines that end in
# blanks, a character typed over in overwrite mode and one taken by Backspace, both undone and redone, the file saved
# after each and compared byte for byte. The text is read back through the clipboard. Pictures of the window go to the
# output folder.
# Usage: tests/e2e/editor_input.sh [Quillverse.exe] [output folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init editor_input "$@"

printf 'alpha beta\r\ngamma delta\r\n' >"$e2e_work/sample.txt"
# A line with two blanks inside over a shorter one, replaced in line mode at the end.
printf 'alpha  beta\r\nend\r\n' >>"$e2e_work/sample.txt"
line_pair=$'\nalpha  beta\nend'
# Two lines ending in blanks, edited last.
printf 'keep  this  \r\nlast  \r\n' >>"$e2e_work/sample.txt"
blank_ends=$'\nkeep  this  \nlast  '
line_pair+="$blank_ends"
# Lines whose last words are replaced further on, once in each selection mode.
printf 'hello world\r\none two\r\nsay  it\r\n%.0s' normal column >>"$e2e_work/sample.txt"
e2e_start "$e2e_program" "$(e2e_windows_path "$e2e_work/sample.txt")"
e2e_wait_title "sample\.txt"
e2e_picture editor-before.png

# No click first: the started program must already send keys to the editor.
e2e_type "X"
e2e_keys End
e2e_type " one"
e2e_keys Down Home shift+End ctrl+c End Return ctrl+v
e2e_type "oops"
e2e_keys ctrl+z

# A drag from the start of the first line's text to beyond the end of the second selects both lines.
line_height="${LINE_HEIGHT:-15}"
text_left="${TEXT_LEFT:-272}"
first_line_y="${FIRST_LINE_Y:-131}"
xdotool mousemove --window "$e2e_window" "$text_left" "$first_line_y" mousedown 1
xdotool mousemove --window "$e2e_window" $((text_left + 200)) $((first_line_y + line_height / 2))
xdotool mousemove --window "$e2e_window" $((text_left + 400)) $((first_line_y + line_height)) mouseup 1
dragged="$(e2e_copy ctrl+c)"
e2e_picture editor-after.png
expected_drag=$'Xalpha beta one\ngamma delta'
[ "$dragged" = "$expected_drag" ] || e2e_fail "the mouse selection" "$expected_drag" "$dragged"

all="$(e2e_copy ctrl+a ctrl+c)"
expected_all=$'Xalpha beta one\ngamma delta\ngamma delta'"$line_pair"
expected_all+=$'\nhello world\none two\nsay  it\nhello world\none two\nsay  it'
[ "$all" = "$expected_all" ] || e2e_fail "the text after typing, copying, pasting and undoing" "$expected_all" "$all"

# The clipboard holds the text to paste, offered by xclip, which stays behind to serve it.
printf 'PASTED' | xclip -selection clipboard -i >/dev/null 2>&1
# On the caret's line and the two below it, the last word is selected and replaced: by typing, by pasting, and by
# typing a misspelt word that the shipped auto-correction list corrects when the blank after it is typed.
replace_last_words() {
    e2e_keys End shift+ctrl+Left
    e2e_type "there"
    e2e_keys Down End shift+ctrl+Left ctrl+v Down End shift+ctrl+Left
    e2e_type "teh "
}
e2e_keys ctrl+Home Down Down Down Down Down Down Down
replace_last_words
e2e_keys Down ctrl+shift+c
replace_last_words
e2e_picture editor-replaced.png
replaced="$(e2e_copy ctrl+shift+n ctrl+a ctrl+c)"
first_lines=$'Xalpha beta one\ngamma delta\ngamma delta'
later_lines=$'\nhello there\none PASTED\nsay  the'
edited="$first_lines$line_pair$later_lines"
expected="$edited"$'\nhello there\none PASTED\nsay  the'
[ "$replaced" = "$expected" ] || e2e_fail "the text after replacing the last words" "$expected" "$replaced"

# Five steps back: the blank typed after the corrected word, the correction, the typing over "it", the paste and
# the typing over "world" of the lines edited in column mode.
e2e_keys ctrl+End ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z
undone="$(e2e_copy ctrl+a ctrl+c)"
expected="$edited"$'\nhello world\none two\nsay  it'
[ "$undone" = "$expected" ] || e2e_fail "the text after five undo steps" "$expected" "$undone"

# Ctrl+Shift+L selects whole lines: the end of "alpha  beta" selected backwards takes the line with its line end, and
# the typed word goes before "end". Undo gives the two lines back without blanks added to "end", redo the typed line
# without blanks after it; each state is saved and the file compared byte for byte (the shipped settings trim
# trailing blanks).
e2e_keys ctrl+Home Down Down Down End ctrl+shift+l shift+ctrl+Left
e2e_type "gamma"
e2e_keys ctrl+s
# The text once "gamma" is typed over the line, with Lines for the two lines that end in blanks.
typed_over_with() {
    printf '%s' "$first_lines"$'\ngammaend'"$1$later_lines"$'\nhello world\none two\nsay  it'
}
typed_over="$(typed_over_with "$blank_ends")"
e2e_wait_saved "$e2e_work/sample.txt" "$typed_over"
e2e_keys ctrl+z ctrl+s
e2e_wait_saved "$e2e_work/sample.txt" "$expected"
e2e_picture editor-line-mode-undone.png
e2e_keys ctrl+shift+z ctrl+s
e2e_wait_saved "$e2e_work/sample.txt" "$typed_over"
e2e_keys ctrl+shift+n

# With the shipped settings, trimming takes the blanks the two lines end in; undo gives them back, one step per
# key, and redo takes them again.
e2e_keys ctrl+Home Down Down Down Down Insert
e2e_type "K"
e2e_keys Insert Down Home Right Right Right Right BackSpace ctrl+s
keys_done="$(typed_over_with $'\nKeep  this\nlas')"
e2e_wait_saved "$e2e_work/sample.txt" "$keys_done"
e2e_keys ctrl+z ctrl+s
e2e_wait_saved "$e2e_work/sample.txt" "$(typed_over_with $'\nKeep  this\nlast  ')"
e2e_keys ctrl+z ctrl+s
e2e_wait_saved "$e2e_work/sample.txt" "$typed_over"
e2e_picture editor-blank-ends-undone.png
e2e_keys ctrl+shift+z ctrl+shift+z ctrl+s
e2e_wait_saved "$e2e_work/sample.txt" "$keys_done"
echo "editor_input: passed; pictures in $e2e_out"
