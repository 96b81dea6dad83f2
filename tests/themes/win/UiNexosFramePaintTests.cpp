// Pixel probes of the Nexos family's surfaces and frames, for each theme: striped backgrounds and their alignment
// under a clip, the gradients as buttons show them, chamfered outlines, popup borders, docked toolbars with their
// edges, grips and close buttons, floating captions and close buttons by option and state, the status bar, dock-panel
// frames, scroll buttons and check and radio boxes.
#include "tests/themes/win/NexosTesting.h"

#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"

#include <algorithm>
#include <vector>

using namespace nexostest;

namespace {

using K = TUiColorKind;
using S = TUiButtonState;

using NexosViews = NexosPaint;
// GoogleTest instantiates parameterized tests by suite name, so each fixture below needs an
// instantiation of its own. A fixture derived from NexosPaint does not inherit this one, and its
// TEST_P bodies would not run on the strength of it.
INSTANTIATE_TEST_SUITE_P(Themes, NexosViews, BothThemes(), ThemeNameOf);

// --- Backgrounds ------------------------------------------------------------------------------------------------

// The rows of one period of a bar's stripes: Nexos3 dark, plain, light, plain; Nexos4 dark, light, plain.
std::vector<TColor> Period(bool Nexos3, TColor Plain, TColor Dark, TColor Light) {
    // Callers index the result by row modulo its size, so the number of entries is the period: row
    // 5 is entry 1 of four in Nexos3 and entry 2 of three in Nexos4, plain in both.
    if (Nexos3)
        return {Dark, Plain, Light, Plain};
    return {Dark, Light, Plain};
}

TEST_P(NexosViews, BarsAreStripedFromTheTopOfTheirRectangle) {
    const TColor Bar = Pick<TColor>(0xF7F7F7, 0xF4F4F4);
    // The dark row lies 8 levels below the bar in both themes: 0xF7 gives 0xEF and 0xF4 gives
    // 0xEC. The light row is 8 above Nexos4's bar, 0xFC, and reaches white in Nexos3.
    const std::vector<TColor> Rows = Period(Is3(), Bar, Pick(GreyOf(0xEF), GreyOf(0xEC)), Pick(White, GreyOf(0xFC)));
    Theme->PaintBackground(&Canvas, {}, {0, 0, 40, 16}, {0, 0, 40, 16}, Bar, false, uvtToolbar);
    // Sixteen rows are four whole periods in Nexos3 but five periods and one row in Nexos4, so row
    // 15 is plain in the one and dark in the other.
    for (int Y = 0; Y < 16; ++Y)
        EXPECT_TRUE(Surface.AllColor({0, Y, 40, Y + 1}, Rows[static_cast<std::size_t>(Y) % Rows.size()]))
            << "row " << Y;
    // The two areas together are all of the surface outside the rectangle. Neither count can be
    // negative, so a sum of 0 means that both are 0.
    EXPECT_EQ(Painted({0, 16, 96, 64}) + Painted({40, 0, 96, 16}), 0);
}

// Stripes must be counted from the rectangle's top and not from the clip's, or a partial repaint
// would show a seam against the rows already on screen.
TEST_P(NexosViews, AClippedBackgroundKeepsItsStripesAlignedAndPaintsOnlyInsideTheClip) {
    const TColor Bar = Pick<TColor>(0xF7F7F7, 0xF4F4F4);
    const std::vector<TColor> Rows = Period(Is3(), Bar, Pick(GreyOf(0xEF), GreyOf(0xEC)), Pick(White, GreyOf(0xFC)));
    // The clip reaches past the rectangle to the right and below, so what may be painted is the
    // intersection of the two, (10, 5) to (40, 30).
    Theme->PaintBackground(&Canvas, {}, {0, 0, 40, 30}, {10, 5, 96, 64}, Bar, false, uvtMenuBar);
    // The areas above, left of, right of and below that intersection. They overlap at the corners,
    // where a stray pixel would count twice, which does no harm when the expected sum is 0.
    EXPECT_EQ(Painted({0, 0, 96, 5}) + Painted({0, 5, 10, 30}) + Painted({40, 0, 96, 64}) + Painted({0, 30, 96, 64}),
              0);
    // Row 5, the first inside the clip, must be plain in both themes: 5 % 4 is 1 and 5 % 3 is 2.
    // Stripes counted from the clip would make it dark.
    for (int Y = 5; Y < 30; ++Y)
        EXPECT_EQ(At(20, Y), Rows[static_cast<std::size_t>(Y) % Rows.size()]) << "row " << Y;
}

TEST_P(NexosViews, DarkerColoursGetALighterLightRow) {
    // Luminance 128: three steps of twenty below 200.
    Theme->PaintBackground(&Canvas, {}, {0, 0, 40, 12}, {0, 0, 40, 12}, GreyOf(0x80), false, uvtToolbar);
    // The dark row keeps its distance of 8 whatever the bar's luminance: 0x80 less 8 is 0x78.
    EXPECT_EQ(At(5, 0), GreyOf(0x78));
    // The first light row is row 2 in Nexos3 and row 1 in Nexos4. The 3 is (200 - 128) / 20 in
    // whole steps, so the expected greys are 0x8E and 0x8B.
    EXPECT_EQ(At(5, Pick(2, 1)), Pick(GreyOf(0x80 + 3 + 11), GreyOf(0x80 + 3 + 8)));
}

TEST_P(NexosViews, PlainViewsTransparencyAndTheLowColourDisplay) {
    struct ViewCase {
        const char* Name;
        TUiViewType ViewType;
        bool Transparent;
        bool LowColour;
        int Painted;  // pixels of the 40 x 12 rectangle
        bool Striped; // its second period starts with a darker row
    };
    // Transparency wins over the view type: a transparent background paints nothing, striped or
    // plain. On a low-colour display the whole rectangle is still filled, but only Nexos4 shows a
    // row that differs from the bar.
    const ViewCase Cases[] = {
        {"dock panel", uvtDockPanelKind | uvtToolbar, false, false, 480, false},
        {"toolbar with item transparency off", uvtToolbar | uvtItemTransparencyOff, false, false, 480, false},
        {"popup menu", uvtPopupMenu, false, false, 480, true},
        {"transparent, striped", uvtToolbar, true, false, 0, false},
        {"transparent, plain", uvtDockPanelKind | uvtToolbar, true, false, 0, false},
        {"low-colour display", uvtToolbar, false, true, 480, !Is3()},
    };
    // LowColorDisplay outlives the test, so its value is kept here and put back straight after
    // each paint, before the checks and before other tests can see it.
    const bool Saved = LowColorDisplay;
    for (const ViewCase& C : Cases) {
        Surface.Fill(Ground);
        LowColorDisplay = C.LowColour;
        Theme->PaintBackground(&Canvas, {}, {0, 0, 40, 12}, {0, 0, 40, 12}, GreyOf(0xF0), C.Transparent, C.ViewType);
        LowColorDisplay = Saved;
        EXPECT_EQ(Painted({0, 0, 96, 64}), C.Painted) << C.Name;
        // Where nothing is painted the probed pixel is still Ground, which says nothing about
        // stripes.
        if (C.Painted) {
            // Row 4 is a dark row in Nexos3 (4 % 4 is 0) and a light one in Nexos4 (4 % 3 is 1).
            // Either differs from the bar's 0xF0, while a plain background does not.
            EXPECT_EQ(At(5, 4) != GreyOf(0xF0), C.Striped) << C.Name;
        }
    }
}

TEST_P(NexosViews, EmptyAreasPaintNothingAndTinyGradientsStayInTheirRectangle) {
    Theme->PaintBackground(&Canvas, {}, {10, 10, 40, 10}, {0, 0, 96, 64}, GreyOf(0xF0), false, uvtToolbar);
    // The rectangle ends at x 40 and the clip starts at x 50, so their intersection is empty
    // although neither of them is.
    Theme->PaintBackground(&Canvas, {}, {10, 10, 40, 30}, {50, 0, 96, 64}, GreyOf(0xF0), false, uvtToolbar);
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0) << "an empty rectangle, and a clip beside the rectangle";
    // Buttons one to five pixels tall: their gradients run over no, one, two and three rows inside.
    for (int Height = 1; Height <= 5; ++Height) {
        // The four states take different gradients, and each has to cope with a run too short to
        // divide into steps.
        for (const TUiItemInfo& Item :
             {With(ToolbarButton(), false, false, uhkHot), With(ToolbarButton(), true, false, uhkHot),
              With(ToolbarButton(), false, true, uhkNone), With(ToolbarButton(), false, true, uhkHot)}) {
            Surface.Fill(Ground);
            const TRect R{10, 10, 30, 10 + Height};
            Theme->PaintItemButton(&Canvas, R, Item);
            // Equal counts mean that no pixel outside R was painted. What appears inside is left
            // open, so a change in how tiny buttons look does not fail here, but painting past
            // their edge does.
            EXPECT_EQ(Painted({0, 0, 96, 64}), Painted(R)) << Height << " pixels";
        }
    }
}

