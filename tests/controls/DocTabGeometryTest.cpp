// Gradient bands (colours and places rounded half to even) and the two index spaces of the document tabs.
#include "controls/DocTabGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GradientBands, EqualEndsGiveSixteenBandsOfOneColour) {
    const auto Bands = GradientBands(0x336699, 0x336699, false, {0, 0, 20, 32}, 16);
    ASSERT_EQ(Bands.size(), 16u);
    for (const TTabGradientBand& Band : Bands)
        EXPECT_EQ(Band.Color, 0x336699);
}

TEST(GradientBands, ColoursAndPlacesRoundHalfToEven) {
    // Red 0..40 over 40 pixels in 16 steps: every step is 2.5, so the halves fall on 2.5 (to 2) and 7.5 (to 8),
    // where rounding away from zero would give 3 and 8.
    struct TCase {
        int Band;
        TColor Color;
        TRect Rect;
    };
    const TCase Cases[] = {
        {0, 0x000000, {10, 5, 13, 9}}, {1, 0x000002, {12, 5, 15, 9}},  {2, 0x000005, {15, 5, 18, 9}},
        {3, 0x000008, {18, 5, 21, 9}}, {15, 0x000026, {48, 5, 51, 9}},
    };
    const auto Bands = GradientBands(0x000000, 0x000028, true, {10, 5, 50, 9}, 16);
    ASSERT_EQ(Bands.size(), 16u);
    for (const TCase& Case : Cases) {
        EXPECT_EQ(Bands[Case.Band].Color, Case.Color) << "band " << Case.Band;
        EXPECT_EQ(Bands[Case.Band].Rect, Case.Rect) << "band " << Case.Band;
    }
}

TEST(GradientBands, VerticalBandsRunDownAndChannelsStepApart) {
    // Blue falls while green rises; each band reaches one pixel into the next.
    const auto Bands = GradientBands(0xFF0000, 0x00FF00, false, {0, 0, 8, 4}, 4);
    ASSERT_EQ(Bands.size(), 4u);
    EXPECT_EQ(Bands[0], (TTabGradientBand{0xFF0000, {0, 0, 8, 2}}));
    EXPECT_EQ(Bands[1], (TTabGradientBand{0xBF4000, {0, 1, 8, 3}}));
    EXPECT_EQ(Bands[3], (TTabGradientBand{0x40BF00, {0, 3, 8, 5}}));
}

TEST(GradientBands, NoStepsCountAsOne) {
    for (int Steps : {0, -3}) {
        const auto Bands = GradientBands(0x123456, 0xFFFFFF, true, {0, 0, 10, 10}, Steps);
        ASSERT_EQ(Bands.size(), 1u);
        EXPECT_EQ(Bands[0], (TTabGradientBand{0x123456, {0, 0, 11, 10}}));
    }
}

TEST(DocTabIndexes, TabsAndPagesStepOverHiddenPages) {
    // Pages A, B (hidden), C, D (hidden), E.
    const std::vector<bool> Shown = {true, false, true, false, true};
    struct TCase {
        int Tab;
        int Page;
    };
    for (const TCase& Case : {TCase{0, 0}, TCase{1, 2}, TCase{2, 4}, TCase{-1, -1}}) {
        EXPECT_EQ(PageIndexOfTab(Case.Tab, Shown), Case.Page) << "tab " << Case.Tab;
        if (Case.Page >= 0) {
            EXPECT_EQ(TabIndexOfPage(Case.Page, Shown), Case.Tab) << "page " << Case.Page;
        }
    }
    for (int Hidden : {1, 3, -1, 5})
        EXPECT_EQ(TabIndexOfPage(Hidden, Shown), -1) << "page " << Hidden;
}

TEST(DocTabIndexes, LeadingHiddenPagesPushEveryTabOn) {
    const std::vector<bool> Shown = {false, false, true, false, true};
    EXPECT_EQ(PageIndexOfTab(0, Shown), 2);
    EXPECT_EQ(PageIndexOfTab(1, Shown), 4);
}

} // namespace
