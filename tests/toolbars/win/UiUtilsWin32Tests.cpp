// Tests of the themes' painting routines, by pixel probes into a 32-bit DIB: fills and frames in fixed,
// system and no colour, the 3D frame and lines, the checker, and each image effect on an image with
// white, black, grey, key-coloured and transparent parts.
#include "toolbars/UiUtilsWin32.h"

#include "platform/win/ImgList.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/UiUtils.h"

#include <gtest/gtest.h>

using testhost::TDibSurface;

namespace {

// Checks painting routines by drawing into a small in-memory bitmap and reading pixels back. The
// base fixture puts a canvas on a bitmap filled with one background colour; the derived one adds
// an image list whose single image has bands of known colours. Probes are compared with fixed
// colours, with system colours, or with results of BlendPixels and ShadowedPixel. Two channel
// orders meet here: a TColor keeps red in its low byte and a bitmap pixel keeps blue there, so
// values cross over through Pixel and PixelOf.
constexpr TColor Background = 0x996633;
constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
constexpr TColor Grey = 0x808080;
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Green = 0x00FF00;
// The pixel 0x203241 of the effects' key colour, as a colour value.
constexpr TColor KeyColor = 0x413220;
constexpr TColor MaskColor = 0xFF00FF;

// Swapping red and blue undoes itself, so this and PixelOf do the same operation on different
// types. The pixel 0x336699 becomes the colour 0x996633, which is Background.
TColor Pixel(std::uint32_t P) {
    return static_cast<TColor>(SwapRedBlue(P));
}
std::uint32_t PixelOf(TColor C) {
    return SwapRedBlue(static_cast<std::uint32_t>(C));
}

// A surface with a canvas on it.
class PaintTest : public ::testing::Test {
protected:
    // Surface is declared before Canvas, so its DC exists by the time this body runs. The
    // destructor detaches the DC first, because Canvas is destroyed before the Surface that
    // supplied the handle.
    PaintTest() { Canvas.SetHandle(Surface.DC()); }
    ~PaintTest() override { Canvas.SetHandle(nullptr); }

