// The tag wizards' texts: each builder's exact output for the choices that change it, the colour form they
// share, and the escaping of what goes into link addresses.
#include "app/WizardTexts.h"

#include "platform/core/Exceptions.h"
#include "platform/core/ScopeGuard.h"

#include <gtest/gtest.h>

namespace {

TColor PinnedSystemColours(TColor SystemColor) noexcept {
    return SystemColor == clWindow ? TColor{0x563412} : TColor{0xEFCDAB};
}

TEST(WizardTexts, ColorToHtmlWritesRedGreenBlueInUpperCaseHex) {
    struct TCase {
        TColor Color;
        const char* Expected;
    };
    const TCase Cases[] = {
        {clWhite, "#FFFFFF"},   {clBlack, "#000000"},
        {clRed, "#FF0000"},     {0xDEBC0A, "#0ABCDE"}, // the colour value holds blue in its high byte
        {clWindow, "#123456"},                         // system colours in the value they have now
        {clBtnFace, "#ABCDEF"},
    };
    const TScopeGuard RestoreHook([Previous = SetColorToRGBHook(PinnedSystemColours)] { SetColorToRGBHook(Previous); });
    for (const TCase& Case : Cases)
        EXPECT_EQ(ColorToHtml(Case.Color), Case.Expected) << Case.Color;
}

TEST(WizardTexts, FontTextOpensTheTickedStylesInOrderAndClosesThemReversed) {
    const auto Styles = [](std::initializer_list<TFontStyleTag> Ticked) {
        std::array<bool, FontStyleTagCount> Result{};
        for (TFontStyleTag Tag : Ticked)
            Result[static_cast<std::size_t>(Tag)] = true;
        return Result;
    };
    std::array<bool, FontStyleTagCount> All{};
    All.fill(true);
    struct TCase {
        TFontWizardInput Input;
        const char* Expected;
    };
    const TCase Cases[] = {
        {{{}, TFontScript::None, "Arial", clBlack, ""}, "\r<font face=\"Arial\" color=\"#000000\" size=\"\"></font>\r"},
        {{Styles({TFontStyleTag::Bold, TFontStyleTag::Italic}), TFontScript::Superscript, "Verdana", clRed, "+2"},
         "<B><I><SUP>\r<font face=\"Verdana\" color=\"#FF0000\" size=\"+2\"></font>\r</SUP></I></B>"},
        {{Styles({TFontStyleTag::Variable, TFontStyleTag::Strikeout}), TFontScript::Subscript, "", clWhite, "7"},
         "<Strike><VAR><SUB>\r<font face=\"\" color=\"#FFFFFF\" size=\"7\"></font>\r</SUB></VAR></Strike>"},
        {{All, TFontScript::None, "Courier", clBlack, "-1"},
         "<B><I><Strike><U><BLINK><CITE><Code><DFN><KBD><SAMP><TT><VAR>"
         "\r<font face=\"Courier\" color=\"#000000\" size=\"-1\"></font>\r"
         "</VAR></TT></SAMP></KBD></DFN></Code></CITE></BLINK></U></Strike></I></B>"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(BuildFontText(Case.Input), Case.Expected);
}

TEST(WizardTexts, BodyStyleTextNamesTheBackgroundOnlyWhenGiven) {
    struct TCase {
        TBodyStyleInput Input;
        const char* Expected;
    };
    const TCase Cases[] = {
        {{}, "<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#000000\" vlink=\"#000000\" alink=\"#000000\">"},
        // each colour goes to its own attribute: visited before active, as the attributes are ordered
        {{"C:\\img\\back ground.gif", clNavy, clYellow, clBlue, clRed, clPurple},
         "<body background=\"C:\\img\\back ground.gif\" bgcolor=\"#FFFF00\" text=\"#000080\" link=\"#0000FF\" "
         "vlink=\"#800080\" alink=\"#FF0000\">"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(BuildBodyStyleText(Case.Input), Case.Expected);
}

TEST(WizardTexts, LinkTextsEscapeTheAddressButNotTheDescription) {
    struct TCase {
        AnsiString Built;
        const char* Expected;
    };
    const TCase Cases[] = {
        {BuildUrlLinkText("http://", "", ""), "<A HREF=\"http://\"></A>"},
        {BuildUrlLinkText("http://example.com/a?b=1&c=2#top", "Home & away", "_blank"),
         "<A HREF=\"http://example.com/a?b=1&c=2#top\" TARGET=\"_blank\">Home & away</A>"},
        // a quote cannot end the attribute early; blanks, angle brackets and bytes above 127 are escaped,
        // an escape already typed is kept and a lone percent sign is escaped itself
        {BuildUrlLinkText("http://x.org/my page\"><b>\xE9%20%zz", "d", ""),
         "<A HREF=\"http://x.org/my%20page%22%3E%3Cb%3E%E9%20%25zz\">d</A>"},
        {BuildMailLinkText("", "", ""), "<A HREF=\"mailto:?subject=\"></A>"},
        {BuildMailLinkText("ann@example.com", "Hello", "Write to Ann"),
         "<A HREF=\"mailto:ann@example.com?subject=Hello\">Write to Ann</A>"},
        // the subject cannot start further fields nor end the address
        {BuildMailLinkText("a b?c@x.org", "Q&A = 100% \"now\"", "<Ann>"),
         "<A HREF=\"mailto:a%20b%3Fc@x.org?subject=Q%26A%20%3D%20100%25%20%22now%22\"><Ann></A>"},
        {BuildScriptText("JavaScript1.2", "\"C:\\my scripts\\a.js\"", "text/javascript"),
         "<script language=\"JavaScript1.2\" src=\"C:\\my scripts\\a.js\" type=\"text/javascript\">\r<!--\r//-->\r"
         "</script>"},
        {BuildScriptText("", "a.js", ""), "<script language=\"\" src=a.js type=\"\">\r<!--\r//-->\r</script>"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(Case.Built, Case.Expected);
}

TEST(WizardTexts, AttributeValuesCannotEndTheirQuotesOrOpenATag) {
    struct TCase {
        const char* Typed;
        const char* Written;
    };
    const TCase Cases[] = {
        {"", ""},
        {"plain name.html", "plain name.html"},
        {"a\"><script>", "a&quot;&gt;&lt;script&gt;"},
        {"x' onload='y", "x' onload='y"}, // the value stands in double quotes
        {"Q&A", "Q&amp;A"},
        // references already typed stay as they are; anything else that only looks like one is escaped
        {"&copy; &#169; &#xA9; &#XA9;", "&copy; &#169; &#xA9; &#XA9;"},
        {"&; &#; &#x; &#12a; &a b; &copy", "&amp;; &amp;#; &amp;#x; &amp;#12a; &amp;a b; &amp;copy"},
        {"\xE0\xE1 \x80", "\xE0\xE1 \x80"}, // single-byte letters of any code page stay
    };
    for (const TCase& Case : Cases) {
        EXPECT_EQ(HtmlAttributeValue(Case.Typed), Case.Written) << Case.Typed;
        EXPECT_EQ(QuotedAttribute(Case.Typed), "\"" + AnsiString(Case.Written) + "\"") << Case.Typed;
    }
}

TEST(WizardTexts, BuildersRefuseANumberOutsideItsRange) {
    constexpr TWholeRange Rows{"Row:", 1, 1000};
    EXPECT_EQ(CheckedWholeNumber(1000, Rows), 1000);
    EXPECT_THROW(CheckedWholeNumber(0, Rows), EConvertError);
    EXPECT_THROW(CheckedWholeNumber(-2147483647 - 1, Rows), EConvertError);
}

TEST(WizardTexts, LocalLinkWrapsTheSelectionWithThePathAsItStands) {
    const auto [Opening, Closing] = BuildLocalLinkTags("C:\\Docs\\My File.txt");
    EXPECT_EQ(Opening, "<A HREF=\"file:///C:\\Docs\\My File.txt\">");
    EXPECT_EQ(Closing, "</A>");
}

} // namespace