// --- Gradients and outlines, as buttons show them ---------------------------------------------------------------

TEST_P(NexosViews, TheThreeStopGradientRunsThroughItsStopsAndPastTheLastOne) {
    // GTEST_SKIP returns from the test body, so the rest runs for Nexos3 only.
    if (!Is3())
        GTEST_SKIP() << "Nexos4 has no three-stop gradient";
    // The phase length is a whole division, 20 / 3 = 6. Three phases cover 18 rows, which puts the
    // last stop on row 18 and leaves row 19 to continue the third phase's slope.
    Theme->PaintItemButton(&Canvas, ButtonRect, With(ToolbarButton(), false, false, uhkHot));
    // Twenty rows: phases of six rows meeting at rows 6 and 12, the last row a step beyond the last stop.
    EXPECT_EQ(At(Column, InsideTop), BlueStops[0]);
    EXPECT_EQ(At(Column, InsideTop + 6), BlueStops[1]);
    EXPECT_EQ(At(Column, InsideTop + 12), BlueStops[2]);
    EXPECT_EQ(At(Column, InsideTop + 18), BlueStops[3]);
    EXPECT_EQ(At(Column, InsideBottom), 0xFFFF8A) << "extrapolated and clamped";
}

// The run has to be over by the tenth of the twenty rows; from there to the last row no step may
// fall back from white.
TEST_P(NexosViews, TheOvershootOfWhiteOverSilverRisesToWhiteAtTheMiddleAndStaysThere) {
    Theme->PaintItemButton(&Canvas, ButtonRect, With(ToolbarButton(), true, false, uhkHot));
    EXPECT_EQ(At(Column, InsideTop), GreyC0);
    const TColor Rising = At(Column, InsideTop + 4);
    // For greys the packed colour value grows with the level, so a plain integer comparison orders
    // them.
    EXPECT_GT(Rising, GreyC0);
    EXPECT_LT(Rising, White);
    // The columns stop two pixels short of the inside on either side, which keeps the probe clear
    // of the corners.
    EXPECT_TRUE(Surface.AllColor({13, InsideTop + 10, 31, InsideBottom + 1}, White));
}

TEST_P(NexosViews, OutlinesCutTheirCornersAndStayInTheirRectangle) {
    Theme->PaintItemButton(&Canvas, ButtonRect, With(ToolbarButton(), false, false, uhkHot));
    // The fifth point lies beside the top left corner: the cut takes more than the corner pixel
    // itself.
    for (const TPoint& Corner : {TPoint{10, 10}, TPoint{33, 10}, TPoint{10, 31}, TPoint{33, 31}, TPoint{11, 10}})
        EXPECT_EQ(At(Corner.X, Corner.Y), Ground) << Corner.X << "," << Corner.Y;
    const TColor Frame = Button(S::Hot, K::Frame);
    // The top edge starts at x 12 and the left edge at y 12, and the pixel (11, 11) joins them
    // diagonally.
    for (const TPoint& Edge : {TPoint{12, 10}, TPoint{31, 10}, TPoint{11, 11}, TPoint{10, 12}, TPoint{33, 29}})
        EXPECT_EQ(At(Edge.X, Edge.Y), Frame) << Edge.X << "," << Edge.Y;
    EXPECT_EQ(Painted({0, 0, 96, 64}), Painted(ButtonRect));
}

