// Pixel probes of the dark-bar family's views, per theme: backgrounds, popup borders opened along their parent item,
// popup scroll buttons, docked toolbar edges, drag handles and close buttons, floating-window and dock-panel frames,
// and the status bar.
#include "tests/themes/win/EMoneyTesting.h"

#include "toolbars/UiUtils.h"

using namespace emoneytest;

namespace {

using K = TUiColorKind;
using S = TUiButtonState;
using W = TUiWindowColorKind;

using EMoneyFrames = EMoneyFamily;
// An alias is enough for tests that need no state of their own; GoogleTest takes the suite name
// from the word written in TEST_P.
QUILL_EMONEY_SUITE(EMoneyFrames);

TEST_P(EMoneyFrames, TheBackgroundFillsWhereRectangleAndClipMeetEvenWhenTransparent) {
    // The rectangle and the clip overlap in (20, 20, 50, 40), which is 30 by 20 pixels. The first
    // check proves that area is filled, and the count of 600 over the surface proves nothing else
    // is.
    Theme->PaintBackground(&Canvas, {}, {10, 10, 50, 40}, {20, 20, 60, 60}, clRed, true, uvtToolbar);
    EXPECT_TRUE(All({20, 20, 50, 40}, clRed));
    EXPECT_EQ(Painted({0, 0, 96, 64}), 30 * 20);
}

// --- Popups -------------------------------------------------------------------------------------------------------

TEST_P(EMoneyFrames, APopupBorderOpensAlongItsParentItemCutToThePopup) {
    const TColor Border = Entry(uccPopupBorderColor);
    const TColor Joint = Entry(uccToolbarColor);
    struct JointCase {
        const char* Name;
        TRect Parent;
        // Open points lie on the border where it gives way to the joint colour; Closed points are
        // the border pixels just outside the opening on either side.
        TPoint OpenFirst, OpenLast, ClosedBefore, ClosedAfter;
    };
    // The popup (10, 10, 60, 50); inside its border (11, 11, 59, 49).
    const JointCase Cases[] = {
        {"below a button", {20, 0, 40, 11}, {21, 10}, {38, 10}, {20, 10}, {39, 10}},
        {"below a button wider than the popup", {0, 0, 90, 11}, {11, 10}, {58, 10}, {10, 10}, {59, 10}},
        {"above a button", {20, 49, 40, 70}, {21, 49}, {38, 49}, {20, 49}, {39, 49}},
        {"right of a button", {0, 20, 11, 30}, {10, 21}, {10, 28}, {10, 20}, {10, 29}},
    };
    // The opening leaves out the parent's own edge pixels: a button from 20 to 40 opens 21 to 38,
    // and 20 and 39 stay border. A parent from 0 to 90 is first cut to the popup's 10 to 60, which
    // opens 11 to 58 and keeps both popup corners.
    for (const JointCase& C : Cases) {
        Surface.Fill(Ground);
        TUiPopupInfo Info;
        Info.ParentRect = C.Parent;
        Theme->PaintPopupFrame(&Canvas, {10, 10, 60, 50}, Info);
        EXPECT_EQ(At(C.OpenFirst.X, C.OpenFirst.Y), Joint) << C.Name;
        EXPECT_EQ(At(C.OpenLast.X, C.OpenLast.Y), Joint) << C.Name;
        EXPECT_EQ(At(C.ClosedBefore.X, C.ClosedBefore.Y), Border) << C.Name;
        EXPECT_EQ(At(C.ClosedAfter.X, C.ClosedAfter.Y), Border) << C.Name;
        EXPECT_TRUE(All({11, 11, 59, 49}, Theme->Color(uccPopupColor))) << C.Name;
        // Border, opening and inside together fill the popup's 50 by 40 pixels exactly, so the
        // joint does not spill onto the parent item.
        EXPECT_EQ(Painted({0, 0, 96, 64}), 50 * 40) << C.Name;
    }
}

TEST_P(EMoneyFrames, ScrollButtonsAreOutlinedOnlyWhenHot) {
    // Down arrow in (10, 10, 30, 30): S 7, H 3, from (13..27, 16) to (20, 23).
    Theme->PaintScrollArrow(&Canvas, {10, 10, 30, 30}, 2, false);
    EXPECT_EQ(At(10, 10), Ground) << "the normal row has no frame";
    EXPECT_EQ(At(11, 11), Entry(uccToolbarColor));
    EXPECT_EQ(At(20, 18), Button(S::Normal, K::Text));
    EXPECT_EQ(At(20, 25), Entry(uccToolbarColor));
    // The surface is not refilled, so the hot button must cover what the normal one left behind:
    // (11, 28) and (20, 20) pass only if they are painted again.
    Theme->PaintScrollArrow(&Canvas, {10, 10, 30, 30}, 1, true);
    EXPECT_EQ(At(10, 10), Button(S::Hot, K::Frame));
    EXPECT_EQ(At(29, 29), Button(S::Hot, K::Frame));
    EXPECT_EQ(At(11, 28), Button(S::Hot, K::Fill));
    EXPECT_EQ(At(20, 20), Button(S::Hot, K::Text));
}

// --- Docked toolbars ----------------------------------------------------------------------------------------------

TEST_P(EMoneyFrames, ToolbarEdgesAreDarkAtTheBottomAndRightAndInEosLightAtTheLeftAndTop) {
    const TColor Dark = Edge(uceToolbarEdgeColor);
    const TColor Light = Extra(&TUiEMoneyColors::LightEdge);
    const TColor Bar = Entry(uccToolbarColor);
    TUiToolbarInfo Info;
    Info.ViewType = uvtToolbar;
    // A colour no part of the bar uses, so that a frame painted with the caller's brush would show
    // up at (40, 15).
    Canvas.Brush()->SetColor(clRed);
    Theme->PaintToolbarFrame(&Canvas, {0, 0, 80, 30}, Info);
    EXPECT_EQ(At(40, 29), Dark);
    EXPECT_EQ(At(79, 15), Dark);
    EXPECT_EQ(At(40, 15), Bar) << "the bar's own colour, not the brush it came with";
    // Pick takes the EMoney value first and the Eos value second.
    EXPECT_EQ(At(0, 15), Pick(Bar, Light));
    EXPECT_EQ(At(40, 0), Pick(Bar, Light));
    // The corners where two edges meet show which is painted over which: the dark lines own both
    // in EMoney, the light ones in Eos.
    EXPECT_EQ(At(79, 0), Pick(Dark, Light));
    EXPECT_EQ(At(0, 29), Pick(Dark, Light)) << "Eos's light edge keeps the bottom-left corner";

    Surface.Fill(Ground);
    // Only the kind changes; the same rectangle is painted again on fresh ground so that no pixel
    // of the toolbar can satisfy a check.
    Info.ViewType = uvtMenuBar;
    Theme->PaintToolbarFrame(&Canvas, {0, 0, 80, 30}, Info);
    EXPECT_EQ(At(40, 29), Dark);
    EXPECT_EQ(At(79, 1), Dark);
    EXPECT_EQ(At(79, 0), Entry(uccMenuBarColor)) << "a menu bar's right edge starts one pixel lower";
    EXPECT_EQ(At(0, 15), Entry(uccMenuBarColor)) << "no light edge on a menu bar";
}

TEST_P(EMoneyFrames, DragHandlesAreDashesInEMoneyAndDotsInEos) {
    TUiToolbarInfo Info;
    Info.ViewType = uvtToolbar;
    Info.AllowDrag = true;
    Info.DragHandleStyle = udhDouble;
    Theme->PaintToolbarFrame(&Canvas, {0, 0, 80, 30}, Info);
    // The handle strip (2, 3, 11, 28).
    const TColor Bar = Entry(uccToolbarColor);
    if (!IsEos()) {
        const TColor Dash = Extra(&TUiEMoneyColors::GripDark);
        // A dash covers x 4 to 6 on every second row from 6 to 24. The second list probes the gap
        // row at 7, the pixels beside a dash at 3 and 7, and row 26, where the next dash would
        // have been.
        for (TPoint P : {TPoint{4, 6}, TPoint{6, 6}, TPoint{4, 8}, TPoint{6, 24}})
            EXPECT_EQ(At(P.X, P.Y), Dash) << P.X << "," << P.Y;
        for (TPoint P : {TPoint{4, 7}, TPoint{7, 6}, TPoint{3, 6}, TPoint{4, 26}})
            EXPECT_EQ(At(P.X, P.Y), Bar) << P.X << "," << P.Y;
        // Everything below holds for Eos only.
        return;
    }
    // Dots from (3, 6) every four pixels down, two side by side for the double style.
    for (TPoint P : {TPoint{3, 6}, TPoint{7, 6}, TPoint{3, 22}}) {
        // A dot is shaded down its diagonal in three tones, and its top-right corner keeps the
        // bar's colour.
        EXPECT_EQ(At(P.X, P.Y), Dot(udsB64)) << P.X << "," << P.Y;
        EXPECT_EQ(At(P.X + 1, P.Y + 1), Dot(udsB16)) << P.X << "," << P.Y;
        EXPECT_EQ(At(P.X + 2, P.Y + 2), Dot(udsW128)) << P.X << "," << P.Y;
        EXPECT_EQ(At(P.X + 2, P.Y), Bar) << "the top-right corner of a dot stays";
    }
    // The rows run 6, 10, 14, 18, 22; this is where a sixth would start. In the same way x = 11
    // would be a third column after 3 and 7.
    EXPECT_EQ(At(3, 26), Bar);
    EXPECT_EQ(At(11, 6), Bar) << "no third column";
    Surface.Fill(Ground);
    Info.DragHandleStyle = udhSingle;
    Theme->PaintToolbarFrame(&Canvas, {0, 0, 80, 30}, Info);
    EXPECT_EQ(At(3, 6), Dot(udsB64));
    EXPECT_EQ(At(7, 6), Bar) << "one column for the single style";
}

TEST_P(EMoneyFrames, AToolbarCloseButtonSitsAtTheHandleStartAndPushesTheGripPastIt) {
    TUiToolbarInfo Info;
    Info.ViewType = uvtToolbar;
    Info.AllowDrag = true;
    Info.CloseButtonState = ucbShown | ucbHot;
    Theme->PaintToolbarFrame(&Canvas, {0, 0, 80, 30}, Info);
    // The strip (2, 3, 16, 28); the button (2, 3, 15, 16), its cross from (5, 6).
    EXPECT_EQ(At(2, 3), Button(S::Hot, K::Frame));
    // Right and bottom bounds are exclusive, so the last pixel of the button (2, 3, 15, 16) is
    // (14, 15).
    EXPECT_EQ(At(14, 15), Button(S::Hot, K::Frame));
    EXPECT_EQ(At(4, 4), Button(S::Hot, K::Fill));
    for (TPoint P : {TPoint{5, 6}, TPoint{6, 6}, TPoint{11, 6}, TPoint{8, 9}})
        EXPECT_EQ(At(P.X, P.Y), Button(S::Hot, K::Text)) << P.X << "," << P.Y;
    // The gap between the two arms of the cross on its first row; a solid block in place of a
    // cross would fail here.
    EXPECT_EQ(At(8, 6), Button(S::Hot, K::Fill));
    // The grip starts below the button.
    const TColor Bar = Entry(uccToolbarColor);
    EXPECT_EQ(At(2, 16), Bar);
    // A point that belongs to the grip in both themes: part of a dash in EMoney, the first pixel
    // of a dot in Eos.
    EXPECT_EQ(At(7, 18), Pick(Extra(&TUiEMoneyColors::GripDark), Dot(udsB64)));

    // A vertical toolbar: the button at the right end of the strip (2, 3, 28, 17): (15, 3, 28, 16).
    Surface.Fill(Ground);
    // The strip now lies across the top, so the 13-pixel button is measured from its right end: 28
    // - 13 = 15. The pixel to its left, at x = 14, must stay bar.
    Info.IsVertical = true;
    Info.CloseButtonState = ucbShown | ucbPushed;
    Theme->PaintToolbarFrame(&Canvas, {0, 0, 30, 80}, Info);
    EXPECT_EQ(At(15, 3), Button(S::Pushed, K::Frame));
    EXPECT_EQ(At(27, 15), Button(S::Pushed, K::Frame));
    EXPECT_EQ(At(16, 4), Button(S::Pushed, K::Fill));
    EXPECT_EQ(At(14, 4), Bar);
}

// --- Floating windows and dock panels -----------------------------------------------------------------------------

class EMoneyWindows : public EMoneyFamily {
protected:
    // Uses Theme and Canvas while the fixture is being constructed, so the base must have them
    // ready in its own constructor; GoogleTest calls SetUp only later.
    EMoneyWindows() {
        Info.ViewType = uvtToolbar | uvtFloating;
        // The 90-pixel window that Paint draws, less a border of 3 on each side.
        Info.ClientWidth = 84;
        Info.ShowCaption = true;
        Info.FloatingBorderSize = {3, 3};
        Info.CloseButtonState = ucbShown;
        Info.RedrawPart = urpFrame | urpCaption | urpCloseButton;
        Info.Caption = "Tools";
        Info.Active = true;
        // The brush comes in with the window's own colour, the one the tests expect in the line
        // under the caption.
        Canvas.Brush()->SetColor(Theme->Color(uccToolbarColor));
    }
    // The theme's colour for one part of a floating window, looked up by row and kind; the tests
    // here use row 0.
    TColor Window(int Row, W Kind) const { return Slot(FloatWindowSlot(Row, Kind)); }
    void Paint() { Theme->PaintFloatingFrame(&Canvas, {0, 0, 90, 60}, Info); }

