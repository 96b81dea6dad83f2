// Rich text to HTML: a rich edit loaded from an RTF file against its golden HTML, an empty rich edit, the font and
// paragraph tags of a run, a paragraph the control wraps kept on one line, and letters outside the code page.
#include "support/KitRichEditToHtml.h"
#include "support/KitRichEditToHtmlRtf.h"

#include "platform/core/Charset.h"
#include "platform/core/Streams.h"
#include "platform/core/StringLists.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace testhost;

namespace {

AnsiString ReadFile(const AnsiString& Path) {
    std::ifstream File(Path, std::ios::binary);
    EXPECT_TRUE(File) << "cannot read " << Path;
    std::ostringstream Text;
    Text << File.rdbuf();
    return Text.str();
}

// The page's lines without their tags.
std::vector<AnsiString> PageText(const std::vector<AnsiString>& Lines) {
    std::vector<AnsiString> Text;
    for (const AnsiString& Line : Lines) {
        AnsiString Plain;
        bool InTag = false;
        for (const char C : Line) {
            InTag = C == '<' || (InTag && C != '>');
            if (!InTag && C != '>')
                Plain += C;
        }
        Text.push_back(Plain);
    }
    return Text;
}

class KitRichEditToHtmlTest : public ::testing::Test {
protected:
    THost Host;
    TKitRichEditToHtml Converter{nullptr};

    // The page's lines after the frame (the opening lines and the default font's tag) and before its end.
    static std::vector<AnsiString> Body(const TStringList& Html) {
        std::vector<AnsiString> Lines;
        for (int I = 4; I + 5 < Html.Count(); ++I)
            Lines.push_back(Html.Get(I));
        return Lines;
    }
    // Of the page of what the control holds.
    std::vector<AnsiString> BodyLines(TRichEdit* Edit) {
        TStringList Html;
        Converter.ConvertToHtmlStrings(Edit, &Html);
        return Body(Html);
    }
    // Of the page of Rtf read through the control.
    std::vector<AnsiString> ImportedLines(TRichEdit* Edit, const std::string& Rtf) {
        TStringList Html;
        Converter.ConvertRichTextToHtmlStrings(Edit, Rtf, &Html);
        return Body(Html);
    }
    static std::string Framed(std::string_view Body) {
        return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 " + std::string(Body) + "}";
    }
    // Framed(Body) loaded into the control as it stands.
    static void Load(TRichEdit* Edit, std::string_view Body) {
        TStringStream Stream(Framed(Body));
        Edit->Lines()->LoadFromStream(Stream);
    }

    TRichEdit* MakeRichEdit() {
        auto* Edit = new TRichEdit(Host.Form());
        Edit->SetBounds(0, 0, 300, 200);
        Edit->SetWordWrap(false);
        Edit->Font()->SetName("Arial");
        Edit->Font()->SetSize(10);
        Edit->Font()->SetColor(clBlack);
        Edit->SetParent(Host.Form());
        return Edit;
    }
};

} // namespace

TEST_F(KitRichEditToHtmlTest, RichTextFromAnRtfFileMatchesItsGoldenHtml) {
    TRichEdit* Edit = MakeRichEdit();
    Edit->Lines()->LoadFromFile("html/rich.rtf");
    Converter.SetTitle("Sample");
    TStringList Html;
    Converter.ConvertToHtmlStrings(Edit, &Html);
    EXPECT_EQ(Html.Text(), ReadFile("html/rich.html"));

    TTempFolder Folder;
    Converter.ConvertToHtml(Edit, Folder / "rich.html");
    EXPECT_EQ(ReadFile(Folder / "rich.html"), Html.Text());
}

TEST_F(KitRichEditToHtmlTest, AnEmptyRichEditGivesTheFrameOnly) {
    TRichEdit* Edit = MakeRichEdit();
    TStringList Html;
    Html.Add("old line");
    Converter.ConvertToHtmlStrings(Edit, &Html);
    EXPECT_EQ(Html.Text(), "<HTML>\r\n<TITLE></TITLE>\r\n<BODY>\r\n<FONT COLOR=#000000 SIZE=4 FACE=\"Arial\">\r\n\r\n"
                           "\r\n</FONT>\r\n</BODY>\r\n</HTML>\r\n");
}

