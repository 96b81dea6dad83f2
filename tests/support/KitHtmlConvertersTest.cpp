// The character and colour converters: entities both ways, a sample text against its golden HTML, the
// component's two properties, and colours in their HTML form.
#include "support/KitRgbToHtml.h"
#include "support/KitStrToHtml.h"

#include "platform/core/Charset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

AnsiString ReadFile(const AnsiString& Path) {
    std::ifstream File(Path, std::ios::binary);
    EXPECT_TRUE(File) << "cannot read " << Path;
    std::ostringstream Text;
    Text << File.rdbuf();
    return Text.str();
}

// The entity table's characters above ASCII are those of code page 1252.
const TSysLocale Western{false, {}, 1252};

} // namespace

TEST(KitStrToHtmlTest, CharactersBecomeTheirEntities) {
    const TSysLocaleOverride Locale(Western);
    struct Case {
        char C;
        const char* Html;
    } Cases[] = {
        {'"', "&quot;"},    {'\xE0', "&agrave;"}, {'\xEB', "&euml;"}, {'<', "&lt;"},      {'>', "&gt;"},
        {'&', "&amp;"},     {'^', "^"},           {'~', "~"},         {'\xA3', "&#163;"}, {'\xC0', "&#192;"},
        {'\xFF', "&#255;"}, {'a', "a"},           {'\xD0', "\xD0"},   {'\xF8', "\xF8"},   {'\xA0', "\xA0"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(CharToHtml(C.C), C.Html) << static_cast<int>(static_cast<unsigned char>(C.C));
}

TEST(KitStrToHtmlTest, EntitiesAreReadInAnyCaseAndBothFormsOfTheNamedOnes) {
    const TSysLocaleOverride Locale(Western);
    struct Case {
        const char* Html;
        const char* Text;
    } Cases[] = {
        {"&LT;b&Gt;", "<b>"},
        {"&#224; &agrave; &AGRAVE;", "\xE0 \xE0 \xE0"},
        {"&amp; &AMP; &nbsp; &#9999;", "& & &nbsp; &#9999;"},
        // The ampersand is read last and once: what was written for the text "&lt;" reads back as that text.
        {"&amp;lt; &amp;amp;", "&lt; &amp;"},
        {"&#136;&#152;&#255;", "&#136;&#152;\xFF"},
        {"a &lt", "a &lt"},
        {"", ""},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(DecodeEntities(C.Html), C.Text) << C.Html;
}

// Under code page 1251 the bytes of the table's Western letters are Cyrillic ones: a Cyrillic text goes through
// as it is, and the Western entities are not read as Cyrillic letters.
TEST(KitStrToHtmlTest, CyrillicTextKeepsItsLetters) {
    const TSysLocaleOverride Locale({false, {}, 1251});
    const AnsiString Cyrillic = "\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0"; // "Privet mir"
    EXPECT_EQ(EncodeEntities(Cyrillic + " <b>"), Cyrillic + " &lt;b&gt;");
    EXPECT_EQ(DecodeEntities("&egrave;&#224;&lt;"), "&egrave;&#224;<");
}

TEST(KitStrToHtmlTest, ASampleTextMatchesItsGoldenHtmlAndReadsBack) {
    const TSysLocaleOverride Locale(Western);
    const AnsiString Text = ReadFile("html/plain.txt");
    const AnsiString Expected = ReadFile("html/plain.html");
    EXPECT_EQ(EncodeEntities(Text), Expected);
    EXPECT_EQ(DecodeEntities(Expected), Text);
}

TEST(KitStrToHtmlTest, TheComponentKeepsTextAndHtmlTogether) {
    TKitStrToHtml Converter(nullptr);
    Converter.SetText("a < b");
    EXPECT_EQ(Converter.Text(), "a < b");
    EXPECT_EQ(Converter.Html(), "a &lt; b");
    Converter.SetHtml("&quot;x&quot;");
    EXPECT_EQ(Converter.Html(), "&quot;x&quot;");
    EXPECT_EQ(Converter.Text(), "\"x\"");
    EXPECT_EQ(Converter.TextToHtml("<"), "&lt;");
    EXPECT_EQ(Converter.HtmlToText("&gt;"), ">");
}

TEST(KitRgbToHtmlTest, ColoursAndTheirHtmlFormDescribeTheSameColour) {
    TKitRgbToHtml Converter(nullptr);
    EXPECT_EQ(Converter.HtmlColor(), "000000");
    struct Case {
        TColor Color;
        const char* Html;
    } Colours[] = {{clRed, "FF0000"}, {clBlue, "0000FF"}, {0x123456, "563412"}, {clWhite, "FFFFFF"}};
    for (const Case& C : Colours) {
        Converter.SetRgbColor(C.Color);
        EXPECT_EQ(Converter.HtmlColor(), C.Html);
    }
    struct Text {
        const char* Written;
        TColor Color;
        const char* Kept;
    } Texts[] = {
        {"00ff00", clLime, "00ff00"},   {"#00FF00", clLime, "00ff00"}, // seven characters: nothing changes
        {"0G0000", clLime, "00ff00"},                                  // not hexadecimal
        {"A0B0C0", 0xC0B0A0, "A0B0C0"}, {"", 0xC0B0A0, "A0B0C0"},
    };
    for (const Text& T : Texts) {
        Converter.SetHtmlColor(T.Written);
        EXPECT_EQ(Converter.RgbColor(), T.Color) << T.Written;
        EXPECT_EQ(Converter.HtmlColor(), T.Kept) << T.Written;
    }
}
