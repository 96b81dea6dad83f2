// The typed search text of a list-style combo box: characters within the pause add to it, a pause starts anew,
// also across the wrap-around of the system clock.
#include "controls/KitItemsSearchs.h"

#include <gtest/gtest.h>

namespace {

TEST(KitItemsSearchs, APauseStartsANewSearch) {
    struct TCase {
        const char* Name;
        unsigned First, Second;
        const char* Kept;
    } const Cases[] = {
        {"within the pause", 1000, 1499, "b"},
        {"after the pause", 1000, 1500, ""},
        {"across the clock's wrap-around, within", 0xFFFFFF00u, 0x000000F0u, "b"},
        {"across the clock's wrap-around, after", 0xFFFFFF00u, 0x00000200u, ""},
    };
    for (const TCase& Case : Cases) {
        TKitItemsSearchs Search;
        Search.Typing(Case.First);
        Search.SetText("b");
        Search.Typing(Case.Second);
        EXPECT_EQ(Search.Text(), Case.Kept) << Case.Name;
    }
}

TEST(KitItemsSearchs, BackspaceDropsTheLastCharacterOfANonEmptyText) {
    TKitItemsSearchs Search;
    Search.SetText("bl");
    Search.DropLast();
    EXPECT_EQ(Search.Text(), "b");
    Search.DropLast();
    Search.DropLast();
    EXPECT_EQ(Search.Text(), "");
}

} // namespace