TEST_F(KitRichEditToHtmlTest, RunTagsOpenAndCloseInOrder) {
    EXPECT_EQ(Converter.FontToHtml({clRed, {fsBold}, "Arial", 10}), "<FONT COLOR=#FF0000 SIZE=4 FACE=\"Arial\"><B>");
    EXPECT_EQ(Converter.FontEndText(), "</B></FONT>");
    EXPECT_EQ(Converter.FontToHtml({clBlue, {fsBold, fsItalic, fsStrikeOut, fsUnderline}, "Courier New", 15}),
              "<FONT COLOR=#0000FF SIZE=9 FACE=\"Courier New\"><B><I><STRIKE><U>");
    EXPECT_EQ(Converter.FontEndText(), "</U></STRIKE></I></B></FONT>");
    EXPECT_EQ(Converter.FontToHtml({clBlack, {}, "X", -9}), "<FONT COLOR=#000000 SIZE=1 FACE=\"X\">")
        << "the remainder takes the sign of the size";
    EXPECT_EQ(Converter.ParaToHtml(taCenter, nsNone), "<P ALIGN=\"CENTER\">");
    EXPECT_EQ(Converter.ParaEndText(), "</P>");
    EXPECT_EQ(Converter.ParaToHtml(taRightJustify, nsBullet), "<LI><P ALIGN=\"RIGHT\">");
    EXPECT_EQ(Converter.ParaEndText(), "</P></LI>");
}

// The control shows the paragraph over many lines (it wraps it at its width); the page has it on one line.
TEST_F(KitRichEditToHtmlTest, EachParagraphIsOneLineHoweverTheControlWrapsIt) {
    std::string Rtf;
    std::string Html;
    for (int Call = 0; Call < 21; ++Call) {
        Rtf += "printf(\"hello \\{world\\}\"); ";
        Html += "printf(&quot;hello {world}&quot;); ";
    }
    TRichEdit* Edit = MakeRichEdit();
    Edit->SetWordWrap(true);
    EXPECT_EQ(ImportedLines(Edit, Framed(Rtf + "\\par second\\par")),
              (std::vector<AnsiString>{"<BR>" + Html, "<BR>second"}));
    EXPECT_GT(Edit->Lines()->Count(), 10) << "the control wraps the paragraph";
}

// Under code page 1251 a Western letter has no byte, under 1252 a Cyrillic one has none: each is a character
// reference, never a question mark or the letter without its accent; a letter of the code page stays itself.
TEST_F(KitRichEditToHtmlTest, LettersOutsideTheCodePageBecomeCharacterReferences) {
    const struct {
        unsigned CodePage;
        const char* Html;
    } Cases[] = {
        {1251, "<BR>caf&#233;, Stra&#223;e, \xE9\xEE\xE6, &#20013;, &#128512;"},
        {1252, "<BR>caf&eacute;, Stra&#223;e, &#1081;&#1086;&#1078;, &#20013;, &#128512;"},
    };
    TRichEdit* Edit = MakeRichEdit();
    const std::string Rtf =
        Framed("caf\\u233?, Stra\\u223?e, \\u1081?\\u1086?\\u1078?, \\u20013?, \\u-10179?\\u-8704?\\par");
    for (const auto& Case : Cases) {
        const TSysLocaleOverride Locale({false, {}, Case.CodePage});
        EXPECT_EQ(ImportedLines(Edit, Rtf), std::vector<AnsiString>{Case.Html}) << Case.CodePage;
    }
}

// The page shows the document's own characters: an ampersand that starts what reads like a reference stays an
// ampersand, a tilde and a caret stay themselves, and HTML's own characters are escaped.
TEST_F(KitRichEditToHtmlTest, ThePageShowsTheDocumentsCharactersAsTheyAre) {
    TRichEdit* Edit = MakeRichEdit();
    EXPECT_EQ(ImportedLines(Edit, Framed("&nbsp; &copy; &amp; ~/.bashrc 2^3 <b> \"q\"\\par")),
              std::vector<AnsiString>{"<BR>&amp;nbsp; &amp;copy; &amp;amp; ~/.bashrc 2^3 &lt;b&gt; &quot;q&quot;"});
}

