// Thumbnail arithmetic: the view's grid in its three modes and alignments, hits, filter masks, fitted sizes and
// the JPEG scale by file size.
#include "support/KitThumbLayout.h"

#include <gtest/gtest.h>

namespace {

// Builds a grid of 200 by 200 thumbnails scaled by Size percent. CountPerLine comes last because
// the count depends on the mode, the view and the thumbnail size set before it.
TThumbGrid Grid(TScrollMode Mode, TViewType Align, int ViewWidth, int ViewHeight, int Count, int Size = 100) {
    TThumbGrid G;
    G.Mode = Mode;
    G.Align = Align;
    G.ViewWidth = ViewWidth;
    G.ViewHeight = ViewHeight;
    G.SetSize(200, 200, Size);
    G.CountPerLine(Count);
    return G;
}

TEST(ThumbLayout, SizesAndLines) {
    TThumbGrid G;
    G.SetSize(200, 200, 50);
    EXPECT_EQ(G.Width, 100);
    EXPECT_EQ(G.Height, 100);
    // PerLine counts down a column in horizontal mode and across a row in the other two. With a
    // gap of 4, three rows would need 616 pixels, so a height of 480 holds two. smBoth ignores the
    // view and aims at a square: 10 thumbnails give 4 a row, 9 give 3. The result is at least 1,
    // even with no thumbnails or a view lower than one.
    const struct {
        TScrollMode Mode;
        int ViewWidth, ViewHeight, Count, PerLine;
    } Cases[] = {
        {smHorizontal, 600, 480, 10, 2}, {smVertical, 640, 480, 10, 3}, {smBoth, 600, 480, 10, 4},
        {smBoth, 600, 480, 9, 3},        {smBoth, 600, 480, 0, 1},      {smHorizontal, 600, 100, 3, 1},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Grid(C.Mode, vtNormal, C.ViewWidth, C.ViewHeight, C.Count).PerLine, C.PerLine)
            << int(C.Mode) << " " << C.ViewWidth << "x" << C.ViewHeight;
}

// Numbers start at 1, and 0 yields the origin. Each step is 204 pixels, thumbnail plus gap, so the
// second column starts at 4 + 204 = 208.
TEST(ThumbLayout, Positions) {
    const struct {
        TScrollMode Mode;
        TViewType Align;
        int Number;
        TPoint Expected;
    } Cases[] = {
        {smHorizontal, vtNormal, 3, {208, 4}}, // column 2, row 1
        {smHorizontal, vtNormal, 2, {4, 208}},
        {smHorizontal, vtCenter, 1, {4, 34}},       // (480 - 20) / 2 - 400 / 2 = 30 more
        {smHorizontal, vtFitToScreen, 2, {4, 234}}, // gap (460 - 408) / 3 = 17: 200 + 2 x 17
        {smBoth, vtNormal, 5, {4, 208}},            // 10 thumbnails, 4 a row: the first of row 2
        {smVertical, vtCenter, 1, {8, 4}},          // 3 a row in 640: (620 / 2) - (612 / 2) = 4 more
        {smHorizontal, vtNormal, 0, {0, 0}},
    };
    for (const auto& C : Cases) {
        // The vertical case needs a width of 640, since three thumbnails with their gaps take 616
        // and would not fit into 600.
        const TThumbGrid G = Grid(C.Mode, C.Align, C.Mode == smVertical ? 640 : 600, 480, 10);
        EXPECT_EQ(G.Position(C.Number), C.Expected) << int(C.Mode) << "/" << int(C.Align) << " #" << C.Number;
    }
}

// IndexAt counts from 0 while Position counts from 1: the point inside thumbnail 3 gives index 2.
TEST(ThumbLayout, HitsFollowTheGrid) {
    const TThumbGrid H = Grid(smHorizontal, vtNormal, 600, 480, 10);
    EXPECT_EQ(H.IndexAt(250, 10), 2) << "column 2, row 1";
    EXPECT_EQ(H.IndexAt(10, 470), 1) << "rows beyond the last count as the last";
    const TThumbGrid B = Grid(smBoth, vtNormal, 600, 480, 10);
    EXPECT_EQ(B.IndexAt(10, 250), 4);
}

// With size and gap both 0 a step is 0 pixels wide. The results of Position and IndexAt are not
// compared; the calls only have to return instead of dividing by that step.
TEST(ThumbLayout, NoSettingDividesByZero) {
    TThumbGrid G = Grid(smHorizontal, vtFitToScreen, 600, 480, 5, 0);
    // Grid has already counted with the default gap, so the count is repeated once the gap is
    // gone.
    G.Gap = 0;
    G.CountPerLine(5);
    EXPECT_GE(G.PerLine, 1);
    G.Position(3);
    G.IndexAt(10, 10);
    G.Mode = smVertical;
    G.CountPerLine(5);
    EXPECT_GE(G.PerLine, 1);
    G.IndexAt(10, 10);
    // A zero divisor acts as 1 and gives the dividend back.
    EXPECT_EQ(CeilDiv(7, 0), 7);
}

// Descriptions and masks alternate between the bars, and only the masks are taken, in order and
// with repeats kept. Text without a bar is all masks.
TEST(ThumbLayout, FilterMasks) {
    const struct {
        const char* Filter;
        std::vector<AnsiString> Masks;
    } Cases[] = {
        {"Pictures (*.gif;*.bmp)|*.gif;*.bmp|GIF (*.gif)|*.gif", {"*.gif", "*.bmp", "*.gif"}},
        {"*.jpg;*.gif", {"*.jpg", "*.gif"}},
        {"Everything|*.*", {"*.*"}},
        {"", {}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(FilterMasks(C.Filter), C.Masks) << C.Filter;
}

// FitIntoRoom only shrinks: 400 by 100 in a room 100 wide is divided by 4 to 100 by 25, while 100
// by 50 stays as it is. An empty side gives an empty size.
TEST(ThumbLayout, FittedSizes) {
    const struct {
        int W, H, RoomW, RoomH;
        TSize Fit;
    } Room[] = {{100, 50, 180, 150, {100, 50}}, {400, 100, 100, 80, {100, 25}}, {0, 10, 100, 100, {0, 0}}};
    for (const auto& C : Room)
        EXPECT_EQ(FitIntoRoom(C.W, C.H, C.RoomW, C.RoomH), C.Fit) << C.W << "x" << C.H;
    // ScaleDownSize also enlarges, 50 by 40 growing fourfold to 200 by 160. A side never drops to
    // 0 here: 10000 by 1 keeps a height of 1.
    const struct {
        int W, H, MaxW, MaxH;
        TSize Fit;
    } Scale[] = {{3000, 2000, 200, 200, {199, 133}}, {10000, 1, 200, 200, {200, 1}}, {50, 40, 200, 200, {200, 160}}};
    for (const auto& C : Scale)
        EXPECT_EQ(ScaleDownSize(C.W, C.H, C.MaxW, C.MaxH), C.Fit) << C.W << "x" << C.H;
}

// The upper limits are inclusive: 1,000,000 bytes still load at full size and one byte more halves
// the scale; 7,000,000 is the last size read at a quarter.
TEST(ThumbLayout, JpegScaleByFileSize) {
    const struct {
        Int64 Size;
        TJPEGScale Scale;
    } Cases[] = {{1'000'000, jsFullSize},
                 {1'000'001, jsHalf},
                 {3'000'000, jsHalf},
                 {7'000'000, jsQuarter},
                 {7'000'001, jsEighth}};
    for (const auto& C : Cases)
        EXPECT_EQ(JpegScaleForFileSize(C.Size), C.Scale) << C.Size;
}

} // namespace
