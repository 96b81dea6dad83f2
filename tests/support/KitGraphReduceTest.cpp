// Colour reduction: exact indexes and palettes of small pictures for every method, the nearest-level tables, the
// popularity quantiser's limit of distinct colours and the median cut's order of splits.
#include "support/KitGraphReduce.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using TPixel = std::tuple<int, int, int>; // red, green, blue
using TRows = std::vector<std::vector<TPixel>>;

struct TResult {
    std::vector<std::vector<int>> Indexes; // memory rows, first first
    TReductionPalette Palette{};
    int Used = 0;

    TPixel Entry(int I) const { return {Palette[4 * I + 2], Palette[4 * I + 1], Palette[4 * I]}; }
};

// Rows are given in memory order (bottom-up bitmap rows, the first row in memory first).
TResult Reduce(const TRows& Rows, TReductionMethod Method) {
    const int Width = static_cast<int>(Rows[0].size());
    const int Height = static_cast<int>(Rows.size());
    std::vector<std::uint8_t> Buffer(RowSize24(Width) * Height, 0xEE);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            std::uint8_t* P = Buffer.data() + Y * RowSize24(Width) + 3 * X;
            P[0] = static_cast<std::uint8_t>(std::get<2>(Rows[Y][X]));
            P[1] = static_cast<std::uint8_t>(std::get<1>(Rows[Y][X]));
            P[2] = static_cast<std::uint8_t>(std::get<0>(Rows[Y][X]));
        }
    TResult R;
    R.Used = ReduceTo8Bit(Buffer, Width, Height, Method, R.Palette);
    for (int Y = 0; Y < Height; ++Y)
        R.Indexes.emplace_back(Buffer.begin() + Y * RowSize8(Width), Buffer.begin() + Y * RowSize8(Width) + Width);
    return R;
}

TEST(ColourReduction, NearestLevels) {
    const struct {
        int Levels, Value, Index;
    } Cases[] = {{4, 42, 0}, {4, 43, 1}, {4, 255, 3}, {6, 25, 0}, {6, 26, 1},
                 {7, 64, 1}, {7, 65, 2}, {8, 54, 1},  {8, 55, 2}, {8, 0, 0}};
    for (const auto& C : Cases)
        EXPECT_EQ(NearestLevel(C.Levels, static_cast<std::uint8_t>(C.Value)), C.Index)
            << C.Value << " of " << C.Levels << " levels";
}

TEST(ColourReduction, FixedMethodsGiveExactIndexes) {
    const TRows Rows = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {128, 36, 85}},
                        {{0, 0, 0}, {200, 100, 40}, {42, 43, 170}, {255, 0, 102}, {10, 20, 30}}};
    const struct {
        TReductionMethod Method;
        std::vector<std::vector<int>> Indexes;
        int Used;
        int Entry;     // a palette entry to check
        TPixel Colour; // its colour
    } Cases[] = {
        {rmGrayscale, {{76, 149, 28, 255, 69}, {0, 123, 57, 88, 18}}, 0, 200, {200, 200, 200}},
        {rmTruncate784, {{192, 28, 3, 223, 101}, {0, 172, 38, 193, 4}}, 224, 101, {128, 36, 85}},
        {rmTruncate666, {{180, 30, 5, 215, 116}, {0, 157, 45, 182, 1}}, 216, 182, {255, 0, 102}},
        {rmTripel, {{63, 127, 191, 63, 73}, {64, 138, 10, 64, 135}}, 0, 64 + 10, {0, 40, 0}},
    };
    for (const auto& C : Cases) {
        const TResult R = Reduce(Rows, C.Method);
        EXPECT_EQ(R.Indexes, C.Indexes) << "method " << int(C.Method);
        EXPECT_EQ(R.Used, C.Used) << "method " << int(C.Method);
        EXPECT_EQ(R.Entry(C.Entry), C.Colour) << "method " << int(C.Method);
    }
    EXPECT_EQ(Reduce(Rows, rmTruncate784).Entry(224), (TPixel{128, 128, 128})) << "unused entries";
    EXPECT_EQ(Reduce(Rows, rmTripel).Entry(200), (TPixel{0, 0, 0}));
}

