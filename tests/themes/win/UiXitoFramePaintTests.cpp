// Pixel probes of the Xito family's views, for each theme: gradient backgrounds of bars, docked toolbar frames with
// their shaded edges and etched grips, floating-window and dock-panel captions with their close buttons, popup
// borders, separators and the status bar.
#include "tests/themes/win/XitoTesting.h"

#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"

#include <span>
#include <vector>

using namespace xitotest;

namespace {

using K = TUiColorKind;
using S = TUiButtonState;
using W = TUiWindowColorKind;

using XitoViews = XitoPaint;
// The alias gives these tests a suite name of their own. GoogleTest joins instantiations and tests
// by that name, so the item tests' instantiation does not run them a second time. Bodies run once
// per theme and split their expectations with IsXito() or Pick(), whose first argument is Xito's
// value and second is Athen's.
INSTANTIATE_TEST_SUITE_P(Themes, XitoViews, BothThemes(), ThemeNameOf);

// --- Backgrounds
// --------------------------------------------------------------------------------------------------------

TEST_P(XitoViews, AWideBarRunsItsGradientFromTopToBottom) {
    // The bar is wider than it is high, so the colour changes by row and one probe column is
    // enough. Red stands for the caller's colour, which the gradient has to ignore.
    Theme->PaintBackground(&Canvas, {}, {0, 0, 96, 26}, {0, 0, 96, 26}, clRed, false, uvtToolbar);
    EXPECT_TRUE(Surface.AllColor({0, 0, 96, 1}, Pick(White, GreyStops[0])));
    if (IsXito()) {
        // White down to nearly 0xF0 at the middle, then a step to the overshoot's half (0xEA) that runs back to
        // 0xF0: the 25-pixel scanline stretched over 26 rows.
        EXPECT_GE(At(50, 11), GreyOf(0xF2));
        // Rows 11 and 14 lie on either side of the step. Ordering whole colours works here because
        // a grey repeats one byte in all three channels, so a lighter grey is also the larger
        // number.
        EXPECT_LE(At(50, 14), GreyOf(0xEB));
        EXPECT_EQ(At(50, 25), GreyOf(0xEF));
    } else {
        // Four grey stops, eight rows apart.
        EXPECT_EQ(At(50, 8), GreyStops[1]);
        // Three segments share the 26 rows: 26 / 3 = 8 in whole numbers, which puts the stops at
        // rows 0, 8, 16 and 24.
        EXPECT_EQ(At(50, 16), GreyStops[2]);
        EXPECT_EQ(At(50, 24), GreyStops[3]);
    }
    EXPECT_EQ(Surface.CountColor({0, 0, 96, 26}, clRed), 0) << "the caller's colour is not used";
}

// Here the height exceeds the width, so the run turns and whole columns have one colour. Probing a
// full column also shows that nothing varies downwards.
TEST_P(XitoViews, ATallBarRunsItsGradientFromLeftToRight) {
    Theme->PaintBackground(&Canvas, {}, {0, 0, 26, 60}, {0, 0, 26, 60}, clRed, false, uvtToolWindow);
    EXPECT_TRUE(Surface.AllColor({0, 0, 1, 60}, Pick(White, GreyStops[0])));
    // The expected level at column 25 is 0xF0 - 10 * 24 / 25. The product 240 over 25 truncates to
    // 9, which gives 0xE7, one short of the overshoot.
    if (IsXito()) {
        // Across, the second half runs on from the middle toward the overshoot, 0xE6.
        EXPECT_TRUE(Surface.AllColor({25, 0, 26, 60}, GreyOf(0xF0 - 10 * 24 / 25)));
    } else {
        EXPECT_TRUE(Surface.AllColor({8, 0, 9, 60}, GreyStops[1]));
    }
}

// Views without a gradient take the flat fill. A toolbar joins them once uvtItemTransparencyOff is
// set, though the same view without that flag has a gradient.
TEST_P(XitoViews, OtherViewsAreFilledWithTheCallersColourWhereRectangleAndClipMeet) {
    struct ViewCase {
        const char* Name;
        TUiViewType ViewType;
    };
    const ViewCase Cases[] = {
        {"popup", uvtPopupMenu},
        {"dock panel", uvtDockPanelKind},
        {"toolbar with item transparency off", uvtToolbar | uvtItemTransparencyOff},
    };
    for (const ViewCase& C : Cases) {
        Surface.Fill(Ground);
        // Rectangle (10, 10, 50, 40) and clip (30, 0, 96, 20) overlap in (30, 10, 50, 20). The
        // colour check covers that area, and the count of 20 * 10 shows that no pixel outside it
        // changed.
        Theme->PaintBackground(&Canvas, {}, {10, 10, 50, 40}, {30, 0, 96, 20}, clRed, false, C.ViewType);
        EXPECT_TRUE(Surface.AllColor({30, 10, 50, 20}, clRed)) << C.Name;
        EXPECT_EQ(Painted({0, 0, 96, 64}), 20 * 10) << C.Name;
    }
    Surface.Fill(Ground);
    // The clip leaves columns 40 to 95 and rows 0 to 9 of the bar, hence 56 * 10 pixels.
    Theme->PaintBackground(&Canvas, {}, {0, 0, 96, 26}, {40, 0, 96, 10}, clRed, false, uvtMenuBar);
    EXPECT_EQ(Painted({0, 0, 96, 64}), 56 * 10) << "a gradient is clipped too";
    Surface.Fill(Ground);
    // The flag before the view type asks for transparency. It has to win over the gradient that
    // this same view and rectangle would otherwise get.
    Theme->PaintBackground(&Canvas, {}, {0, 0, 96, 26}, {0, 0, 96, 26}, clRed, true, uvtToolbar);
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0) << "transparent";
}