// Wine's rich edit reads a manual line break as a space and drops a field's visible text; loaded through the
// converter, each break starts a line of the page and a link's text stays, as a link where it is one.
TEST_F(KitRichEditToHtmlTest, LineBreaksAndFieldTextsReachThePage) {
    const struct {
        const char* Rtf;
        std::vector<AnsiString> Lines;
    } Cases[] = {
        {"first\\line second\\line third\\par", {"<BR>first", "<BR>second", "<BR>third"}},
        {"see {\\field{\\*\\fldinst HYPERLINK \"https://example.org/\"}{\\fldrslt link text}} here\\par",
         {"<BR>see <A HREF=\"https://example.org/\">link text</A> here"}},
        // As Word writes it: the instruction in a group of its own, with the link's stored data beside it.
        {"{\\field{\\*\\fldinst {HYPERLINK \"https://a.example/?q=1&r=2\" }{\\*\\datafield 00d0c9ea79f9}}"
         "{\\fldrslt {two words}}}\\par",
         {"<BR><A HREF=\"https://a.example/?q=1&amp;r=2\">two words</A>"}},
        {"{\\field{\\*\\fldinst HYPERLINK \\\\l \"top\"}{\\fldrslt up}}\\par", {"<BR><A HREF=\"#top\">up</A>"}},
        // Another field keeps its text without a link; a field without a result leaves nothing.
        {"page {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}} of {\\field{\\*\\fldinst NUMPAGES}}\\par", {"<BR>page 3 of "}},
        // A link mark the file holds itself is no link.
        {"a\\u-560?b\\par", {"<BR>a&#65533;b"}},
    };
    TRichEdit* Edit = MakeRichEdit();
    for (const auto& Case : Cases)
        EXPECT_EQ(ImportedLines(Edit, Framed(Case.Rtf)), Case.Lines) << Case.Rtf;
}

// A paragraph of runs that alternate, and runs that span paragraphs: each run opens its tags once, at its start.
TEST_F(KitRichEditToHtmlTest, RunsOpenTheirTagsWhereTheyStart) {
    TRichEdit* Edit = MakeRichEdit();
    const std::vector<AnsiString> Lines = ImportedLines(Edit, Framed("a{\\b bb}ccc{\\i d}\\par {\\b e\\par f}g\\par"));
    const AnsiString Bold = "<FONT COLOR=#000000 SIZE=4 FACE=\"Arial\"><B>";
    const AnsiString Italic = "<FONT COLOR=#000000 SIZE=4 FACE=\"Arial\"><I>";
    const AnsiString Plain = "<FONT COLOR=#000000 SIZE=4 FACE=\"Arial\">";
    EXPECT_EQ(Lines, (std::vector<AnsiString>{"<BR>a" + Bold + "bb</B></FONT>" + Plain + "ccc</FONT>" + Italic + "d",
                                              "<BR></I></FONT>" + Bold + "e", "<BR>f</B></FONT>" + Plain + "g"}));
}

// An empty paragraph is a run of no character: the text after it is in its own font, whether the font of the run
// before is or not.
TEST_F(KitRichEditToHtmlTest, TextAfterAnEmptyParagraphKeepsItsFont) {
    const AnsiString Plain = "<FONT COLOR=#000000 SIZE=4 FACE=\"Arial\">";
    const struct {
        const char* Rtf;
        std::vector<AnsiString> Lines;
    } Cases[] = {
        {"\\par x\\par", {"<BR>", "<BR>x"}},
        {"{\\b b\\par}\\par x\\par", {"<BR>" + Plain + "<B>b", "<BR>", "<BR></B></FONT>" + Plain + "x"}},
    };
    TRichEdit* Edit = MakeRichEdit();
    for (const auto& Case : Cases) {
        Load(Edit, Case.Rtf);
        EXPECT_EQ(BodyLines(Edit), Case.Lines) << Case.Rtf;
    }
}

// The share done is told as it grows, to the whole, and the window paints meanwhile: of the control's text as it is
// converted, and of rich text as its slices are read and converted.
TEST_F(KitRichEditToHtmlTest, ProgressIsToldAsTheConversionGoesOn) {
    const auto Paragraphs = [](int Count) {
        std::string Rtf;
        for (int Paragraph = 0; Paragraph < Count; ++Paragraph)
            Rtf += "paragraph {\\b " + std::to_string(Paragraph) + "}\\par ";
        return Rtf;
    };
    const struct {
        const char* What;
        std::function<void(TRichEdit*)> Convert;
        std::size_t Steps;
    } Cases[] = {
        {"the control's text",
         [&](TRichEdit* Edit) {
             Load(Edit, Paragraphs(300));
             BodyLines(Edit);
         },
         50},
        {"rich text in slices", [&](TRichEdit* Edit) { ImportedLines(Edit, Framed(Paragraphs(8000))); }, 5},
    };
    for (const auto& Case : Cases) {
        std::vector<int> Told;
        Converter.OnProgress = [&Told](int Percent) { Told.push_back(Percent); };
        Case.Convert(MakeRichEdit());
        ASSERT_FALSE(Told.empty()) << Case.What;
        EXPECT_TRUE(std::is_sorted(Told.begin(), Told.end()) &&
                    std::adjacent_find(Told.begin(), Told.end()) == Told.end())
            << Case.What;
        EXPECT_GT(Told.size(), Case.Steps) << Case.What << ": told in small steps";
        EXPECT_EQ(Told.back(), 100) << Case.What;
    }
}