TEST(ColourReduction, PopularityRanksColoursByCount) {
    const TPixel A{1, 2, 3}, B{200, 0, 0}, C{0, 0, 190}, D{210, 5, 5};
    const TResult R = Reduce({{A, B, C, B, A}, {A, D, B, A, C}}, rmPopularity);
    // A four times, B three, C twice, D once; the earliest found wins on equal counts.
    EXPECT_EQ(R.Indexes, (std::vector<std::vector<int>>{{0, 1, 2, 1, 0}, {0, 3, 1, 0, 2}}));
    EXPECT_EQ(R.Entry(0), A);
    EXPECT_EQ(R.Entry(3), D);
    EXPECT_EQ(R.Entry(4), (TPixel{128, 128, 128}));
}

TEST(ColourReduction, PopularityMapsTheRestToTheNearestChosenColour) {
    // 257 colours: the 256 greys 0..255 twice each and one odd colour once, nearest to grey 250.
    std::vector<TPixel> Row;
    for (int Twice = 0; Twice < 2; ++Twice)
        for (int V = 0; V < 256; ++V)
            Row.push_back({V, V, V});
    Row.push_back({251, 250, 249});
    const TResult R = Reduce({Row}, rmPopularity);
    EXPECT_EQ(R.Indexes[0].back(), 250);
    EXPECT_EQ(R.Entry(250), (TPixel{250, 250, 250}));
}

TEST(ColourReduction, PopularityCoarsensBlueFirstBeyond2049Colours) {
    // Two colours that differ in the lowest blue bit only, many times, and distinct fillers once each.
    for (const int Fillers : {2047, 2048}) {
        std::vector<TPixel> Row(300, TPixel{10, 10, 10});
        Row.insert(Row.end(), 299, TPixel{10, 10, 11});
        for (int I = 0; I < Fillers; ++I)
            Row.push_back({I % 256, 100 + I / 256, 200});
        const TResult R = Reduce({Row}, rmPopularity);
        const bool Coarsened = Fillers + 2 > 2049;
        EXPECT_EQ(R.Indexes[0][300], Coarsened ? 0 : 1) << Fillers + 2 << " colours";
        EXPECT_EQ(R.Entry(0), (TPixel{10, 10, 10}));
    }
}

TEST(ColourReduction, MedianCutSplitsGreysRedFirstThenGreen) {
    // Cells (0,0,0), (5,5,5), (10,10,10), (15,15,15), one pixel each: red splits {0,5 | 10,15}, then green splits
    // {0 | 5} and {10 | 15}. A box colour is 16 x the mean cell value + 15; the darkest cell's becomes black.
    const TResult R = Reduce({{{0, 0, 0}, {0x50, 0x50, 0x50}, {0xA0, 0xA0, 0xA0}, {0xF0, 0xF0, 0xF0}}}, rmMedianCut);
    EXPECT_EQ(R.Used, 4);
    EXPECT_EQ(R.Indexes[0], (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(R.Entry(0), (TPixel{0, 0, 0}));
    EXPECT_EQ(R.Entry(1), (TPixel{175, 175, 175}));
    EXPECT_EQ(R.Entry(2), (TPixel{95, 95, 95}));
    EXPECT_EQ(R.Entry(3), (TPixel{255, 255, 255}));
    EXPECT_EQ(R.Entry(4), (TPixel{0, 0, 0}));
}

TEST(ColourReduction, MedianCutSplitsAtHalfThePixels) {
    // Red cells 1, 2, 3 with 1, 1 and 4 pixels: half is 3, so the first split gives {1, 2} and {3}. Green then
    // splits {1, 2}; its values are equal and the sort puts each cell before its equals, so cell 1 moves up.
    std::vector<TPixel> Row = {{0x10, 0, 0}, {0x20, 0, 0}};
    Row.insert(Row.end(), 4, TPixel{0x30, 0, 0});
    const TResult R = Reduce({Row}, rmMedianCut);
    EXPECT_EQ(R.Indexes[0], (std::vector<int>{2, 0, 1, 1, 1, 1}));
    EXPECT_EQ(R.Used, 3);
}

} // namespace
