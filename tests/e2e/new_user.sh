#!/usr/bin/env bash
# What a new user does first, with synthetic X input under a window manager: tools/run with a file named relative
# to the folder the command is given in opens it; typing goes on in the editor, without a click, after each kind of
# dialog closes (the program's input box, the system's find dialog, a form shown modally, a message box and the
# system's Open dialog); a picture shows the side panel at its normal width.
# Usage: tests/e2e/new_user.sh [Quillverse.exe] [output folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init new_user "$@"

# 1. tools/run as the README has it, from the folder that holds the page, with the page's name: the file opens in a
# tab and names the window with its full name in that folder.
mkdir -p "$e2e_work/site"
cp "$e2e_root/tests/highlighters/samples/html/page.html" "$e2e_work/site/"
page_name="$(e2e_windows_path "$e2e_work/site/page.html" | sed 's/[][\\.*^$]/\\&/g')"
e2e_desktop_wait
(cd "$e2e_work/site" && QUILL_RUN_PREFIX="$e2e_prefix" "$e2e_root/tools/run" page.html) >"$e2e_work/program.log" 2>&1 &
e2e_pid=$!
e2e_window="$(e2e_wait_window "^$e2e_title - \\[$page_name\\]\$")"
e2e_wait_focus "the main window never took the keyboard focus"
e2e_wait_still
e2e_close

# 2. Each dialog takes the keyboard when it shows; once it is answered and gone the window manager gives the keyboard
# back to the main window, and typing goes on in the editor.
mkdir -p "$e2e_work/program/ini"
cp "$e2e_program" "$e2e_work/program/"
# Spell Check on a key of the user's own: the copied program has no word list, and says so in a message box.
printf 'SpellCheck1=Ctrl+F10\r\n' >"$e2e_work/program/ini/shortcuts.ini"
printf 'alpha\r\nbeta\r\n' >"$e2e_work/sample.txt"
e2e_start "$e2e_work/program/Quillverse.exe" "$(e2e_windows_path "$e2e_work/sample.txt")"
e2e_wait_title 'sample\.txt'
# answer_dialog TITLE KEYS...: waits for the dialog to take the keyboard, answers it with the keys, and waits until
# it has gone and the main window has the keyboard again.
answer_dialog() {
    local title="$1"
    shift
    e2e_wait_dialog "$title" >/dev/null
    e2e_keys "$@"
    e2e_wait_window_gone "$title"
    e2e_wait_focus "the main window did not take the keyboard back after \"$title\" closed"
}
e2e_type "1"
e2e_keys ctrl+g
answer_dialog '^Goto\.\.\.$' 1 0 0 Return
e2e_keys ctrl+Home
e2e_type "2"
e2e_keys ctrl+f
answer_dialog '^Find$' Escape
e2e_type "3"
# File > Setting > Editor: from the File menu's first item Up wraps to Exit, then Close all, Close and Setting,
# whose first item is Editor. The form has no Cancel key: the window manager's Alt+F4 closes it.
e2e_keys alt+f Up Up Up Up Right Return
answer_dialog '^Editor Setting$' alt+F4
e2e_type "4"
e2e_keys ctrl+F10
answer_dialog "^$e2e_title\$" Return
e2e_type "5"
# File > Open (the menu opens on its first item; Open is two down): the system's dialog.
e2e_keys alt+f Down Down Return
answer_dialog '^Open$' Escape
e2e_type "6"
typed="$(e2e_copy ctrl+a ctrl+c)"
expected=$'234561alpha\nbeta'
[ "$typed" = "$expected" ] || e2e_fail "the text typed around the dialogs" "$expected" "$typed"

# 3. The side panel at its normal width beside the document, in a picture for the eye (its width and splitter are
# checked by the window tests).
e2e_picture side-panel.png
# The document was changed, so the window would ask before closing: the run ends with the clean-up.
echo "new_user: passed; pictures in $e2e_out"
