// The XML scanner beyond its golden dumps: its attributes with their colours and roles, registration and
// published properties, the word characters, and range values it never gives.
#include "highlighters/SrcHighlighterXML.h"

#include "platform/core/Properties.h"

#include "tests/highlighters/AttributeTesting.h"

#include <gtest/gtest.h>

namespace {

using Xml = TSrcXMLHighlighter;

TEST(SrcHighlighterXml, AttributesHaveTheirNamesColoursAndStyles) {
    Xml H(nullptr);
    struct TCase {
        TSrcHighlighterAttributes* Attr;
        const char* Name;
        TColor Foreground;
        TColor Background;
        TFontStyles Style;
    } const Cases[] = {
        {H.ElementAttri(), "Element Name", clMaroon, clNone, {fsBold}},
        {H.AttributeAttri(), "Attribute Name", clMaroon, clNone, {}},
        {H.NamespaceAttributeAttri(), "Namespace Attribute Name", clRed, clNone, {}},
        {H.AttributeValueAttri(), "Attribute Value", clNavy, clNone, {fsBold}},
        {H.NamespaceAttributeValueAttri(), "Namespace Attribute Value", clRed, clNone, {fsBold}},
        {H.TextAttri(), "Text", clBlack, clNone, {fsBold}},
        {H.CDATAAttri(), "CDATA Section", clOlive, clNone, {fsItalic}},
        {H.EntityRefAttri(), "Entity Reference", clBlue, clNone, {fsBold}},
        {H.ProcessingInstructionAttri(), "Processing Instruction", clBlue, clNone, {}},
        {H.CommentAttri(), "Comment", clGray, clSilver, {fsBold, fsItalic}},
        {H.DocTypeAttri(), "DOCTYPE Section", clBlue, clNone, {fsItalic}},
        {H.SpaceAttri(), "Whitespace", clNone, clNone, {}},
        {H.SymbolAttri(), "Symbol", clBlue, clNone, {}},
    };
    ASSERT_EQ(H.GetAttribCount(), static_cast<int>(std::size(Cases)));
    for (const TCase& C : Cases) {
        EXPECT_EQ(C.Attr->Name(), C.Name);
        EXPECT_EQ(C.Attr->Foreground(), C.Foreground) << C.Name;
        EXPECT_EQ(C.Attr->Background(), C.Background) << C.Name;
        EXPECT_EQ(C.Attr->Style(), C.Style) << C.Name;
        EXPECT_FALSE(C.Attr->IsForegroundStored() || C.Attr->IsBackgroundStored() || C.Attr->IsStyleStored())
            << C.Name << ": the constructor's colours are the defaults";
    }
}

TEST(SrcHighlighterXml, DefaultAttributesHaveNoStringRole) {
    Xml H(nullptr);
    ExpectDefaultAttributes(
        H, {H.CommentAttri(), H.AttributeAttri(), H.ElementAttri(), nullptr, H.SpaceAttri(), H.SymbolAttri()});
}

TEST(SrcHighlighterXml, WordCharactersAddHyphenAndDot) {
    Xml H(nullptr);
    const TCharSet Chars = H.GetIdentChars();
    for (int C : std::initializer_list<int>{'-', '.', '0', 'Z', '_', 192})
        EXPECT_TRUE(Chars.Contains(static_cast<unsigned char>(C))) << C;
    for (int C : std::initializer_list<int>{':', ' ', 215, 247})
        EXPECT_FALSE(Chars.Contains(static_cast<unsigned char>(C))) << C;
}

TEST(SrcHighlighterXml, IsRegisteredAndPublishesWantBracesParsed) {
    const TClass Class = Xml::StaticClass();
    EXPECT_GE(HighlighterClasses().IndexOf(Class), 0);
    ASSERT_EQ(GetClass("TSrcXMLHighlighter"), Class);
    std::unique_ptr<TObject> Created(Class->Create(nullptr));
    auto* H = As<Xml>(Created.get());
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->GetLanguageName(), "XML document");
    EXPECT_EQ(H->GetDefaultFilter(), "XML Document (*.xml,*.xsd,*.xsl,*.xslt,*.dtd)|*.xml;*.xsd;*.xsl;*.xslt;*.dtd");
    EXPECT_EQ(H->GetRange(), Xml::rsText);
    EXPECT_FALSE(H->WantBracesParsed());
    SetPropText(H, "WantBracesParsed", "True");
    EXPECT_TRUE(H->WantBracesParsed());
}

// The tokens of Line from Range, as "kind:text" items.
std::vector<std::string> Tokens(Xml& H, TSrcRangeState Range, const AnsiString& Line) {
    std::vector<std::string> Result;
    H.SetRange(Range);
    for (H.SetLine(Line, 0); !H.GetEol(); H.Next())
        Result.push_back(std::to_string(H.GetTokenKind()) + ":" + H.GetToken());
    return Result;
}

TEST(SrcHighlighterXml, RangeItNeverGivesReadsAsText) {
    const AnsiString Line = " a > \"b\" &c;\td <e f=\"g\">";
    Xml H(nullptr);
    const auto AsText = Tokens(H, Xml::rsText, Line);
    for (TSrcRangeState Range : {19, 200, 255, 0x7FFFFF13})
        EXPECT_EQ(Tokens(H, Range, Line), AsText) << Range;
}

} // namespace
