// Rich text to HTML: a rich edit loaded from an RTF file against its golden HTML, an empty rich edit, the font and
// paragraph tags of a run, a paragraph the control wraps kept on one line, and letters outside the code page.
#include "support/KitRichEditToHtml.h"

#include "platform/core/Charset.h"
#include "platform/core/Streams.h"
#include "platform/core/StringLists.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <fstream>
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

class KitRichEditToHtmlTest : public ::testing::Test {
protected:
    THost Host;
    TKitRichEditToHtml Converter{nullptr};

    // The page's lines after the frame (the opening lines and the default font's tag) and before its end.
    std::vector<AnsiString> BodyLines(TRichEdit* Edit) {
        TStringList Html;
        Converter.ConvertToHtmlStrings(Edit, &Html);
        std::vector<AnsiString> Lines;
        for (int I = 4; I + 5 < Html.Count(); ++I)
            Lines.push_back(Html.Get(I));
        return Lines;
    }
    static void LoadRtf(TRichEdit* Edit, std::string_view Body) {
        TStringStream Rtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 " + std::string(Body) + "}");
        Edit->Lines()->LoadFromStream(Rtf);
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
    LoadRtf(Edit, Rtf + "\\par second\\par");
    ASSERT_GT(Edit->Lines()->Count(), 10) << "the control wraps the paragraph";
    EXPECT_EQ(BodyLines(Edit), (std::vector<AnsiString>{"<BR>" + Html, "<BR>second"}));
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
    LoadRtf(Edit, "caf\\u233?, Stra\\u223?e, \\u1081?\\u1086?\\u1078?, \\u20013?, \\u-10179?\\u-8704?\\par");
    for (const auto& Case : Cases) {
        const TSysLocaleOverride Locale({false, {}, Case.CodePage});
        EXPECT_EQ(BodyLines(Edit), std::vector<AnsiString>{Case.Html}) << Case.CodePage;
    }
}
