// Tests of the shadow strips as data: the alpha ramps with their corner pieces, where the strips of a popup
// and its opening item lie, and which translucency a strip takes.
#include "toolbars/UiShadowRamps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TAlphas = std::vector<std::vector<int>>;

// Splits a strip into rows of alpha values, indexed [Y][X] with the top row first. It also checks
// that the lower 24 bits of every pixel are 0, so each test that goes through it covers the colour
// bytes too.
TAlphas Alphas(const std::vector<std::uint32_t>& Pixels, int Width, int Height) {
    TAlphas Rows(static_cast<std::size_t>(Height));
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            const std::uint32_t P = Pixels[static_cast<std::size_t>(Y * Width + X)];
            EXPECT_EQ(P & 0xFFFFFF, 0u) << "colour bytes stay 0 at " << X << "," << Y;
            Rows[static_cast<std::size_t>(Y)].push_back(static_cast<int>(P >> 24));
        }
    return Rows;
}

TAlphas Horz(int Width, int Height, TShadowEdges Edges) {
    // The buffer starts with a pattern whose colour bytes are not 0. A pixel that the fill leaves
    // out keeps them and fails the check in Alphas.
    std::vector<std::uint32_t> Pixels(static_cast<std::size_t>(Width * Height), 0xDEADBEEF);
    FillHorzShadowRamp(Pixels.data(), Width, Height, Edges);
    return Alphas(Pixels, Width, Height);
}

// For a vertical strip the width is the thickness across which the shadow fades, and the height is
// its length; in Horz it is the other way round.
TAlphas Vert(int Width, int Height, TShadowEdges Edges) {
    std::vector<std::uint32_t> Pixels(static_cast<std::size_t>(Width * Height), 0xDEADBEEF);
    FillVertShadowRamp(Pixels.data(), Width, Height, Edges);
    return Alphas(Pixels, Width, Height);
}

// With a thickness of 4 the alpha falls by 64 a step from 255: 255, 191, 127, 63. Horizontal
// strips fade from row to row, vertical ones from column to column.
TEST(ShadowRamps, AStripWithoutCornersFadesAwayFromTheRectangle) {
    EXPECT_EQ(Horz(3, 4, 0), (TAlphas{{255, 255, 255}, {191, 191, 191}, {127, 127, 127}, {63, 63, 63}}));
    EXPECT_EQ(Vert(4, 2, 0), (TAlphas{{255, 191, 127, 63}, {255, 191, 127, 63}}));
}

TEST(ShadowRamps, AnEndCornerIsDarkestNextToTheRectanglesCorner) {
    // The table is symmetric about its diagonal, which is why the same one serves the horizontal
    // and the vertical strip.
    const TAlphas Expected{{255, 191, 127, 63}, {191, 159, 95, 31}, {127, 95, 63, 0}, {63, 31, 0, 0}};
    EXPECT_EQ(Horz(4, 4, seEndCorner), Expected);
    EXPECT_EQ(Vert(4, 4, seEndCorner), Expected);
}

// The start corner lies at the left of a horizontal strip and at the top of a vertical one. Its
// darkest pixel is therefore where it meets the rest of the strip on the rectangle's side, and the
// opposite pixel fades to 0.
TEST(ShadowRamps, AStartCornerIsDarkestAtItsEndAwayFromTheCorner) {
    const TAlphas H = Horz(4, 4, seStartCorner);
    EXPECT_EQ(H[0][3], 255) << "top-right of a horizontal start corner";
    EXPECT_EQ(H[3][0], 0);
    const TAlphas V = Vert(4, 4, seStartCorner);
    EXPECT_EQ(V[3][0], 255) << "bottom-left of a vertical start corner";
    EXPECT_EQ(V[0][3], 0);
}

TEST(ShadowRamps, ANarrowStripSplitsItsWidthEvenlyBetweenTwoCorners) {
    // Two corners of 4 would need 8 columns. With 5 there are 2 for each corner, which leaves
    // column 2 for the ramp.
    const TAlphas H = Horz(5, 4, seStartCorner | seEndCorner);
    for (std::size_t Y = 0; Y < H.size(); ++Y) {
        EXPECT_EQ(H[Y][2], 255 - static_cast<int>(Y) * 64) << "the middle column is the plain ramp";
        EXPECT_EQ(H[Y][0], H[Y][4]) << "two corners of 2 mirror each other";
        EXPECT_EQ(H[Y][1], H[Y][3]);
    }
    EXPECT_NE(H[1][1], H[1][2]) << "the corners are shaded, not ramp";
    // The first row holds 191, 127, 63, the last three values of the full corner's 255, 191, 127,
    // 63: a strip too narrow for its corner loses the darkest column.
    const TAlphas One = Horz(3, 4, seEndCorner);
    EXPECT_EQ(One[0], (std::vector<int>{191, 127, 63})) << "one corner takes the whole narrow width, no ramp";
}

