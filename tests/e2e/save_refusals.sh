#!/usr/bin/env bash
# Drives the built program with synthetic X input through saves it refuses, each told in a message that says why: a
# read-only file, and a symbolic link whose file has Greek letters in its name, which the program's code page (1251
# under the test Wine) cannot hold. The program's error message says why (its text is read from Wine's trace of the
# message boxes it shows, as Wine's message box does not copy it), the file keeps its text and the document stays
# modified. Pictures of the messages go to the output folder.
# Usage: tests/e2e/save_refusals.sh [Quillverse.exe] [output folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init save_refusals "$@"

greek=$'\u03b1\u03b2\u03b3.html'
printf 'old\r\n' >"$e2e_work/locked.html"
chmod a-w "$e2e_work/locked.html"
printf 'old\r\n' >"$e2e_work/$greek"
ln -s "$greek" "$e2e_work/link.html"

# refused NAME WHY PICTURE: opens NAME of the work folder, types a letter, saves with Ctrl+S, and checks that the
# program's error message names the file and says WHY, that the file behind NAME keeps its text, and that closing
# still asks about the changed document.
refused() {
    local name="$1" why="$2" picture="$3" path expected traced
    # The folder's name made absolute, not the link's: that would name the file it links to.
    path="$(e2e_windows_path "$e2e_work")\\$name"
    expected="Cannot save file \"$path\": $why."
    # As Wine traces a text: '\' and '"' escaped.
    traced="MSGBOX_OnInit L\"$(sed 's/\\/\\\\/g; s/"/\\"/g' <<<"$expected")\""
    QUILL_WINEDEBUG="fixme-all,trace+msgbox" e2e_start "$e2e_program" "$path"
    e2e_wait_title "${name//./\\.}"
    e2e_type "x"
    e2e_keys ctrl+s
    e2e_wait_dialog "^$e2e_title\$" >/dev/null
    e2e_wait_until grep -qF "$traced" "$e2e_work/program.log" ||
        e2e_fail "the message of the refused save" "$expected" "$(grep -o 'MSGBOX_OnInit.*' "$e2e_work/program.log")"
    e2e_picture "$picture"
    e2e_keys Return
    e2e_wait_window_gone "^$e2e_title\$"
    e2e_file_is "$e2e_work/$name" old || e2e_fail "the refused file's text" old "$(tr -d '\r' <"$e2e_work/$name")"
    e2e_keys alt+F4
    e2e_wait_dialog '^Warning$' >/dev/null
    e2e_keys alt+n
    timeout "$e2e_timeout" tail --pid="$e2e_pid" -f /dev/null || e2e_fail "the program did not end after No"
    e2e_pid=""
    e2e_file_is "$e2e_work/$name" old || e2e_fail "the file's text after closing" old "$(tr -d '\r' <"$e2e_work/$name")"
}

refused locked.html "it is read-only" save-refused-read-only.png
refused link.html "it links to a file whose name has letters outside code page 1251, in which the program reads file \
names" save-refused-link-outside-code-page.png
[ -L "$e2e_work/link.html" ] || e2e_fail "link.html is a link no more"
echo "save_refusals: passed; pictures in $e2e_out"