// --- Popup borders ----------------------------------------------------------------------------------------------

TEST_P(NexosViews, APopupBorderOpensWhereItsParentItemTouchesIt) {
    struct JointCase {
        const char* Name;
        TRect Parent;
        int From, To; // the joint's columns on the top border row
    };
    // The joint is the overlap of parent and popup, less one pixel at each end for the border. A
    // parent from -10 to 80 over a popup from 0 to 60 gives 1 to 59; one from 10 to 30 gives 11 to
    // 29.
    const JointCase Cases[] = {
        {"an item wider than the popup", {-10, -20, 80, 1}, 1, 59},
        {"an item narrower than the popup", {10, -20, 30, 1}, 11, 29},
    };
    for (const JointCase& C : Cases) {
        Surface.Fill(Ground);
        TUiPopupInfo Popup;
        // Both parents end at y 1, so they overlap the popup's top border row by exactly one
        // pixel; this contact is what opens the joint.
        Popup.ParentRect = C.Parent;
        Theme->PaintPopupFrame(&Canvas, {0, 0, 60, 40}, Popup);
        EXPECT_EQ(At(30, 20), Entry(uccPopupColor)) << C.Name;
        EXPECT_EQ(At(0, 20), Entry(uccPopupBorderColor)) << C.Name;
        EXPECT_TRUE(Surface.AllColor({C.From, 0, C.To, 1}, Entry(uccToolbarColor))) << C.Name;
        // The pixels on either side of the joint keep the border's colour. For the wide item they
        // are the popup's own corners, columns 0 and 59.
        EXPECT_EQ(At(C.From - 1, 0), Entry(uccPopupBorderColor)) << C.Name;
        EXPECT_EQ(At(C.To, 0), Entry(uccPopupBorderColor)) << C.Name;
    }
}

// --- Docked toolbars --------------------------------------------------------------------------------------------

TUiToolbarInfo Toolbar(TUiViewType ViewType, bool Vertical = false) {
    TUiToolbarInfo Info;
    Info.ViewType = ViewType;
    Info.IsVertical = Vertical;
    return Info;
}

TEST_P(NexosViews, AMenuBarIsStripedAboveItsRectangleWithAGreyBottomLine) {
    Theme->PaintToolbarFrame(&Canvas, {0, 10, 60, 30}, Toolbar(uvtMenuBar));
    // The frame rises two rows (Nexos4 one) above its rectangle; its stripes start there.
    const int Top = Pick(8, 9);
    EXPECT_EQ(Painted({0, 0, 96, Top}), 0);
    // The row at the raised top is already the dark row, 8 levels below the bar's colour.
    EXPECT_EQ(At(20, Top), Sys(LightenColor(Entry(uccMenuBarColor), -8)));
    EXPECT_TRUE(Surface.AllColor({0, 29, 60, 30}, Grey80));
    // The right edge stops at row 28, because row 29 belongs to the bottom line, which runs the
    // full width in a darker grey.
    EXPECT_TRUE(Surface.AllColor({59, Top + 1, 60, 29}, GreyA0));
}

TEST_P(NexosViews, ToolbarEdgesSolidOrDotted) {
    Theme->PaintToolbarFrame(&Canvas, {0, 10, 60, 30}, Toolbar(uvtToolbar));
    const int Top = Pick(8, 9);
    EXPECT_NE(At(0, 29), GreyA0) << "the bottom line starts one pixel in";
    EXPECT_TRUE(Surface.AllColor({1, 29, 60, 30}, GreyA0));
    // Both picks land on the same row, 8 + 3 and 9 + 2, which is y 11, one pixel below the
    // rectangle's own top. The right line therefore does not follow the frame's rise, and the next
    // check finds y 10 free of it.
    EXPECT_TRUE(Surface.AllColor({59, Top + Pick(3, 2), 60, 29}, GreyA0));
    EXPECT_NE(At(59, Top + Pick(2, 1)), GreyA0);

    Surface.Fill(Ground);
    Options().SolidToolbarEdges = false;
    Theme->PaintToolbarFrame(&Canvas, {0, 10, 60, 30}, Toolbar(uvtToolbar));
    // Every third pixel from x 0 is a dot. The loop ends before column 59, where the right edge
    // runs, so the shared corner is not probed.
    for (int X = 0; X < 59; ++X)
        EXPECT_EQ(At(X, 29) == GreyA0, X % 3 == 0) << "bottom, x " << X;
    // Unlike the solid line, the dotted one starts at the raised top and counts its threes from
    // there.
    for (int Y = Top; Y < 29; ++Y)
        EXPECT_EQ(At(59, Y) == GreyA0, (Y - Top) % 3 == 0) << "right, y " << Y;
}

TEST_P(NexosViews, AVerticalNexos3ToolbarDoesNotRise) {
    Theme->PaintToolbarFrame(&Canvas, {10, 10, 36, 60}, Toolbar(uvtToolbar, true));
    // Upright, Nexos3 starts at the rectangle's own row 10, while Nexos4 still rises to row 9.
    EXPECT_EQ(Painted({0, 0, 96, Pick(10, 9)}), 0);
    // Without this check the one before it would also pass if nothing had been painted at all.
    EXPECT_NE(At(20, Pick(10, 9)), Ground);
}

// The expected shades go through BlendColors like this, so they follow its rounding instead of
// repeating it in literals.
TColor GripDot(TColor Partner, int Weight) {
    return BlendColors(GreyC0, Partner, Weight);
}

