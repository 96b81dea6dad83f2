// The gradient fill painted into a DIB (band count lowered by the size, colours at the ends, nested shapes,
// repainting after a resize, no bands at all) and the caption's label placement.
#include "controls/KitGradient.h"

#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

// Paints gradients and the gradient caption into an in-memory surface and compares pixels with
// band colours worked out by hand. PlaceGradient switches alignment off before it sets the bounds,
// so the size a test asks for is the size that gets painted. PaintControl must run before Steps is
// read where a lowered count is expected, as the tests look for that count after a painting.
// Colours are TColor values with blue in the high byte, so 0xFF0000 is the blue start colour and
// the expected values fall towards black.
class KitGradientTest : public ::testing::Test {
protected:
    THost Host;

    TKitGradient* PlaceGradient(TGradStyle Style, int Width, int Height) {
        auto* Gradient = new TKitGradient(Host.Form());
        Gradient->SetAlign(alNone);
        Gradient->SetParent(Host.Form());
        Gradient->SetBounds(10, 10, Width, Height);
        Gradient->SetStyle(Style);
        return Gradient;
    }
};

} // namespace

TEST_F(KitGradientTest, AnAlignedGradientFillsItsParent) {
    // SetAlign is not called here, unlike in PlaceGradient, so the size comes from the control's
    // default alignment.
    auto* Gradient = new TKitGradient(Host.Form());
    Gradient->SetParent(Host.Form());
    EXPECT_EQ(Gradient->Width(), Host->ClientWidth());
    EXPECT_EQ(Gradient->Height(), Host->ClientHeight());
}

TEST_F(KitGradientTest, AHorizontalGradientNarrowerThanItsStepsKeepsOneBandPerPixel) {
    auto* Gradient = PlaceGradient(grHorizontal, 40, 20);
    auto Surface = PaintControl(Gradient);
    EXPECT_EQ(Gradient->Steps(), 40);
    EXPECT_EQ(Surface->Pixel(0, 10), 0xFF0000);
    // Band 39 of 40 from 255 to 0: 255 - 39 * 6.375 = 6.375.
    EXPECT_EQ(Surface->Pixel(39, 10), 0x060000);
    // Widening after a painting shows that the count lowered to 40 does not rise again: 80 pixels
    // over 40 bands give two pixels to a band, so columns 2 and 3 share band 1 and column 79
    // belongs to band 39.
    Gradient->SetWidth(80);
    auto Wider = PaintControl(Gradient);
    EXPECT_EQ(Gradient->Steps(), 40) << "the lowered count is kept";
    EXPECT_EQ(Wider->Pixel(79, 10), 0x060000) << "bands two pixels wide after the resize";
    EXPECT_EQ(Wider->Pixel(2, 10), Wider->Pixel(3, 10));
}

TEST_F(KitGradientTest, AVerticalGradientRunsFromBlueAtTheTopTowardsBlack) {
    auto* Gradient = PlaceGradient(grVertical, 30, 200);
    auto Surface = PaintControl(Gradient);
    // Two rows of pure start colour in a height of 200 mean 100 bands, which puts row 199 in band
    // 99.
    EXPECT_TRUE(Surface->AllColor(Rect(0, 0, 30, 2), 0xFF0000));
    EXPECT_EQ(Surface->Pixel(15, 199), 0x030000) << "band 99: 255 - 99 * 2.55 = 2.55";
}

TEST_F(KitGradientTest, CentredShapesNestFromTheStartColourOutsideToTheEndColourInside) {
    struct TCase {
        TGradStyle Style;
        TColor Corner;
    };
    // Band 9 of 10 (255 - 9 * 25.5 = 25.5, to even 26) lies in the middle.
    for (const TCase& Case : {TCase{grPyramid, 0xFF0000}, TCase{grEllipse, 0xFF0000}, TCase{grMount, 0xFF0000}}) {
        auto* Gradient = PlaceGradient(Case.Style, 100, 20);
        auto Surface = PaintControl(Gradient);
        // The expected count of 10 is half of the 20-pixel height, as a nested shape loses a pixel
        // at both top and bottom per band.
        EXPECT_EQ(Gradient->Steps(), 10) << int(Case.Style);
        EXPECT_EQ(Surface->Pixel(0, 0), Case.Corner) << int(Case.Style);
        EXPECT_EQ(Surface->Pixel(50, 10), 0x1A0000) << int(Case.Style);
        // The form would otherwise keep the gradient at the same place under the next one.
        delete Gradient;
    }
}

TEST_F(KitGradientTest, WithoutStepsTheGradientShowsItsStartColour) {
    for (TGradStyle Style : {grHorizontal, grEllipse}) {
        auto* Gradient = PlaceGradient(Style, 40, 20);
        Gradient->SetSteps(0);
        auto Surface = PaintControl(Gradient);
        EXPECT_TRUE(Surface->AllColor(Rect(0, 0, 40, 20), 0xFF0000)) << int(Style);
        delete Gradient;
    }
}

TEST_F(KitGradientTest, TheCaptionWidensAShortLabelToItsMarginsAndCentresALongOne) {
    auto* Caption = new TKitGradientCaption(Host.Form());
    Caption->SetParent(Host.Form());
    EXPECT_EQ(Caption->LabelCaption(), "Put your text here ...");
    EXPECT_EQ(Caption->Width(), 285);
    EXPECT_EQ(Caption->Label()->Left(), 10);
    EXPECT_EQ(Caption->Label()->Width(), 285 - 20);
    EXPECT_EQ(Caption->Label()->Top(), 8);

    // A negative margin is clamped to 0, so the label takes the full 285 pixels. The margin goes
    // back to 10 afterwards because the 265 below is 285 - 2 * 10.
    Caption->SetLabelLeft(-5);
    EXPECT_EQ(Caption->LabelLeft(), 0);
    EXPECT_EQ(Caption->Label()->Width(), 285);
    Caption->SetLabelLeft(10);

    const AnsiString Long = "A caption far too long to fit inside the bar of the side panel page";
    Caption->SetLabelCaption(Long);
    const int TextWidth = TextExtentOf(Caption->LabelFont(), Long).cx;
    // The centring rule applies when the text is wider than the space between the margins; a font
    // giving a shorter text would make the next two checks meaningless.
    ASSERT_GT(TextWidth, 265);
    EXPECT_EQ(Caption->Label()->Width(), TextWidth);
    // Left goes negative once the text is wider than the bar: a width of 305 gives (285 - 305) / 2
    // = -10.
    EXPECT_EQ(Caption->Label()->Left(), (285 - TextWidth) / 2);

    Caption->SetLabelColor(clRed);
    EXPECT_FALSE(Caption->Label()->Transparent());
    Caption->SetLabelColor(clNone);
    EXPECT_TRUE(Caption->Label()->Transparent());
}

TEST_F(KitGradientTest, TheCaptionPaintsItsBarUnderAWhiteLabel) {
    auto* Caption = new TKitGradientCaption(Host.Form());
    Caption->SetParent(Host.Form());
    Caption->SetLabelCaption("Wide label text WWW");
    // Lime is the background behind the caption, so a single lime pixel left over would show a
    // spot that the bar does not cover.
    auto Surface = PaintControl(Caption, clLime);
    EXPECT_EQ(Surface->Pixel(0, 2), 0x000000);
    EXPECT_GT(Surface->CountColor(Rect(10, 8, 200, 25), 0xFFFFFF), 20) << "white text";
    EXPECT_EQ(Surface->CountColor(Rect(0, 0, 285, 30), clLime), 0);
}
