// Outline text: levels from leading tabs, the first line's level, refused level jumps, and writing back.
#include "platform/core/OutlineText.h"
#include "platform/core/StringLists.h"

#include <gtest/gtest.h>

namespace {

// Lets a case give its outline as one text: the string list splits it into lines, and an error
// from ReadOutline passes straight to the test.
std::vector<TOutlineLine> Read(std::string_view Text) {
    TStringList Lines;
    Lines.SetText(Text);
    return ReadOutline(Lines);
}

TEST(OutlineText, LevelsAreTheLeadingTabs) {
    struct TCase {
        const char* Text;
        std::vector<TOutlineLine> Expected;
    };
    // Only the unbroken run of tabs at the start counts: "\t \tc" is level 1 and keeps " \tc". The
    // first line may start at any depth, here 2.
    const TCase Cases[] = {
        {"", {}},
        {"a\r\n\tb\r\n\t\tc\r\nd\r\n", {{0, "a"}, {1, "b"}, {2, "c"}, {0, "d"}}},
        {"\t\tfirst\r\n\tnext", {{0, "first"}, {1, "next"}}},
        {"a\r\n  b\r\n\t \tc", {{0, "a"}, {0, "  b"}, {1, " \tc"}}},
        {"a\r\n\r\n\t\r\n", {{0, "a"}, {0, ""}, {1, ""}}},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(Read(Case.Text), Case.Expected) << Case.Text;
}

TEST(OutlineText, ALineMoreThanOneLevelDeeperIsRefused) {
    // After b at level 1 the deepest level allowed is 2, and d has three tabs.
    try {
        Read("a\r\n\tb\r\n\t\t\td\r\n");
        FAIL() << "a level jump was accepted";
    } catch (const EOutlineError& E) {
        EXPECT_EQ(E.Message(), "Invalid level (3) for item \"d\"");
    }
}

TEST(OutlineText, WrittenEntriesReadBackTheSame) {
    // The empty entry at level 1 becomes a lone tab.
    const std::vector<TOutlineLine> Entries{{0, "a"}, {1, "b"}, {2, "c"}, {1, ""}, {0, " d"}};
    TStringList Lines;
    WriteOutline(Entries, Lines);
    EXPECT_EQ(Lines.Text(), "a\r\n\tb\r\n\t\tc\r\n\t\r\n d\r\n");
    EXPECT_EQ(ReadOutline(Lines), Entries);
}

} // namespace