// A long paragraph reaches the control in pieces, which it loads many times faster: the page has it on one line again,
// with no letter, escaped character or run split where a piece ends.
TEST_F(KitRichEditToHtmlTest, ALongParagraphStaysOneLineWithItsRuns) {
    const TSysLocaleOverride Western({false, {}, 1252});
    const AnsiString Bold = "<FONT COLOR=#000000 SIZE=4 FACE=\"Arial\"><B>";
    const AnsiString Plain = "<FONT COLOR=#000000 SIZE=4 FACE=\"Arial\">";
    std::string Rtf;
    AnsiString Line = "<BR>cafA " + Bold + "b";
    for (int Piece = 0; Piece < 400; ++Piece) {
        Rtf += "caf\\'41 {\\b b}\\u1081?x ";
        if (Piece > 0)
            Line += "</B></FONT>" + Plain + "&#1081;x cafA </FONT>" + Bold + "b";
    }
    Line += "</B></FONT>" + Plain + "&#1081;x ";
    TRichEdit* Edit = MakeRichEdit();
    EXPECT_EQ(ImportedLines(Edit, Framed(Rtf + "\\par next\\par")), (std::vector<AnsiString>{Line, "<BR>next"}));
}

// A long file reaches the control in slices, read by a new window of it now and then: the page is the one the
// control gives for the file read whole, with runs, colours, fonts, alignment, bullets, links and letters outside
// ASCII on both sides of each slice's end, and no paragraph mark more or less where a slice ends or where the file
// ends.
TEST_F(KitRichEditToHtmlTest, AFileReadInSlicesGivesThePageOfTheFileReadWhole) {
    std::string Rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset204 Times "
        "New Roman;}}{\\colortbl;\\red200\\green0\\blue0;}\\f0\\fs20 ";
    for (int Paragraph = 0; Paragraph < 6000; ++Paragraph) {
        const std::string Number = std::to_string(Paragraph);
        if (Paragraph % 7 == 0)
            Rtf += "\\pard\\q" + std::string(1, "lcr"[Paragraph % 3]) + " ";
        if (Paragraph % 11 == 0)
            Rtf += "\\pard{\\pntext\\f0\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'b7}}\\fi-200\\li200 ";
        Rtf += Paragraph % 5 == 0 ? "\\b " : Paragraph % 5 == 2 ? "\\b0 " : "";
        Rtf += Paragraph % 3 == 0 ? "\\cf1 " : "\\cf0 ";
        Rtf += "paragraph " + Number + " {\\f1\\'cf\\'f0\\'e8} caf\\'e9 \\u1081?";
        if (Paragraph % 13 == 0)
            Rtf += " see {\\field{\\*\\fldinst HYPERLINK \"https://example.org/" + Number + "\"}{\\fldrslt link}}";
        if (Paragraph % 17 == 0)
            Rtf += std::string(300, 'w');
        Rtf += "\\par\r\n";
    }
    Rtf += "}";
    TRichEdit* Whole = MakeRichEdit();
    TStringStream Prepared(RichTextForRichEdit(Rtf));
    Whole->Lines()->LoadFromStream(Prepared);
    TRichEdit* Sliced = MakeRichEdit();
    Converter.SetSliceBytes(2048);
    const std::vector<AnsiString> Page = ImportedLines(Sliced, Rtf);
    ASSERT_EQ(Page.size(), 6000u);
    EXPECT_EQ(Page, BodyLines(Whole));
}

