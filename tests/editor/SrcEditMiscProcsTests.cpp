// Tests of the editor's free routines: comparisons, tab expansion and the double-byte aware scans.
#include "editor/SrcEditMiscProcs.h"

#include "platform/core/Charset.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

TEST(SrcEditMiscProcs, MinMaxClampsWithLowerBoundWinning) {
    struct Case {
        int X, Mi, Ma, Expected;
    };
    // The last two rows have their bounds the wrong way round. 2 is below 5 and gives 5; 9 is not
    // below 5 but above 3 and gives 3. So the lower bound is tested first and ends the decision;
    // taking the minimum and then the maximum would give 5 in the last row.
    const Case Cases[] = {{5, 1, 3, 3}, {0, 1, 3, 1}, {2, 1, 3, 2}, {2, 5, 3, 5}, {9, 5, 3, 3}};
    for (const Case& C : Cases)
        EXPECT_EQ(MinMax(C.X, C.Mi, C.Ma), C.Expected) << C.X << " in " << C.Mi << ".." << C.Ma;
}

TEST(SrcEditMiscProcs, PositionsOrderByLineThenColumn) {
    struct Case {
        TPoint P1, P2, Max, Min;
    };
    const Case Cases[] = {
        {{5, 2}, {1, 3}, {1, 3}, {5, 2}},
        {{1, 3}, {5, 2}, {1, 3}, {5, 2}},
        {{2, 4}, {7, 4}, {7, 4}, {2, 4}},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(MaxPoint(C.P1, C.P2), C.Max);
        EXPECT_EQ(MinPoint(C.P1, C.P2), C.Min);
    }
}

TEST(SrcEditMiscProcs, ExpandingTabsFillsToTheNextStop) {
    struct Case {
        AnsiString Line;
        int TabWidth;
        AnsiString Expected;
        bool HasTabs;
    };
    // From width 2 on, a tab is filled up with tab characters, and only width 1 gives blanks.
    // Example for width 4: in "a\tb" the tab stands at column 1 and needs 3 characters to reach 4.
    // In "abcd\t" it already stands on a stop and takes a full 4.
    const Case Cases[] = {
        {"a\tb", 4, "a\t\t\tb", true},
        {"a\tb", 8, "a\t\t\t\t\t\t\tb", true},
        {"a\tb", 3, "a\t\tb", true},
        {"a\tb", 1, "a b", true},
        {"\t\tb", 1, "  b", true},
        {"\t", 4, "\t\t\t\t", true},
        {"ab\tc\td", 4, "ab\t\tc\t\t\td", true},
        {"abcd\t", 4, "abcd\t\t\t\t", true},
        {"abc\t", 5, "abc\t\t", true},
        {"abc", 4, "abc", false},
        {"", 4, "", false},
        // The line reads as zero-terminated: a zero after a tab ends the expansion, one before any tab
        // leaves the line as it is.
        {"a\tb\0c"s, 4, "a\t\t\tb", true},
        {"a\0\tb"s, 4, "a\0\tb"s, false},
    };
    for (const Case& C : Cases) {
        // Preset to the wrong answer, so a routine that forgets to write the flag fails.
        bool HasTabs = !C.HasTabs;
        const AnsiString Expanded = ChooseExpandTabsProcEx(C.TabWidth)(C.Line, C.TabWidth, HasTabs);
        EXPECT_EQ(Expanded, C.Expected) << "width " << C.TabWidth;
        EXPECT_EQ(HasTabs, C.HasTabs) << "width " << C.TabWidth;
        // The form without the flag must give the same text.
        EXPECT_EQ(ChooseExpandTabsProc(C.TabWidth)(C.Line, C.TabWidth), C.Expected);
    }
}

TEST(SrcEditMiscProcs, PowerOfTwoFormAgreesWithTheGeneralForm) {
    const AnsiString Lines[] = {"\t", "x\ty", "abc\t\t12345\tz", "1234567\t8\t", "\t\t\t\t\ta"};
    // Both forms are called directly, without the choice by width. 65536 is the widest the
    // power-of-two form is chosen for; five leading tabs then expand to 327680 characters.
    for (int TabWidth : {2, 4, 8, 16, 1024, 65536}) {
        for (const AnsiString& Line : Lines)
            EXPECT_EQ(ExpandTabsPow2(Line, TabWidth), ExpandTabsAny(Line, TabWidth)) << TabWidth;
    }
}

TEST(SrcEditMiscProcs, ExpansionChoiceFollowsTheWidth) {
    struct Case {
        int TabWidth;
        TExpandTabsExProc Expected;
        TExpandTabsProc ExpectedPlain;
    };
    // 0 and 1 both go to the blanks form, so a width of 0 never reaches the forms that work with
    // tab stops. 131072 is a power of two, but lies beyond the accepted range and gets the general
    // form.
    const Case Cases[] = {
        {0, ExpandTabsToBlanksEx, ExpandTabsToBlanks}, {1, ExpandTabsToBlanksEx, ExpandTabsToBlanks},
        {2, ExpandTabsPow2Ex, ExpandTabsPow2},         {8, ExpandTabsPow2Ex, ExpandTabsPow2},
        {65536, ExpandTabsPow2Ex, ExpandTabsPow2},     {3, ExpandTabsAnyEx, ExpandTabsAny},
        {6, ExpandTabsAnyEx, ExpandTabsAny},           {131072, ExpandTabsAnyEx, ExpandTabsAny},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(ChooseExpandTabsProcEx(C.TabWidth), C.Expected) << C.TabWidth;
        EXPECT_EQ(ChooseExpandTabsProc(C.TabWidth), C.ExpectedPlain) << C.TabWidth;
    }
}

