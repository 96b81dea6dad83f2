// The tag-case rule: only tag and attribute names change, in either case, with Cyrillic letters only in
// code page 1251; and which stored setting means which case.
#include "app/TagInsertion.h"

#include "platform/core/IniFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Checks how a chosen letter case is applied to the names in markup, how an opening and a closing
// tag are put around a selection, and how the case is read from an ini file. The conversion takes
// the code page as an argument, because the same byte is a letter in one page and not in another.
// Each row of the large table is converted both ways from the same source text.
TEST(TagCase, ConvertsTagAndAttributeNamesOnly) {
    // Both expected results start from Text, not from each other. A row whose three strings are
    // equal shows text that must pass through untouched.
    struct TCase {
        const char* Text;
        const char* Lower;
        const char* Upper;
    } const Cases[] = {
        {"<B>", "<b>", "<B>"},
        {"</Div>", "</div>", "</DIV>"},
        {"<A HREF=\"C:\\Pics\\My.GIF\">", "<a href=\"C:\\Pics\\My.GIF\">", "<A HREF=\"C:\\Pics\\My.GIF\">"},
        {"<Meta Name='Generator' Content='Quillverse'>", "<meta name='Generator' content='Quillverse'>",
         "<META NAME='Generator' CONTENT='Quillverse'>"},
        {"<select Size=5></select>", "<select size=5></select>", "<SELECT SIZE=5></SELECT>"},
        {"<input type=\"Text\" Checked>", "<input type=\"Text\" checked>", "<INPUT TYPE=\"Text\" CHECKED>"},
        {"<Br/>", "<br/>", "<BR/>"},
        {"<H5></H5> ", "<h5></h5> ", "<H5></H5> "},
        {"<!DocType Html>", "<!doctype html>", "<!DOCTYPE HTML>"},
        // Text, entities and comments are not markup names.
        {"Fish &Omega; Chips", "Fish &Omega; Chips", "Fish &Omega; Chips"},
        {"<P>&Omega;</P>", "<p>&Omega;</p>", "<P>&Omega;</P>"},
        {"<!-- <B>Keep</B> --><I>", "<!-- <B>Keep</B> --><i>", "<!-- <B>Keep</B> --><I>"},
        {"<!-- ", "<!-- ", "<!-- "},
        {" -->", " -->", " -->"},
        {"a < b and c<>d", "a < b and c<>d", "a < b and c<>d"},
        {"<?php Echo $X; ?><B>", "<?php Echo $X; ?><b>", "<?php Echo $X; ?><B>"},
        // Script and style contents are code; their closing tags are markup again.
        {"<Script>document.getElementById('X').innerHTML = '<B>';</Script>",
         "<script>document.getElementById('X').innerHTML = '<B>';</script>",
         "<SCRIPT>document.getElementById('X').innerHTML = '<B>';</SCRIPT>"},
        {"<style type=\"text/css\"><!--\r", "<style type=\"text/css\"><!--\r", "<STYLE TYPE=\"text/css\"><!--\r"},
        {"--></Style>", "--></style>", "--></STYLE>"},
        {"text-align: Center;", "text-align: Center;", "text-align: Center;"},
        // Unclosed pieces end with the text.
        {"<A Title=\"open", "<a title=\"open", "<A TITLE=\"open"},
        {"<Td Width=", "<td width=", "<TD WIDTH="},
        {"", "", ""},
    };
    // Code page 1252 keeps the Cyrillic rule out of these cases; the next test covers it.
    for (const TCase& C : Cases) {
        EXPECT_EQ(ApplyTagCase(C.Text, TTagCase::Lower, 1252), C.Lower) << C.Text;
        EXPECT_EQ(ApplyTagCase(C.Text, TTagCase::Upper, 1252), C.Upper) << C.Text;
    }
}

TEST(TagCase, CyrillicLettersChangeOnlyInCodePage1251) {
    // "<\xC0\xE1 \xA8=\"\xC0\">": a tag and an attribute named in Cyrillic, and a Cyrillic value.
    const char* Text = "<\xC0\xE1 \xA8=\"\xC0\">";
    // In the names \xC0 becomes \xE0 and \xA8 becomes \xB8, while \xE1 is already small. The
    // quoted \xC0 is a value and stays.
    EXPECT_EQ(ApplyTagCase(Text, TTagCase::Lower, 1251), "<\xE0\xE1 \xB8=\"\xC0\">");
    EXPECT_EQ(ApplyTagCase(Text, TTagCase::Upper, 1251), "<\xC0\xC1 \xA8=\"\xC0\">");
    // With 1252 the same bytes must come back unchanged in both directions.
    EXPECT_EQ(ApplyTagCase(Text, TTagCase::Lower, 1252), Text);
    EXPECT_EQ(ApplyTagCase(Text, TTagCase::Upper, 1252), Text);
}

TEST(TagCase, WrapsTheSelectionUnchanged) {
    // The case is applied to the two tags but not to the selection, so <I> stays a capital between
    // <b> and </b>.
    EXPECT_EQ(TagInsertionText("<B>", "<I>Word</I>", "</B>", TTagCase::Lower, 1251), "<b><I>Word</I></b>");
    EXPECT_EQ(TagInsertionText("<br>", "", "", TTagCase::Upper, 1251), "<BR>");
}

TEST(TagCase, StoredSettingPicksTheCase) {
    const auto Folder = std::filesystem::temp_directory_path() / "quill-tag-case";
    std::filesystem::create_directories(Folder);
    const AnsiString FileName = (Folder / "quillverse.ini").string();
    // Null contents mean no file at all. Lower case results from the exact text "False" or from a
    // missing key; an empty value or "false" in small letters gives upper case, so the comparison
    // is sensitive to case.
    struct TCase {
        const char* Contents;
        TTagCase Expected;
    } const Cases[] = {
        {nullptr, TTagCase::Lower},
        {"[TSetting]\nFlatCheckBox2_Checked=False\n", TTagCase::Lower},
        {"[TSetting]\nFlatCheckBox2_Checked=True\n", TTagCase::Upper},
        {"[TSetting]\nFlatCheckBox2_Checked=\n", TTagCase::Upper},
        {"[TSetting]\nFlatCheckBox2_Checked=false\n", TTagCase::Upper},
        {"[TSetting]\nOther=1\n", TTagCase::Lower},
    };
    for (const TCase& C : Cases) {
        // Without this, the case with no file could read contents left by an earlier run.
        std::filesystem::remove(Folder / "quillverse.ini");
        if (C.Contents)
            std::ofstream(Folder / "quillverse.ini", std::ios::binary) << C.Contents;
        // The ini object is created after the file is written and anew for each case, so it cannot
        // hold values from the case before.
        EXPECT_EQ(ReadTagCase(TIniFile(FileName)), C.Expected) << (C.Contents ? C.Contents : "(no file)");
    }
    std::filesystem::remove_all(Folder);
}

} // namespace
