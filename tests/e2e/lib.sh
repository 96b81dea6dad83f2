# Shared steps of the end-to-end runs: the program started in its own Wine prefix on the X display, synthetic input,
# and waits for what the program shows (a window, a title, a clipboard text, a file, a still picture) instead of
# fixed pauses, so a run takes as long as the machine needs and no longer.
# Source it, then call e2e_init NAME [Quillverse.exe] [output folder]. Each run has a virtual X server of its own
# with a window manager (tools/virtual-display), else the display it is given; it exits 77 (skipped) with neither.
# Needs xdotool, xclip, xdpyinfo, xwininfo, xprop, xwd and ImageMagick's import.

e2e_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$e2e_root/tools/virtual-display"
e2e_title="Quillverse 2"
e2e_timeout="${QUILL_E2E_TIMEOUT:-120}"

e2e_init() {
    e2e_name="$1"
    e2e_program="$(realpath -m "${2:-$e2e_root/build/win/bin/Quillverse.exe}")"
    e2e_out="$(realpath -m "${3:-$e2e_root/build/e2e}")"
    [ -f "$e2e_program" ] || {
        echo "$e2e_name: $e2e_program is not built" >&2
        exit 1
    }
    e2e_work="$(mktemp -d)"
    # The screen's dumps, five megabytes each, several a second: in memory where the machine has a memory folder.
    e2e_dump="$e2e_work/screen.xwd"
    [ -d /dev/shm ] && [ -w /dev/shm ] && e2e_dump="$(mktemp /dev/shm/quill-e2e-XXXXXX.xwd)"
    e2e_pid=""
    trap e2e_cleanup EXIT
    e2e_display
    # A prefix of the run's own (a copy of the build's desktop prefix), so runs side by side never share a Wine
    # server, focus or clipboard owner.
    e2e_template="$(dirname "$(dirname "$e2e_program")")/wine-desktop"
    e2e_prefix="$e2e_template.programs/e2e-$e2e_name"
    mkdir -p "$e2e_out"
    quill_display_wine_settings --prefix "$e2e_template" --copy-to "$e2e_prefix" ||
        e2e_fail "the Wine prefix $e2e_prefix could not be set up for the display"
    # The settings' server is ended before anything else starts on the prefix, so that what a run adds to the
    # prefix before its first program (a drive) is read by the server the program gets.
    e2e_end_wine
}

# A virtual X server of the run's own, with a window manager, so that runs side by side share no screen, focus or
# clipboard, and the keyboard goes where a user's window manager puts it; without Xvfb the run takes the display
# it was given, and is skipped when there is none.
e2e_display() {
    if command -v Xvfb >/dev/null; then
        quill_display_start "$e2e_work" 2>"$e2e_work/display.log" || e2e_fail "$(cat "$e2e_work/display.log")"
    fi
    if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
        echo "$e2e_name: no display; skipped" >&2
        exit 77
    fi
}

e2e_cleanup() {
    quill_signal_job TERM "$e2e_pid" || true
    [ -n "${e2e_prefix:-}" ] && WINEPREFIX="$e2e_prefix" wineserver -k 2>/dev/null || true
    quill_display_stop
    rm -rf "$e2e_work" "$e2e_dump"
}

e2e_fail() {
    echo "$e2e_name: $1" >&2
    # What the screen showed when the run gave up tells a lost key from a wrong answer.
    import -window root "$e2e_out/$e2e_name-failed.png" 2>/dev/null &&
        echo "  the screen then: $e2e_out/$e2e_name-failed.png" >&2
    # Where lost keys went: the window with the X focus by its id (its name may be empty), and the pointer's
    # window, which gets the keys while the focus is on the root.
    local focus
    focus="$(xdotool getwindowfocus -f 2>&1 | head -n 1 || true)"
    echo "  the X keyboard focus then: $focus \"$(xdotool getwindowname "$focus" 2>/dev/null || true)\"" >&2
    echo "  the window manager's active window then: $(xprop -root _NET_ACTIVE_WINDOW 2>&1 | sed 's/.*# //')" >&2
    echo "  the pointer then: $(xdotool getmouselocation 2>&1 || true)" >&2
    # A window that never came: the program ended, or still starting (no window of its class yet), or showing others.
    [ -z "$e2e_pid" ] || echo "  the program then: $(quill_job_running "$e2e_pid" || printf 'not ')running, $(
        xwininfo -root -children 2>/dev/null | grep -ci '"quillverse.exe"') windows of its class" >&2
    if [ $# -ge 3 ]; then
        echo "  expected: $(printf '%q' "$2")" >&2
        echo "  got:      $(printf '%q' "$3")" >&2
    fi
    [ -f "$e2e_work/program.log" ] && sed 's/^/  program: /' "$e2e_work/program.log" >&2
    [ -f "$e2e_work/desktop.log" ] && sed 's/^/  desktop: /' "$e2e_work/desktop.log" >&2
    exit 1
}