TEST_P(NexosViews, GripDotsMakeRoomForTheCloseButton) {
    TUiToolbarInfo Info = Toolbar(uvtToolbar);
    Info.AllowDrag = true;
    Info.CloseButtonState = ucbShown | ucbHot;
    Theme->PaintToolbarFrame(&Canvas, {0, 0, 90, 40}, Info);
    // The grip (2, T, 16, 38) after the frame: a close square of 13 pixels at its top, the dots below it, in pairs.
    const int T = Pick(1, 2);
    const TColor Dark64 = GripDot(Grey80, 64);
    // The square runs from (2, T) to (14, T + 12). The handle is 14 pixels wide, from 2 to 16, and
    // the square's side is one less, 13.
    EXPECT_EQ(At(2, T), Button(S::Hot, K::Frame));
    EXPECT_EQ(At(14, T + 12), Button(S::Hot, K::Frame));
    EXPECT_EQ(At(3, T + 1), Button(S::Hot, K::Fill));
    EXPECT_NE(At(15, T), Button(S::Hot, K::Frame)) << "the square's side is the handle less one";
    for (int Y = T + 13; Y < T + 16; ++Y)
        EXPECT_NE(At(7, Y), Dark64) << "no dot under the square, y " << Y;
    // The dots stand four pixels apart both ways, in columns 7 and 11, and the first row comes
    // three pixels below the square.
    for (const TPoint& Dot : {TPoint{7, T + 16}, TPoint{11, T + 16}, TPoint{7, T + 20}, TPoint{11, T + 28}})
        EXPECT_EQ(At(Dot.X, Dot.Y), Dark64) << Dot.X << "," << Dot.Y;
    // A dot is shaded: its top left pixel is the darkest, the next one along the row a weaker
    // blend, and the pixel two right and two down a blend toward white.
    EXPECT_EQ(At(8, T + 16), GripDot(Grey80, 48));
    EXPECT_EQ(At(9, T + 18), GripDot(White, 128));
    // T + 32 is on the four-pixel grid, so only the end of the run keeps a dot from standing here.
    EXPECT_NE(At(7, T + 32), Dark64) << "the dots end five pixels above the grip's bottom";

    // Across a vertical toolbar the dots stop before the square at the right end.
    Surface.Fill(Ground);
    // Info keeps its drag and close button settings from above; only the orientation and the
    // grip's style change.
    Info.IsVertical = true;
    Info.DragHandleStyle = udhSingle;
    Theme->PaintToolbarFrame(&Canvas, {0, 0, 26, 60}, Info);
    const int VT = Pick(3, 2);
    EXPECT_EQ(At(6, VT + 5), Dark64);
    // The next dot of the four-pixel step would start at x 10 and run into the square, whose left
    // edge is x 11, so it has to be left out.
    EXPECT_NE(At(10, VT + 5), Dark64);
    EXPECT_NE(At(6, VT + 9), Dark64) << "a single grip has no second row";
    EXPECT_EQ(At(11, VT), Button(S::Hot, K::Frame));
}

// --- Floating windows -------------------------------------------------------------------------------------------

TUiWindowInfo Floating(std::uint32_t RedrawPart = urpFrame | urpCaption | urpCloseButton) {
    TUiWindowInfo Info;
    Info.ViewType = uvtToolbar | uvtFloating;
    // The client width and the two side borders have to add up to the fixture's frame: 70 + 2 * 3
    // = 76.
    Info.ClientWidth = 70;
    Info.ShowCaption = true;
    Info.FloatingBorderSize = {3, 3};
    Info.CloseButtonState = ucbShown;
    Info.RedrawPart = RedrawPart;
    Info.Caption = "";
    Info.Active = true;
    return Info;
}

// Fixture for floating windows. The caption height is a system metric that varies between
// machines, so the tests derive their probe points from the rectangles here and not from fixed
// numbers.
class NexosFloating : public NexosPaint {
protected:
    // The painter draws one line in whatever colour the caller's brush has, so the brush gets a
    // colour that stands out from the theme's own.
    NexosFloating() { Canvas.Brush()->SetColor(clFuchsia); }

    // Members are initialised in the order of their declaration, so this one must stay above the
    // rectangles computed from it.
    const int H = ::GetSystemMetrics(SM_CYSMCAPTION);
    const TRect Frame{0, 0, 76, 56};
    // The caption strip without the close button, and the close button.
    const TRect Caption{3, 3, 73 - (H - 1), 3 + H - 1};
    // The square's side is one less than the caption height, which leaves a row for the line
    // beneath. With a height of 20 it is {54, 3, 73, 22}, 19 pixels each way, and the caption ends
    // at x 54 where it begins.
    const TRect Close{73 - (H - 1), 3, 73, 3 + H - 1};
    // A pixel of the close cross, and one just inside its frame.
    TPoint Cross() const { return {(Close.Left + Close.Right - 7) / 2 + 3, (Close.Top + Close.Bottom - 7) / 2 + 3}; }
};
INSTANTIATE_TEST_SUITE_P(Themes, NexosFloating, BothThemes(), ThemeNameOf);

TEST_P(NexosFloating, TheFrameRingAndItsRoundedInnerCorners) {
    Theme->PaintFloatingFrame(&Canvas, Frame, Floating());
    EXPECT_EQ(At(0, 30), Pick(GreyC0, GreyOf(0x99)));
    EXPECT_EQ(At(1, 30), Pick(GreyC0, GreyOf(0x99)));
    // Just outside the inside, a line in the colour the caller's brush had rounds its corners.
    EXPECT_EQ(At(2, 30), Sys(clFuchsia));
    EXPECT_EQ(At(3, 2), Sys(clFuchsia));
    EXPECT_EQ(At(2, 2), Pick(GreyC0, GreyOf(0x99))) << "the corner is cut";
    EXPECT_EQ(At(3 + H, 3 + H - 1), Sys(clFuchsia)) << "the line under the caption";
}

TEST_P(NexosFloating, TheCaptionIsAGradientOrStripedAsTheOptionSays) {
    for (bool Gradient : {true, false}) {
        Surface.Fill(Ground);
        Options().GradientCaptions = Gradient;
        Theme->PaintFloatingFrame(&Canvas, Frame, Floating());
        const int Last = Caption.Bottom - 1;
        if (!Gradient) {
            EXPECT_EQ(At(20, Caption.Top), Sys(LightenColor(Entry(uccToolbarColor), -8))) << "stripes";
            // The probe ends where the close button begins; only the caption's own part of the
            // last row is checked.
            EXPECT_TRUE(Surface.AllColor({Caption.Left, Last, Caption.Right, Last + 1}, GreyA0)) << "edge line";
        } else if (Is3()) {
            EXPECT_EQ(At(20, Caption.Top), BlueStops[0]);
            EXPECT_EQ(At(Caption.Left, Last), White) << "the corner pixel";
            EXPECT_EQ(At(Close.Right - 1, Last), White) << "the close button's corner pixel";
        } else {
            // The light accent's overshoot under white.
            EXPECT_EQ(At(20, Caption.Top), White);
            // The exact shade depends on the caption's height, so the check asks only which of the
            // two ends of the run the last row is nearer to.
            EXPECT_LT(GetColorDistance(At(20, Last), LightAccent()), GetColorDistance(At(20, Last), White));
        }
    }
}