// --- Docked toolbars
// ----------------------------------------------------------------------------------------------------

class XitoToolbarFrame : public XitoPaint {
protected:
    // Describes a bordered toolbar that can be dragged and has a double-style handle. Tests change
    // a copy for the vertical or closable variants, so a change here moves the expectations of all
    // the frame tests.
    TUiToolbarInfo Info() const {
        TUiToolbarInfo T;
        T.ViewType = uvtToolbar;
        T.BorderStyle = 1;
        T.AllowDrag = true;
        T.DragHandleStyle = udhDouble;
        return T;
    }
};
INSTANTIATE_TEST_SUITE_P(Themes, XitoToolbarFrame, BothThemes(), ThemeNameOf);

TEST_P(XitoToolbarFrame, AGradientInsideShadedRoundedEdges) {
    Theme->PaintToolbarFrame(&Canvas, {0, 0, 80, 26}, Info());
    // The shade comes from the theme under test instead of a fixed grey. Sys turns it into the
    // colour a pixel holds, as a TColor may name a system colour that no pixel equals.
    const TColor Shadow = Sys(Theme->FrameShadow());
    struct Probe {
        const char* Where;
        int X, Y;
        TColor Expected;
    };
    // Rectangles leave out their right and bottom bounds, so the last column of (0, 0, 80, 26) is
    // 79 and its last row 25. The four corners differ from both the light and the dark edges,
    // which is what makes the frame look rounded.
    const Probe Probes[] = {
        {"bottom edge", 40, 25, Shadow},
        {"right edge", 79, 12, Shadow},
        {"top edge", 40, 0, White},
        {"left edge", 0, 12, White},
        {"top-left corner", 0, 0, GreyE0},
        {"top-right corner", 79, 0, GreyE0},
        {"bottom-left corner", 0, 25, GreyE0},
        {"bottom-right corner", 79, 25, GreyE0},
        {"the inner run starts again two rows down", 40, 2, Pick(White, GreyStops[0])},
    };
    for (const Probe& P : Probes)
        EXPECT_EQ(At(P.X, P.Y), P.Expected) << P.Where;
}

