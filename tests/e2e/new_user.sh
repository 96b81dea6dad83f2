#!/usr/bin/env bash
# What a new user does first, with synthetic X input: tools/run with a file named relative to the repository
# root opens it; typing goes on in the editor after a dialog of the program (Goto...) and the system's Open
# dialog close, without a click; a picture shows the side panel at its normal width.
# Usage: tests/e2e/new_user.sh [Quillverse.exe] [output folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init new_user "$@"

# 1. tools/run from the repository root with a relative name: the file opens in a tab and names the window.
(cd "$e2e_root" && QUILL_RUN_PREFIX="$e2e_prefix" tools/run tests/highlighters/samples/html/page.html) \
    >"$e2e_work/program.log" 2>&1 &
e2e_pid=$!
e2e_window="$(e2e_wait_window "^$e2e_title - \\[.*\\\\samples\\\\html\\\\page\\.html\\]\$")"
e2e_wait_focus "the main window never took the keyboard focus"
e2e_wait_still
e2e_close

# 2. Typing, a dialog closed with Escape, typing again: the keys reach the editor each time.
mkdir -p "$e2e_work/program"
cp "$e2e_program" "$e2e_work/program/"
printf 'alpha\r\n' >"$e2e_work/sample.txt"
e2e_start "$e2e_work/program/Quillverse.exe" "$(e2e_windows_path "$e2e_work/sample.txt")"
e2e_wait_title 'sample\.txt'
e2e_type "1"
e2e_keys ctrl+g
e2e_wait_dialog '^Goto\.\.\.' >/dev/null
e2e_keys Escape
e2e_wait_window_gone '^Goto\.\.\.'
e2e_type "2"
# File > Open (the menu opens on its first item; Open is two down): the system's dialog.
e2e_keys alt+f Down Down Return
e2e_wait_dialog '^Open$' >/dev/null
e2e_keys Escape
e2e_wait_window_gone '^Open$'
e2e_type "3"
typed="$(e2e_copy ctrl+a ctrl+c)"
[ "$typed" = $'123alpha' ] || e2e_fail "the text typed around the dialogs" "123alpha" "$typed"

# 3. The side panel at its normal width beside the document, in a picture for the eye (its width and splitter are
# checked by the window tests).
e2e_picture side-panel.png
# The document was changed, so the window would ask before closing: the run ends with the clean-up.
echo "new_user: passed; pictures in $e2e_out"