# e2e_program_copy FOLDER: the program with the data the build laid out in a folder of its own, the shipped files
# over anything a run left there, so the run's settings start as a user's first start does.
e2e_program_copy() {
    mkdir -p "$1"
    cp -r "$(dirname "$e2e_program")/." "$1/"
    cp -r "$e2e_root/data/." "$1/"
}

# The Windows name of a file: Wine shows the Unix file system as drive Z:.
e2e_windows_path() {
    local path
    path="$(realpath -m "$1")"
    printf 'Z:%s\n' "${path//\//\\}"
}

# Repeats a command until it succeeds or the time-out ends; its status is the command's last.
e2e_wait_until() {
    local deadline=$((SECONDS + e2e_timeout))
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

# The run starts Wine's desktop itself (quill_display_wine_desktop). Wine ends the desktop a moment after its last
# program, and a desktop started while the old one ends does not come up: the run ends the whole server with its
# programs (e2e_close, e2e_end_wine) and starts a new desktop on a new server for the next program, so no step
# depends on how fast a process ends.
# e2e_desktop_wait: starts the run's desktop unless it has started since the server was last ended, and waits until
# its windows show; fails when its process ends first.
e2e_desktop_wait() {
    [ -n "$quill_display_desktop_pid" ] ||
        quill_display_wine_desktop "$e2e_work/desktop.log" --prefix "$e2e_template" --copy-to "$e2e_prefix"
    e2e_wait_until e2e_desktop_up || e2e_fail "Wine's desktop process did not show its windows (it still runs)"
}
e2e_desktop_up() {
    local state=0
    quill_display_wine_desktop_up || state=$?
    [ "$state" -ne 2 ] || e2e_fail "Wine's desktop process ended without showing its windows"
    return "$state"
}

# Ends the run's Wine server with everything on it (the desktop, a program) and waits until it has gone, the
# desktop's tools/wine-run has said how its desktop ended, and the X server has taken their windows away (it does so
# a moment after their processes end, and a window left would be taken for the next desktop's or program's): the
# next e2e_start starts a desktop on a new server.
e2e_end_wine() {
    # -k returns once the server has ended; -w makes sure of it.
    WINEPREFIX="$e2e_prefix" wineserver -k 2>/dev/null || true
    WINEPREFIX="$e2e_prefix" wineserver -w
    [ -z "$quill_display_desktop_pid" ] || wait "$quill_display_desktop_pid" 2>/dev/null || true
    quill_display_desktop_pid=""
    e2e_wait_until e2e_no_wine_windows || e2e_fail "windows of Wine's programs stayed after their server ended"
}
# No window of a Windows program is on the run's own display (Wine names their X class after the program's file); a
# display the run was given may show other programs' windows.
e2e_no_wine_windows() {
    [ -z "$quill_display_xvfb_pid" ] || ! xwininfo -root -children 2>/dev/null | grep -q '("[^"]*\.exe" "'
}

# e2e_start PROGRAM [ARGS...]: starts the program and waits until its main window shows and has the keyboard.
e2e_start() {
    local program="$1"
    shift
    e2e_desktop_wait
    # Wine's error messages go to the program's log, which a failing run shows: a program that could not start
    # leaves more than its own last words there.
    QUILL_WINEDEBUG="${QUILL_WINEDEBUG:-fixme-all}" \
        "$e2e_root/tools/wine-run" --desktop --prefix "$e2e_template" --copy-to "$e2e_prefix" "$program" "$@" \
        >"$e2e_work/program.log" 2>&1 &
    e2e_pid=$!
    e2e_window="$(e2e_wait_window "^$e2e_title( - |\$)")"
    e2e_wait_focus "the main window never took the keyboard focus"
    e2e_wait_still
}

# Waits until the main window has the keyboard: keys pressed before it has go to no window. MESSAGE tells why
# the run fails when it never does.
e2e_wait_focus() {
    e2e_wait_until e2e_has_focus "$e2e_window" || e2e_fail "$1"
}
# The window manager gives the X input focus to the window it activates (Wine's own window, not a frame of the
# window manager's: Wine draws the frames).
e2e_has_focus() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# Waits until the main window's title matches an extended regular expression.
e2e_wait_title() {
    e2e_wait_until e2e_title_matches "$1" ||
        e2e_fail "the window title never matched" "$1" "$(xdotool getwindowname "$e2e_window" 2>/dev/null)"
}
e2e_title_matches() {
    xdotool getwindowname "$e2e_window" 2>/dev/null | grep -Eq "$1"
}

# Waits for a visible window whose title matches, and prints its id.
e2e_wait_window() {
    e2e_wait_until e2e_window_shown "$1" || e2e_fail "no window titled \"$1\" appeared"
    e2e_find_window "$1"
}
# A search fails now and then when a window it looks at goes away meanwhile; the next look settles it.
e2e_find_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}
e2e_window_shown() {
    [ -n "$(e2e_find_window "$1")" ]
}

