#!/usr/bin/env bash
# Drives the built program, copied into a throw-away program folder, with synthetic X input: it opens an HTML page
# given on its command line from a folder of pictures, exports it through File > Export > RTF and checks the file,
# has LibreOffice (where installed) read the file back as plain text, takes pictures of the three picture dialogs
# (Tools > Image Viewer over the folder, Wizards > Photo Album, Insert > Web Safe Color), and inserts a picture's
# tag from the image viewer.
# Usage: tests/e2e/rtf_export.sh [Quillverse.exe] [output folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init rtf_export "$@"

mkdir -p "$e2e_work/program" "$e2e_work/pictures"
cp "$e2e_program" "$e2e_work/program/"
for picture in sunrise.jpg:120x80:orange-purple leaf.png:90x90:green-yellow sea.gif:100x60:navy-cyan \
    stone.bmp:70x70:gray30-gray80; do
    IFS=: read -r name size colours <<<"$picture"
    convert -size "$size" "gradient:$colours" "$e2e_work/pictures/$name"
done
page="$e2e_work/pictures/page.html"
printf '<p>Hello <b>RTF</b></p>\r\n<i>second line</i>\r\n' >"$page"

# The folder of pictures is drive P:, so the image viewer's folder tree shows it among its first nodes. Wine's
# mount manager reads the drives when its server starts: the prefix's set-up left none running, and the program's
# starts with the new drive.
ln -sfn "$e2e_work/pictures" "$e2e_prefix/dosdevices/p:"
e2e_start "$e2e_work/program/Quillverse.exe" "$(e2e_windows_path "$page")"

# File > Export (the first item starting with "E") > RTF; the file name typed with its extension.
e2e_keys alt+f e Return r
e2e_wait_dialog '^Save As$' >/dev/null
e2e_type "$(e2e_windows_path "$e2e_work/page.rtf")"
e2e_keys Return
e2e_wait_until test -s "$e2e_work/page.rtf" || e2e_fail "the exported file was not written"
head="$(head -c 6 "$e2e_work/page.rtf")"
[ "$head" = '{\rtf1' ] || e2e_fail "the exported file's start" '{\rtf1' "$head"

if command -v soffice >/dev/null; then
    # A reader outside the program: LibreOffice converts the file to plain text.
    HOME="$e2e_work" timeout 180 soffice --headless --convert-to txt:Text --outdir "$e2e_work/read" \
        "$e2e_work/page.rtf" >"$e2e_work/soffice.log" 2>&1 ||
        e2e_fail "LibreOffice could not convert the exported file: $(cat "$e2e_work/soffice.log")"
    read_back="$(tr -d '\r' <"$e2e_work/read/page.txt" | sed '1s/^\xEF\xBB\xBF//')"
    expected=$'<p>Hello <b>RTF</b></p>\n<i>second line</i>'
    [ "$read_back" = "$expected" ] || e2e_fail "the text LibreOffice reads" "$expected" "$read_back"
else
    echo "rtf_export: LibreOffice (soffice) is not installed; the second reader's check is skipped" >&2
fi

# open_dialog CAPTION KEYS...: opens a dialog with the menu keys, waits until it has painted, prints its window.
open_dialog() {
    local caption="$1" dialog
    shift
    e2e_keys "$@"
    dialog="$(e2e_wait_window "^$caption\$")"
    e2e_wait_still
    echo "$dialog"
}
# picture_and_close CAPTION DIALOG PICTURE: keeps the dialog's picture and closes it with Escape.
picture_and_close() {
    import -window "$2" "$e2e_out/$3"
    e2e_keys Escape
    e2e_wait_window_gone "^$1\$"
}

# Whether the viewer shows sea.gif's picture, navy to cyan, where the run double-clicks it: the folder is read and
# its thumbnails laid out.
shows_sea_picture() {
    local hex
    hex="$(import -window "$1" -crop 1x1+490+120 -format '%[hex:p{0,0}]' info: 2>/dev/null)"
    [ "${#hex}" -ge 6 ] && [ $((16#${hex:4:2})) -gt $((16#${hex:0:2} + 64)) ]
}
# A click on the tree before the viewer has filled it meets nothing, so it is given again until the pictures show.
pictures_chosen() {
    e2e_click 55 48 "$1"
    shows_sea_picture "$1"
}

# The image viewer over drive P:, the tree's second node.
dialog="$(open_dialog "Image View" alt+o i)"
e2e_wait_until pictures_chosen "$dialog" || e2e_fail "the image viewer never showed the folder of pictures"
picture_and_close "Image View" "$dialog" image-view-dialog.png
picture_and_close "Photo Album Creator" "$(open_dialog "Photo Album Creator" alt+w p)" photo-album-dialog.png
picture_and_close "Web Color" "$(open_dialog "Web Color" alt+n w)" web-color-dialog.png

# The viewer again, on the folder it showed: a double click on sea.gif, the second thumbnail, puts its tag with the
# picture's size at the caret, the start of the page, which Ctrl+S saves.
dialog="$(open_dialog "Image View" alt+o i)"
e2e_wait_until shows_sea_picture "$dialog" || e2e_fail "the image viewer did not show the folder it showed before"
e2e_click_until_gone 490 120 "$dialog" "^Image View\$" 2
e2e_wait_focus "the main window did not get the keyboard back"
e2e_keys ctrl+s
e2e_wait_file "$page" $'<img src="file:///P:\\sea.gif" width="100" height="60" border="0" alt=""><p>Hello <b>RTF</b></p>\n<i>second line</i>'
e2e_close
rm -f "$e2e_prefix/dosdevices/p:"
echo "rtf_export: passed; pictures in $e2e_out"