// The grip sits inside the handle with a margin, and its direction follows the toolbar: stacked
// short lines on a horizontal bar, side-by-side ones on a vertical bar.
TEST_P(XitoToolbarFrame, EtchedGripLines) {
    Theme->PaintToolbarFrame(&Canvas, {0, 0, 80, 26}, Info());
    // Handle (2, 2, 11, 24): lines from x 4 to 6 at y 5, 7 .. 19, each with a white line under it.
    for (int Y = 5; Y <= 19; Y += 2) {
        EXPECT_TRUE(Surface.AllColor({4, Y, 7, Y + 1}, GreyA0)) << Y;
        EXPECT_TRUE(Surface.AllColor({4, Y + 1, 7, Y + 2}, White)) << Y;
    }
    // The last grey line is at y 19 with its white line at 20. Another pair would begin at 21, so
    // this probe catches a grip that runs one step too long.
    EXPECT_NE(At(5, 21), GreyA0);

    Surface.Fill(Ground);
    TUiToolbarInfo Vertical = Info();
    // Turning the bar swaps the roles of x and y. The grip's dark colour changes too, from GreyA0
    // to Grey80, so the two loops can't share an expected value.
    Vertical.IsVertical = true;
    Theme->PaintToolbarFrame(&Canvas, {0, 0, 26, 80}, Vertical);
    // Handle (2, 2, 24, 11): lines from y 4 to 6 at x 5, 7 .. 19, each with a white line right of it.
    for (int X = 5; X <= 19; X += 2) {
        EXPECT_TRUE(Surface.AllColor({X, 4, X + 1, 7}, Grey80)) << X;
        EXPECT_TRUE(Surface.AllColor({X + 1, 4, X + 2, 7}, White)) << X;
    }
}

TEST_P(XitoToolbarFrame, ACloseButtonBesideTheGrip) {
    TUiToolbarInfo T = Info();
    // Showing the button widens the handle from 11 to 16. The cross is 7 pixels wide and centred
    // in the button: (2 + 15 - 7) / 2 = 5 in both directions.
    T.CloseButtonState = ucbShown | ucbHot;
    Theme->PaintToolbarFrame(&Canvas, {0, 0, 80, 26}, T);
    // Handle (2, 2, 16, 24), button (2, 2, 15, 15), the cross from (5, 5).
    EXPECT_EQ(At(2, 2), HotFrame());
    EXPECT_EQ(At(4, 4), Button(S::Hot, K::Fill));
    EXPECT_EQ(At(5, 5), Button(S::Hot, K::Text));
}

// --- Floating windows and dock panels
// -----------------------------------------------------------------------------------

class XitoFloatingFrame : public XitoPaint {
protected:
    // The client width of 74 is the 80 pixels painted less a border of 3 on each side, so it must
    // change together with the rectangle in Paint. Close adds state flags to a button that is
    // shown in any case.
    TUiWindowInfo Info(bool Active = true, std::uint32_t Close = 0) const {
        TUiWindowInfo Window;
        Window.ViewType = uvtToolbar | uvtFloating;
        Window.ClientWidth = 74;
        Window.ShowCaption = true;
        Window.FloatingBorderSize = {3, 3};
        Window.CloseButtonState = ucbShown | Close;
        Window.RedrawPart = urpFrame | urpCaption | urpCloseButton;
        Window.Caption = "Tools";
        Window.Active = Active;
        return Window;
    }
    void Paint(const TUiWindowInfo& Window) {
        Surface.Fill(Ground);
        // The brush is set before the call to the toolbar colour, the one the caption test expects
        // at the inner corners and in the line under the caption.
        Canvas.Brush()->SetColor(Theme->Color(uccToolbarColor));
        Theme->PaintFloatingFrame(&Canvas, {0, 0, 80, 60}, Window);
    }
    // The caption height is a system setting, so positions are derived from it and not written as
    // numbers. With a metric of 20, Side is 19, the caption ends at 22 and the button starts at x
    // 58.
    const int Side = ::GetSystemMetrics(SM_CYSMCAPTION) - 1;
    // Members are initialised in the order they are declared, so Side has to stay above this line.
    const int CaptionBottom = 3 + Side;
    // The close square (77 - Side, 3, 77, CaptionBottom) and the cross's first pixel in it.
    int ButtonLeft() const { return 77 - Side; }
    // Centres a 7-pixel cross in the square, rounding down. With Side 19 that is (58 + 77 - 7) / 2
    // = 64 across and (3 + 22 - 7) / 2 = 9 down.
    TPoint Cross() const { return {(ButtonLeft() + 77 - 7) / 2, (3 + CaptionBottom - 7) / 2}; }
};
INSTANTIATE_TEST_SUITE_P(Themes, XitoFloatingFrame, BothThemes(), ThemeNameOf);

