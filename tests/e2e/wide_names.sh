#!/usr/bin/env bash
# Drives the built program with synthetic X input through File > Open of two files side by side: one with Greek
# letters in its name, which the program's code page (1251 under the test Wine) cannot hold, and one with Cyrillic
# letters, which it can. The Greek one is told in an error message, the Cyrillic one opens. Pictures of the message
# and of the window afterwards go to the output folder.
# Usage: tests/e2e/wide_names.sh [Quillverse.exe] [output folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init wide_names "$@"

greek=$'\u03b1\u03b2\u03b3.html'
cyrillic=$'\u0433\u0434\u0435.html'
printf '<p>greek</p>\r\n' >"$e2e_work/$greek"
printf '<p>cyrillic</p>\r\n' >"$e2e_work/$cyrillic"

# File > Open (the menu opens on its first item; Open is two down): the folder, then both names.
e2e_start "$e2e_program"
e2e_keys alt+f Down Down Return
e2e_wait_dialog '^Open$' >/dev/null
e2e_type "$(e2e_windows_path "$e2e_work")"
e2e_keys Return
e2e_wait_still
# Pasted, not typed: xdotool types a letter its keyboard map lacks through a key it maps for a moment, and on a
# busy machine the program reads the key after it has been mapped back, so the letter is lost.
printf '"%s" "%s"' "$greek" "$cyrillic" | xclip -selection clipboard -i >/dev/null 2>&1
e2e_keys ctrl+v Return
# The Open dialog takes both names and closes; the program's own message follows (not the dialog's "File not
# found", which a name read with '?' in place of its letters brings).
e2e_wait_window_gone '^Open$'
e2e_wait_dialog '^Error$' >/dev/null
e2e_picture wide-names-message.png
e2e_keys Return
e2e_wait_window_gone '^Error$'
e2e_wait_title "$cyrillic"
opened="$(e2e_copy ctrl+a ctrl+c)"
[ "$opened" = '<p>cyrillic</p>' ] || e2e_fail "the opened document" '<p>cyrillic</p>' "$opened"
e2e_picture wide-names-opened.png
e2e_close
echo "wide_names: passed; pictures in $e2e_out"