    // The row of the line under the caption, one less than the full caption height below the
    // border. With a small caption of 20 it is 3 + 20 - 1 = 22, and the caption's fill takes rows
    // 3 to 21.
    const int CaptionBottom = 3 + ::GetSystemMetrics(SM_CYSMCAPTION) - 1;
    // The close button is a square one pixel smaller than the caption height, set against the
    // right border. With a caption of 20 it is 19 wide and starts at 87 - 19 = 68.
    const int ButtonLeft = 87 - (::GetSystemMetrics(SM_CYSMCAPTION) - 1);
    TUiWindowInfo Info;
};
QUILL_EMONEY_SUITE(EMoneyWindows);

TEST_P(EMoneyWindows, TheBandADarkLineInsideItAndTheCaption) {
    Paint();
    EXPECT_EQ(At(0, 0), Window(0, W::Frame));
    EXPECT_EQ(At(1, 30), Window(0, W::Frame));
    EXPECT_EQ(At(2, 30), Entry(uccPopupBorderColor));
    // The right and bottom borders mirror the left: their innermost pixels are 87 and 57, as 2 is
    // on the left.
    EXPECT_EQ(At(87, 57), Entry(uccPopupBorderColor));
    EXPECT_EQ(At(3, 4), Window(0, W::CaptionFill));
    // Glyph shapes depend on the system font, so the title is proved by counting its colour
    // between the border and the button, not by probing one pixel.
    EXPECT_GT(Surface.CountColor({5, 3, ButtonLeft, CaptionBottom}, Window(0, W::CaptionText)), 0) << "the title";
    EXPECT_EQ(At(20, CaptionBottom), Entry(uccToolbarColor)) << "a line in the window's colour under the caption";
    EXPECT_EQ(At(40, 40), Ground) << "the client area is not painted over";
}

TEST_P(EMoneyWindows, RedrawingTheFrameAloneLeavesTheCaption) {
    Info.RedrawPart = urpFrame;
    Info.ShowCaption = false;
    Paint();
    EXPECT_EQ(At(2, 30), Entry(uccPopupBorderColor));
    // Everything inside the border, caption and client area alike, must be left as it was.
    EXPECT_EQ(Painted({3, 3, 87, 57}), 0);
}

TEST_P(EMoneyWindows, TheCloseButtonByStateRepaintedWithEveryCaption) {
    struct CloseCase {
        const char* Name;
        bool Active;
        std::uint32_t State;
        std::uint32_t Parts;
        TColor Frame, Fill, Glyph;
    };
    const TColor Caption = Window(0, W::CaptionFill);
    const TColor CaptionText = Window(0, W::CaptionText);
    // Parts selects what one call redraws. The hot and pushed rows paint the button alone on bare
    // ground, so their colours cannot come from the caption. The last row asks for the caption
    // alone and still expects the hot button, since a repainted caption covers the place where the
    // button stands.
    const CloseCase Cases[] = {
        {"resting: the cross alone on the caption", true, 0, urpCaption | urpCloseButton, Caption, Caption,
         CaptionText},
        {"inactive: the white disabled row", false, 0, urpCaption | urpCloseButton, Button(S::Disabled, K::Frame),
         Sys(clWhite), CaptionText},
        {"hot", true, ucbHot, urpCloseButton, Button(S::Hot, K::Frame), Button(S::Hot, K::Fill),
         Button(S::Hot, K::Text)},
        {"pushed: framed in the caption colour in Eos", true, ucbPushed, urpCloseButton,
         Pick(Button(S::Pushed, K::Frame), Caption), Button(S::Pushed, K::Fill), Button(S::Pushed, K::Text)},
        {"caption redrawn without the button part", true, ucbHot, urpCaption, Button(S::Hot, K::Frame),
         Button(S::Hot, K::Fill), Button(S::Hot, K::Text)},
    };
    for (const CloseCase& C : Cases) {
        Surface.Fill(Ground);
        Info.Active = C.Active;
        // ucbShown is added to every case, so a State of 0 means a visible button at rest and not
        // a hidden one.
        Info.CloseButtonState = ucbShown | C.State;
        Info.RedrawPart = C.Parts;
        Paint();
        EXPECT_EQ(At(ButtonLeft, 3), C.Frame) << C.Name;
        // Opposite corners of the button, so a wrong size fails as well as a wrong position.
        EXPECT_EQ(At(86, CaptionBottom - 1), C.Frame) << C.Name;
        EXPECT_EQ(At(ButtonLeft + 1, 4), C.Fill) << C.Name;
        // The cross's first row from ((L + 1 + 86 - 7) / 2, (4 + B - 1 - 7) / 2).
        const int X = (ButtonLeft + 1 + 86 - 7) / 2;
        // With a caption of 20, ButtonLeft is 68 and CaptionBottom 22, so X = (69 + 86 - 7) / 2 =
        // 74 and Y = (4 + 21 - 7) / 2 = 9. The pixel two to the right lies in the gap between the
        // arms.
        const int Y = (4 + CaptionBottom - 1 - 7) / 2;
        EXPECT_EQ(At(X, Y), C.Glyph) << C.Name;
        EXPECT_EQ(At(X + 2, Y), C.Fill) << C.Name;
    }
    // The inactive row's frame is three quarters of the base over white.
    EXPECT_EQ(Button(S::Disabled, K::Frame), Sys(Pick<TColor>(0xD1D1D1, 0xE8FFFF)));
}

TEST_P(EMoneyFrames, DockPanelCaptionsEndInALineOfTheirOwnKind) {
    // A face in the plain range, so the outer rings are solid.
    const TColorToRGBHook Saved =
        SetColorToRGBHook([](TColor C) noexcept { return (C & 0xFF) == 15 ? 0xC0C0C0 : SysColorToRGB(C); });
    const int H = ::GetSystemMetrics(SM_CYSMCAPTION);
    TUiDockPanelInfo Info;
    Info.Caption = "Panel";
    Info.IsVertical = true;
    Theme->PaintDockPanelFrame(&Canvas, {0, 0, 90, 60}, Info);
    const TColor CaptionFill = Slot(DockPanelFrameSlot(0, W::CaptionFill));
    EXPECT_EQ(At(1, 30), Entry(uccToolbarColor)) << "the second ring";
    EXPECT_EQ(At(89, 30), Edge(uceToolbarEdgeColor));
    EXPECT_EQ(At(45, 59), Edge(uceToolbarEdgeColor));
    EXPECT_EQ(At(0, 30), Pick(Entry(uccToolbarColor), Extra(&TUiEMoneyColors::LightEdge)));
    EXPECT_EQ(At(3, 3), CaptionFill);
    // The caption starts inside the two rings, at 2, and its last row is the line: y = 21 for a
    // caption height of 20.
    EXPECT_EQ(At(40, 2 + H - 1), Entry(uccToolbarColor)) << "across the top: a bar-coloured line";

    Surface.Fill(Ground);
    // A panel that is not vertical has its caption down the left side, so the line below is looked
    // for by x and no longer by y.
    Info.IsVertical = false;
    Info.CloseButtonState = ucbShown | ucbHot;
    Theme->PaintDockPanelFrame(&Canvas, {0, 0, 90, 60}, Info);
    EXPECT_EQ(At(2 + H - 1, 20), Edge(uceToolbarEdgeColor)) << "down the side: an edge-coloured line";
    // The close button at the bottom of the side caption.
    EXPECT_EQ(At(2, 58 - H + 1), Button(S::Hot, K::Frame));
    // The button is again one pixel smaller than the caption height and ends at the inner bottom
    // edge, 60 - 2 = 58. For a height of 20 it takes rows 39 to 57, and its fill starts one pixel
    // further in, at (3, 40).
    EXPECT_EQ(At(3, 58 - H + 2), Button(S::Hot, K::Fill));
    // The hook outlives this test, so it has to be put back. The checks above are EXPECTs, which
    // carry on after a failure; an ASSERT would return early and leave the pinned face for later
    // tests.
    SetColorToRGBHook(Saved);
}

// --- Status bar ---------------------------------------------------------------------------------------------------

TEST_P(EMoneyFrames, TheStatusBarBackgroundAndItsPaneSeparators) {
    const TColor Bar = Entry(uccToolbarColor);
    Theme->PaintStatusBar(&Canvas, {0, 0, 96, 20}, usbBackground);
    EXPECT_EQ(At(40, 10), Bar);
    EXPECT_EQ(At(40, 0), Pick(Bar, Extra(&TUiEMoneyColors::LightEdge)));

    Surface.Fill(Ground);
    const TColor Line = Entry(uccToolbarSeparatorColor);
    Theme->PaintStatusBar(&Canvas, {10, 0, 50, 20}, usbPane);
    // Here the line falls at x = 80, the exclusive right bound, and so just outside the rectangle
    // passed in; the ordinary pane ending at 50 has its line at 47.
    Theme->PaintStatusBar(&Canvas, {50, 0, 80, 20}, usbPaneBesideGrip);
    // A pane's line three pixels left of its right edge; the last pane's on its right edge.
    for (int X : {47, 80}) {
        EXPECT_EQ(At(X, 2), Line) << X;
        EXPECT_EQ(At(X, 16), Line) << X;
        EXPECT_EQ(At(X, 1), Ground) << X;
        EXPECT_EQ(At(X, 17), Ground) << X;
    }
    // Each line runs from row 2 to row 16, 15 pixels, and the two lines are all that is painted.
    EXPECT_EQ(Painted({0, 0, 96, 64}), 2 * 15) << "no frame around a pane";
}

TEST_P(EMoneyFrames, SizeGripsAreDiagonalLinesInEMoneyAndATriangleOfDotsInEos) {
    struct GripCase {
        TRect R;
        // Distances of the light and dark lines from the grip's bottom-right corner, counted
        // leftwards along its bottom row.
        std::vector<int> Light, Dark;
    };
    if (!IsEos()) {
        const GripCase Cases[] = {
            {{40, 20, 50, 30}, {2, 5, 8}, {3, 6, 9}},
            {{40, 0, 60, 20}, {2, 6, 10}, {4, 8, 12}},
            {{60, 40, 68, 48}, {2, 4, 6}, {3, 5, 7}},
        };
        for (const GripCase& C : Cases) {
            Surface.Fill(Ground);
            Theme->PaintStatusBar(&Canvas, C.R, usbSizeGrip);
            // Line K starts at (Right - 1 - K, Bottom - 1).
            auto Start = [&](int K) { return At(C.R.Right - 1 - K, C.R.Bottom - 1); };
            for (int K : C.Light)
                EXPECT_EQ(Start(K), Entry(uccToolbarColor)) << C.R.Height() << " light " << K;
            for (int K : C.Dark)
                EXPECT_EQ(Start(K), Extra(&TUiEMoneyColors::GripDark)) << C.R.Height() << " dark " << K;
            // The two pixels nearest the corner stay bare, as the first line starts at 2.
            EXPECT_EQ(Start(0), Ground);
            EXPECT_EQ(Start(1), Ground);
            // Equal counts for the whole surface and for the grip's rectangle leave no painted
            // pixel outside it.
            EXPECT_EQ(Painted({0, 0, 96, 64}), Painted(C.R)) << C.R.Height() << ": nothing outside the grip";
        }
        return;
    }
    Theme->PaintStatusBar(&Canvas, {40, 0, 60, 20}, usbSizeGrip);
    // Dots stand four pixels apart against the right edge: three on row 16, two on row 12, one on
    // row 8.
    for (TPoint P : {TPoint{48, 16}, TPoint{52, 16}, TPoint{56, 16}, TPoint{52, 12}, TPoint{56, 12}, TPoint{56, 8}}) {
        // The tones run opposite to a drag handle's dot: udsB16 at the first pixel and udsB64 at
        // the one diagonally below it.
        EXPECT_EQ(At(P.X, P.Y), Dot(udsB16)) << P.X << "," << P.Y;
        EXPECT_EQ(At(P.X + 1, P.Y + 1), Dot(udsB64)) << P.X << "," << P.Y;
        EXPECT_EQ(At(P.X + 2, P.Y), Ground) << P.X << "," << P.Y;
    }
    EXPECT_EQ(At(48, 12), Ground) << "a triangle: no dot left above the bottom row";
    // Six dots of seven painted pixels each, 42 in all, with no background filled behind them.
    EXPECT_EQ(Painted({0, 0, 96, 64}), 6 * 7);
}

} // namespace
