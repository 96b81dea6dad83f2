// The rich edit's rich text read back as text and runs: as the control writes it (in the system's code page and in
// UTF-8), with character and paragraph attributes, \u characters and their stand-ins, what is no text passed over,
// and broken text read as far as it goes.
#include "support/KitRichEditToHtmlRuns.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Small stand-ins for the system's code pages: UTF-8, the Cyrillic letters of 1251, any two bytes as one ideograph
// in 936, and any other byte as the Latin-1 letter of its value.
std::u16string CodePageStandIn(std::string_view Bytes, unsigned CodePage) {
    // Bytes are decoded in order, and ASCII reads the same under each code page, so only bytes
    // from 0x80 up depend on CodePage.
    std::u16string Text;
    for (std::size_t At = 0; At < Bytes.size(); ++At) {
        const auto Byte = static_cast<unsigned char>(Bytes[At]);
        if (Byte < 0x80) {
            Text += static_cast<char16_t>(Byte);
        } else if (CodePage == 65001) {
            // The lead byte tells how many bytes follow it: three from 0xF0, two from 0xE0,
            // otherwise one.
            const std::size_t Following = Byte >= 0xF0 ? 3 : Byte >= 0xE0 ? 2 : 1;
            // The shifted mask keeps the lead byte's own bits: 0x1F with one byte following, 0x0F
            // with two, 0x07 with three. For й, the bytes D0 B9 give 0x10, then (0x10 << 6) | 0x39
            // = 0x439.
            char32_t Code = Byte & (0x3F >> Following);
            // At moves along with the bytes taken, so the outer loop goes on at the next
            // character. The size check ends a sequence that is cut off.
            for (std::size_t Next = 1; Next <= Following && At + 1 < Bytes.size(); ++Next)
                Code = (Code << 6) | (static_cast<unsigned char>(Bytes[++At]) & 0x3F);
            // Codes above 0xFFFF become a surrogate pair: 0x1F600 gives 0xD83D and 0xDE00. The low
            // half can use Code itself because 0x10000 has no bits in the lowest ten.
            if (Code > 0xFFFF)
                Text += {static_cast<char16_t>(0xD800 + ((Code - 0x10000) >> 10)),
                         static_cast<char16_t>(0xDC00 + (Code & 0x3FF))};
            else
                Text += static_cast<char16_t>(Code);
        } else if (CodePage == 1251 && Byte >= 0xC0) {
            // 0xC0 to 0xFF map in order onto U+0410 to U+044F, so 0xCF becomes U+041F, П.
            Text += static_cast<char16_t>(0x410 + Byte - 0xC0);
        } else if (CodePage == 936 && At + 1 < Bytes.size()) {
            // A pair becomes one ideograph only if both bytes arrive in the same call; handed over
            // singly, they would fall to the Latin-1 branch and the expected 中 would not appear.
            Text += u'\u4E2D';
            ++At;
        } else {
            Text += static_cast<char16_t>(Byte);
        }
    }
    return Text;
}

// Widens char by char, which is right for ASCII only; the font name and the text are therefore
// appended as UTF-16 directly.
std::u16string AsciiUnits(const std::string& Text) {
    return {Text.begin(), Text.end()};
}

// Each run as its attributes in brackets (font, half points, colour, styles, alignment and a star for a bullet)
// followed by its text.
std::u16string RunsDescribed(const TRichTextContent& Content) {
    std::u16string Shown;
    for (std::size_t Run = 0; Run < Content.Runs.size(); ++Run) {
        const TRichTextFont& Font = Content.Runs[Run].Font;
        const TRichTextParagraph& Paragraph = Content.Runs[Run].Paragraph;
        // Eight chars hold "#", six digits and the closing null. An explicit black shows as
        // #000000 and so stays distinct from "auto".
        char Color[8] = "auto";
        // Red sits in the lowest byte, so \red200 is stored as 0xC8 and shown as #C80000.
        if (!Font.AutoColor)
            std::snprintf(Color, sizeof Color, "#%02X%02X%02X", Font.Color & 0xFF, (Font.Color >> 8) & 0xFF,
                          (Font.Color >> 16) & 0xFF);
        std::string Styles = std::string(Font.Bold ? "B" : "") + (Font.Italic ? "I" : "") +
                             (Font.Underline ? "U" : "") + (Font.StrikeOut ? "S" : "");
        // Indexed by the alignment's numeric value, so the order here must match the enumeration:
        // left, right, centre.
        const char* const Alignments[] = {"L", "R", "C"};
        Shown += u"[" + Font.Name + u" " +
                 AsciiUnits(std::to_string(Font.HalfPoints) + " " + Color + " " + (Styles.empty() ? "-" : Styles) +
                            " " + Alignments[static_cast<int>(Paragraph.Alignment)] + (Paragraph.Bullet ? "*" : "")) +
                 u"]";
        // A run stores only its start; it reaches to the next run's start, or to the end of the
        // text for the last one.
        const std::size_t End = Run + 1 < Content.Runs.size() ? Content.Runs[Run + 1].Start : Content.Text.size();
        Shown += Content.Text.substr(Content.Runs[Run].Start, End - Content.Runs[Run].Start);
    }
    return Shown;
}

