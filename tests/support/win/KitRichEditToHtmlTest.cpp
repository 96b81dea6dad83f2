// Rich text to HTML: a rich edit loaded from an RTF file against its golden HTML, an empty rich edit, and the
// font and paragraph tags of a run.
#include "support/KitRichEditToHtml.h"

#include "platform/core/StringLists.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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
