#!/usr/bin/env bash
# Drives the built program, copied into a throw-away program folder, through two runs with synthetic X input:
# the first opens a file through File > Open, types at its start, saves with Ctrl+S and closes the window;
# the second finds the file under File > Reopen, opens it and reads the text back through the clipboard,
# then adds a new document and takes a picture of the window with its two tabs.
# Usage: tests/e2e/recent_files.sh [Quillverse.exe] [output folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init recent_files "$@"

mkdir -p "$e2e_work/program"
cp "$e2e_program" "$e2e_work/program/"
program="$e2e_work/program/Quillverse.exe"
printf '<p>first</p>\r\n' >"$e2e_work/page.html"
expected=$'typed <p>first</p>'

# First run: File > Open (the menu opens on its first item; Open is two down), the file name, Enter.
e2e_start "$program"
e2e_keys alt+f Down Down Return
e2e_wait_dialog '^Open$' >/dev/null
e2e_type "$(e2e_windows_path "$e2e_work/page.html")"
e2e_keys Return
e2e_wait_title 'page\.html'
e2e_type "typed "
e2e_keys ctrl+s
e2e_wait_file "$e2e_work/page.html" "$expected"
e2e_close

# Second run: File > Reopen (three down) holds the file; its first entry opens it.
e2e_start "$program"
e2e_keys alt+f Down Down Down Right
e2e_picture recent-files-menu.png
e2e_keys Return
e2e_wait_title 'page\.html'
reopened="$(e2e_copy ctrl+a ctrl+c)"
[ "$reopened" = "$expected" ] || e2e_fail "the reopened document" "$expected" "$reopened"
# File > New beside it: the window with two tabs.
e2e_keys alt+f Down Return
e2e_wait_title ' - \[\]$'
e2e_picture main-window-two-tabs.png
e2e_close
echo "recent_files: passed; pictures in $e2e_out"
