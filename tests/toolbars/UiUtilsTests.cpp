// Tests of the themes' colour and pixel arithmetic, by tables of exact results: the stated rounding of
// blends and mixes, clamping, system colours resolved first, and the contrast guarantee.
#include "toolbars/UiUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// System colour nn resolves to 0x0000nn40 + 0x010101 x nn, values no classic scheme has.
TColor PinnedSystemColor(TColor Color) noexcept {
    // The low byte of a system colour constant is its index. For clBtnFace it is 15, which gives
    // 0x000040 + 0x000F00 + 0x0F0F0F = 0x0F1E4F. The three channels differ, so a mix-up between
    // them shows in the results.
    const int Index = Color & 0xFF;
    return 0x000040 + (Index << 8) + 0x010101 * Index;
}

class ColorArithmetic : public ::testing::Test {
protected:
    // The hook is global state. It makes system colours the same on every machine, and the
    // destructor puts the earlier one back so that tests outside this fixture are not affected.
    ColorArithmetic() : fSaved(SetColorToRGBHook(&PinnedSystemColor)) {}
    ~ColorArithmetic() override { SetColorToRGBHook(fSaved); }

    // Has to follow the formula of PinnedSystemColor for index 15, since tests compare results for
    // clBtnFace with it.
    static constexpr TColor Face = 0x000040 + (15 << 8) + 0x010101 * 15; // clBtnFace pinned

private:
    TColorToRGBHook fSaved;
};

struct ColorCase {
    TColor C1, C2;
    int W;
    TColor Expected;
};

// Each channel is C1 x W + C2 x (255 - W), shifted right by 8 and so rounded down. White with
// itself gives 65025 >> 8 = 254, and a channel of 1 at full weight gives 255 >> 8 = 0.
TEST_F(ColorArithmetic, BlendDividesBy256WithWeightsSummingTo255) {
    const ColorCase Cases[] = {
        {0xFFFFFF, 0xFFFFFF, 255, 0xFEFEFE}, // a colour with itself loses one per channel
        {0x123456, 0x80FF01, 0, 0x7FFE00},   // weight 0: the second colour, each non-zero channel one lower
        {0x0000FF, 0xFF0000, 128, 0x7E007F}, // 255 x 128 >> 8 = 127, 255 x 127 >> 8 = 126
        {0x000000, 0x000000, 200, 0x000000},
        {0x102030, 0x000000, 255, 0x0F1F2F},
        {clBtnFace, clBtnFace, 255, Face - 0x010101},
    };
    for (const ColorCase& C : Cases)
        EXPECT_EQ(BlendColors(C.C1, C.C2, C.W), C.Expected)
            << std::hex << C.C1 << " " << C.C2 << " " << std::dec << C.W;
}

// The meaning of the weight jumps at 100: 99 is 99 per cent, but 100 is only 10 per cent. A caller
// who wants the first colour unchanged has to pass 1000.
TEST_F(ColorArithmetic, MixReadsTheWeightAsPerCentBelow100AndPerMilleFrom100) {
    const ColorCase Cases[] = {
        {0xFFFFFF, 0x000000, 99, 0xFCFCFC},  // (255 x 99 + 50) / 100 = 252
        {0xFFFFFF, 0x000000, 100, 0x1A1A1A}, // 100 per mille: (25500 + 500) / 1000 = 26
        {0xFFFFFF, 0x000000, 500, 0x808080}, // (127500 + 500) / 1000 = 128
        {0x000000, 0xFFFFFF, 50, 0x808080},  // (12750 + 50) / 100 = 128
        {0x000001, 0x000000, 50, 0x000001},  // a half rounds up
        {0x0000FF, 0xFF0000, 1000, 0x0000FF}, {0x0000FF, 0xFF0000, 0, 0xFF0000}, {clBtnFace, 0x000000, 1000, Face},
    };
    for (const ColorCase& C : Cases)
        EXPECT_EQ(MixColors(C.C1, C.C2, C.W), C.Expected) << std::hex << C.C1 << " " << C.C2 << " " << std::dec << C.W;
}

