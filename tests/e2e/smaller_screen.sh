#!/usr/bin/env bash
# A start on a smaller screen with the settings of a run on a larger one: the program, in a fresh copy of its folder,
# runs on a 1600x1000 screen and is closed, so that it stores its place there (past a 1024x768 screen's edges); then
# it starts from the same folder on a 1024x768 screen: the whole window stands inside the screen, and the status bar
# at its foot shows its clock ticking. A picture of the second start.
# Usage: tests/e2e/smaller_screen.sh [Quillverse.exe] [output folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export QUILL_SCREEN_SIZE=1600x1000
e2e_init smaller_screen "$@"

# The status bar's clock panel at the window's foot: its left, width and height, and its bottom above the window's.
CLOCK_LEFT=4
CLOCK_WIDTH=66
CLOCK_HEIGHT=18
CLOCK_BOTTOM_MARGIN=4

# window_geometry: the main window's place on the screen into X, Y, WIDTH and HEIGHT, and as WIDTHxHEIGHT+X+Y into
# placed.
window_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$e2e_window")"
    placed="${WIDTH}x${HEIGHT}+${X}+${Y}"
}

program="$e2e_work/program"
e2e_program_copy "$program"
e2e_start "$program/Quillverse.exe"
window_geometry
[ $((X + WIDTH)) -gt 1024 ] && [ $((Y + HEIGHT)) -gt 768 ] ||
    e2e_fail "the window on the 1600x1000 screen" "past a 1024x768 screen's right and bottom edges" "$placed"
e2e_close
grep -q '^NormPos=' "$program/ini/quillverse.ini" ||
    e2e_fail "the settings file after the run on the larger screen" "the window's place" \
        "$(cat "$program/ini/quillverse.ini")"

# The same folder on a smaller screen: a new virtual screen, a new Wine server.
quill_display_stop
export QUILL_SCREEN_SIZE=1024x768
e2e_display
e2e_start "$program/Quillverse.exe"
window_geometry
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ] ||
    e2e_fail "the window on the 1024x768 screen" "inside it" "$placed"
e2e_picture "smaller-screen-start.png"

# The status bar shows at the window's foot: its clock ticks there.
clock_panel() {
    import -window root -crop "${CLOCK_WIDTH}x${CLOCK_HEIGHT}+$((X + CLOCK_LEFT))+$((Y + HEIGHT - CLOCK_BOTTOM_MARGIN -
        CLOCK_HEIGHT))" +repage rgb:- | md5sum
}
clock_ticked() {
    [ "$(clock_panel)" != "$1" ]
}
e2e_wait_until clock_ticked "$(clock_panel)" ||
    e2e_fail "the status bar's clock at the window's foot" "ticking" "no change"
e2e_close
echo "smaller_screen: passed; picture in $e2e_out"