TEST_P(XitoFloatingFrame, TheRingAndAGradientCaptionWithItsText) {
    Paint(Info());
    EXPECT_EQ(At(0, 0), Sys(Theme->Colors()[FloatWindowSlot(0, W::Frame)]));
    EXPECT_EQ(At(3, 2), Entry(uccToolbarColor)) << "the inner corners are rounded in the window colour";
    EXPECT_EQ(At(4, 3), Pick(White, GreyStops[0])) << "the caption's gradient starts at its top";
    EXPECT_EQ(At(10, CaptionBottom), Entry(uccToolbarColor)) << "a line under the caption";
    // Glyph shapes depend on the font, so black is counted over the strip instead of probed at a
    // point. The strip ends at the button, because its black cross would otherwise pass for text.
    EXPECT_GT(Surface.CountColor({5, 3, ButtonLeft(), CaptionBottom}, Black), 0) << "the caption text";
    EXPECT_EQ(At(40, 40), Ground) << "the client area is the window's";
}

TEST_P(XitoFloatingFrame, CloseButtonsByState) {
    // One row of expectations per button state. Ground under Inside means that the pixel is not
    // probed, as the gradient shows through there and has no single colour to name.
    struct CloseCase {
        const char* Name;
        bool Active;
        std::uint32_t State;
        TColor Frame; // Ground: the caption's gradient shows at the corner
        TColor Inside;
        TColor Cross;
    };
    // The frame probe lies on the caption's first row, so where no frame is drawn it meets the
    // gradient's first stop.
    const TColor Caption = Pick(White, GreyStops[0]);
    // The inactive case passes ucbHot on purpose: an inactive window must not show the hot fill.
    // Xito still gives that button a pale frame, while Athen leaves the caption as it is.
    const CloseCase XitoCases[] = {
        {"at rest", true, 0, Caption, Ground, Black},
        {"hot", true, ucbHot, Grey80, White, Black},
        {"pushed", true, ucbHot | ucbPushed, Grey80, GreyC0, White},
        {"inactive", false, ucbHot, GreyD0, Ground, Black},
    };
    // Athen keeps the cross black when pushed, whereas Xito turns it white on the same grey fill.
    const CloseCase AthenCases[] = {
        {"at rest", true, 0, Caption, Ground, Black},
        {"hot", true, ucbHot, HotFrame(), BlueStops[0], Black},
        {"pushed", true, ucbHot | ucbPushed, GreyD0, GreyC0, Black},
        {"inactive", false, ucbHot, Caption, Ground, Black},
    };
    // The span gives both tables one type whatever their lengths, so a state can be added to one
    // theme alone.
    for (const CloseCase& C :
         IsXito() ? std::span<const CloseCase>(XitoCases) : std::span<const CloseCase>(AthenCases)) {
        Paint(Info(C.Active, C.State));
        EXPECT_EQ(At(ButtonLeft(), 3), C.Frame) << C.Name;
        if (C.Inside != Ground) {
            EXPECT_EQ(At(ButtonLeft() + 1, 4), C.Inside) << C.Name;
        }
        EXPECT_EQ(At(Cross().X, Cross().Y), C.Cross) << C.Name;
    }
}

class XitoDockPanel : public XitoPaint {
protected:
    // Across goes straight into IsVertical: true puts the caption along the top of the panel,
    // false down its left side.
    void Paint(bool Across, std::uint32_t Close) {
        Surface.Fill(Ground);
        TUiDockPanelInfo Panel;
        Panel.IsVertical = Across;
        Panel.Caption = "Panel";
        Panel.CloseButtonState = ucbShown | Close;
        Canvas.Brush()->SetColor(Theme->Color(uccDockPanelColor));
        Theme->PaintDockPanelFrame(&Canvas, {0, 0, 80, 60}, Panel);
    }
    // The caption strip inside the docked frame of two pixels.
    const int Side = ::GetSystemMetrics(SM_CYSMCAPTION) - 1;
    // The strip is Side pixels thick after the two-pixel frame, so this is the first row, or
    // column for a side caption, beyond it. It reads Side and must stay declared below it.
    const int CaptionEnd = 2 + Side;
};
INSTANTIATE_TEST_SUITE_P(Themes, XitoDockPanel, BothThemes(), ThemeNameOf);