// The amount is added to each channel by itself, with no carry into the next one. 0x00FF10 less 16
// takes red from 16 to 0 and green from 255 to 239, and blue stays at 0.
TEST_F(ColorArithmetic, LightenClampsEachChannel) {
    struct Case {
        TColor C;
        int Amount;
        TColor Expected;
    };
    const Case Cases[] = {{0xF0F0F0, 32, 0xFFFFFF},  {0x101010, -32, 0x000000}, {0x102030, 16, 0x203040},
                          {0x00FF10, -16, 0x00EF00}, {0x123456, 0, 0x123456},   {clBtnFace, 1, Face + 0x010101},
                          {0x80F010, 300, 0xFFFFFF}};
    for (const Case& C : Cases)
        EXPECT_EQ(LightenColor(C.C, C.Amount), C.Expected) << std::hex << C.C << " " << std::dec << C.Amount;
}

TEST_F(ColorArithmetic, LuminanceAndDarknessUseTheirOwnWeights) {
    // White reaches the full 255 only if the three weights sum to 256, since the sum is shifted
    // right by 8.
    EXPECT_EQ(GetColorLuminance(0xFFFFFF), 255);
    EXPECT_EQ(GetColorLuminance(0x000000), 0);
    EXPECT_EQ(GetColorLuminance(0x0000FF), 76); // red: 255 x 77 >> 8
    EXPECT_EQ(GetColorLuminance(0x00FF00), 150);
    EXPECT_EQ(GetColorLuminance(0xFF0000), 27);
    EXPECT_EQ(GetColorLuminance(clBtnFace), GetColorLuminance(Face));

    struct Case {
        TColor C;
        int Threshold;
        bool Dark;
    };
    // Red weighs 76 here: 255 x 76 = 19380, against 76 x 256 = 19456 and 75 x 256 = 19200.
    const Case Cases[] = {{0x0000FF, 76, true},  {0x0000FF, 75, false}, {0xFF0000, 30, true},
                          {0xFF0000, 29, false}, {0x000000, 0, false},  {0x000000, 1, true}};
    // Blue weighs 30 here: 255 x 30 = 7650 is below 30 x 256 = 7680 but not below 29 x 256 = 7424.
    // The comparison is strict, so black itself is not dark at threshold 0.
    for (const Case& C : Cases)
        EXPECT_EQ(IsDarkColor(C.C, C.Threshold), C.Dark) << std::hex << C.C << " " << std::dec << C.Threshold;
}

TEST_F(ColorArithmetic, DistanceWeighsGreenMostAndBlueLeast) {
    // Full red, green and blue count 195, 390 and 65, and the distance is the root of the sum of
    // their squares: 38025 + 152100 + 4225 = 194350, whose root is about 440.85.
    EXPECT_NEAR(GetColorDistance(0x000000, 0xFFFFFF), 440.9f, 0.05f);
    EXPECT_NEAR(GetColorDistance(0x0000FF, 0x000000), 195.0f, 0.001f);
    EXPECT_NEAR(GetColorDistance(0x00FF00, 0x000000), 390.0f, 0.001f);
    EXPECT_NEAR(GetColorDistance(0xFF0000, 0x000000), 65.0f, 0.001f);
    EXPECT_FLOAT_EQ(GetColorDistance(0x102030, 0x403020), GetColorDistance(0x403020, 0x102030));
    EXPECT_FLOAT_EQ(GetColorDistance(clBtnFace, 0), GetColorDistance(Face, 0));
}

TEST_F(ColorArithmetic, EnsureContrastLeavesEnoughContrastButResolvesSystemColours) {
    TColor C = 0x000000;
    EnsureContrast(C, 0xFFFFFF, 100);
    EXPECT_EQ(C, 0x000000);
    // The pinned face colour lies about 76 from black, enough for the threshold of 10 even when
    // doubled. The variable is still written: it comes back as the RGB value instead of the system
    // colour constant.
    C = clBtnFace;
    EnsureContrast(C, 0x000000, 10);
    EXPECT_EQ(C, Face);
}

