#!/usr/bin/env bash
# Replacing a selection that ends its line, in the built program started from its folder with the settings it
# ships (trailing blanks trimmed, the view stopping at line ends): a word typed over the selection, a text pasted
# over it and a word auto-corrected where it was go in after the blanks in front of them, in normal and in column
# selection mode, and undo brings the lines back as they were. The text is read back through the clipboard.
# Usage: tests/e2e/replace_keeps_blanks.sh [Quillverse.exe] [output folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init replace_keeps_blanks "$@"

printf 'hello world\r\none two\r\nsay  it\r\nhello world\r\none two\r\nsay  it\r\n' >"$e2e_work/sample.txt"
e2e_start "$e2e_program" "$(e2e_windows_path "$e2e_work/sample.txt")"
e2e_wait_title "sample\.txt"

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
replace_last_words
e2e_keys Down ctrl+shift+c
replace_last_words
e2e_picture replaced.png
replaced="$(e2e_copy ctrl+shift+n ctrl+a ctrl+c)"
expected=$'hello there\none PASTED\nsay  the\nhello there\none PASTED\nsay  the'
[ "$replaced" = "$expected" ] || e2e_fail "the text after replacing the last words" "$expected" "$replaced"

# Five steps back: the blank typed after the corrected word, the correction, the typing over "it", the paste and
# the typing over "world" of the lines edited in column mode.
e2e_keys ctrl+End ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z
undone="$(e2e_copy ctrl+a ctrl+c)"
expected=$'hello there\none PASTED\nsay  the\nhello world\none two\nsay  it'
[ "$undone" = "$expected" ] || e2e_fail "the text after five undo steps" "$expected" "$undone"
echo "replace_keeps_blanks: passed; pictures in $e2e_out"