// A vertical strip is a horizontal one turned about its diagonal, for every size and corner.
TEST(ShadowRamps, VerticalStripsMirrorHorizontalOnesAcrossTheDiagonal) {
    // Length 12 holds two corners of 4 with a ramp between them, while 1, 3 and 7 are too short
    // for that, so the shared and cut corners are compared as well.
    for (TShadowEdges Edges : {TShadowEdges(0), seStartCorner, seEndCorner, TShadowEdges(seStartCorner | seEndCorner)})
        for (int Length : {1, 3, 7, 12})
            for (int Thickness : {2, 4}) {
                const TAlphas H = Horz(Length, Thickness, Edges);
                const TAlphas V = Vert(Thickness, Length, Edges);
                for (int X = 0; X < Length; ++X)
                    for (int Y = 0; Y < Thickness; ++Y)
                        ASSERT_EQ(H[Y][X], V[X][Y]) << int(Edges) << " " << Length << "x" << Thickness;
            }
}

// --- Strip layout ----------------------------------------------------------------------------------------------

struct TLayoutCase {
    const char* Name;
    // R1 is the item's rectangle and R2 the popup's. An empty R1 stands for a popup that no item
    // opened.
    TRect R1;
    TRect R2;
    // V1, H1, V2, H2, V3, H3; an empty rectangle for an absent strip.
    std::array<TShadowStripSpec, 6> Expected;
};

constexpr TShadowEdges Both = seStartCorner | seEndCorner;

// All cases use a thickness of 4. In the first one the popup ends at x 200 and y 300, so its right
// strip covers x 200 to 204 and its bottom strip y 300 to 304. Both begin 4 further along than the
// popup itself, at 104, which makes the shadow look cast from the upper left.
const TLayoutCase LayoutCases[] = {
    {"a popup without an item",
     {},
     {100, 100, 200, 300},
     {{{{200, 104, 204, 300}, seStartCorner}, {{104, 300, 204, 304}, Both}}}},
    {"a drop-down below a narrower item",
     {100, 80, 150, 100},
     {100, 100, 300, 300},
     {{{{150, 84, 154, 100}, seStartCorner}, {}, {{300, 104, 304, 300}, seStartCorner}, {{104, 300, 304, 304}, Both}}}},
    {"a drop-down below a wider item",
     {100, 80, 300, 100},
     {150, 100, 250, 300},
     {{{{300, 84, 304, 100}, seStartCorner},
       {{104, 100, 150, 104}, seStartCorner},
       {{250, 101, 254, 300}, 0},
       {{154, 300, 254, 304}, Both},
       {},
       {{250, 100, 304, 104}, Both}}}},
    {"a drop-up above its item: the upper one comes first",
     {100, 300, 260, 320},
     {120, 200, 220, 300},
     {{{{220, 204, 224, 300}, seStartCorner},
       {},
       {{260, 304, 264, 320}, seStartCorner},
       {{104, 320, 264, 324}, Both}}}},
    {"a popup right of an item of a vertical bar",
     {100, 100, 150, 120},
     {150, 100, 300, 300},
     {{{},
       {{104, 120, 150, 124}, seStartCorner},
       {{300, 104, 304, 304}, Both},
       {{154, 300, 300, 304}, seStartCorner}}}},
    {"overlapping rectangles", {100, 100, 200, 200}, {150, 150, 250, 250}, {}},
    {"nothing", {}, {}, {}},
};

TEST(ShadowStripLayout, StripsFollowThePopupAndItsItem) {
    for (const TLayoutCase& Case : LayoutCases) {
        const TShadowStripLayout Layout = ShadowStripLayout(Case.R1, Case.R2, 4);
        for (std::size_t Slot = 0; Slot < 6; ++Slot) {
            const TShadowStripSpec& Want = Case.Expected[Slot];
            const auto& Got = Layout.Strips[Slot];
            if (Want.Rect.IsEmpty()) {
                EXPECT_FALSE(Got) << Case.Name << ": slot " << Slot;
                continue;
            }
            // An assertion rather than an expectation, because the next lines look into the strip,
            // which has to be there.
            ASSERT_TRUE(Got) << Case.Name << ": slot " << Slot;
            EXPECT_EQ(Got->Rect, Want.Rect) << Case.Name << ": slot " << Slot;
            EXPECT_EQ(Got->Edges, Want.Edges) << Case.Name << ": slot " << Slot;
        }
    }
}

// The layered style takes all three system flags. With either of the first two missing, the third
// is enough for the blended style, and without the third the shadow is plain. NoTranslucency
// overrules the flags even when all of them are set.
TEST(ShadowStyle, LayeredOnlyWhereItsEntryPointIsBound) {
    struct TCase {
        bool NoTranslucency;
        TShadowTranslucency System;
        TShadowStyle Expected;
    };
    const TCase Cases[] = {
        {true, {true, true, true}, ssPlain},     {false, {true, true, true}, ssLayered},
        {false, {true, false, true}, ssBlended}, {false, {false, true, true}, ssBlended},
        {false, {true, false, false}, ssPlain},  {false, {false, false, false}, ssPlain},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ChooseShadowStyle(Case.NoTranslucency, Case.System), Case.Expected)
            << Case.NoTranslucency << Case.System.WindowsNT5OrLater << Case.System.HasUpdateLayeredWindow
            << Case.System.HasAlphaBlend;
}

} // namespace