# Waits for a dialog whose title matches to show and take the keyboard, and prints its id. Keys sent before the
# program has taken in the dialog's showing (its thread still busy filling it) reach the dialog, but the focus
# changes of the dialog's window are then read after it has closed, and can take the keyboard from the program.
# The window manager gives a new dialog the keyboard, as it does for a user; a dialog it does not give it to (one it
# takes for a helper window) fails the run.
e2e_wait_dialog() {
    local dialog
    dialog="$(e2e_wait_window "$1")"
    e2e_wait_still
    e2e_wait_until e2e_has_focus "$dialog" || e2e_fail "the window \"$1\" never took the keyboard focus"
    printf '%s\n' "$dialog"
}

# Waits until no visible window's title matches, and then, while the main window shows, until the keyboard is
# with a window of the program again.
e2e_wait_window_gone() {
    e2e_wait_until e2e_no_window "$1" || e2e_fail "the window \"$1\" did not close"
    e2e_wait_keyboard_back "$1"
}
e2e_no_window() {
    ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}
# The X window of that id no longer exists (a window that has closed may only be hidden yet).
e2e_window_destroyed() {
    ! xwininfo -id "$1" >/dev/null 2>&1
}

# The window manager hands the keyboard on a moment after a window has gone (to the window that opened it): keys
# pressed meanwhile reach no window. A window manager left with the keyboard itself fails the run, naming TITLE, the
# window that closed.
e2e_wait_keyboard_back() {
    e2e_main_window_shown || return 0
    e2e_wait_until e2e_program_has_keyboard ||
        e2e_fail "no window of the program took the keyboard back after \"$1\" closed"
}
e2e_main_window_shown() {
    [ -n "${e2e_window:-}" ] && xwininfo -id "$e2e_window" 2>/dev/null | grep -q 'IsViewable'
}
# The window with the X focus shows and is of the program's class, as its main window is.
e2e_program_has_keyboard() {
    local focus class
    focus="$(xdotool getwindowfocus 2>/dev/null)" || return 1
    class="$(xprop -id "$focus" WM_CLASS 2>/dev/null)" || return 1
    [ "$class" = "$(xprop -id "$e2e_window" WM_CLASS 2>/dev/null)" ] &&
        xwininfo -id "$focus" 2>/dev/null | grep -q 'IsViewable'
}

# Pictures of the screen a fifth of a second apart until two are the same: painting, menus and dialogs are done.
# The status bar's clock ticks every second, so the rows of the main window's status bar are left out of the
# pictures. A picture is the X server's raw dump, hashed: this runs after every click and key, and a converted
# picture cost four times the processor time, which the runs beside it on a small machine wait for.
e2e_wait_still() {
    local last="" before_last="" picture skip_from=0 skip_to=0 WINDOW X=0 Y=0 WIDTH=0 HEIGHT=0 SCREEN
    local deadline=$((SECONDS + e2e_timeout))
    if [ -n "${e2e_window:-}" ]; then
        # A main window that has closed meanwhile has no status bar to leave out.
        eval "$(xdotool getwindowgeometry --shell "$e2e_window" 2>/dev/null)"
        skip_from=$((Y + HEIGHT - 32 > 0 ? Y + HEIGHT - 32 : 0))
        skip_to=$((Y + HEIGHT > 0 ? Y + HEIGHT : 0))
    fi
    while [ "$SECONDS" -lt "$deadline" ]; do
        picture="$(e2e_screen_hash "$skip_from" "$skip_to")"
        # A blinking caret makes the screen alternate between two pictures; seeing either again means it settled.
        [ "$picture" = "$last" ] || [ "$picture" = "$before_last" ] && return 0
        before_last="$last"
        last="$picture"
        sleep 0.2
    done
    e2e_fail "the screen never stopped changing"
}
# e2e_screen_hash FROM TO: a hash of the screen without its rows FROM to TO (an X window dump: a header, a colour
# map of 12 bytes an entry, then rows of bytes_per_line bytes; its numbers big-endian).
e2e_screen_hash() {
    local fields start
    xwd -root -silent >"$e2e_dump"
    read -r -a fields < <(od -An -v -tu4 --endian=big -N 80 "$e2e_dump" | tr -s ' \n' ' ')
    start=$((fields[0] + fields[19] * 12))
    { head -c $((start + $1 * fields[12])) "$e2e_dump"; tail -c +$((start + $2 * fields[12] + 1)) "$e2e_dump"; } | md5sum
}