TEST_F(ColorArithmetic, EnsureContrastOfBlackOnBlackWorksFromWhite) {
    // On a background at distance 0 from black the threshold doubles.
    for (int Threshold : {50, 80, 120}) {
        TColor C = 0x000000;
        EnsureContrast(C, 0x000000, Threshold);
        EXPECT_EQ(C & 0xFF, (C >> 8) & 0xFF) << "grey";
        EXPECT_EQ(C & 0xFF, C >> 16) << "grey";
        // One step of grey changes the distance by about 440.9 / 255 = 1.73, so no grey need hit
        // the target exactly and the tolerance is 2. For threshold 50 the target is 100, near grey
        // 58.
        EXPECT_NEAR(GetColorDistance(C, 0), 2.0f * Threshold, 2.0f) << Threshold;
    }
}

TEST_F(ColorArithmetic, EnsureContrastDarkensAlongTheHueOnLightBackgrounds) {
    // This orange is only about 152 from white, so a threshold of 200 forces a change. Its
    // channels stand as 240 : 160 : 80, and the ratios 1.5 and 2.0 must survive the darkening
    // within the rounding of whole channels.
    TColor C = RGBToColor(240, 160, 80);
    EnsureContrast(C, 0xFFFFFF, 200);
    EXPECT_NEAR(GetColorDistance(C, 0xFFFFFF), 200.0f, 2.0f);
    const double R = GetRValue(C), G = GetGValue(C), B = GetBValue(C);
    EXPECT_LT(R, 240);
    EXPECT_NEAR(R / G, 1.5, 0.05);
    EXPECT_NEAR(G / B, 2.0, 0.08);
}

TEST_F(ColorArithmetic, EnsureContrastLightensDarkColoursOnDarkBackgrounds) {
    TColor C = 0x202020;
    EnsureContrast(C, 0x101010, 60);
    // The darker the background, the higher the demand. 0x101010 lies about 27.7 from black, so
    // the factor is 2 - 27.7 / 220 = 1.87 and the wanted distance about 112 instead of 60.
    const float Threshold = 60 * (2 - GetColorDistance(0x101010, 0) / 220);
    EXPECT_GT(GetRValue(C), 0x20);
    EXPECT_NEAR(GetColorDistance(C, 0x101010), Threshold, 2.0f);
}

TEST(PixelArithmetic, SwapRedBlueExchangesBytesZeroAndTwo) {
    EXPECT_EQ(SwapRedBlue(0x11223344u), 0x11443322u);
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(0x00ABCDEFu)), 0x00ABCDEFu);
}

TEST(PixelArithmetic, DarkBackgroundMapsNearWhiteDarkAndDarkWhite) {
    struct Case {
        std::uint32_t P, Expected;
    };
    const Case Cases[] = {
        {0xFFFFFF, 0x202020},   // luminance 65025 > 64768: black, then 32 lighter
        {0xFEFFFF, 0x202020},   // 254 x 76 + 255 x 179 = 64949
        {0xC0C0C0, 0xE0E0E0},   // 48960: kept, then 32 lighter
        {0x000000, 0xFFFFFF},   // dark becomes white
        {0x646464, 0xFFFFFF},   // 100 x 255 = 25500 < 25600
        {0x656565, 0x858585},   // 25755: kept
        {0xFF808080, 0xA0A0A0}, // the top byte is ignored
    };
    // The luminance is compared before any division by 256: below 25600 a pixel becomes white,
    // above 64768 black, and in between it keeps its colour. The 32 are added afterwards and
    // clamped, so white stays 0xFFFFFF.
    for (const Case& C : Cases)
        EXPECT_EQ(DarkBackgroundPixel(C.P), C.Expected) << std::hex << C.P;
}

