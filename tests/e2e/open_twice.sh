#!/usr/bin/env bash
# Drives the built program, copied into a throw-away program folder, with synthetic X input: a file named on the
# command line opens, text is typed into it, and the same file chosen again through File > Open under another
# spelling of its name (".." and other letter case) shows the tab it is open in instead of a second copy. The text
# typed next goes on in that tab, Ctrl+S saves both typings, and File > Close then leaves no tab: there was one.
# Usage: tests/e2e/open_twice.sh [Quillverse.exe] [output folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init open_twice "$@"

mkdir -p "$e2e_work/program" "$e2e_work/site/sub"
cp "$e2e_program" "$e2e_work/program/"
program="$e2e_work/program/Quillverse.exe"
printf '<p>first</p>\r\n' >"$e2e_work/site/page.html"

e2e_start "$program" "$(e2e_windows_path "$e2e_work/site/page.html")"
e2e_wait_title 'page\.html'
e2e_type "one "

# File > Open (the menu opens on its first item; Open is two down), the same file under another spelling, Enter.
e2e_keys alt+f Down Down Return
e2e_wait_dialog '^Open$' >/dev/null
e2e_type "$(e2e_windows_path "$e2e_work/site")\\sub\\..\\PAGE.HTML"
e2e_keys Return
e2e_wait_window_gone '^Open$'
# The title names the file as the command line spelled it: the first tab shows, not a copy named "PAGE.HTML".
e2e_wait_title 'site\\page\.html\]$'
e2e_picture open-twice-one-tab.png

e2e_type "two "
e2e_keys ctrl+s
e2e_wait_file "$e2e_work/site/page.html" "one two <p>first</p>"

# File > Close (from the menu's first item, Up goes round to Exit, then Close all, then Close).
e2e_keys alt+f Up Up Up Return
e2e_wait_title "^$e2e_title\$"
e2e_close
echo "open_twice: passed; pictures in $e2e_out"