e2e_keys() {
    xdotool key --delay 40 "$@"
}

e2e_type() {
    xdotool type --delay 40 "$1"
}

# The clipboard's text with Windows line ends made Unix ones.
e2e_clipboard() {
    xclip -selection clipboard -o 2>/dev/null | tr -d '\r' || true
}

# e2e_copy KEYS...: empties the clipboard, presses the keys that copy, and prints what the program put there
# once it has put something (an empty text after the time-out).
e2e_copy() {
    # xclip stays behind to serve the selection: it must not hold the caller's output open.
    printf '' | xclip -selection clipboard -i >/dev/null 2>&1
    e2e_keys "$@"
    e2e_wait_until e2e_clipboard_set || true
    e2e_clipboard
}
e2e_clipboard_set() {
    [ -n "$(e2e_clipboard)" ]
}

# Whether the clipboard offers X programs the named target; Wine lists a Windows program's formats among them
# without asking the program for its data.
e2e_clipboard_offers() {
    xclip -selection clipboard -o -t TARGETS 2>/dev/null | grep -qxF "$1"
}

# Waits until a file holds exactly the expected text (Windows line ends read as Unix ones).
e2e_wait_file() {
    local file="$1" expected="$2"
    e2e_wait_until e2e_file_is "$file" "$expected" ||
        e2e_fail "the file $file" "$expected" "$(tr -d '\r' <"$file" 2>/dev/null)"
}
e2e_file_is() {
    [ -f "$1" ] && [ "$(tr -d '\r' <"$1")" = "$2" ]
}

# e2e_wait_saved FILE TEXT: waits until FILE holds exactly the lines of TEXT, each ended by CR LF as a save writes
# them, compared byte for byte (trailing blanks and line ends included).
e2e_wait_saved() {
    local expected got
    e2e_wait_until e2e_saved_is "$1" "$2" || {
        expected="$(e2e_crlf_lines "$2" && printf x)"
        got="$(cat "$1" 2>/dev/null && printf x)"
        e2e_fail "the bytes of $1" "${expected%x}" "${got%x}"
    }
}
e2e_saved_is() {
    [ -f "$1" ] && cmp -s "$1" <(e2e_crlf_lines "$2")
}
e2e_crlf_lines() {
    printf '%s\n' "$1" | sed 's/$/\r/'
}

# Closes the main window as a user does and waits until the program has ended (it writes its files on the way); its
# Wine server and desktop go on.
e2e_quit() {
    e2e_keys alt+F4
    timeout "$e2e_timeout" tail --pid="$e2e_pid" -f /dev/null ||
        e2e_fail "the program did not end after its window was closed"
    e2e_pid=""
}

# e2e_quit, then ends the program's Wine server with the desktop.
e2e_close() {
    e2e_quit
    e2e_end_wine
}

# Clicks at (X, Y) of a window (the main window when none is named) and waits until the screen is still, so that
# what the click opens (a menu, a list) is there before the next input.
e2e_click() {
    xdotool mousemove --window "${3:-$e2e_window}" "$1" "$2" click 1
    e2e_wait_still
}

# e2e_click_until_gone X Y WINDOW TITLE [CLICKS]: clicks (X, Y) of the window (CLICKS times: 2 is a double click)
# until no window matches TITLE, again every three seconds: a window that shows before it takes input, or a list
# still being filled, lets a click go by.
e2e_click_until_gone() {
    e2e_wait_until e2e_click_and_see_gone "$@" || e2e_fail "the window \"$4\" did not close"
    e2e_wait_keyboard_back "$4"
}
e2e_click_and_see_gone() {
    local deadline=$((SECONDS + 3))
    xdotool mousemove --window "$3" "$1" "$2" click --repeat "${5:-1}" --delay 80 1 2>/dev/null || true
    until e2e_no_window "$4"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Saves a picture of the main window's area, with the menus and lists open over it, once the screen is still.
e2e_picture() {
    e2e_wait_still
    eval "$(xdotool getwindowgeometry --shell "$e2e_window")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$e2e_out/$1"
}