    TDibSurface Surface{40, 30, Background};
    TCanvas Canvas;
};

TEST_F(PaintTest, FillPaintsFixedAndSystemColoursButNotNone) {
    // With clNone the fill reports false and must leave the surface as it was, so the whole
    // surface is compared.
    EXPECT_FALSE(FillRectColor(&Canvas, {0, 0, 40, 30}, clNone));
    EXPECT_TRUE(Surface.AllColor({0, 0, 40, 30}, Background));
    EXPECT_TRUE(FillRectColor(&Canvas, {2, 3, 10, 8}, Red));
    EXPECT_TRUE(Surface.AllColor({2, 3, 10, 8}, Red));
    // Counted over the whole surface, this also catches paint outside the rectangle: right and
    // bottom are exclusive, so columns 2 to 9 and rows 3 to 7 give 40 pixels.
    EXPECT_EQ(Surface.CountColor({0, 0, 40, 30}, Red), 8 * 5);
    EXPECT_TRUE(FillRectColorDC(Surface.DC(), {20, 20, 30, 25}, clBtnFace));
    EXPECT_TRUE(Surface.AllColor({20, 20, 30, 25}, static_cast<TColor>(::GetSysColor(COLOR_BTNFACE))));
    EXPECT_FALSE(FillRectColorDC(Surface.DC(), {0, 0, 40, 30}, clNone));
}

TEST_F(PaintTest, FrameShrinksTheRectangleEvenWhenItPaintsNothing) {
    TRect R{5, 5, 15, 12};
    // The last argument asks for R to be shrunk by one pixel on each side, and that happens for
    // clNone too, so nested frames keep their places when one of them has no colour.
    EXPECT_FALSE(FrameRectColor(&Canvas, R, clNone, true));
    EXPECT_EQ(R, (TRect{6, 6, 14, 11}));
    EXPECT_TRUE(Surface.AllColor({0, 0, 40, 30}, Background));
    EXPECT_TRUE(FrameRectColor(&Canvas, R, Blue, false));
    EXPECT_EQ(R, (TRect{6, 6, 14, 11}));
    // R is now 8 wide and 5 high: two rows of 8 and, between them, two columns of 3 make 22
    // pixels, with no corner counted twice.
    EXPECT_EQ(Surface.CountColor({0, 0, 40, 30}, Blue), 2 * 8 + 2 * 3);
    EXPECT_TRUE(Surface.AllColor({7, 7, 13, 10}, Background));
}

TEST_F(PaintTest, Frame3DDrawsTopLeftThenBottomRightAndShrinks) {
    TRect R{2, 2, 12, 10};
    DrawFrame3D(&Canvas, R, Red, clBtnShadow);
    EXPECT_EQ(R, (TRect{3, 3, 11, 9}));
    const auto Shadow = static_cast<TColor>(::GetSysColor(COLOR_BTNSHADOW));
    // The probe stops at column 10 because the top right corner belongs to the second colour. The
    // left column likewise stops at row 8, since the bottom row is drawn across its lower end.
    EXPECT_TRUE(Surface.AllColor({2, 2, 11, 3}, Red)) << "top row";
    EXPECT_TRUE(Surface.AllColor({2, 2, 3, 9}, Red)) << "left column";
    EXPECT_TRUE(Surface.AllColor({11, 2, 12, 10}, Shadow)) << "right column";
    EXPECT_TRUE(Surface.AllColor({2, 9, 12, 10}, Shadow)) << "bottom row, its left end included";
    EXPECT_TRUE(Surface.AllColor({3, 3, 11, 9}, Background));
    // The pixel just left of the bottom row shows that the line does not run one step too far.
    EXPECT_EQ(Surface.Pixel(1, 9), Background);
}

TEST_F(PaintTest, ColouredLineLeavesOutItsEndPoint) {
    // The line from column 1 to column 6 covers columns 1 to 5, so a caller who wants the last
    // pixel must pass one more. The pen keeps the line's colour afterwards.
    DrawColoredLine(&Canvas, 1, 1, 6, 1, Green);
    EXPECT_TRUE(Surface.AllColor({1, 1, 6, 2}, Green));
    EXPECT_EQ(Surface.Pixel(6, 1), Background);
    EXPECT_EQ(Canvas.Pen()->Color(), Green);
}

TEST_F(PaintTest, DitherIsAOnePixelCheckerWithTheForegroundOnEqualParity) {
    // The fourth argument lands where X and Y are both even or both odd: (4,4) and (5,5) are Blue,
    // (5,4) is Red.
    DitherRect(&Canvas, {4, 4, 12, 10}, Red, Blue);
    for (int Y = 4; Y < 10; ++Y)
        for (int X = 4; X < 12; ++X)
            EXPECT_EQ(Surface.Pixel(X, Y), (X % 2 == Y % 2) ? Blue : Red) << X << "," << Y;
    EXPECT_EQ(Surface.Pixel(3, 4), Background);
}

TEST(NearestBlendedColor, IsTheBlendOnAFullColourScreen) {
    HDC Screen = ::GetDC(nullptr);
    const int Bits = ::GetDeviceCaps(Screen, BITSPIXEL);
    ::ReleaseDC(nullptr, Screen);
    // On a screen with fewer colours the nearest colour may differ from the exact blend, so the
    // equality would prove nothing. The DC is already released, so skipping leaks nothing.
    if (Bits < 24)
        GTEST_SKIP() << "the screen shows " << Bits << " bits per pixel";
    EXPECT_EQ(NearestBlendedColor(0x123456, 0xABCDEF, 77), BlendColors(0x123456, 0xABCDEF, 77));
    // The equality must hold after this call as well, not just for the state the first blend
    // found.
    RecreateStockObjects();
    EXPECT_EQ(NearestBlendedColor(White, Black, 128), BlendColors(White, Black, 128));
}

// --- Image effects -----------------------------------------------------------------------------------------

// An 8 x 8 image in rows of two: white, black, grey, then key colour (left half) and transparent.
class ImageEffectTest : public PaintTest {
protected:
    static constexpr int RowsOf[] = {0, 2, 4, 6};