// Wine's control writes a row's last cell definition with no delimiter before a cell text that starts with digits
// (\cellx2000610plus): the page still has the digits, read whole and in slices, a row on a line of its own, and the
// attributes on the characters that have them.
TEST_F(KitRichEditToHtmlTest, TableCellsKeepTheirLeadingDigits) {
    const std::string Rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 before\\par "
                            "\\trowd\\cellx1000\\cellx2000\\pard\\intbl 610plus\\cell 0x01\\cell\\row "
                            "\\trowd\\cellx1000\\cellx2000\\pard\\intbl 12\\cell {\\b 3} apples\\cell\\row "
                            "\\trowd\\cellx1000\\cellx2000\\pard\\intbl 0x02\\cell 42\\cell\\row "
                            "\\pard after\\par \\trowd\\cellx1000\\pard\\intbl 2024\\cell\\row \\pard end\\par}";
    const std::vector<AnsiString> Text = {
        "before", "610plus\t0x01\t", "12\t3 apples\t", "0x02\t42\t", "after", "2024\t", "end"};
    TRichEdit* Whole = MakeRichEdit();
    TStringStream Prepared(RichTextForRichEdit(Rtf));
    Whole->Lines()->LoadFromStream(Prepared);
    TRichEdit* Sliced = MakeRichEdit();
    Converter.SetSliceBytes(1);
    for (const std::vector<AnsiString>& Page : {BodyLines(Whole), ImportedLines(Sliced, Rtf)}) {
        EXPECT_EQ(PageText(Page), Text);
        ASSERT_EQ(Page.size(), Text.size());
        EXPECT_NE(Page[2].find("<B>3</B></FONT>"), std::string::npos) << Page[2];
    }
}

// Empty paragraphs, single and in runs, at the file's start and end and around the slices' ends, in a Western and a
// Cyrillic document: read in slices cut at every paragraph mark the slicer may cut at, or every few, the page is the
// one of the file read whole, each empty paragraph a line of its own.
TEST_F(KitRichEditToHtmlTest, EmptyParagraphsKeepTheirLinesWhereverASliceEnds) {
    const std::string Western = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 ";
    const std::string Cyrillic = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\\f0 ";
    const struct {
        std::string Rtf;
        std::vector<AnsiString> Text;
    } Cases[] = {
        {Western + "a\\par\\par b\\par}", {"a", "", "b"}},
        {Western + "a\\par\\par\\par\\par b\\par\\par c\\par}", {"a", "", "", "", "b", "", "c"}},
        {Western + "\\par\\par a\\par\\par\\par}", {"", "", "a", ""}},
        // As LibreOffice writes them: each paragraph opens with its attributes, an empty one with no text at all.
        {Western + "\\pard\\plain{\\loch a}\r\n\\par \\pard\\plain\\loch\r\n\r\n\\par \\pard\\plain\\loch\r\n\r\n"
                   "\\par \\pard\\plain{\\loch b}\r\n\\par }",
         {"a", "", "", "b"}},
        {Cyrillic + "\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par\\par\\par \\'ec\\'e8\\'f0\\par\\par}",
         {"\xCF\xF0\xE8\xE2\xE5\xF2", "", "", "\xEC\xE8\xF0"}},
    };
    TRichEdit* Whole = MakeRichEdit();
    TRichEdit* Sliced = MakeRichEdit();
    for (const auto& Case : Cases) {
        TStringStream Prepared(RichTextForRichEdit(Case.Rtf));
        Whole->Lines()->LoadFromStream(Prepared);
        const std::vector<AnsiString> Page = BodyLines(Whole);
        EXPECT_EQ(PageText(Page), Case.Text) << Case.Rtf;
        for (const std::size_t SliceBytes : {1, 9, 25}) {
            Converter.SetSliceBytes(SliceBytes);
            EXPECT_EQ(ImportedLines(Sliced, Case.Rtf), Page) << Case.Rtf << " in slices of " << SliceBytes;
        }
    }
}

// A table row whose cell definitions stand partly before a slice's start would be refused in that slice: such a
// file is read whole, and imports as it did.
TEST_F(KitRichEditToHtmlTest, AFileWhoseSlicesTheControlCouldNotReadIsReadWhole) {
    std::string Rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 "
                      "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row\\pard ";
    for (int Paragraph = 0; Paragraph < 6000; ++Paragraph)
        Rtf += "paragraph " + std::to_string(Paragraph) + " of a long file\\par ";
    Rtf += "\\cellx3000\\intbl c\\cell d\\cell\\row\\pard last\\par}";
    TRichEdit* Edit = MakeRichEdit();
    const std::vector<AnsiString> Page = ImportedLines(Edit, Rtf);
    ASSERT_FALSE(Page.empty());
    EXPECT_NE(Page.back().find("last"), std::string::npos);
}
