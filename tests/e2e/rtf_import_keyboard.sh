#!/usr/bin/env bash
# Drives the built program, copied into a throw-away program folder, with synthetic X input: File > Import > RTF of
# a long file while the window manager runs late, as on a busy machine. It is held stopped while the Open dialog
# closes and let go once the dialog's window is gone, so that it hands the keyboard back to the main window while
# the program reads and converts the file; the keys typed after the import then reach the new page.
# Usage: tests/e2e/rtf_import_keyboard.sh [Quillverse.exe] [output folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init rtf_import_keyboard "$@"
[ -n "$quill_display_wm_pid" ] || {
    echo "rtf_import_keyboard: the display's window manager is not the run's own; skipped" >&2
    exit 77
}

# Long enough that reading and converting it outlasts the moment the run takes to let the window manager go on.
{
    printf '{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 '
    for paragraph in $(seq 1 30000); do
        printf 'paragraph %d of a long file\\par ' "$paragraph"
    done
    printf '}'
} >"$e2e_work/long.rtf"
mkdir -p "$e2e_work/program"
cp "$e2e_program" "$e2e_work/program/"
e2e_start "$e2e_work/program/Quillverse.exe"

# File > Import (the only item of the File menu starting with "I") > RTF.
e2e_keys alt+f i r
dialog="$(e2e_wait_dialog '^Open$')"
e2e_type "$(e2e_windows_path "$e2e_work/long.rtf")"
quill_display_hold_manager
e2e_keys Return
# Wine waits a moment for the window manager to take the dialog down, then goes on without it: once the dialog's
# window is gone, the program is past the dialog and reads the file.
e2e_wait_until e2e_window_destroyed "$dialog" || e2e_fail "the Open dialog's window was not destroyed"
quill_display_release_manager
e2e_wait_until test -s "$e2e_work/program/temp/temp.html" || e2e_fail "the import wrote no work file"
e2e_wait_keyboard_back '^Open$'
e2e_wait_focus "the main window did not get the keyboard back after the import"
imported="$(e2e_copy ctrl+a ctrl+c)"
grep -q "<BR>paragraph 30000 of a long file" <<<"$imported" ||
    e2e_fail "the imported page" "...<BR>paragraph 30000 of a long file..." "$(tail -n 3 <<<"$imported")"
echo "rtf_import_keyboard: passed"