    ImageEffectTest() : Images(nullptr, 8, 8) {
        TBitmap Image;
        Image.SetSize(8, 8);
        TCanvas* C = Image.Canvas();
        const TColor Rows[] = {White, Black, Grey, MaskColor};
        for (int I = 0; I < 4; ++I) {
            C->Brush()->SetColor(Rows[I]);
            C->FillRect({0, 2 * I, 8, 2 * I + 2});
        }
        C->Brush()->SetColor(KeyColor);
        // Must follow the loop, which would otherwise paint over it. Columns 4 to 7 of the last
        // two rows keep the mask colour, which AddMasked turns transparent.
        C->FillRect({0, 6, 4, 8});
        Images.AddMasked(&Image, MaskColor);
    }

    // The colour of image row band Band (0 white .. 3 key and transparent) at Column, drawn at Origin.
    TColor At(int Band, int Column = 6) const { return Surface.Pixel(Origin.X + Column, Origin.Y + 2 * Band); }
    // Column 1 lies in the key-coloured left half and column 6 in the transparent right half, on
    // surface points (11,11) and (16,11).
    TColor KeyPart() const { return At(3, 1); }
    TColor TransparentPart() const { return At(3, 6); }

    // The same corner as Place, which at 20 x 20 is larger than the image. The probes therefore
    // also show that the image is drawn at the top left, neither centred nor stretched.
    const TPoint Origin{10, 5};
    const TRect Place{10, 5, 30, 25};
    TImageList Images;
};

TEST_F(ImageEffectTest, PlainIconIsTheImageListsOwnDrawing) {
    DrawImageListIcon(&Canvas, Place, &Images, 0, false);
    EXPECT_EQ(At(0), White);
    EXPECT_EQ(At(1), Black);
    EXPECT_EQ(At(2), Grey);
    EXPECT_EQ(KeyPart(), KeyColor);
    EXPECT_EQ(TransparentPart(), Background);
}

TEST_F(ImageEffectTest, DarkBackgroundIconSwapsLightAndDarkAndLightens) {
    DrawImageListIcon(&Canvas, Place, &Images, 0, true);
    // Lightness is turned round per channel: 0xFF gives 0x20, 0x80 gives 0xA0 and 0 gives 0xFF, so
    // white ends as dark grey and not as black.
    EXPECT_EQ(At(0), 0x202020);
    EXPECT_EQ(At(1), White);
    EXPECT_EQ(At(2), 0xA0A0A0);
    EXPECT_EQ(KeyPart(), Background) << "an image pixel of the key colour counts as transparent";
    EXPECT_EQ(TransparentPart(), Background);
}

TEST_F(ImageEffectTest, BlendedIconMixesWhereTheImagePaints) {
    DrawIconBlended(&Canvas, Place, &Images, 0, 100);
    // The expected values come from BlendPixels itself, so the test fixes the operands, their
    // order and the covered area, not the arithmetic. The key-coloured part is blended like the
    // rest here, while tinting leaves it out.
    const std::uint32_t Back = PixelOf(Background);
    EXPECT_EQ(At(0), Pixel(BlendPixels(PixelOf(White), Back, 100)));
    EXPECT_EQ(At(1), Pixel(BlendPixels(PixelOf(Black), Back, 100)));
    EXPECT_EQ(KeyPart(), Pixel(BlendPixels(PixelOf(KeyColor), Back, 100)));
    EXPECT_EQ(TransparentPart(), Background);
}

TEST_F(ImageEffectTest, TintedIconMixesTheImageWithTheColour) {
    DrawIconTinted(&Canvas, Place, &Images, 0, Red, 0);
    EXPECT_EQ(At(0), 0x0000FE) << "amount 0: the tint alone, one lower per channel";
    EXPECT_EQ(At(2), 0x0000FE);
    EXPECT_EQ(KeyPart(), Background);
    EXPECT_EQ(TransparentPart(), Background);

    // Drawn over the first result without a refill: the expected mix holds only image and tint, so
    // what lay beneath must not matter.
    DrawIconTinted(&Canvas, Place, &Images, 0, clBtnFace, 128);
    const std::uint32_t Face = PixelOf(static_cast<TColor>(::GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(At(0), Pixel(BlendPixels(PixelOf(White), Face, 128)));
    EXPECT_EQ(At(1), Pixel(BlendPixels(PixelOf(Black), Face, 128)));
}

TEST_F(ImageEffectTest, ShadowDarkensTheBackgroundUnderTheImage) {
    for (int Kind : {0, 1, 2}) {
        // The shadow is computed from the pixels already there, so without a refill each kind
        // would darken the result of the one before.
        Surface.Fill(Background);
        DrawIconShadow(&Canvas, Place, &Images, 0, Kind);
        const std::uint32_t Back = PixelOf(Background);
        EXPECT_EQ(At(0), Pixel(ShadowedPixel(Back, PixelOf(White), Kind))) << Kind;
        EXPECT_EQ(At(1), Pixel(ShadowedPixel(Back, PixelOf(Black), Kind))) << Kind;
        EXPECT_EQ(TransparentPart(), Background) << Kind;
    }
}

TEST_F(ImageEffectTest, FlatShadowPaintsTheDarkPixelsOnly) {
    DrawIconFlatShadow(&Canvas, Place, &Images, 0, Blue);
    EXPECT_EQ(At(0), Background) << "white";
    EXPECT_EQ(At(1), Blue) << "black";
    EXPECT_EQ(At(2), Blue) << "grey";
    // The key colour has no special meaning for this effect, whereas the full shadow below skips
    // it and does paint white.
    EXPECT_EQ(KeyPart(), Blue) << "dark, whatever its value";
    EXPECT_EQ(TransparentPart(), Background);
}

TEST_F(ImageEffectTest, FullShadowPaintsEveryPixelTheImagePaints) {
    DrawIconFullShadow(&Canvas, Place, &Images, 0, clBtnShadow);
    const auto Shadow = static_cast<TColor>(::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(0), Shadow);
    EXPECT_EQ(At(1), Shadow);
    EXPECT_EQ(At(2), Shadow);
    EXPECT_EQ(KeyPart(), Background);
    EXPECT_EQ(TransparentPart(), Background);
}

TEST_F(ImageEffectTest, ASmallRectangleCutsTheImageAtItsRightAndBottom) {
    const TRect Small{10, 5, 13, 8}; // 3 x 3: white rows and the first black row
    using TEffect = void (*)(TCanvas*, const TRect&, TCustomImageList*);
    // Lambdas without captures convert to one plain function pointer type, so effects with
    // different extra arguments can run through the same loop.
    const TEffect Effects[] = {
        [](TCanvas* C, const TRect& R, TCustomImageList* L) { DrawImageListIcon(C, R, L, 0, true); },
        [](TCanvas* C, const TRect& R, TCustomImageList* L) { DrawIconBlended(C, R, L, 0, 200); },
        [](TCanvas* C, const TRect& R, TCustomImageList* L) { DrawIconTinted(C, R, L, 0, Red, 10); },
        [](TCanvas* C, const TRect& R, TCustomImageList* L) { DrawIconShadow(C, R, L, 0, 0); },
        [](TCanvas* C, const TRect& R, TCustomImageList* L) { DrawIconFlatShadow(C, R, L, 0, Blue); },
        [](TCanvas* C, const TRect& R, TCustomImageList* L) { DrawIconFullShadow(C, R, L, 0, Blue); },
    };
    for (const TEffect& Effect : Effects) {
        Surface.Fill(Background);
        Effect(&Canvas, Small, &Images);
        // Subtracting the background left inside Small gives the untouched pixels outside it,
        // which must be all 1200 - 9 = 1191.
        const int Outside = Surface.CountColor({0, 0, 40, 30}, Background) - Surface.CountColor(Small, Background);
        EXPECT_EQ(Outside, 40 * 30 - 9);
        // The last pixel inside Small falls on image row 2, which is black. A white one would not
        // do, since the flat shadow leaves white unpainted.
        EXPECT_NE(Surface.Pixel(12, 7), Background);
    }
}

TEST_F(ImageEffectTest, EmptyRectanglesPaintNothing) {
    // The three calls cover zero width, a right edge left of the left edge, and zero height.
    DrawIconBlended(&Canvas, {10, 5, 10, 20}, &Images, 0, 200);
    DrawIconShadow(&Canvas, {10, 5, 5, 20}, &Images, 0, 1);
    DrawIconFullShadow(&Canvas, {10, 5, 20, 5}, &Images, 0, Blue);
    EXPECT_TRUE(Surface.AllColor({0, 0, 40, 30}, Background));
}

} // namespace
