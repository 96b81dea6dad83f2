// The gradient's band arithmetic: how the size lowers the band count, where the bands lie and which colours
// they take, and the empty plan for a gradient without bands.
#include "controls/GradientBands.h"

#include <gtest/gtest.h>

// Checks gradient plans as plain data, without drawing anything. The style and size first limit
// the number of steps; the steps then fix the band bounds, and the colours run from start to end
// across them. A plan also says whether the area is filled with the start colour first, which is
// what remains when there are no bands.
TEST(GradientBands, TheSizeLowersTheBandCountByStyle) {
    struct TCase {
        TGradStyle Style;
        int Width, Height;
        unsigned short Steps, Expected;
    };
    // Horizontal is limited by the width and vertical by the height, while centred shapes are
    // limited by half the shorter side: the 100x20 pyramid gets 20 / 2 = 10 steps, the ellipse of
    // width 21 gets 10, and width 1 gives 0. The mount could have 150, so its 100 stay. grFilled
    // ignores the size.
    const TCase Cases[] = {
        {grHorizontal, 40, 300, 100, 40}, {grHorizontal, 400, 3, 100, 100}, {grVertical, 400, 30, 100, 30},
        {grPyramid, 100, 20, 100, 10},    {grEllipse, 21, 300, 100, 10},    {grMount, 300, 300, 100, 100},
        {grFilled, 1, 1, 100, 100},       {grHorizontal, 0, 10, 100, 0},    {grEllipse, 1, 10, 100, 0},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(PlanGradient(Case.Style, Case.Width, Case.Height, Case.Steps, 0xFF0000, 0).Steps, Case.Expected)
            << "style " << int(Case.Style) << " " << Case.Width << "x" << Case.Height;
}

TEST(GradientBands, AVerticalGradientRunsFromTheStartColourAtTheTopToTheEndColour) {
    // 100 steps over a height of 100 make bands one pixel high. Band 0 has the pure start colour
    // and band 100 the pure end colour, so the last one lies just below the area.
    const TGradientPlan Plan = PlanGradient(grVertical, 50, 100, 100, 0xFF0000, 0x000000);
    ASSERT_EQ(Plan.Bands.size(), 101u) << "one band more than the steps";
    EXPECT_FALSE(Plan.FillWithStart);
    EXPECT_EQ(Plan.Bands.front().Bounds, (TRect{0, 0, 50, 1}));
    EXPECT_EQ(Plan.Bands.front().Color, 0xFF0000);
    EXPECT_EQ(Plan.Bands[50].Color, 0x800000) << "127.5 rounds to the even 128";
    EXPECT_EQ(Plan.Bands.back().Color, 0x000000);
    EXPECT_EQ(Plan.Bands.back().Bounds, (TRect{0, 100, 50, 101}));
}

TEST(GradientBands, HorizontalBandsTileTheWidthWithRoundedEdges) {
    const TGradientPlan Plan = PlanGradient(grHorizontal, 10, 5, 4, 0x0000FF, 0x00FF00);
    ASSERT_EQ(Plan.Bands.size(), 5u);
    // Band width 2.5: edges 0, 2 (2.5 to even), 5, 8 (7.5 to even), 10.
    const int Edges[] = {0, 2, 5, 8, 10, 12};
    for (size_t i = 0; i < Plan.Bands.size(); ++i) {
        EXPECT_EQ(Plan.Bands[i].Bounds, (TRect{Edges[i], 0, Edges[i + 1], 5})) << "band " << i;
    }
    EXPECT_EQ(Plan.Bands[1].Color, 0x0040BF) << "191.25 and 63.75 round to 191 and 64";
}

TEST(GradientBands, CentredShapesNestFromTheOutsideTowardsTheMiddle) {
    // The height lowers 100 steps to 10, so each band moves in by 50 / 10 = 5 pixels at the sides
    // and 10 / 10 = 1 at top and bottom, until band 10 is an empty rectangle in the middle.
    const TGradientPlan Plan = PlanGradient(grPyramid, 100, 20, 100, 0xFF0000, 0x000000);
    EXPECT_TRUE(Plan.FillWithStart);
    ASSERT_EQ(Plan.Bands.size(), 11u);
    EXPECT_EQ(Plan.Bands[0].Bounds, (TRect{0, 0, 100, 20}));
    EXPECT_EQ(Plan.Bands[1].Bounds, (TRect{5, 1, 95, 19}));
    EXPECT_EQ(Plan.Bands[10].Bounds, (TRect{50, 10, 50, 10}));
    EXPECT_EQ(Plan.Bands[10].Color, 0x000000);
}

TEST(GradientBands, WithoutBandsTheAreaOnlyTakesTheStartColour) {
    for (TGradStyle Style : {grFilled, grHorizontal, grVertical, grEllipse, grPyramid, grMount}) {
        const TGradientPlan Plan = PlanGradient(Style, Style == grFilled ? 30 : 0, 0, 0, 0xFF0000, 0);
        EXPECT_TRUE(Plan.FillWithStart) << int(Style);
        EXPECT_TRUE(Plan.Bands.empty()) << int(Style);
    }
    // Here the size is usable and the zero steps alone leave the plan without bands.
    EXPECT_TRUE(PlanGradient(grVertical, 40, 40, 0, 0xFF0000, 0).Bands.empty()) << "Steps 0 set directly";
}