TEST_P(NexosFloating, CloseButtonsByOptionAndState) {
    // Ground stands for the caption's background, Run for Nexos4's pushed gradient from the accent.
    constexpr TColor Run = 0x010101;
    struct CloseCase {
        const char* Name;
        bool Gradient;
        std::uint32_t State;
        TColor Frame3, Frame4;   // on the square's left edge
        TColor Inside3, Inside4; // just inside the frame
        TColor Cross3, Cross4;
    };
    // In the gradient captions the two themes differ in frame and cross, and Nexos4's pushed cross
    // turns black on the accent. In the striped captions both give the same colours. At rest
    // neither draws a frame or a fill.
    const CloseCase Cases[] = {
        {"gradient, hot", true, ucbHot, Grey80, Black, Ground, Ground, Black, White},
        {"gradient, pushed", true, ucbPushed, Grey80, Accent(), Ground, Run, White, Black},
        {"gradient, at rest", true, 0, Ground, Ground, Ground, Ground, Black, White},
        {"striped, hot", false, ucbHot, Grey80, Grey80, White, White, Black, Black},
        {"striped, pushed", false, ucbPushed, Grey80, Grey80, GreyC0, GreyC0, White, White},
        {"striped, at rest", false, 0, Ground, Ground, Ground, Ground, Black, Black},
    };
    // Four rows below the top, the probe is clear of the square's corners.
    const TPoint Edge{Close.Left, Close.Top + 4};
    const TPoint Inside{Close.Left + 1, Close.Top + 1};
    for (const CloseCase& C : Cases) {
        Options().GradientCaptions = C.Gradient;
        // The caption's background alone first, to tell it from what the button paints.
        TUiWindowInfo Info = Floating();
        // With no shown bit the button is not drawn, and the two pixels read next are the bare
        // caption. A row that expects Ground is compared with them, as the background at these
        // points is not one fixed colour.
        Info.CloseButtonState = 0;
        Surface.Fill(Ground);
        Theme->PaintFloatingFrame(&Canvas, Frame, Info);
        const TColor EdgeBackground = At(Edge.X, Edge.Y);
        const TColor InsideBackground = At(Inside.X, Inside.Y);
        Surface.Fill(Ground);
        Info.CloseButtonState = ucbShown | C.State;
        Theme->PaintFloatingFrame(&Canvas, Frame, Info);
        // From here to the end of the loop body Frame is this colour and hides the fixture's
        // rectangle, so a further paint call would have to come before this line.
        const TColor Frame = Pick(C.Frame3, C.Frame4);
        const TColor InsideColor = Pick(C.Inside3, C.Inside4);
        EXPECT_EQ(At(Edge.X, Edge.Y), Frame == Ground ? EdgeBackground : Sys(Frame)) << C.Name;
        // Run is a marker and never an expected pixel, so it must stay different from the colours
        // used in the table. One step into the gradient the shade is only required to be nearer
        // the accent than white.
        if (InsideColor == Run) {
            EXPECT_LT(GetColorDistance(At(Inside.X, Inside.Y), Accent()),
                      GetColorDistance(At(Inside.X, Inside.Y), White))
                << C.Name;
        } else {
            EXPECT_EQ(At(Inside.X, Inside.Y), InsideColor == Ground ? InsideBackground : InsideColor) << C.Name;
        }
        // Cross() is the centre of a cross seven pixels wide: in a square from 54 to 73, (54 + 73
        // - 7) / 2 + 3 is 63, its middle column.
        EXPECT_EQ(At(Cross().X, Cross().Y), Pick(C.Cross3, C.Cross4)) << C.Name;
    }
}

TEST_P(NexosFloating, AnInactiveWindowsCloseButtonRestsInTheInactiveRowWhateverTheMouseDoes) {
    Options().GradientCaptions = false;
    TUiWindowInfo Info = Floating();
    Info.Active = false;
    // Hot and pushed are both set to show that inactivity outranks them: the colours expected are
    // those of the disabled state.
    Info.CloseButtonState = ucbShown | ucbHot | ucbPushed;
    Theme->PaintFloatingFrame(&Canvas, Frame, Info);
    EXPECT_EQ(At(Close.Left, Close.Top + 4), Button(S::Disabled, K::Frame));
    EXPECT_EQ(At(Close.Left + 1, Close.Top + 1), Button(S::Disabled, K::Fill));
    EXPECT_EQ(At(Cross().X, Cross().Y), Black);
    EXPECT_EQ(At(0, 30), Pick(GreyC0, GreyOf(0x99))) << "the inactive row's frame";
}

TEST_P(NexosFloating, RedrawingTheCloseButtonAlonePaintsOnlyItsSquareAndTheLineUnderIt) {
    Theme->PaintFloatingFrame(&Canvas, Frame, Floating(urpCloseButton));
    // The line is one pixel longer than the square is wide. With a caption height of 20 the sum is
    // 19 * 19 + 19 + 1 = 381.
    EXPECT_EQ(Painted({0, 0, 96, 64}), Close.Width() * Close.Height() + Close.Width() + 1);
    EXPECT_NE(At(Close.Left + 1, Close.Top + 1), Ground);
}

