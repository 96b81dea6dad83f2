// The gradient fills on a canvas, probed at their ends and in their middle in both directions, over rectangles of
// no, one and a few pixels; a fill paints its rectangle only and leaves the canvas's brush and the context alone.
#include "tests/themes/win/ThemeTesting.h"

#include "themes/UiGradientFills.h"
#include "themes/UiGreys.h"

#include <gtest/gtest.h>

#include <functional>

using namespace themetest;

namespace {

constexpr TColor Stops[] = {0x000000, 0x300000, 0x303000, 0x303030};

class GradientFills : public ::testing::Test, public TPaintSurface {
protected:
    TBitmap Scanline;
};

TEST_F(GradientFills, ALinearFillRunsFromItsSecondColourToItsFirst) {
    // Nine rows: row r has step 8 - r of the run from white to grey.
    FillLinearGradient(&Canvas, {10, 10, 40, 19}, clWhite, GreyC0, true);
    EXPECT_TRUE(Surface.AllColor({10, 10, 40, 11}, GreyC0));
    EXPECT_TRUE(Surface.AllColor({10, 14, 40, 15}, GreyOf(0xFF - 63 * 4 / 8)));
    EXPECT_TRUE(Surface.AllColor({10, 18, 40, 19}, clWhite));
    EXPECT_EQ(Painted({0, 0, 96, 64}), 30 * 9);

    Surface.Fill(Ground);
    FillLinearGradient(&Canvas, {10, 10, 19, 40}, clWhite, GreyC0, false);
    EXPECT_TRUE(Surface.AllColor({10, 10, 11, 40}, GreyC0));
    EXPECT_TRUE(Surface.AllColor({18, 10, 19, 40}, clWhite));
}

TEST_F(GradientFills, AStopFillPassesThroughEachStop) {
    FillStopGradient(&Canvas, {0, 0, 20, 10}, Stops, true);
    for (int I = 0; I < 4; ++I)
        EXPECT_TRUE(Surface.AllColor({0, 3 * I, 20, 3 * I + 1}, Stops[I])) << "stop " << I;
    Surface.Fill(Ground);
    FillStopGradient(&Canvas, {0, 0, 10, 20}, Stops, false);
    EXPECT_TRUE(Surface.AllColor({3, 0, 4, 20}, Stops[1]));
    EXPECT_TRUE(Surface.AllColor({9, 0, 10, 20}, Stops[3]));
}

TEST_F(GradientFills, ATwoPhaseFillStretchesItsScanlineOverTheRectangle) {
    // Eleven rows: a scanline of ten pixels, white down to nearly 0xF0, then from 0xEB back toward 0xF0.
    FillTwoPhaseGradient(&Canvas, {0, 0, 30, 11}, 0xF0F0F0, clWhite, true, Scanline);
    EXPECT_TRUE(Surface.AllColor({0, 0, 30, 1}, clWhite));
    EXPECT_TRUE(Surface.AllColor({0, 10, 30, 11}, GreyOf(0xE6 + 10 * 9 / 10)));
    EXPECT_LE(At(15, 6), GreyOf(0xEB));
    EXPECT_EQ(Painted({0, 0, 96, 64}), 30 * 11);
    EXPECT_EQ(Scanline.PixelFormat(), pf24bit);
    EXPECT_EQ(Scanline.Width(), 1);
    EXPECT_EQ(Scanline.Height(), 10);

    Surface.Fill(Ground);
    FillTwoPhaseGradient(&Canvas, {0, 0, 11, 30}, 0xF0F0F0, clWhite, false, Scanline);
    EXPECT_TRUE(Surface.AllColor({0, 0, 1, 30}, clWhite));
    EXPECT_TRUE(Surface.AllColor({10, 0, 11, 30}, GreyOf(0xF0 - 10 * 9 / 10))) << "across it runs on past 0xF0";
    EXPECT_EQ(Scanline.Width(), 10);
    EXPECT_EQ(Scanline.Height(), 1);
}

TEST_F(GradientFills, RectanglesTooSmallToRunOverAreOnePlainFill) {
    using TFill = std::function<void(const TRect&, bool)>;
    struct FillCase {
        const char* Name;
        TFill Fill;
        TColor Plain;
    };
    const FillCase Cases[] = {
        {"linear: its first colour",
         [&](const TRect& R, bool V) { FillLinearGradient(&Canvas, R, clWhite, GreyC0, V); }, clWhite},
        {"stops: the first stop", [&](const TRect& R, bool V) { FillStopGradient(&Canvas, R, Stops, V); }, Stops[0]},
        {"two-phase: the colour it starts with",
         [&](const TRect& R, bool V) { FillTwoPhaseGradient(&Canvas, R, GreyC0, clWhite, V, Scanline); }, clWhite},
    };
    for (const FillCase& C : Cases)
        for (bool Vertical : {true, false}) {
            const TRect One = Vertical ? TRect{10, 10, 30, 11} : TRect{10, 10, 11, 30};
            Surface.Fill(Ground);
            EXPECT_NO_THROW(C.Fill(One, Vertical)) << C.Name;
            EXPECT_TRUE(Surface.AllColor(One, C.Plain)) << C.Name;
            EXPECT_EQ(Painted({0, 0, 96, 64}), 20) << C.Name;
            Surface.Fill(Ground);
            for (const TRect& Empty : {TRect{10, 10, 10, 30}, TRect{10, 10, 30, 10}, TRect{30, 30, 10, 10}})
                EXPECT_NO_THROW(C.Fill(Empty, Vertical)) << C.Name;
            EXPECT_EQ(Painted({0, 0, 96, 64}), 0) << C.Name;
        }
    // The stop fill's segments need a row each: three rows are still one plain fill.
    Surface.Fill(Ground);
    FillStopGradient(&Canvas, {0, 0, 10, 3}, Stops, true);
    EXPECT_TRUE(Surface.AllColor({0, 0, 10, 3}, Stops[0]));
}

TEST_F(GradientFills, TheCanvasBrushIsLeftAsItWas) {
    Canvas.Brush()->SetColor(clRed);
    Canvas.Handle();
    const HGDIOBJ Brush = Canvas.Brush()->Handle();
    FillLinearGradient(&Canvas, {0, 0, 20, 20}, clWhite, GreyC0, true);
    FillStopGradient(&Canvas, {0, 0, 20, 20}, Stops, false);
    FillTwoPhaseGradient(&Canvas, {0, 0, 20, 20}, GreyC0, clWhite, true, Scanline);
    EXPECT_EQ(Canvas.Brush()->Color(), clRed);
    EXPECT_EQ(Canvas.Brush()->Handle(), Brush);
}

} // namespace