TEST_P(XitoDockPanel, ACaptionAcrossTheTop) {
    Paint(true, 0);
    EXPECT_EQ(At(10, 2), Pick(White, GreyStops[0]));
    // Xito divides the caption from the panel with a grey line; Athen's gradient runs on over that row.
    EXPECT_EQ(At(10, CaptionEnd), Pick(GreyC0, At(10, CaptionEnd)));
    EXPECT_NE(At(10, CaptionEnd), Sys(Theme->Color(uccDockPanelColor)));
    EXPECT_GT(Surface.CountColor({2, 2, 78 - Side, CaptionEnd}, Black), 0) << "the caption text";
    EXPECT_EQ(At(40, 40), Ground);

    Paint(true, ucbHot);
    // The button ends at the frame's inner edge, 80 - 2 = 78, so its left column is 78 - Side.
    EXPECT_EQ(At(78 - Side, 2), Pick(Grey80, HotFrame()));
}

TEST_P(XitoDockPanel, ACaptionDownTheSide) {
    Paint(false, 0);
    EXPECT_EQ(At(2, 30), Pick(White, GreyStops[0])) << "the gradient runs from the left";
    EXPECT_EQ(At(CaptionEnd, 30), Pick(GreyC0, At(CaptionEnd, 30)));
    // With the caption down the side, the button moves to the strip's lower end, from y 58 - Side.
    // The count stops there to keep the cross out of the text.
    EXPECT_GT(Surface.CountColor({2, 2, CaptionEnd, 58 - Side}, Black), 0) << "the turned caption text";

    Paint(false, ucbHot | ucbPushed);
    EXPECT_EQ(At(2, 58 - Side), Pick(Grey80, GreyD0));
}

// --- Popups and separators
// ---------------------------------------------------------------------------------------------

TEST_P(XitoViews, APopupIsWhiteInALightGreyBorder) {
    Theme->PaintPopupFrame(&Canvas, {0, 0, 80, 60}, {});
    // The side columns add 58 pixels each and not 60, since their end pixels already belong to the
    // top and bottom rows. The exact total of 276 also rules out a gap or a second line.
    EXPECT_EQ(Surface.CountColor({0, 0, 80, 60}, GreyC0), 2 * 80 + 2 * 58);
    EXPECT_TRUE(Surface.AllColor({1, 1, 79, 59}, White));
}

TEST_P(XitoViews, PopupSeparators) {
    TUiItemInfo Menu = MenuItem(20);
    // Both states must give the same line: in a popup a disabled separator is still drawn, unlike
    // the vertical toolbar one further down.
    for (bool Enabled : {true, false}) {
        Surface.Fill(Ground);
        Menu.Enabled = Enabled;
        Theme->PaintSeparator(&Canvas, {0, 0, 96, 8}, Menu, true, false);
        if (IsXito()) {
            // Dots every third pixel from x 14, whatever the text column.
            for (int X = 14; X < 82; X += 3)
                EXPECT_EQ(At(X, 4), Grey90) << X;
            EXPECT_EQ(At(15, 4), Ground);
            // The dots run from 14 to 80, which makes (80 - 14) / 3 + 1 = 23 of them. The next
            // would fall on 83, so this pixel shows that the run has stopped.
            EXPECT_EQ(At(83, 4), Ground);
            EXPECT_EQ(Painted({0, 0, 96, 64}), 23);
        } else {
            // A line from the text column.
            EXPECT_EQ(At(28, 4), Ground);
            EXPECT_TRUE(Surface.AllColor({29, 4, 96, 5}, Entry(uccMenuSeparatorColor)));
            EXPECT_EQ(Painted({0, 0, 96, 64}), 96 - 29);
        }
    }
}

