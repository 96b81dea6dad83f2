// The colour combo's entries: which groups the options add, in which order, and how they are named.
#include "controls/ColorComboEntries.h"

#include <gtest/gtest.h>

// Builds the entry list from option sets and checks its size, order, names and colours. The groups
// are laid one after another, so an entry's index depends on which groups come before it.
TEST(ColorComboEntries, OptionsChooseTheGroupsInTheirOrder) {
    struct TCase {
        TFlatColorOptions Options;
        size_t Count;
    };
    for (const TCase& Case : {TCase{{ctStandard}, 16}, TCase{{ctStandard, ctCustom}, 17}, TCase{{ctSystem}, 26},
                              TCase{{ctStandard, ctSystem, ctCustom}, 43}, TCase{{}, 0}})
        EXPECT_EQ(ColorComboEntries(Case.Options, {}, "Custom").size(), Case.Count);

    // With 16 standard, 26 system and one custom entry, the groups take the indexes 0 to 15, 16 to
    // 41 and 42; "None" closes the system group.
    const auto All = ColorComboEntries({ctStandard, ctSystem, ctCustom}, {}, "Other...");
    EXPECT_EQ(All[0].Name, "Black");
    EXPECT_EQ(All[1].Name, "Maroon");
    EXPECT_EQ(All[1].Color, 0x000080);
    EXPECT_EQ(All[15].Color, 0xFFFFFF);
    EXPECT_EQ(All[16].Color, clScrollBar);
    EXPECT_EQ(All[16 + 15].Name, "BtnFace");
    EXPECT_EQ(All[41].Name, "None");
    EXPECT_EQ(All[41].Color, clNone);
    EXPECT_EQ(All[42].Name, "Other...");
    EXPECT_EQ(All[42].Color, clNone) << "no colour until one is chosen for it";
}

TEST(ColorComboEntries, NonEmptyNameLinesRenameTheStandardColours) {
    // Name lines match entries by position, and the list may be shorter than the group: the fourth
    // entry has no line here.
    const auto Entries = ColorComboEntries({ctStandard}, {"Schwarz", "", "Grün"}, "Custom");
    EXPECT_EQ(Entries[0].Name, "Schwarz");
    EXPECT_EQ(Entries[1].Name, "Maroon") << "an empty line keeps the default";
    EXPECT_EQ(Entries[2].Name, "Grün");
    EXPECT_EQ(Entries[3].Name, "Olive") << "no line, the default";
}