struct TRunsCase {
    const char* Name;
    std::string Rtf;
    std::u16string Runs;
};

void ExpectRead(const TRunsCase& Case) {
    EXPECT_EQ(RunsDescribed(ReadRichTextRuns(Case.Rtf, CodePageStandIn)), Case.Runs) << Case.Name;
}

} // namespace

// Covers which code page decodes the bytes and how attributes begin and end. One space after a
// control word belongs to the word and a second one is text, which is why "\cf0  \cf2" yields a
// run holding a single blank. Line breaks in the source add nothing; \par gives the \r.
TEST(KitRichEditToHtmlRunsTest, TheControlsOwnRichTextReadsAsItsTextAndRuns) {
    const TRunsCase Cases[] = {
        {"as Wine's control writes it in the system's code page",
         "{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff0\\deflang1033\\deflangfe1033{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset134 "
         "SimSun;}}\r\n{\\colortbl;\\red0\\green0\\blue0;\\red200\\green0\\blue0;}\r\n{\\*\\generator Wine Riched20 "
         "2.0;}\r\n\\pard\\sl-240\\slmult1 \\b\\lang1049\\fs24\\f0 Size \\cf1 black\\cf0  \\cf2 red\\cf0  \\strike "
         "st\\strike0  \\ulw ulw\\ulnone  \\'cf\\'f0\\'e8 \\u-10179?\\u-8704?\\par\r\n\\pard\\qc\\sl-240\\slmult1 "
         "\\f1 \\'d6\\'d0\\'ce\\'c4\\f0  \\b0 plain\\par\r\n}\r\n",
         u"[Arial 24 auto B L]Size [Arial 24 #000000 B L]black[Arial 24 auto B L] [Arial 24 #C80000 B L]red"
         u"[Arial 24 auto B L] [Arial 24 auto BS L]st[Arial 24 auto B L] [Arial 24 auto BU L]ulw"
         u"[Arial 24 auto B L] При 😀\r[SimSun 24 auto B C]中中[Arial 24 auto B C] [Arial 24 auto - C]plain\r"},
        {"as it writes it in UTF-8, whatever the font's character set",
         "{\\urtf\\deff0\\deflang1033{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset134 SimSun;}{\\f2\\fcharset204 Шрифт;}}\r\n"
         "{\\colortbl;}\r\n\\pard\\sl-240\\slmult1 \\fs18\\f0 café, Straße, йож, \\f1 中\\f0 , 😀\\par\r\n"
         "\\f2 text\\par\r\n}",
         u"[Arial 18 auto - L]café, Straße, йож, [SimSun 18 auto - L]中[Arial 18 auto - L], 😀\r"
         u"[Шрифт 18 auto - L]text\r"},
        {"bytes in the code page of their font's character set, else the document's",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}{\\f2\\fcharset0\\cpg1251 "
         "Own;}{\\f3\\fcharset134 SimSun;}}\\f0 caf\\'e9 {\\f1 \\'cf\\'f0\\'e8}{\\f2 \\'c0}{\\f3 \\'d6\\'d0A}}",
         u"[Arial 24 auto - L]café [Arial Cyr 24 auto - L]При[Own 24 auto - L]А[SimSun 24 auto - L]中A"},
        {"character attributes, \\plain back to the defaults",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}{\\colortbl;\\red0"
         "\\green0\\blue0;\\red200\\green0\\blue0;}\\fs20 a\\b b\\b0 {\\i\\cf2 c}\\ul d\\ul0 e\\striked1 f\\striked0 "
         "{\\f1\\fs30 g}\\cf1 h\\plain i}",
         u"[Arial 20 auto - L]a[Arial 20 auto B L]b[Arial 20 #C80000 I L]c[Arial 20 auto U L]d[Arial 20 auto - L]e"
         u"[Arial 20 auto S L]f[Times New Roman 30 auto - L]g[Arial 20 #000000 - L]h"
         u"[Arial 24 auto - L]i"},
    };
    for (const TRunsCase& Case : Cases)
        ExpectRead(Case);
}