// The image's luminance L gives a factor F = L / 3 + 170 for kind 0, and each background channel
// becomes channel x F >> 8. For a black image F is 170, so 0x40 turns into 64 x 170 >> 8 = 42 =
// 0x2A. The higher bases of kinds 1 and 2 make a fainter shadow.
TEST(PixelArithmetic, ShadowDarkensTheBackgroundByTheImagesBrightness) {
    struct Case {
        std::uint32_t Background, Image;
        int Kind;
        std::uint32_t Expected;
    };
    const Case Cases[] = {
        {0x808080, 0xFFFFFF, 0, 0x7F7F7F}, // L 254, F 254 / 3 + 170 = 254
        {0x808080, 0x000000, 0, 0x555555}, // F 170
        {0x808080, 0x000000, 1, 0x707070}, // F 224
        {0x808080, 0x000000, 2, 0x797979}, // F 243
        {0xFFFFFF, 0x0000FF, 0, 0xC2C2C2}, // 76 on byte 0: L 75, F 195
        {0xFFFFFF, 0xFF0000, 0, 0xB2B2B2}, // 29 on byte 2: L 28, F 179
        {0x102040, 0x000000, 0, 0x0A152A},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ShadowedPixel(C.Background, C.Image, C.Kind), C.Expected)
            << std::hex << C.Background << " " << C.Image << " " << std::dec << C.Kind;
}

TEST(PixelArithmetic, FlatShadowMaskKeepsOnlyLightPixelsWhite) {
    struct Case {
        std::uint32_t P, Expected;
    };
    const Case Cases[] = {{0x000000, 0},
                          {0xFFFFFF, 0xFFFFFF},
                          {0xB5B5B5, 0xFFFFFF}, // 181 x 255 = 46155
                          {0xB4B4B4, 0},
                          {0x808080, 0}};
    // The limit lies between 180 x 255 = 45900 and 181 x 255 = 46155, so 0xB5 is the first grey
    // that becomes white.
    for (const Case& C : Cases)
        EXPECT_EQ(FlatShadowMaskPixel(C.P), C.Expected) << std::hex << C.P;
}

// Same rounding as BlendColors: 255 x 255 >> 8 = 254. Full red against full blue would show a
// carry from one of the two packed channels into the other.
TEST(PixelArithmetic, BlendPixelsPacksRedWithBlue) {
    EXPECT_EQ(BlendPixels(0xFF0000, 0x0000FF, 255), 0xFE0000u);
    EXPECT_EQ(BlendPixels(0x00FF00, 0x000000, 128), 0x007F00u);
    EXPECT_EQ(BlendPixels(0x204060, 0x604020, 0), 0x5F3F1Fu);
}

TEST(PixelArithmetic, LongwordRoutinesHonourCountsAndOverlap) {
    std::vector<std::uint32_t> Words = {1, 2, 3, 4, 5};
    FillLongwords(Words.data(), 0, 9);
    // A count of 0 or below has to leave the buffer alone.
    FillLongwords(Words.data(), -1, 9);
    EXPECT_EQ(Words, (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
    FillLongwords(Words.data() + 1, 2, 9);
    EXPECT_EQ(Words, (std::vector<std::uint32_t>{1, 9, 9, 4, 5}));
    // The target starts one word after the source and overlaps it. A plain copy from front to back
    // would spread the first 1 over the whole buffer, while the expected 1, 1, 9, 9, 4 needs each
    // word read before it is overwritten.
    MoveLongwords(Words.data(), Words.data() + 1, 4);
    EXPECT_EQ(Words, (std::vector<std::uint32_t>{1, 1, 9, 9, 4}));
    MoveLongwords(Words.data(), Words.data(), 5);
    MoveLongwords(Words.data() + 3, Words.data(), 0);
    EXPECT_EQ(Words, (std::vector<std::uint32_t>{1, 1, 9, 9, 4}));
}

} // namespace
