#!/usr/bin/env bash
# Drives the built program with synthetic X input through a clipboard exchange with a Linux program (xclip, UTF-8),
# while the program holds its text in code page 1251 (the test Wine's): Cyrillic, the euro sign and Cyrillic
# letters with diaeresis copied out of a file reach xclip as themselves; the same pasted back in, with a line of a
# Latin accented letter the code page lacks, are saved in the code page, the accented letter told in one message.
# The text pasted in goes out again as it was saved, and a copy that no program read while the program ran is still
# there after it has ended. Pictures of the message and of the window afterwards go to the output folder.
# Usage: tests/e2e/clipboard_exchange.sh [Quillverse.exe] [output folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init clipboard_exchange "$@"

# "Привет мир € ёЁ", as the file holds it in code page 1251 and as xclip holds it in UTF-8.
held=$'\xcf\xf0\xe8\xe2\xe5\xf2 \xec\xe8\xf0 \x88 \xb8\xa8'
letters=$'\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440 \u20ac \u0451\u0401'
printf '%s\r\n' "$held" >"$e2e_work/letters.txt"
e2e_start "$e2e_program" "$(e2e_windows_path "$e2e_work/letters.txt")"
e2e_wait_title "letters\.txt"

copied="$(e2e_copy ctrl+a ctrl+c)"
[ "$copied" = "$letters" ] || e2e_fail "the text copied out of the program" "$letters" "$copied"

# In: the same and a line "café" below, over the whole text. Code page 1251 has no "é": the message names it, and
# the text goes in with "?" in its place.
printf '%s\ncaf\u00e9' "$letters" | xclip -selection clipboard -i >/dev/null 2>&1
e2e_keys ctrl+a ctrl+v
e2e_wait_dialog '^Warning$' >/dev/null
e2e_picture clipboard-exchange-message.png
e2e_keys Return
e2e_wait_window_gone '^Warning$'
e2e_keys ctrl+s
e2e_wait_file "$e2e_work/letters.txt" "$held"$'\n'"caf?"

copied="$(e2e_copy ctrl+a ctrl+c)"
[ "$copied" = "$letters"$'\n'"caf?" ] || e2e_fail "the pasted text copied out again" "$letters"$'\n'"caf?" "$copied"
e2e_picture clipboard-exchange-pasted.png

# Out once more, read only after the program has ended: the program makes a copy's text when another program asks
# for it, and what nobody asked for as it ends; Wine's desktop then serves it to X programs. The copy has reached the
# clipboard once Wine offers the editor's own format, which it lists without asking the program for anything.
printf '' | xclip -selection clipboard -i >/dev/null 2>&1
e2e_keys ctrl+a ctrl+c
e2e_wait_until e2e_clipboard_offers "SrcEdit Control Block Type" || e2e_fail "the last copy never reached the clipboard"
e2e_quit
left="$(e2e_clipboard)"
[ "$left" = "$letters"$'\n'"caf?" ] || e2e_fail "the text copied last, read after the program ended" "$letters"$'\n'"caf?" "$left"
e2e_end_wine
echo "clipboard_exchange: passed; pictures in $e2e_out"
