#!/usr/bin/env bash
# The program's first start, in a fresh copy of its folder (nothing of the window stored), on a 1024x768 and on a
# 1280x1024 screen: the main window stands centred on most of the screen and inside it, and the Standart toolbar
# shows its first and last buttons where a user looks for them (New opens a new document, Print the Print Setting
# dialog) instead of hiding them behind its chevron; after the window is closed its toolbars' rows are stored.
# Pictures of the window and of the dialog's Header & Footer page on each screen.
# Usage: tests/e2e/first_start.sh [Quillverse.exe] [output folder]
set -euo pipefail

# One run per screen size, each on a virtual screen of that size.
if [ -z "${QUILL_FIRST_START_SCREEN:-}" ]; then
    for size in 1024x768 1280x1024; do
        QUILL_FIRST_START_SCREEN="$size" QUILL_SCREEN_SIZE="$size" "$0" "$@" || exit $?
    done
    exit 0
fi

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
size="$QUILL_FIRST_START_SCREEN"
e2e_init "first_start_$size" "$@"

# The Standart toolbar's first and last buttons, New and Print, in the row below the menu bar.
NEW_X=22
NEW_Y=59
PRINT_X=363
# The Print Setting dialog's Header & Footer tab, the header's left field and Cancel.
HEADER_FOOTER_TAB_X=160
TAB_Y=40
HEADER_LEFT_X=60
HEADER_LEFT_Y=110
CANCEL_X=405
CANCEL_Y=422

program="$e2e_work/program"
e2e_program_copy "$program"
if grep -q '^\[TMainForm\]' "$program/ini/quillverse.ini"; then
    e2e_fail "the shipped settings file stores a window: this is no first start"
fi
e2e_start "$program/Quillverse.exe"

screen_width="${size%x*}"
screen_height="${size#*x}"
eval "$(xdotool getwindowgeometry --shell "$e2e_window")"
placed="${WIDTH}x${HEIGHT}+${X}+${Y}"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_width" ] &&
    [ $((Y + HEIGHT)) -le "$screen_height" ] || e2e_fail "the window on the $size screen" "inside it" "$placed"
[ $((WIDTH * 4)) -ge $((screen_width * 3)) ] && [ $((HEIGHT * 4)) -ge $((screen_height * 3)) ] ||
    e2e_fail "the window on the $size screen" "at least three quarters of it each way" "$placed"
margins_differ() { [ $(($1 - $2)) -gt 2 ] || [ $(($2 - $1)) -gt 2 ]; }
if margins_differ "$X" $((screen_width - X - WIDTH)) || margins_differ "$Y" $((screen_height - Y - HEIGHT)); then
    e2e_fail "the window on the $size screen" "centred" "$placed"
fi
e2e_picture "first-start-$size.png"

e2e_click "$NEW_X" "$NEW_Y"
e2e_wait_title ' - \[\]$'

# Its last button, Print, opens the Print Setting dialog for the new document; its Header & Footer page shows the
# header commands' pictures, enabled once a header field has the keyboard.
e2e_click "$PRINT_X" "$NEW_Y"
dialog="$(e2e_wait_dialog '^Print Setting$')"
e2e_click "$HEADER_FOOTER_TAB_X" "$TAB_Y" "$dialog"
e2e_click "$HEADER_LEFT_X" "$HEADER_LEFT_Y" "$dialog"
import -window "$dialog" "$e2e_out/print-setting-header-footer-$size.png"
e2e_click_until_gone "$CANCEL_X" "$CANCEL_Y" "$dialog" '^Print Setting$'

e2e_close
grep -q '^TBToolbar2_DockRow=' "$program/ini/quillverse.ini" ||
    e2e_fail "the settings file after the first run" "the toolbars' rows" "$(cat "$program/ini/quillverse.ini")"
echo "first_start ($size): passed; pictures in $e2e_out"
