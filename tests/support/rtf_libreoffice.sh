#!/usr/bin/env bash
# The RTF import against LibreOffice: a few pages with tables whose cells begin with digits, lists, links, code
# blocks, empty paragraphs (single and in runs), Cyrillic text and long paragraphs are made into RTF by LibreOffice
# (one call for all), LibreOffice reads its RTF back as plain text (one more call), and the Win32 test program
# imports each RTF as the program does, read whole and in small slices, and compares the page's text with
# LibreOffice's (KitRichEditToHtmlLibreOffice.*). Reported as skipped where LibreOffice is not installed.
# Usage: tests/support/rtf_libreoffice.sh WORK-FOLDER COMMAND...   (COMMAND runs support_tests.exe under Wine)
set -euo pipefail

work="$1"
shift
if ! command -v soffice >/dev/null; then
    echo "rtf_libreoffice: LibreOffice (soffice) is not installed; the RTF import is not compared with its text" >&2
    exit 77
fi
rm -rf "$work"
mkdir -p "$work/pages" "$work/rtf" "$work/text"

# page NAME TITLE BODY: an HTML page in UTF-8.
page() {
    printf '<html><head><meta charset="utf-8"><title>%s</title></head><body>\n%s\n</body></html>\n' "$2" "$3" \
        >"$work/pages/$1.html"
}

# A paragraph of about 2,000 characters, which the import reaches the control in pieces of and joins again.
long=""
for n in $(seq 1 40); do
    long+="Sentence $n of a long paragraph, with words &amp; numbers 0x$n. "
done

rows=""
for n in $(seq 1 30); do
    rows+="<tr><td>${n}0${n}plus</td><td>0x0$n</td><td>item $n</td></tr>"
done
page tables "Tables" "<p>Cells that begin with digits:</p>
<table border=1><tr><td>610plus</td><td>0x01</td></tr><tr><td>12</td><td>3 apples</td></tr>
<tr><td>2024-01-01</td><td>99 bottles</td></tr><tr><td>7</td><td>x</td></tr></table>
<p>Between the tables.</p>
<table border=1>$rows</table>
<p>A row that begins with letters:</p>
<table border=1><tr><td>name</td><td>42</td></tr></table>
<p>After the tables.</p>"

page lists "Lists, links and code" "<p>A list:</p>
<ul><li>one</li><li>3 items</li><li>two &amp; more</li></ul>
<p>See <a href=\"https://example.org/?a=1&amp;b=2\">the example</a> and <a href=\"#top\">the top</a>.</p>
<pre>code &amp;nbsp; &amp;copy; a &lt; b &amp;&amp; c &gt; d
  \"quoted\" ~/.bashrc 2^3


after two empty lines
    indented</pre>
<p>The end of the list page.</p>"

page paragraphs "Paragraphs" "<p>First paragraph.</p>
<p><br></p>
<p>After one empty paragraph.</p>
<p><br></p><p><br></p><p><br></p>
<p>After three empty paragraphs.</p>
<p>Привет, мир! Съешь же ещё этих мягких французских булок, да выпей чаю.</p>
<p><br></p>
<p>2024 began; 17 more lines follow. <b>Bold</b>, <i>italic</i>, caf&eacute; &copy; &mdash; done.</p>
<p>$long</p>
<p><br></p><p><br></p>
<p>Последний абзац.</p>"

# Each LibreOffice run has a profile folder (and a home) of its own, so that no other run shares its lock, and as
# long as it needs to end: a busy machine starts it slowly.
libreoffice() {
    if ! HOME="$work" timeout 600 soffice -env:UserInstallation="file://$work/profile" --headless "$@" \
        >>"$work/soffice.log" 2>&1; then
        echo "rtf_libreoffice: LibreOffice failed:" >&2
        cat "$work/soffice.log" >&2
        exit 1
    fi
}
libreoffice --infilter="HTML (StarWriter)" --convert-to rtf --outdir "$work/rtf" "$work"/pages/*.html
libreoffice --convert-to "txt:Text (encoded):UTF8" --outdir "$work/text" "$work"/rtf/*.rtf
for made in "$work"/pages/*.html; do
    name="$(basename "$made" .html)"
    for file in "rtf/$name.rtf" "text/$name.txt"; do
        if [ ! -s "$work/$file" ]; then
            echo "rtf_libreoffice: LibreOffice made no $file:" >&2
            cat "$work/soffice.log" >&2
            exit 1
        fi
    done
done

QUILL_LIBREOFFICE_RTF="$work" exec "$@" --gtest_filter='KitRichEditToHtmlLibreOffice.*'
