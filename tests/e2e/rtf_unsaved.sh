#!/usr/bin/env bash
# Drives the built program, copied with its HTML checker into a throw-away program folder, with synthetic X input:
# Tools > Tidy opens the corrected page of a file with a mistake in a new tab; File > Import > RTF opens a Rich Text
# file whose first paragraph is long as a page with that paragraph on one line; Exit then asks about both new pages,
# which exist nowhere else: Yes and a name saves the corrected page, No lets the imported one go.
# Usage: tests/e2e/rtf_unsaved.sh [Quillverse.exe] [output folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init rtf_unsaved "$@"

bin="$(dirname "$e2e_program")"
[ -f "$bin/utils/tidy.exe" ] || e2e_fail "$bin/utils/tidy.exe is missing: the build lays it out (tools/setup)"
program="$e2e_work/program"
mkdir -p "$program/utils"
cp "$e2e_program" "$program/"
cp "$bin/utils/tidy.exe" "$program/utils/"

# A paragraph of 555 characters, which the hidden rich edit shows over many lines, then a short one.
rtf_paragraph=""
html_paragraph=""
for _ in $(seq 1 21); do
    rtf_paragraph+='printf("hello \{world\}"); '
    html_paragraph+='printf(&quot;hello {world}&quot;); '
done
rtf_paragraph+='return 0;'
html_paragraph+='return 0;'
printf '{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 %s\\par second paragraph\\par}' \
    "$rtf_paragraph" >"$e2e_work/long.rtf"
printf '<html><head><title>t</title></head><body><p>a<b>b</p></body></html>\r\n' >"$e2e_work/page.html"

e2e_start "$program/Quillverse.exe" "$(e2e_windows_path "$e2e_work/page.html")"
e2e_wait_title 'page\.html'

# Tools > Tidy (the only item of the Tools menu starting with "T"): the corrected page opens in an untitled tab,
# then the checker's messages show.
e2e_keys alt+o t
e2e_wait_dialog '^Information$' >/dev/null
e2e_keys Return
e2e_wait_window_gone '^Information$'
e2e_wait_title ' - \[\]$'
e2e_wait_focus "the main window did not get the keyboard back after the checker's messages"
corrected="$(e2e_copy ctrl+a ctrl+c)"
case "$corrected" in
*'<p>a<b>b</b></p>'*) ;;
*) e2e_fail "the corrected page" "...<p>a<b>b</b></p>..." "$corrected" ;;
esac

# File > Import (the only item of the File menu starting with "I", so its letter opens it) > RTF. The page shows
# once the converter has written its work file.
e2e_keys alt+f i r
e2e_wait_dialog '^Open$' >/dev/null
e2e_type "$(e2e_windows_path "$e2e_work/long.rtf")"
e2e_keys Return
e2e_wait_window_gone '^Open$'
e2e_wait_until test -s "$program/temp/temp.html" || e2e_fail "the import wrote no work file"
e2e_wait_focus "the main window did not get the keyboard back after the import"
e2e_picture rtf-import.png
imported="$(e2e_copy ctrl+a ctrl+c)"
if ! grep -qF "$html_paragraph" <<<"$imported" || [ "$(grep -c printf <<<"$imported")" != 1 ]; then
    e2e_fail "the imported paragraph on one line" "...$html_paragraph..." "$(grep printf <<<"$imported")"
fi
grep -qx '<BR>second paragraph' <<<"$imported" ||
    e2e_fail "the second paragraph on a line of its own" "<BR>second paragraph" "$imported"

# Exit asks about the new pages in the order of their tabs; Yes (the default) saves the corrected page under the
# name typed, No (Alt+N) lets the imported page go, and the program ends.
e2e_keys alt+F4
e2e_wait_dialog '^Warning$' >/dev/null
e2e_keys Return
e2e_wait_dialog '^Save As$' >/dev/null
e2e_type "$(e2e_windows_path "$e2e_work/corrected.html")"
e2e_keys Return
e2e_wait_dialog '^Warning$' >/dev/null
e2e_keys alt+n
timeout "$e2e_timeout" tail --pid="$e2e_pid" -f /dev/null ||
    e2e_fail "the program did not end once both questions were answered"
e2e_pid=""
e2e_wait_file "$e2e_work/corrected.html" "$corrected"
echo "rtf_unsaved: passed; pictures in $e2e_out"
