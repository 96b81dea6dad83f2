// The completion pop-ups' text rules: the word before the caret, item matching, parameter lists, the inline
// format codes of items, templates with their indentation, and wheel notches.
#include "editor/SrcCompletionText.h"

#include "platform/core/StringLists.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

// The caret column counts from 1, so in "word" column 3 has "wo" before it. The last argument
// lists the characters that stop the walk to the left. A caret further right than just after the
// last character finds no word.
TEST(SrcCompletionText, TheWordBeforeTheCaretStopsAtBlanksAndTokenEnds) {
    const struct {
        const char* Line;
        int CaretX;
        const char* Word;
    } Cases[] = {{"obj.ba", 7, "ba"}, {"x begin", 8, "begin"}, {"f(arg", 6, "arg"}, {"word", 3, "wo"},
                 {"word", 9, ""},     {"ab ", 4, ""},          {"", 1, ""}};
    for (const auto& Case : Cases)
        EXPECT_EQ(CompletionTokenBefore(Case.Line, Case.CaretX, "()[]. "), Case.Word) << Case.Line;
}

TEST(SrcCompletionText, ItemsMatchOnTheirStartWithoutRegardToCase) {
    const struct {
        // A std::string, since the colour code holds zero bytes at which a plain C string would
        // end.
        std::string Item;
        const char* Typed;
        bool Pretty;
        bool Matches;
    } Cases[] = {
        {"Add", "a", false, true},
        {"Append", "ap", false, true},
        {"Add", "ap", false, false},
        {"Add", "add", false, true},
        {"Ad", "add", false, false},
        {"Bold", "", false, true},
        {"\1\0\0\xff"
         "function\tFoo"s,
         "fo", true, true},
        {"\1\0\0\xff"
         "function\tFoo"s,
         "fu", true, false},
        {"function\tFoo", "fu", false, true},
    };
    // With Pretty set, the format code and the column before the tab are passed over, so "fo"
    // finds "Foo" and "fu" does not find "function". Without it the item is compared from its
    // first byte. Empty typed text matches.
    for (const auto& Case : Cases)
        EXPECT_EQ(CompletionItemMatches(Case.Item, Case.Typed, Case.Pretty, false), Case.Matches)
            << Case.Item << " / " << Case.Typed;
    EXPECT_TRUE(CompletionItemMatches("\xC0\xC1", "\xE0", false, true)); // Cyrillic by the code page's rules
}

// Parameters count from 0, and a comma is followed by one blank whatever the source had. An index
// past the last parameter marks none.
TEST(SrcCompletionText, TheCurrentParameterStandsBetweenTabs) {
    EXPECT_EQ(FormatParamList("a, b, c", 1), "a, \tb\t, c");
    EXPECT_EQ(FormatParamList("a,b", 5), "a, b");
    EXPECT_EQ(FormatParamList("", 0), "");
}

TEST(SrcCompletionText, FormatCodesAreReadLeftToRight) {
    const std::string Text("\1\x10\x20\x30"
                           "a\3Bb\t\3",
                           10);
    const std::vector<TPrettyTextStep> Steps = PrettyTextSteps(Text);
    ASSERT_EQ(Steps.size(), 5u); // the style code cut short ends the steps
    EXPECT_EQ(Steps[0].Kind, TPrettyTextStep::Color);
    // The first byte after the code is the lowest: 0x10, 0x20, 0x30 become 0x302010.
    EXPECT_EQ(Steps[0].Value, 0x302010u);
    EXPECT_EQ(Steps[1].Kind, TPrettyTextStep::Char);
    EXPECT_EQ(Steps[2].Kind, TPrettyTextStep::Style);
    EXPECT_EQ(Steps[2].Value, static_cast<std::uint32_t>('B'));
    EXPECT_EQ(Steps[3].Kind, TPrettyTextStep::Char);
    EXPECT_EQ(Steps[4].Kind, TPrettyTextStep::BoldToggle);
    // No code here is complete, so there are no steps.
    EXPECT_TRUE(PrettyTextSteps(std::string("\2\1", 2)).empty());
}

// A body line starts with "=", which is taken off. The empty line ends the body of "begin", so
// "=stray" belongs to no template.
TEST(SrcCompletionText, TemplatesAreFoundByNameAndEndAtTheirFirstPlainLine) {
    TStringList List;
    for (const char* Line : {"begin", "=begin", "=\t|", "=end;", "", "=stray", "if", "(x)", "=never"})
        List.Add(Line);
    bool Found = false;
    EXPECT_EQ(TemplateBody(List, "BEGIN", Found), (std::vector<AnsiString>{"begin", "\t|", "end;"}));
    EXPECT_TRUE(Found);
    // An empty body alone does not mean an unknown name: "if" exists without a body, and Found
    // tells the two apart.
    EXPECT_TRUE(TemplateBody(List, "if", Found).empty());
    EXPECT_TRUE(Found);
    EXPECT_TRUE(TemplateBody(List, "none", Found).empty());
    EXPECT_FALSE(Found);
}

// Nine columns at width 4 are two tabs and one blank; the last argument asks for blanks alone.
TEST(SrcCompletionText, TemplateIndentsUseTabsWhereTheyFit) {
    EXPECT_EQ(TemplateIndent(9, 4, false), "\t\t ");
    EXPECT_EQ(TemplateIndent(9, 4, true), "         ");
    EXPECT_EQ(TemplateIndent(3, 4, false), "   ");
    EXPECT_EQ(TemplateIndent(0, 4, false), "");
}

// One notch is 120 units. Ten deltas of 12 add up to one through Remainder, which the caller keeps
// between calls. A delta of -250 gives -2 and leaves -10, so the rest keeps its sign.
TEST(SrcCompletionText, WheelDeltasBecomeWholeNotches) {
    int Remainder = 0;
    int Notches = 0;
    for (int I = 0; I < 10; ++I)
        Notches += TakeWheelNotches(Remainder, 12);
    EXPECT_EQ(Notches, 1);
    EXPECT_EQ(Remainder, 0);
    EXPECT_EQ(TakeWheelNotches(Remainder, -250), -2);
    EXPECT_EQ(Remainder, -10);
}

} // namespace