TEST_P(NexosFloating, AGlowingCaptionHasAHaloOfTheLightAccent) {
    // Stripes keep Nexos4's gradient, which runs through the light accent, out of the count. The
    // first paint confirms that the caption holds none of that colour until the glow is switched
    // on.
    Options().GradientCaptions = false;
    TUiWindowInfo Info = Floating();
    Info.Caption = "Tools";
    Theme->PaintFloatingFrame(&Canvas, Frame, Info);
    EXPECT_EQ(Surface.CountColor(Caption, LightAccent()), 0);
    EXPECT_GT(Surface.CountColor(Caption, Black), 0) << "the text";
    Options().CaptionGlow = true;
    Theme->PaintFloatingFrame(&Canvas, Frame, Info);
    // How many pixels the halo and the text cover depends on the font, so the checks are lower
    // bounds.
    EXPECT_GT(Surface.CountColor(Caption, LightAccent()), 10);
    EXPECT_GT(Surface.CountColor(Caption, Black), 0) << "the text over its halo";
}

// --- Status bar -------------------------------------------------------------------------------------------------

TEST_P(NexosViews, TheStatusBarBackgroundAndItsPaneSeparators) {
    Theme->PaintStatusBar(&Canvas, {0, 0, 60, 20}, usbBackground);
    EXPECT_TRUE(Surface.AllColor({0, 0, 60, 1}, Pick(Grey80, Sys(LightenColor(Entry(uccToolbarColor), -8)))));
    // The second period starts four rows down in Nexos3 and three in Nexos4, so this is a dark row
    // in both. It shows that the stripes are counted from the bar's top, even where Nexos3 covers
    // row 0 with its line.
    EXPECT_EQ(At(30, Pick(4, 3)), Sys(LightenColor(Entry(uccToolbarColor), -8)));

    Surface.Fill(Ground);
    Theme->PaintStatusBar(&Canvas, {0, 0, 40, 20}, usbPane);
    Theme->PaintStatusBar(&Canvas, {40, 0, 80, 20}, usbPaneBesideGrip);
    for (int Y = 0; Y < 20; ++Y) {
        // The dots fall on rows 0, 3 and so on to 18, seven in all. The column is the pane's right
        // side less three, 40 - 3 = 37.
        EXPECT_EQ(At(37, Y) == Black, Y % 3 == 0 && Y < 19) << "a pane's dots three pixels inside, y " << Y;
        // Rectangles are half open, so x 80 is the first column past this pane.
        EXPECT_EQ(At(80, Y) == Black, Y % 3 == 0 && Y < 19) << "the last pane's on its edge, y " << Y;
    }
    // Two separators of seven dots and nothing else: painting a pane leaves the bar's background
    // as it is.
    EXPECT_EQ(Painted({0, 0, 96, 64}), 2 * 7);
}

TEST_P(NexosViews, DiagonalSizeGripsBySize) {
    const TColor Light = NearestBlendedColor(clBtnFace, clBtnHighlight, 64);
    const TColor Dark = NearestBlendedColor(clBtnFace, clBtnShadow, 64);
    struct GripCase {
        int Size;
        std::vector<int> DarkSteps, LightSteps;
    };
    // Each size has three pairs of lines starting at step 2. The pairs are 2, 3 and 4 pixels apart
    // as the grip grows, and the light line follows its dark one by 1, 1 and 2 pixels.
    const GripCase Cases[] = {
        {8, {2, 4, 6}, {3, 5, 7}},
        {12, {2, 5, 8}, {3, 6, 9}},
        {20, {2, 6, 10}, {4, 8, 12}},
    };
    for (const GripCase& C : Cases) {
        Surface.Fill(Ground);
        const TRect R{30, 10, 30 + C.Size, 10 + C.Size};
        Theme->PaintStatusBar(&Canvas, R, usbSizeGrip);
        // Each line leaves the bottom row at D pixels left of the grip's last column.
        for (int D = 0; D < C.Size; ++D) {
            const bool IsDark = std::find(C.DarkSteps.begin(), C.DarkSteps.end(), D) != C.DarkSteps.end();
            const bool IsLight = std::find(C.LightSteps.begin(), C.LightSteps.end(), D) != C.LightSteps.end();
            // Steps on neither list must still be Ground, since the grip paints no background of
            // its own. For the 8-pixel grip, step 2 is the pixel at 38 - 1 - 2 = 35.
            const TColor Expected = IsDark ? Sys(Dark) : IsLight ? Sys(Light) : Ground;
            EXPECT_EQ(At(R.Right - 1 - D, R.Bottom - 1), Expected) << C.Size << " pixels, step " << D;
        }
        EXPECT_EQ(Painted({0, 0, 96, 64}), Painted(R));
    }
}

TEST_P(NexosViews, DottedSizeGripsAndGripsTooSmallForTheirLines) {
    Options().DottedSizeGrip = true;
    Theme->PaintStatusBar(&Canvas, {30, 10, 46, 26}, usbSizeGrip);
    for (const TPoint& Dot :
         {TPoint{34, 22}, TPoint{38, 22}, TPoint{42, 22}, TPoint{38, 18}, TPoint{42, 18}, TPoint{42, 14}})
        EXPECT_EQ(At(Dot.X, Dot.Y), Sys(NearestBlendedColor(clBtnFace, clBtnShadow, 16))) << Dot.X << "," << Dot.Y;
    // The dots form a triangle of three, two and one toward the bottom right corner, four pixels
    // apart, and each of the six covers seven pixels.
    EXPECT_EQ(Painted({0, 0, 96, 64}), 6 * 7);

    for (bool Dotted : {true, false}) {
        Surface.Fill(Ground);
        Options().DottedSizeGrip = Dotted;
        Theme->PaintStatusBar(&Canvas, {30, 10, 34, 14}, usbSizeGrip);
        // Four pixels are too few for the full pattern. Whatever part of it appears, none may fall
        // outside the rectangle.
        EXPECT_EQ(Painted({0, 0, 96, 64}), Painted({30, 10, 34, 14})) << (Dotted ? "dotted" : "diagonal");
    }
}

// --- Dock panels ------------------------------------------------------------------------------------------------

class NexosPanels : public NexosPaint {
protected:
    NexosPanels() { Canvas.Brush()->SetColor(clFuchsia); }