TEST_P(XitoViews, ToolbarSeparatorsAreEtched) {
    Theme->PaintSeparator(&Canvas, {0, 0, 96, 6}, ToolbarButton(), true, false);
    // The etched pair sits one row higher in Athen. In both themes the shade line is the white one
    // moved up and left by a pixel, which gives the engraved look.
    const int Y = Pick(4, 3);
    EXPECT_TRUE(Surface.AllColor({4, Y, 94, Y + 1}, White));
    EXPECT_TRUE(Surface.AllColor({3, Y - 1, 93, Y}, Sys(Theme->SeparatorShade())));
    EXPECT_EQ(Painted({0, 0, 96, 64}), 90 + 90);

    Surface.Fill(Ground);
    Theme->PaintSeparator(&Canvas, {0, 2, 8, 30}, ToolbarButton(), false, false);
    EXPECT_TRUE(Surface.AllColor({4, 6, 5, 28}, White));
    EXPECT_TRUE(Surface.AllColor({3, 5, 4, 27}, Sys(Theme->SeparatorShade())));
    EXPECT_EQ(Painted({0, 0, 96, 64}), 22 + 22);

    Surface.Fill(Ground);
    TUiItemInfo Blank = ToolbarButton();
    // For a vertical toolbar separator, a disabled item means an empty gap: the space stays but
    // nothing is drawn.
    Blank.Enabled = false;
    Theme->PaintSeparator(&Canvas, {0, 2, 8, 30}, Blank, false, false);
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0) << "a blank vertical separator";
}

// --- Status bar
// ----------------------------------------------------------------------------------------------------------

TEST_P(XitoViews, AStatusBarOfUnframedPanesOnAGradient) {
    Theme->PaintStatusBar(&Canvas, {0, 0, 96, 20}, usbBackground);
    EXPECT_TRUE(Surface.AllColor({0, 0, 96, 1}, Pick(White, GreyStops[0])));

    Surface.Fill(Ground);
    Theme->PaintStatusBar(&Canvas, {0, 0, 40, 20}, usbPane);
    // An etched line at the pane's right edge, three pixels in; no frame.
    EXPECT_TRUE(Surface.AllColor({37, 4, 38, 17}, Sys(clBtnShadow)));
    EXPECT_TRUE(Surface.AllColor({38, 5, 39, 18}, Sys(clBtnHighlight)));
    // Each line covers 13 rows, 4 to 16 for the shadow and 5 to 17 for the highlight. A frame
    // round the pane would raise the total above 26.
    EXPECT_EQ(Painted({0, 0, 96, 64}), 13 + 13);

    Surface.Fill(Ground);
    Theme->PaintStatusBar(&Canvas, {0, 0, 40, 20}, usbPaneBesideGrip);
    // Beside the grip the line moves three pixels right, from x 37 to 40, the first column past
    // the pane's rectangle.
    EXPECT_TRUE(Surface.AllColor({40, 4, 41, 17}, Sys(clBtnShadow))) << "the last pane's line at its edge";
}

TEST_P(XitoViews, SizeGripsOfEachSize) {
    // The expected shades are blended from the system colours in use, so the test holds under
    // other desktop colours.
    const TColor Light = Sys(NearestBlendedColor(clBtnFace, clBtnHighlight, 64));
    const TColor Dark = Sys(NearestBlendedColor(clBtnFace, clBtnShadow, 64));
    struct GripCase {
        int Size;
        // The colour of the line starting at each step 2 .. 13 on the bottom row (Ground: skipped).
        std::vector<TColor> Steps;
    };
    // The smaller the grip, the closer its diagonals: a light and dark pair repeats after four
    // steps at 16 pixels, three at 10 and two at 8.
    const GripCase Cases[] = {
        {16, {Light, Ground, Dark, Ground, Light, Ground, Dark, Ground, Light, Ground, Dark, Ground}},
        {10, {Light, Dark, Ground, Light, Dark, Ground, Light, Dark, Ground}},
        {8, {Light, Dark, Light, Dark, Light, Dark}},
    };
    for (const GripCase& C : Cases) {
        Surface.Fill(Ground);
        Theme->PaintStatusBar(&Canvas, {0, 0, C.Size, C.Size}, usbSizeGrip);
        for (std::size_t I = 0; I < C.Steps.size(); ++I) {
            const int Step = static_cast<int>(I) + 2;
            const int X = C.Size - 1 - Step;
            // Steps count leftwards from the corner, so they can run out of the square. At size
            // 10, step 9 lands on x 0 and step 10 on -1, which is skipped.
            if (X >= 0) {
                EXPECT_EQ(At(X, C.Size - 1), C.Steps[I]) << C.Size << " step " << Step;
            }
        }
        // Equal counts for the whole surface and for the square mean that no diagonal spills over
        // its edges.
        EXPECT_EQ(Painted({0, 0, 96, 64}), Painted({0, 0, C.Size, C.Size})) << C.Size << ": inside its rectangle";
    }
}

} // namespace
