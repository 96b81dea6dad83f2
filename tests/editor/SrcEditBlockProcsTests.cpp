// Tests of the text routines behind Tab, Shift+Tab, block unindent and the case commands.
#include "editor/SrcEditBlockProcs.h"

#include "platform/core/Charset.h"

#include <gtest/gtest.h>

namespace {

TEST(SrcEditBlockProcs, CaseConversionsFollowTheCodePageTables) {
    // In code page 1251 0xC0 is upper-case A of the Cyrillic alphabet and 0xE0 its lower case.
    const TCharTablesOverride Tables(Cp1251CharTables());
    EXPECT_EQ(ToggleCaseText("aBc 1_\xC0\xE0"), "AbC 1_\xE0\xC0");
    EXPECT_EQ(ToggleCaseText(""), "");
    EXPECT_EQ(TitleCaseText("hELLO"), "Hello");
    EXPECT_EQ(TitleCaseText("\xE0\xC0\xC0"), "\xC0\xE0\xE0");
    EXPECT_EQ(TitleCaseText(""), "");
}

TEST(SrcEditBlockProcs, UnindentTakesOneTabOrUpToATabWidthOfBlanks) {
    struct Case {
        const char* Line;
        int TabWidth, Expected;
    };
    const Case Cases[] = {
        {"\t\tx", 4, 1},   // a leading tab alone
        {"      x", 4, 4}, // six spaces, width 4
        {"  x", 4, 2},     // fewer blanks than the width
        {"  \t  x", 8, 3}, // ends after the first tab met
        {"x  ", 4, 0},     // nothing to take
        {"", 4, 0},        {"    ", 2, 2},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(UnindentWidth(C.Line, C.TabWidth), C.Expected) << '"' << C.Line << '"';
}

TEST(SrcEditBlockProcs, TabFillReachesTheTargetOverTabStops) {
    struct Case {
        int Caret, Target, TabWidth;
        const char* Expected;
    };
    const Case Cases[] = {
        {1, 5, 4, "\t"},      // exactly one stop
        {1, 11, 4, "\t\t  "}, // two stops, then spaces
        {2, 4, 4, "  "},      // the next stop is not reached
        {3, 5, 4, "\t"},      // from inside a tab cell
        {5, 5, 4, ""},        // already there
        {7, 5, 4, ""},        // behind the caret
        {1, 9, 8, "\t"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(TabFillText(C.Caret, C.Target, C.TabWidth), C.Expected)
            << C.Caret << " -> " << C.Target << " width " << C.TabWidth;
}

TEST(SrcEditBlockProcs, WordDistancesForSmartTabs) {
    struct Case {
        const char* Line;
        int Column, Next, Start;
    };
    const Case Cases[] = {
        {"int  value;", 1, 5, 1}, // over "int" and two spaces; the word at 1 starts at 1
        {"int  value;", 4, 2, 1}, // from a space: the blanks only; the word before starts at 1
        {"int  value;", 8, 4, 6}, // to the line end; the word covering 8 starts at 6
        {"a\tb", 1, 2, 1},        // tabs end words too when going right
        {"ab", 3, 0, 3},          // the line is too short: nothing
        {"", 1, 0, 1},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(DistanceToNextWord(C.Line, C.Column), C.Next) << '"' << C.Line << "\" at " << C.Column;
        EXPECT_EQ(StartOfWordBefore(C.Line, C.Column), C.Start) << '"' << C.Line << "\" at " << C.Column;
    }
}

} // namespace
