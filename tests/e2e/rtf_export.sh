#!/usr/bin/env bash
# Drives the built program, copied into a throw-away program folder, with synthetic X input: it opens an HTML page
# given on its command line from a folder of pictures, exports it through File > Export > RTF and checks the file,
# has LibreOffice (where installed) read the file back as plain text, and takes pictures of the three picture
# dialogs (Tools > Image Viewer over the folder, Wizards > Photo Album, Insert > Web Safe Color).
# Usage: tests/e2e/rtf_export.sh [Quillverse.exe] [output folder]
# Needs $DISPLAY (a running X server, Xvfb will do), xdotool and ImageMagick. Exits 77 (skipped) without a display.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="$(realpath -m "${1:-$root/build/win/bin/Quillverse.exe}")"
out="$(realpath -m "${2:-$root/build/e2e}")"
title="Quillverse 2"

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    echo "rtf_export: no display; skipped" >&2
    exit 77
fi
[ -f "$program" ] || {
    echo "rtf_export: $program is not built" >&2
    exit 1
}
prefix="$(dirname "$(dirname "$program")")/wine-e2e"
work="$(mktemp -d)"
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    rm -f "$prefix/dosdevices/p:"
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "rtf_export: $1" >&2
    echo "  expected: $(printf '%q' "$2")" >&2
    echo "  got:      $(printf '%q' "$3")" >&2
    exit 1
}
keys() {
    xdotool key --delay 150 "$@"
}
# Waits until a command succeeds, at most Seconds.
wait_until() {
    local seconds="$1"
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}
# The one visible window whose title is the pattern, once it shows.
wait_window() {
    timeout 60 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
window_gone() {
    ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}
# Waits until two pictures of the window taken a moment apart are the same: it has finished painting.
wait_still() {
    local previous="" current
    for _ in $(seq 50); do
        current="$(import -window "$1" rgb:- 2>/dev/null | md5sum)"
        [ "$current" = "$previous" ] && return 0
        previous="$current"
        sleep 0.3
    done
    return 1
}
# Opens a dialog with the menu keys and waits for the window titled Caption; its window id.
open_dialog() {
    local caption="$1"
    shift
    keys "$@"
    wait_window "^$caption\$" || {
        echo "rtf_export: the dialog \"$caption\" did not appear" >&2
        exit 1
    }
}
# Keeps the picture of a window as Picture, once it is still.
picture_of() {
    wait_still "$1" || true
    import -window "$1" "$out/$2"
}
# Waits until the dialog titled Caption has closed.
wait_closed() {
    wait_until 30 window_gone "^$1\$" || {
        echo "rtf_export: the dialog \"$1\" did not close" >&2
        exit 1
    }
}

# Wine draws the frames itself, so the window's layout does not depend on a window manager.
"$root/tools/wine-run" --desktop --prefix "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    >/dev/null 2>&1
mkdir -p "$work/program" "$work/pictures" "$out"
cp "$program" "$work/program/"
for picture in sunrise.jpg:120x80:orange-purple leaf.png:90x90:green-yellow sea.gif:100x60:navy-cyan \
    stone.bmp:70x70:gray30-gray80; do
    IFS=: read -r name size colours <<<"$picture"
    convert -size "$size" "gradient:$colours" "$work/pictures/$name"
done
printf '<p>Hello <b>RTF</b></p>\r\n<i>second line</i>\r\n' >"$work/pictures/page.html"
# Wine shows the Unix file system as drive Z:.
windows_work="Z:${work//\//\\}"

# The folder of pictures is drive P:, so the image viewer's folder tree shows it among its first nodes.
WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
ln -sfn "$work/pictures" "$prefix/dosdevices/p:"
"$root/tools/wine-run" --desktop --prefix "$prefix" "$work/program/Quillverse.exe" "$windows_work\\pictures\\page.html" \
    >"$work/program.log" 2>&1 &
program_pid=$!
window="$(timeout 120 xdotool search --sync --onlyvisible --name "^$title" | head -n 1)" || {
    echo "rtf_export: no window titled \"$title\" appeared" >&2
    cat "$work/program.log" >&2
    exit 1
}
wait_still "$window" || true

# File > Export (the first item starting with "E") > RTF; the file name typed with its extension.
keys alt+f e Return r
wait_window "^Save As$" >/dev/null || {
    echo "rtf_export: no export dialog appeared" >&2
    exit 1
}
xdotool type --delay 40 "$windows_work\\page.rtf"
keys Return
wait_until 60 test -s "$work/page.rtf" || {
    echo "rtf_export: the exported file was not written" >&2
    exit 1
}
head="$(head -c 6 "$work/page.rtf")"
[ "$head" = '{\rtf1' ] || fail "the exported file's start" '{\rtf1' "$head"

if command -v soffice >/dev/null; then
    # A reader outside the program: LibreOffice converts the file to plain text.
    HOME="$work" timeout 180 soffice --headless --convert-to txt:Text --outdir "$work/read" "$work/page.rtf" \
        >"$work/soffice.log" 2>&1 || {
        cat "$work/soffice.log" >&2
        echo "rtf_export: LibreOffice could not convert the exported file" >&2
        exit 1
    }
    read_back="$(tr -d '\r' <"$work/read/page.txt" | sed '1s/^\xEF\xBB\xBF//')"
    expected=$'<p>Hello <b>RTF</b></p>\n<i>second line</i>'
    [ "$read_back" = "$expected" ] || fail "the text LibreOffice reads" "$expected" "$read_back"
else
    echo "rtf_export: LibreOffice (soffice) is not installed; the second reader's check is skipped" >&2
fi

# The image viewer over drive P:, the tree's second node.
dialog="$(open_dialog "Image View" alt+o i)"
xdotool mousemove --window "$dialog" 55 48 click 1
picture_of "$dialog" image-view-dialog.png
keys Escape
wait_closed "Image View"
dialog="$(open_dialog "Photo Album Creator" alt+w p)"
picture_of "$dialog" photo-album-dialog.png
keys Escape
wait_closed "Photo Album Creator"
dialog="$(open_dialog "Web Color" alt+n w)"
picture_of "$dialog" web-color-dialog.png
keys Escape
wait_closed "Web Color"

# The viewer again, on the folder it showed: a double click on sea.gif, the second thumbnail, puts its tag with the
# picture's size at the caret, the start of the page, which Ctrl+S saves.
dialog="$(open_dialog "Image View" alt+o i)"
wait_still "$dialog" || true
xdotool mousemove --window "$dialog" 490 120 click --repeat 2 --delay 80 1
wait_closed "Image View"
keys ctrl+s
tag='<img src="file:///P:\sea.gif" width="100" height="60" border="0" alt="">'
page_starts_with_tag() {
    [ "$(head -n 1 "$work/pictures/page.html" | tr -d '\r')" = "$tag<p>Hello <b>RTF</b></p>" ]
}
wait_until 30 page_starts_with_tag ||
    fail "the page's first line" "$tag<p>Hello <b>RTF</b></p>" "$(head -n 1 "$work/pictures/page.html" | tr -d '\r')"

keys alt+F4
timeout 60 tail --pid="$program_pid" -f /dev/null || {
    echo "rtf_export: the program did not end after its window was closed" >&2
    exit 1
}
program_pid=""
echo "rtf_export: passed; pictures in $out"
