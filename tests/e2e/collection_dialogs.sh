#!/usr/bin/env bash
# Drives the built program's keyboard macros and its settings and help dialogs in a real window: Ctrl+Shift+R
# records typing, Ctrl+Shift+P plays it back, and the text is read back through the clipboard; then the "Color
# Scheme", "Programm", "Script Manager", auto-correction, "Tips and Tricks" and About windows are opened through
# menu shortcuts given in the program's shortcut file, pictured, and closed.
# Usage: tests/e2e/collection_dialogs.sh [Quillverse.exe] [output folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init collection_dialogs "$@"

mkdir -p "$e2e_work/program/ini"
cp "$e2e_program" "$e2e_work/program/"
# Menu shortcuts of the user's own, read when the window shows.
printf '%s\r\n' About1=Ctrl+F7 UiItem17=Ctrl+F8 ColorSheme1=Ctrl+F9 UiItem1=Ctrl+F11 UiItem105=Ctrl+F12 \
    AutoCorrectPreferences1=Ctrl+F6 >"$e2e_work/program/ini/shortcuts.ini"
printf 'end' >"$e2e_work/sample.txt"
e2e_start "$e2e_work/program/Quillverse.exe" "$(e2e_windows_path "$e2e_work/sample.txt")"
e2e_wait_title 'sample\.txt'

# A macro: recording starts and stops on Ctrl+Shift+R, Ctrl+Shift+P types the recording again.
e2e_keys ctrl+Home ctrl+shift+r
e2e_type "hi "
e2e_keys ctrl+shift+r ctrl+shift+p
text="$(e2e_copy ctrl+a ctrl+c)"
[ "$text" = "hi hi end" ] || e2e_fail "the text after recording and playing a macro" "hi hi end" "$text"

# visit KEY NAME PICTURE CLOSING: opens the window titled NAME with KEY, pictures it as PICTURE (when given) once
# it has painted, closes it with CLOSING and waits until it is gone.
visit() {
    local key="$1" name="$2" picture="$3" closing="$4" dialog
    e2e_keys "$key"
    dialog="$(e2e_wait_window "^$name\$")"
    e2e_wait_still
    [ -z "$picture" ] || import -window "$dialog" "$e2e_out/$picture"
    e2e_keys "$closing"
    e2e_wait_window_gone "^$name\$"
}
visit ctrl+F9 "Color Scheme" color-scheme-dialog.png Escape
visit ctrl+F11 "Programm" programs-dialog.png Escape
visit ctrl+F12 "Script Manager" script-manager-dialog.png Escape
visit ctrl+F6 "AutoCorrections\\.\\.\\." auto-correction-editor.png alt+F4
visit ctrl+F7 "About" about-box.png Escape
visit ctrl+F8 "Tips and Tricks" "" Escape
# The document was changed, so the window would ask before closing: the run ends with the clean-up.
echo "collection_dialogs: passed; pictures in $e2e_out"