    // A vertical panel carries its caption on top, a horizontal one down its left side, so the one
    // flag sets both. Close takes the state bits and by default shows no button.
    TUiDockPanelInfo Panel(bool CaptionOnTop, std::uint32_t Close = 0) const {
        TUiDockPanelInfo Info;
        Info.IsVertical = CaptionOnTop;
        Info.CloseButtonState = Close;
        Info.Caption = "";
        return Info;
    }

    const int H = ::GetSystemMetrics(SM_CYSMCAPTION);
};
INSTANTIATE_TEST_SUITE_P(Themes, NexosPanels, BothThemes(), ThemeNameOf);

TEST_P(NexosPanels, ABorderOfTwoRingsWithCornerPixelsTowardTheCaption) {
    Theme->PaintDockPanelFrame(&Canvas, {0, 0, 80, 60}, Panel(true));
    EXPECT_EQ(At(0, 40), Pick(GreyC0, Sys(clBtnFace)));
    EXPECT_EQ(At(1, 40), Sys(clFuchsia));
    // The inner ring takes the brush's colour except at the two corners beside the caption. The
    // bottom corner at (1, 58) keeps the ring's colour.
    EXPECT_EQ(At(1, 1), Sys(clBtnFace));
    EXPECT_EQ(At(78, 1), Sys(clBtnFace));
    EXPECT_EQ(At(1, 58), Sys(clFuchsia));
}

TEST_P(NexosPanels, ACaptionOnTopIsAGradientDownItsRows) {
    for (bool Gradient : {true, false}) {
        Surface.Fill(Ground);
        Options().GradientCaptions = Gradient;
        Theme->PaintDockPanelFrame(&Canvas, {0, 0, 80, 60}, Panel(true));
        // The strip (2, 2, 78, 2 + H) covers the caption and the line under it.
        const int Last = 2 + H - 1;
        // Unlike a floating caption, a docked one starts with its gradient whichever way the
        // option is set. The option shows only in the last row: white corner pixels in Nexos3 when
        // it is on, a grey line in both themes when it is off.
        if (Is3()) {
            EXPECT_EQ(At(40, 2), BlueStops[0]) << Gradient;
        } else {
            EXPECT_EQ(At(40, 2), White) << Gradient;
            EXPECT_NE(At(40, 2 + H / 2), White) << Gradient;
        }
        if (Gradient && Is3()) {
            EXPECT_EQ(At(2, Last), White);
            EXPECT_EQ(At(77, Last), White);
        }
        if (!Gradient) {
            EXPECT_TRUE(Surface.AllColor({2, Last, 78, Last + 1}, GreyA0));
        }
        EXPECT_EQ(Painted({2, Last + 1, 78, 58}), 0) << "the panel's inside is the caller's";
    }
}

TEST_P(NexosPanels, ACaptionDownTheLeftRunsAcrossWithItsCloseButtonAtTheBottom) {
    Theme->PaintDockPanelFrame(&Canvas, {0, 0, 80, 60}, Panel(false, ucbShown | ucbHot));
    // The strip (2, 2, 2 + H, 58); the close square the caption's width at its bottom end.
    if (Is3()) {
        EXPECT_EQ(At(2, 20), BlueStops[0]);
        // The phase length is a whole division, as in the buttons: for a caption height of 20 it
        // is 19 / 3 = 6, and the second stop falls on column 8.
        EXPECT_EQ(At(2 + (H - 1) / 3, 20), BlueStops[1]) << "the stops run from left to right";
    } else {
        EXPECT_EQ(At(2, 20), White);
        EXPECT_TRUE(Surface.AllColor({2 + H - 1, 5, 2 + H, 40}, GreyA0)) << "the edge line down its right";
    }
    const TColor HotFrame = Pick(Grey80, Grey80);
    // The square's top left and bottom right pixels. With a caption height of 20 they are (2, 39)
    // and (20, 57), 19 pixels each way, ending at the strip's last row.
    EXPECT_EQ(At(2, 58 - (H - 1)), HotFrame);
    EXPECT_EQ(At(2 + H - 2, 57), HotFrame);
    EXPECT_NE(At(2, 58 - H), HotFrame) << "nothing above the square";
}

// --- Scroll buttons ---------------------------------------------------------------------------------------------

TEST_P(NexosViews, ScrollButtonsPointTheirWayOrNowhere) {
    // (10, 10, 30, 24): centre (20, 17), arrows five pixels from it.
    struct ArrowCase {
        int Type;
        TPoint Tip;
    };
    // Types 1 to 4 point up, down, left and right. The probes lie three pixels from the centre for
    // up and left and two for down and right.
    const ArrowCase Cases[] = {{1, {20, 14}}, {2, {20, 19}}, {3, {17, 17}}, {4, {22, 17}}};
    for (const ArrowCase& C : Cases) {
        Surface.Fill(Ground);
        Theme->PaintScrollArrow(&Canvas, {10, 10, 30, 24}, C.Type, false);
        EXPECT_EQ(At(C.Tip.X, C.Tip.Y), Black) << "type " << C.Type;
        EXPECT_EQ(At(11, 12), Entry(uccToolbarColor)) << "type " << C.Type;
        EXPECT_EQ(At(20, 10), Sys(NearestBlendedColor(White, Grey80, 64))) << "type " << C.Type;
    }
    // The values just below and just above the valid range still get a button, only without an
    // arrow.
    for (int Type : {0, 5}) {
        Surface.Fill(Ground);
        Theme->PaintScrollArrow(&Canvas, {10, 10, 30, 24}, Type, false);
        EXPECT_EQ(Surface.CountColor({0, 0, 96, 64}, Black), 0) << "type " << Type;
        // Exactly one pixel is missing at each corner: 280 - 4 = 276.
        EXPECT_EQ(Painted({0, 0, 96, 64}), 20 * 14 - 4) << "the button without its cut corners, type " << Type;
    }
    Surface.Fill(Ground);
    // The last argument turns on the highlighted look, in which the arrow changes from black to
    // white and the outline takes the accent.
    Theme->PaintScrollArrow(&Canvas, {10, 10, 30, 24}, 2, true);
    EXPECT_EQ(At(20, 10), Sys(Accent()));
    EXPECT_EQ(At(20, 19), White);
    EXPECT_EQ(At(20, 11), Pick(BlueStops[0], White));
}