TEST(KitRichEditToHtmlRunsTest, UnicodeCharactersSkipTheirStandIns) {
    const TRunsCase Cases[] = {
        {"one stand-in by default, \\uc in force within its group",
         "{\\rtf1 a\\u1055?b\\uc2\\u1088??c{\\uc0\\u1080 d}\\u1089\\'e9e\\uc1 \\u-10179?\\u-8704?}",
         u"[ 24 auto - L]aПbрcиdс😀"},
        {"a group's end ends the stand-ins", "{\\rtf1{\\u1087}?x}", u"[ 24 auto - L]п?x"},
        {"a parameter above 32767 is the unit itself", "{\\rtf1\\u40960?}", u"[ 24 auto - L]\uA000"},
    };
    for (const TRunsCase& Case : Cases)
        ExpectRead(Case);
}

// In "c\qr\par" the alignment comes after the text and still applies to it. \qj reads as left.
// "two" has no \pn group of its own and keeps the bullet of the paragraph before, until \pard
// clears it. The \pntext groups hold a drawn copy of the bullet or number, so they must not show
// up in the text.
TEST(KitRichEditToHtmlRunsTest, AParagraphTakesTheAttributesInForceAtItsEnd) {
    const TRunsCase Cases[] = {
        {"alignment, kept from paragraph to paragraph until \\pard",
         "{\\rtf1 a\\par\\pard\\qc b\\par c\\qr\\par\\qj d\\par\\pard e}",
         u"[ 24 auto - L]a\r[ 24 auto - C]b\r[ 24 auto - R]c\r[ 24 auto - L]d\r[ 24 auto - L]e"},
        {"bullets from the numbering group, numbers counting as none",
         "{\\rtf1\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\li200 one\\par"
         "{\\pntext\\f1\\'b7\\tab}two\\par\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta.}}three\\par"
         "\\pard four\\par}",
         u"[ 24 auto - L*]one\r[ 24 auto - L*]two\r[ 24 auto - L]three\r[ 24 auto - L]four\r"},
    };
    for (const TRunsCase& Case : Cases)
        ExpectRead(Case);
}

// The two bytes after \bin2 are braces and must be skipped by count, or they would be read as a
// group. A field keeps its result, "3", but not its instruction. \- leaves nothing behind. A new
// run starts after each paragraph end even where the attributes are unchanged, as with d, e and f.
TEST(KitRichEditToHtmlRunsTest, OnlyTheDocumentsTextIsRead) {
    const TRunsCase Cases[] = {
        {"destinations, binary runs and a field's instruction passed over",
         "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\*\\generator W;}a{\\pict\\wmetafile8 0102}b"
         "{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}\\bin2 {}c{\\*\\unknown x}{\\header h}d}",
         u"[ 24 auto - L]ab3cd"},
        {"characters of words and symbols",
         "{\\rtf1 a\\tab b\\line c\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~\\_\\-\\{\\}\\\\"
         "\\cell d\\row e\\\r\nf\tg}",
         u"[ 24 auto - L]a\tb\vc—–•‘’“”\u00A0\u2011{}\\\td\r[ 24 auto - L]e\r[ 24 auto - L]f\tg"},
        {"nothing before the first group or after the outermost one", "x{\\rtf1 a}b{\\rtf1 c}", u"[ 24 auto - L]a"},
    };
    for (const TRunsCase& Case : Cases)
        ExpectRead(Case);
}

TEST(KitRichEditToHtmlRunsTest, BrokenRichTextIsReadAsFarAsItGoes) {
    const TRunsCase Cases[] = {
        {"no group", "plain text", u""},
        {"groups never closed", "{\\rtf1 {\\b a", u"[ 24 auto B L]a"},
        {"an escape cut off", "{\\rtf1 a\\'", u"[ 24 auto - L]a"},
        {"an escape without hex digits", "{\\rtf1 a\\'zz}", u"[ 24 auto - L]azz"},
        {"a font and a colour the tables lack", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;}\\f9\\cf7 x}",
         u"[ 24 auto - L]x"},
        {"a font entry ended by its group", "{\\rtf1{\\fonttbl{\\f0\\fcharset204 Arial}}\\f0 \\'c0}",
         u"[Arial 24 auto - L]А"},
        {"huge and negative parameters", "{\\rtf1\\fs99999999999\\uc99999999999\\u65 aaaaaaaaaaaaaaaab\\cf-5\\f-1 c}",
         u"[ 65535 auto - L]Abc"},
    };
    for (const TRunsCase& Case : Cases)
        ExpectRead(Case);
}