TEST(SrcEditMiscProcs, PowersOfTwoRunFromTwoTo65536) {
    struct Case {
        int Value;
        bool Expected;
    };
    // 1 is mathematically a power of two but is refused here, which keeps width 1 away from the
    // power-of-two expansion.
    const Case Cases[] = {{2, true},   {8, true},  {65536, true}, {1024, true},    {1, false},    {0, false},
                          {-8, false}, {6, false}, {3, false},    {131072, false}, {65535, false}};
    for (const Case& C : Cases)
        EXPECT_EQ(IsPowerOfTwo(C.Value), C.Expected) << C.Value;
}

TEST(SrcEditMiscProcs, TabAndLineEndScansStopAtTheTerminator) {
    int Before = -1;
    EXPECT_TRUE(ScanForTab("ab\tc", Before));
    EXPECT_EQ(Before, 2);
    EXPECT_FALSE(ScanForTab("abc", Before));
    // Without a tab the count is the length of the whole text, so it is useful also when the
    // result is false. A null text counts as 0.
    EXPECT_EQ(Before, 3);
    EXPECT_FALSE(ScanForTab(nullptr, Before));
    EXPECT_EQ(Before, 0);

    struct Case {
        const char* Text;
        std::ptrdiff_t Offset;
    };
    // The result points at the first carriage return or line feed, not behind it, so "ab\r\ncd"
    // gives 2. Without a line end it points at the terminator.
    const Case Cases[] = {{"ab\r\ncd", 2}, {"ab\ncd", 2}, {"abc", 3}, {"", 0}, {"\rx", 0}};
    for (const Case& C : Cases)
        EXPECT_EQ(FindLineEnd(C.Text) - C.Text, C.Offset) << C.Text;
    EXPECT_EQ(FindLineEnd(nullptr), nullptr);
}

TEST(SrcEditMiscProcs, CharScansOnASingleByteSystem) {
    const TSysLocaleOverride Locale(TSysLocale{});
    const TCharSet Dots{'.'};
    struct Case {
        int Start, Forward, Backward;
    };
    // "a.b.c": dots at 2 and 4.
    const Case Cases[] = {{1, 2, 0}, {2, 2, 2}, {3, 4, 2}, {5, 0, 4}, {0, 0, 0}, {6, 0, 0}};
    for (const Case& C : Cases) {
        EXPECT_EQ(ScanForCharInSet("a.b.c", C.Start, Dots), C.Forward) << C.Start;
        EXPECT_EQ(ScanBackForCharInSet("a.b.c", C.Start, Dots), C.Backward) << C.Start;
    }
    // The locale set above has no lead bytes, so 0x81 is an ordinary character here.
    EXPECT_EQ(ScanForLeadByte("a\x81z", 1), 0);
    EXPECT_EQ(ScanBackForLeadByte("a\x81z", 3), 0);
}

TEST(SrcEditMiscProcs, CharScansKeepDoubleByteCharactersWhole) {
    TSysLocale DoubleByte;
    DoubleByte.FarEast = true;
    DoubleByte.LeadBytes = TCharSet::Range(0x81, 0x9F);
    const TSysLocaleOverride Locale(DoubleByte);
    const TCharSet Dots{'.'};

    // "\x81." is one double-byte character whose trail byte is a dot; real dots at 4 and 6.
    const std::string_view Line = "\x81.x.y.";
    struct Case {
        int Start, Forward, Backward;
    };
    // Start 2 is the trail byte that looks like a dot: the forward scan passes on to 4 and the
    // backward scan finds nothing. Judging the byte alone would return 2 in both directions.
    const Case Cases[] = {{1, 4, 0}, {2, 4, 0}, {3, 4, 0}, {4, 4, 4}, {5, 6, 4}, {6, 6, 6}};
    for (const Case& C : Cases) {
        EXPECT_EQ(ScanForCharInSet(Line, C.Start, Dots), C.Forward) << C.Start;
        EXPECT_EQ(ScanBackForCharInSet(Line, C.Start, Dots), C.Backward) << C.Start;
    }

    // Lead bytes at 3 and 5; the byte at 4 is the first one's trail byte even though it is a lead byte value.
    const std::string_view Leads = "ab\x81\x82\x83y";
    // Start 4 is inside the first character: forward gives the next lead byte at 5, backward the
    // character's own at 3. Start 7 is past the six bytes and gives 0 both ways.
    const Case LeadCases[] = {{1, 3, 0}, {3, 3, 3}, {4, 5, 3}, {5, 5, 5}, {6, 0, 5}, {7, 0, 0}};
    for (const Case& C : LeadCases) {
        EXPECT_EQ(ScanForLeadByte(Leads, C.Start), C.Forward) << C.Start;
        EXPECT_EQ(ScanBackForLeadByte(Leads, C.Start), C.Backward) << C.Start;
    }
}

} // namespace