// --- Check and radio boxes --------------------------------------------------------------------------------------

TEST_P(NexosViews, CheckBoxesByState) {
    // (10, 10, 24, 24): the outline's top row from x 11, the fill's top row at y 11.
    const TColor HotFrame = Button(S::Hot, K::Frame);
    const TColor Silver = GreyC0;
    struct BoxCase {
        const char* Name;
        int State;
        TColor Top3, Pen3;
        TColor Top4, Pen4;
    };
    const TColor Accent4 = Pick(Black, Sys(Accent()));
    // Top is the fill and Pen the outline. A plain Nexos4 box leaves its inside unpainted. In
    // Nexos3 a push alone changes only the outline, and the fill turns silver only when the box is
    // checked as well.
    const BoxCase Cases[] = {
        {"plain", 0, Silver, Silver, Ground, Silver},
        {"checked", ucrChecked, BlueStops[0], HotFrame, White, Silver},
        {"mixed", ucrMixed, BlueStops[0], HotFrame, White, Silver},
        {"hot", ucrHot, BlueStops[0], HotFrame, White, HotFrame},
        {"hot and checked", ucrHot | ucrChecked, BlueStops[0], HotFrame, White, HotFrame},
        {"hot and pushed", ucrHot | ucrPushed, BlueStops[0], Silver, Silver, Silver},
        {"hot, pushed and checked", ucrHot | ucrPushed | ucrChecked, Silver, Silver, Silver, Silver},
    };
    for (const BoxCase& C : Cases) {
        Surface.Fill(Ground);
        Theme->PaintCheckRadioBox(&Canvas, {10, 10, 24, 24}, ucrCheckBox, C.State);
        EXPECT_EQ(At(16, 11), Pick(C.Top3, C.Top4)) << C.Name;
        EXPECT_EQ(At(16, 10), Pick(C.Pen3, C.Pen4)) << C.Name;
        EXPECT_EQ(At(10, 10), Ground) << C.Name << ": the corner is cut";
    }
    (void)Accent4;
}

TEST_P(NexosViews, TicksOfCheckedAndMixedBoxes) {
    struct TickCase {
        int State;
        TColor Mark;
    };
    // The tick takes the text colour of the matching button state, with pushed outranking hot. A
    // mixed box has the system's shadow colour in place of a state's.
    const TickCase Cases[] = {
        {ucrChecked, Button(S::Normal, K::Text)},
        {ucrMixed, Sys(clBtnShadow)},
        {ucrChecked | ucrHot, Button(S::Hot, K::Text)},
        {ucrChecked | ucrHot | ucrPushed, Button(S::Pushed, K::Text)},
        {ucrChecked | ucrDisabled, Button(S::Disabled, K::Text)},
    };
    for (const TickCase& C : Cases) {
        Surface.Fill(Ground);
        Theme->PaintCheckRadioBox(&Canvas, {10, 10, 24, 24}, ucrCheckBox, C.State);
        // The tick's lowest point, two pixels below the box's middle.
        EXPECT_EQ(At(16, 19), C.Mark) << "state " << C.State;
    }
    Surface.Fill(Ground);
    // An unknown kind must leave the canvas alone, even with a checked state that would otherwise
    // draw a mark.
    Theme->PaintCheckRadioBox(&Canvas, {10, 10, 24, 24}, 3, ucrChecked);
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0) << "a kind that is neither box";
}

TEST_P(NexosViews, AHotCheckedNexos4BoxFollowsItsOption) {
    if (Is3())
        GTEST_SKIP() << "Nexos3 has no such option";
    for (bool Gradient : {true, false}) {
        Surface.Fill(Ground);
        Options().GradientCheckedBoxes = Gradient;
        Theme->PaintCheckRadioBox(&Canvas, {10, 10, 24, 24}, ucrCheckBox, ucrHot | ucrChecked);
        // The accent's overshoot under white, or a linear run from the accent down to white.
        EXPECT_EQ(At(16, 11), Gradient ? White : Sys(Accent())) << Gradient;
        // The option changes the outline together with the fill. Switched on, it gives the same
        // two colours as the hot and checked row of the table in CheckBoxesByState.
        EXPECT_EQ(At(16, 10), Gradient ? Button(S::Hot, K::Frame) : GreyC0) << Gradient;
    }
}

TEST_P(NexosViews, RadioButtons) {
    // A 13-pixel cell at (10, 10): a disc of eleven rows inside a 24-point outline, the dot four pixels in.
    const TColor Pen = Pick(Button(S::Hot, K::Frame), GreyC0);
    Theme->PaintCheckRadioBox(&Canvas, {10, 10, 23, 23}, ucrRadioButton, ucrChecked);
    EXPECT_EQ(At(16, 16), Button(S::Normal, K::Text)) << "the dot";
    // The cell covers pixels 10 to 22, so the outline touches its left and right sides at the
    // middle row, 16.
    for (const TPoint& P : {TPoint{14, 10}, TPoint{18, 10}, TPoint{10, 16}, TPoint{22, 16}, TPoint{12, 11}})
        EXPECT_EQ(At(P.X, P.Y), Pen) << P.X << "," << P.Y;
    // The top of the outline spans x 14 to 18: (13, 10) is still outside, right beside a painted
    // pixel.
    for (const TPoint& P : {TPoint{10, 10}, TPoint{11, 11}, TPoint{22, 22}, TPoint{13, 10}})
        EXPECT_EQ(At(P.X, P.Y), Ground) << "outside the disc, " << P.X << "," << P.Y;
    EXPECT_EQ(At(14, 11), Pick(BlueStops[0], White)) << "the disc's first row, the marked box's fill";
    EXPECT_EQ(Painted({23, 0, 96, 64}) + Painted({0, 23, 96, 64}), 0);

    Surface.Fill(Ground);
    // One pixel less in width, 12 by 13, and nothing is drawn at all, neither a clipped disc nor
    // the dot.
    Theme->PaintCheckRadioBox(&Canvas, {10, 10, 22, 23}, ucrRadioButton, ucrChecked);
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0) << "a cell too narrow for the disc";
}

} // namespace
