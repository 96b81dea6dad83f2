// Roman page numbers, wrapping a line into printed rows, and header and footer macros.
#include "editor/SrcEditPrintTypes.h"

#include <gtest/gtest.h>

#include <vector>

// Checks the text helpers of printing, each from a table of inputs and results. Numbers below 1
// give an empty string, and from 4000 on M simply repeats. WrapText appends break positions to a
// list, and ExpandPrintMacros replaces the names between dollar signs with values.
TEST(SrcEditPrintTypes, RomanNumerals) {
    const struct {
        int Value;
        const char* Roman;
    } Cases[] = {{-5, ""},
                 {0, ""},
                 {1, "I"},
                 {4, "IV"},
                 {9, "IX"},
                 {14, "XIV"},
                 {40, "XL"},
                 {90, "XC"},
                 {400, "CD"},
                 {1999, "MCMXCIX"},
                 {3888, "MMMDCCCLXXXVIII"},
                 {4000, "MMMM"},
                 {5001, "MMMMMI"}};
    for (const auto& C : Cases)
        EXPECT_EQ(IntToRoman(C.Value), C.Roman) << C.Value;
}

TEST(SrcEditPrintTypes, WrappingBreaksAfterTheLastBreakCharacterThatFits) {
    const TCharSet Blanks{' '};
    const struct {
        const char* Name;
        const char* Line;
        int MaxCol;
        // False when some row has no break character within MaxCol, even if earlier rows had one:
        // "a bcdefgh ij" could break at 2, but "bcdefgh" does not fit in 4.
        bool Wrapped;
        // Characters before each new row: "abc def" breaks after its blank, at 4.
        std::vector<int> Positions;
    } Cases[] = {
        {"fits", "short", 5, true, {}},
        {"one break", "abc def", 5, true, {4}},
        {"several rows", "aa bb cc dd ee", 6, true, {6, 12}},
        {"break exactly at the limit", "abcd efgh", 5, true, {5}},
        {"a word longer than a row", "a bcdefgh ij", 4, false, {}},
        {"no break at all", "abcdefgh", 4, false, {}},
        {"no room for a character", "ab", 0, false, {}},
        {"trailing blanks", "abcd     ", 5, true, {5}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The 99 stands for an entry from an earlier line; it shows that WrapText appends and does
        // not clear the list.
        std::vector<TWrapPos> List{{99}};
        EXPECT_EQ(WrapText(C.Line, Blanks, C.MaxCol, List), C.Wrapped);
        // Must be an ASSERT, as the loop below indexes List by the expected positions.
        ASSERT_EQ(List.size(), C.Positions.size() + 1) << "a failed wrap leaves the list as it was";
        EXPECT_EQ(List[0].Index, 99);
        for (std::size_t I = 0; I < C.Positions.size(); ++I)
            EXPECT_EQ(List[I + 1].Index, C.Positions[I]);
    }
}

TEST(SrcEditPrintTypes, HeaderAndFooterMacros) {
    const TPrintMacroValues Values{12, 4, false, "doc.js", "10:20:30", "13.12.2026"};
    TPrintMacroValues Roman = Values;
    Roman.Roman = true;
    // Names match in either case, and a dollar sign that opens no known macro stays as text. In
    // "$unknown$TITLE$" the second dollar sign must still be free to open $TITLE$, so the scan may
    // not skip "$unknown$" as a pair. Text of blanks alone gives an empty string.
    const struct {
        const char* Text;
        const TPrintMacroValues* Values;
        const char* Expanded;
    } Cases[] = {
        {"Page $PAGENUM$ of $PAGECOUNT$", &Values, "Page 4 of 12"},
        {"$pagenum$", &Roman, "IV"},
        {"$Title$ - $DATETIME$ / $TIMEDATE$", &Values, "doc.js - 13.12.2026 10:20:30 / 10:20:30 13.12.2026"},
        {"$DATE$$TIME$", &Values, "13.12.202610:20:30"},
        {"cost $5 $TITLE$", &Values, "cost $5 doc.js"},
        {"$unknown$TITLE$", &Values, "$unknowndoc.js"},
        {"open $TITLE", &Values, "open $TITLE"},
        {"   ", &Values, ""},
        {"", &Values, ""},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ExpandPrintMacros(C.Text, *C.Values), C.Expanded) << C.Text;
}
