// The gradient runs probed at their ends and in their middle: linear runs from their start colour to their end,
// runs through colour stops with rows shared by two segments, the two-phase run with its overshoot, and lengths of
// no, one and a few rows that leave nothing to divide by.
#include "themes/UiGradientRamps.h"
#include "themes/UiGreys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GradientStep, EachChannelStepsAndIsClamped) {
    // Blue, green and red step on their own; steps past the end are held to 0..255.
    EXPECT_EQ(GradientStep(0x000000, 0x804020, 1, 2), 0x402010);
    EXPECT_EQ(GradientStep(0x0000FF, 0xFF0000, 1, 1), 0xFF0000);
    EXPECT_EQ(GradientStep(0x808080, 0xFFFFFF, 3, 1), 0xFFFFFF);
    EXPECT_EQ(GradientStep(0x808080, 0x000000, 3, 1), 0x000000);
}

TEST(LinearGradientRamp, RunsFromTheSecondColourAtTheStartToTheFirstAtTheEnd) {
    const std::vector<TColor> Ramp = LinearGradientRamp(clWhite, GreyC0, 5);
    ASSERT_EQ(Ramp.size(), 5u);
    // Row r takes step 4 - r of the run from white to grey.
    EXPECT_EQ(Ramp[0], GreyC0);
    EXPECT_EQ(Ramp[2], GreyOf(0xFF - (0xFF - 0xC0) * 2 / 4));
    EXPECT_EQ(Ramp[4], clWhite);
}

TEST(LinearGradientRamp, ShortRunsNeedNoDivision) {
    EXPECT_TRUE(LinearGradientRamp(clWhite, GreyC0, 0).empty());
    EXPECT_EQ(LinearGradientRamp(clWhite, GreyC0, 1), std::vector<TColor>{clWhite});
    EXPECT_EQ(LinearGradientRamp(clWhite, GreyC0, 2), (std::vector<TColor>{GreyC0, clWhite}));
}

TEST(StopGradientRamp, PassesThroughEveryStopAtTheSegmentEdges) {
    const TColor Stops[] = {0x000000, 0x300000, 0x303000, 0x303030};
    // Ten rows: three segments of three rows, the last row past them still in the last segment.
    const std::vector<TColor> Ramp = StopGradientRamp(Stops, 10);
    ASSERT_EQ(Ramp.size(), 10u);
    struct Probe {
        int Row;
        TColor Expected;
    };
    const Probe Probes[] = {
        {0, 0x000000}, {1, 0x100000}, {3, 0x300000}, {4, 0x301000}, {6, 0x303000}, {8, 0x303020}, {9, 0x303030},
    };
    for (const Probe& P : Probes)
        EXPECT_EQ(Ramp[static_cast<std::size_t>(P.Row)], P.Expected) << "row " << P.Row;
}

TEST(StopGradientRamp, ALastSegmentLongerThanTheOthersRunsPastTheLastStopClamped) {
    const TColor Stops[] = {0x000000, 0x000000, 0x000000, 0x0000C0};
    // Six rows: segments of one row, so the last one runs three steps of 0xC0 and is held at 0xFF.
    const std::vector<TColor> Ramp = StopGradientRamp(Stops, 6);
    ASSERT_EQ(Ramp.size(), 6u);
    EXPECT_EQ(Ramp[2], 0x000000);
    EXPECT_EQ(Ramp[3], 0x0000C0);
    EXPECT_EQ(Ramp[4], 0x0000FF);
    EXPECT_EQ(Ramp[5], 0x0000FF);
}

TEST(StopGradientRamp, RunsTooShortForASegmentTakeTheFirstStop) {
    const TColor Stops[] = {0x111111, 0x222222, 0x333333, 0x444444};
    for (int Length : {1, 2, 3}) {
        const std::vector<TColor> Ramp = StopGradientRamp(Stops, Length);
        EXPECT_EQ(Ramp, std::vector<TColor>(static_cast<std::size_t>(Length), 0x111111)) << Length;
    }
    EXPECT_TRUE(StopGradientRamp(Stops, 0).empty());
    EXPECT_TRUE(StopGradientRamp(std::span<const TColor>(Stops, 1), 8).empty()) << "one stop is no run";
}

TEST(TwoPhaseGradientRamp, WhiteToGreyStepsDownPastTheMiddle) {
    // 0xF0 and 0xFF: the overshoot is 0xFF - 15 x 15 / 9 = 0xE6, so the second half starts half-way between it and
    // 0xF0 and runs back to 0xF0 (vertical) or on toward 0xE6.
    const int Length = 21; // a scanline of 20 pixels, halves of 10
    const std::vector<TColor> Down = TwoPhaseGradientRamp(0xF0F0F0, clWhite, Length, true);
    const std::vector<TColor> Across = TwoPhaseGradientRamp(0xF0F0F0, clWhite, Length, false);
    ASSERT_EQ(Down.size(), 20u);
    ASSERT_EQ(Across.size(), 20u);
    struct Probe {
        const char* Where;
        std::size_t At;
        TColor Down, Across;
    };
    const Probe Probes[] = {
        {"start", 0, clWhite, clWhite},
        {"end of the first half", 9, GreyOf(0xFF - 15 * 9 / 10), GreyOf(0xFF - 15 * 9 / 10)},
        {"middle", 10, GreyOf(0xE6 + 10 * 10 / 20), GreyOf(0xF0 - 10 * 10 / 20)},
        {"end", 19, GreyOf(0xE6 + 10 * 19 / 20), GreyOf(0xF0 - 10 * 19 / 20)},
    };
    for (const Probe& P : Probes) {
        EXPECT_EQ(Down[P.At], P.Down) << P.Where;
        EXPECT_EQ(Across[P.At], P.Across) << P.Where;
    }
}

TEST(TwoPhaseGradientRamp, AStartRedderThanTheEndHasAPlainSecondHalf) {
    const std::vector<TColor> Ramp = TwoPhaseGradientRamp(0x0000FF, 0x000000, 9, true);
    ASSERT_EQ(Ramp.size(), 8u);
    EXPECT_EQ(Ramp[0], 0x000000);
    for (std::size_t I = 4; I < Ramp.size(); ++I)
        EXPECT_EQ(Ramp[I], 0x0000FF) << I;
}

TEST(TwoPhaseGradientRamp, ShortRunsNeedNoDivision) {
    EXPECT_TRUE(TwoPhaseGradientRamp(GreyC0, clWhite, 0, true).empty());
    EXPECT_TRUE(TwoPhaseGradientRamp(GreyC0, clWhite, 1, true).empty()) << "one row leaves no scanline";
    // Two rows: no first half; the single pixel is the overshoot.
    EXPECT_EQ(TwoPhaseGradientRamp(GreyC0, clWhite, 2, true), std::vector<TColor>{GreyOf(0xFF - 63 * 15 / 9)});
}

} // namespace
