// Pixel probes of the OfficeXP theme's views: backgrounds, popup borders opened towards the parent item,
// separators, docked toolbar frames with handles and close buttons, floating-window and dock-panel frames and the
// status bar.
#include "tests/themes/win/OfficeXPTesting.h"

#include "toolbars/UiUtils.h"

#include <set>

using namespace xptest;

namespace {

using K = TUiColorKind;
using S = TUiButtonState;
using W = TUiWindowColorKind;

// The rectangle (10, 10, 50, 40) and the clip (30, 0, 96, 20) meet in (30, 10, 50, 20), so exactly
// 20 * 10 = 200 pixels may change, and the count over the whole surface catches anything painted
// outside. The second half passes true for the flag before the view type, with a clip as large as
// the rectangle, so an empty intersection cannot be the reason why nothing is painted.
TEST_F(OfficeXPPaint, BackgroundsFillOnlyWhereRectangleAndClipMeet) {
    Theme.PaintBackground(&Canvas, {}, {10, 10, 50, 40}, {30, 0, 96, 20}, clRed, false, uvtToolbar);
    EXPECT_TRUE(Surface.AllColor({30, 10, 50, 20}, clRed));
    EXPECT_EQ(Painted({0, 0, 96, 64}), 20 * 10);
    Surface.Fill(Ground);
    Theme.PaintBackground(&Canvas, {}, {10, 10, 50, 40}, {10, 10, 50, 40}, clRed, true, uvtToolbar);
    Theme.PaintDockArea(&Canvas, {0, 0, 96, 64}, {0, 0, 96, 64}, 1);
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0);
}

// --- Popups -------------------------------------------------------------------------------------------------------

struct JointCase {
    // Printed with each failed expectation, because all cases run through the same lines.
    const char* Name;
    // Overlaps the popup by just the border row or column the two share: a bottom of 1 covers row
    // 0, a left of 79 covers column 79.
    TRect Parent;
    TPoint FirstOpen, LastOpen; // the ends of the opened stretch of the border
    // The border pixels directly beside the opened stretch, which must keep the border colour. For
    // a parent from x 10 to 40 these are 10 and 39, the parent's own edge columns, and the opening
    // runs from 11 to 38. A parent wider than the popup has its opening cut to 1 .. 78, so the
    // popup's corners stay.
    TPoint BorderBefore, BorderAfter;
};

TEST_F(OfficeXPPaint, APopupsBorderOpensExactlyAlongItsParentItem) {
    // Popup (0, 0, 80, 60): border ring at 0 and 79 / 59, the inside from (1, 1).
    const JointCase Cases[] = {
        {"item above", {10, -20, 40, 1}, {11, 0}, {38, 0}, {10, 0}, {39, 0}},
        {"item below", {10, 59, 40, 80}, {11, 59}, {38, 59}, {10, 59}, {39, 59}},
        {"item to the left", {-30, 10, 1, 30}, {0, 11}, {0, 28}, {0, 10}, {0, 29}},
        {"item to the right", {79, 10, 110, 30}, {79, 11}, {79, 28}, {79, 10}, {79, 29}},
        {"item above, wider than the popup", {-10, -20, 100, 1}, {1, 0}, {78, 0}, {0, 0}, {79, 0}},
    };
    const TColor Border = Entry(uccPopupBorderColor);
    const TColor Joint = Entry(uccToolbarColor);
    for (const JointCase& C : Cases) {
        // Each case paints the popup at the same place, so the ground is renewed to keep a pixel
        // of the case before from satisfying an expectation.
        Surface.Fill(Ground);
        TUiPopupInfo Info;
        Info.ParentRect = C.Parent;
        Theme.PaintPopupFrame(&Canvas, {0, 0, 80, 60}, Info);
        EXPECT_EQ(At(C.FirstOpen.X, C.FirstOpen.Y), Joint) << C.Name;
        EXPECT_EQ(At(C.LastOpen.X, C.LastOpen.Y), Joint) << C.Name;
        EXPECT_EQ(At(C.BorderBefore.X, C.BorderBefore.Y), Border) << C.Name;
        EXPECT_EQ(At(C.BorderAfter.X, C.BorderAfter.Y), Border) << C.Name;
        EXPECT_EQ(At(40, 30), Entry(uccPopupColor)) << C.Name;
    }
    Surface.Fill(Ground);
    Theme.PaintPopupFrame(&Canvas, {0, 0, 80, 60}, {});
    // Rows 0 and 59 give 80 pixels each; the two side columns add only 58 each because their ends
    // are already counted in the rows, 276 in all.
    EXPECT_EQ(Surface.CountColor({0, 0, 80, 60}, Border), 2 * 80 + 2 * 58) << "no parent: the whole ring";
}

// --- Separators ---------------------------------------------------------------------------------------------------

TEST_F(OfficeXPPaint, SeparatorsByKind) {
    TUiItemInfo Menu = MenuItem(20);
    // In a menu the image column is painted through the separator, here 20 + 2 = 22 pixels wide,
    // and the line starts only at x 29. It takes the single row 4, the middle of the height of 8,
    // which is why row 3 is still ground.
    Theme.PaintSeparator(&Canvas, {0, 0, 96, 8}, Menu, true, false);
    EXPECT_TRUE(Surface.AllColor({0, 0, 22, 8}, Entry(uccToolbarColor)));
    EXPECT_EQ(At(28, 4), Ground);
    EXPECT_EQ(At(29, 4), Entry(uccMenuSeparatorColor));
    EXPECT_EQ(At(95, 4), Entry(uccMenuSeparatorColor));
    EXPECT_EQ(At(50, 3), Ground);

    Surface.Fill(Ground);
    // Outside a menu the line has no column to spare: one row at y 3 over the full width, so 96
    // painted pixels are the line and nothing else.
    Theme.PaintSeparator(&Canvas, {0, 0, 96, 6}, ToolbarButton(), true, true);
    EXPECT_EQ(At(0, 3), Entry(uccToolbarSeparatorColor));
    EXPECT_EQ(Painted({0, 0, 96, 64}), 96);

    Surface.Fill(Ground);
    // With the direction flag false the line stands upright at x 4, the middle of 0 .. 8, and runs
    // from y 2 to 30, which makes 28 pixels.
    Theme.PaintSeparator(&Canvas, {0, 2, 8, 30}, ToolbarButton(), false, true);
    EXPECT_TRUE(Surface.AllColor({4, 2, 5, 30}, Entry(uccToolbarSeparatorColor)));
    EXPECT_EQ(Painted({0, 0, 96, 64}), 28);

    Surface.Fill(Ground);
    // A disabled menu separator paints nothing at all, not even the image column that the enabled
    // one filled.
    Menu.Enabled = false;
    Theme.PaintSeparator(&Canvas, {0, 0, 96, 8}, Menu, true, false);
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0) << "a blank separator";
}

// --- Docked toolbars ------------------------------------------------------------------------------------------------

class ToolbarFrame : public OfficeXPPaint {
protected:
    // The common starting record: a bordered, draggable toolbar with a double handle. Each test
    // changes only the fields it is about, so a difference in the picture can be traced to them.
    TUiToolbarInfo Info() const {
        TUiToolbarInfo T;
        T.ViewType = uvtToolbar;
        T.BorderStyle = 1;
        T.AllowDrag = true;
        T.DragHandleStyle = udhDouble;
        return T;
    }
    // Sets the brush to the toolbar colour before painting, the same colour the tests expect as
    // Bg. The rectangle is fixed and horizontal, so the vertical test has to repeat both steps
    // with its own.
    void Paint(const TUiToolbarInfo& T) {
        Canvas.Brush()->SetColor(Theme.Color(uccToolbarColor));
        Theme.PaintToolbarFrame(&Canvas, {0, 0, 80, 26}, T);
    }
    // These initialisers run while the fixture is constructed, after its base class, so the
    // colours are read afresh for each test and Entry() can already be used.
    const TColor Bg = Entry(uccToolbarColor);
    const TColor Grip = Entry(uccGripperColor);
};

TEST_F(ToolbarFrame, ARoundedBorderAndADoubleGrip) {
    const int Luminance = GetColorLuminance(clBtnFace);
    // The face colour comes from the system the test runs on. Outside a luminance of 50 .. 254, or
    // on a low-colour display, the border is dithered and the solid pixels below would not be
    // found; the next test forces that branch instead.
    if (LowColorDisplay || Luminance < 50 || Luminance > 254)
        GTEST_SKIP() << "this face gets the dithered border";
    Paint(Info());
    // The polygon (2, 1) .. (77, 24) with its corners cut.
    EXPECT_EQ(At(1, 1), Ground);
    // The corner is cut by a single pixel: (1, 1) stays ground while its neighbours to the right
    // and below are filled. The lower right corner mirrors this with (78, 23) filled and (78, 24)
    // not.
    EXPECT_EQ(At(2, 1), Bg);
    EXPECT_EQ(At(1, 2), Bg);
    EXPECT_EQ(At(78, 23), Bg);
    EXPECT_EQ(At(78, 24), Ground);
    EXPECT_EQ(At(0, 10), Ground);
    // Handle (3, 3, 12, 23): lines from x 5 to 7 at y 6, 8 .. 18.
    for (int Y = 6; Y <= 18; Y += 2) {
        // Seven lines of three pixels, each followed by a row of background; testing the gap as
        // well tells the grip from a filled block.
        EXPECT_TRUE(Surface.AllColor({5, Y, 8, Y + 1}, Grip)) << Y;
        EXPECT_EQ(At(6, Y + 1), Bg) << Y;
    }
    // Row 20 is where an eighth line would go and x 8 is the first column past a line, so these
    // two pixels bound the grip below and on the right.
    EXPECT_EQ(At(6, 20), Bg);
    EXPECT_EQ(At(8, 6), Bg);
}

TEST_F(ToolbarFrame, AWhiteFaceOrALowColourDisplayGetsADitheredBorderButAMenuBarDoesNot) {
    // LowColorDisplay is a global that other tests read too, so it is put back at the end. The
    // EXPECT macros do not leave the function on failure, so the last line is reached even when a
    // pixel is wrong; an ASSERT in between would skip it.
    const bool Saved = LowColorDisplay;
    LowColorDisplay = true;
    Paint(Info());
    // Either colour is accepted at a single pixel, so the test does not depend on where the
    // pattern starts. The comparison of (1, 0) with (2, 0) then proves that neighbours alternate.
    const std::set<TColor> Checker{Bg, Button(S::Disabled, K::Text)};
    EXPECT_TRUE(Checker.count(At(1, 0)));
    EXPECT_TRUE(Checker.count(At(0, 1)));
    EXPECT_NE(At(1, 0), At(2, 0));
    EXPECT_EQ(At(0, 0), Ground) << "the corners stay";
    EXPECT_EQ(At(1, 1), Bg);

    Surface.Fill(Ground);
    TUiToolbarInfo MenuBar = Info();
    // LowColorDisplay is still set here, so the view type alone decides: row 0 is left as ground
    // and the solid border begins at (2, 1).
    MenuBar.ViewType = uvtMenuBar;
    Paint(MenuBar);
    EXPECT_EQ(At(1, 0), Ground);
    EXPECT_EQ(At(2, 1), Bg);
    LowColorDisplay = Saved;
}

TEST_F(ToolbarFrame, CloseButtonsByStateBesideAShortGrip) {
    TUiToolbarInfo T = Info();
    T.CloseButtonState = ucbShown;
    Paint(T);
    // Handle (3, 3, 17, 23); button (3, 3, 16, 16); the cross from (6, 6); grip from x 8 at y 18 only.
    EXPECT_EQ(At(6, 6), Button(S::Normal, K::Text));
    // The top row of the cross touches only its two ends, x 6 and 12, with background between them
    // at x 9.
    EXPECT_EQ(At(12, 6), Button(S::Normal, K::Text));
    EXPECT_EQ(At(9, 6), Bg);
    EXPECT_TRUE(Surface.AllColor({8, 18, 11, 19}, Grip));
    EXPECT_EQ(At(8, 20), Bg);

    // Hot and pushed together must take the pushed row, so pushed wins. (3, 3) and (15, 15) are
    // opposite corners of the button, whose right and bottom edges at 16 are exclusive.
    for (auto [State, Row] : {std::pair{ucbHot, S::Hot}, std::pair{ucbHot | ucbPushed, S::Pushed}}) {
        T.CloseButtonState = ucbShown | State;
        Paint(T);
        EXPECT_EQ(At(3, 3), Button(Row, K::Frame));
        EXPECT_EQ(At(15, 15), Button(Row, K::Frame));
        EXPECT_EQ(At(5, 5), Button(Row, K::Fill));
        EXPECT_EQ(At(6, 6), Button(Row, K::Text));
    }
}

TEST_F(ToolbarFrame, AVerticalSingleHandleAndNoHandleWithoutDragging) {
    TUiToolbarInfo T = Info();
    T.IsVertical = true;
    T.DragHandleStyle = udhSingle;
    Canvas.Brush()->SetColor(Theme.Color(uccToolbarColor));
    Theme.PaintToolbarFrame(&Canvas, {0, 0, 26, 80}, T);
    // Handle (3, 3, 23, 9): lines from y 4 to 6 at x 6, 8 .. 18.
    for (int X = 6; X <= 18; X += 2)
        EXPECT_TRUE(Surface.AllColor({X, 4, X + 1, 7}, Grip)) << X;
    // The next line would stand at x 20, so the grip ends with the one at 18.
    EXPECT_EQ(At(20, 5), Bg);

    Surface.Fill(Ground);
    // The handle style is still udhSingle; forbidding the drag is enough to remove the grip,
    // wherever it might have been drawn.
    T.AllowDrag = false;
    Canvas.Brush()->SetColor(Theme.Color(uccToolbarColor));
    Theme.PaintToolbarFrame(&Canvas, {0, 0, 26, 80}, T);
    EXPECT_EQ(Surface.CountColor({0, 0, 26, 80}, Grip), 0);
}

// --- Floating windows and dock panels ------------------------------------------------------------------------------

class FloatingFrame : public OfficeXPPaint {
protected:
    TUiWindowInfo Info(bool Active = true) const {
        TUiWindowInfo W;
        W.ViewType = uvtToolbar | uvtFloating;
        // The outer width of 80 less the border of 3 on both sides.
        W.ClientWidth = 74;
        W.ShowCaption = true;
        W.FloatingBorderSize = {3, 3};
        W.CloseButtonState = ucbShown;
        W.RedrawPart = urpFrame | urpCaption | urpCloseButton;
        W.Caption = "Tools";
        W.Active = Active;
        return W;
    }
    void Paint(const TUiWindowInfo& W) {
        Canvas.Brush()->SetColor(Theme.Color(uccToolbarColor));
        Theme.PaintFloatingFrame(&Canvas, {0, 0, 80, 60}, W);
    }
    // The last row of the caption strip, kept for the line under the caption. With a system
    // caption height of 20 it is 3 + 20 - 1 = 22, so the caption fills rows 3 .. 21.
    const int CaptionBottom = 3 + ::GetSystemMetrics(SM_CYSMCAPTION) - 1;
    // The close button is as wide as the caption is high. With a height of 20 it is 19 wide and
    // covers x 58 .. 76, up to the inner edge at 77.
    const int Side = ::GetSystemMetrics(SM_CYSMCAPTION) - 1;
};

TEST_F(FloatingFrame, TheRingTheRoundedInnerCornersTheCaptionAndTheCloseButton) {
    Paint(Info());
    const TColor Frame = Sys(Theme.Colors()[FloatWindowSlot(0, W::Frame)]);
    const TColor Fill = Sys(Theme.Colors()[FloatWindowSlot(0, W::CaptionFill)]);
    const TColor Text = Sys(Theme.Colors()[FloatWindowSlot(0, W::CaptionText)]);
    EXPECT_EQ(At(0, 0), Frame);
    EXPECT_EQ(At(2, 2), Frame);
    EXPECT_EQ(At(79, 59), Frame);
    // The ring is 3 pixels thick and the inside is (3, 3, 77, 57). These pixels belong to the ring
    // but touch an inner corner, so they show the window colour instead of the frame colour.
    EXPECT_EQ(At(3, 2), Entry(uccToolbarColor)) << "the inner corners are rounded in the window colour";
    EXPECT_EQ(At(2, 3), Entry(uccToolbarColor));
    EXPECT_EQ(At(77, 56), Entry(uccToolbarColor));
    EXPECT_EQ(At(40, 40), Ground) << "the client area is the window's";
    // The caption (3, 3, 77, CaptionBottom), a window-coloured line under it; the text is in the caption text
    // colour; the close square at its right end shows its cross in the caption text colour.
    EXPECT_EQ(At(4, 4), Fill);
    EXPECT_EQ(At(10, CaptionBottom), Entry(uccToolbarColor));
    // Where the letters fall depends on the system font, so the text is only counted, separately
    // for the stretch left of the button and for the button's square.
    EXPECT_GT(Surface.CountColor({5, 3, 77 - Side, CaptionBottom}, Text), 0);
    EXPECT_GT(Surface.CountColor({77 - Side, 3, 77, CaptionBottom}, Text), 0);
    // GetClipRgn returns 0 when the device context has no clip region. One left selected would cut
    // off whatever is painted on this context next.
    EXPECT_EQ(::GetClipRgn(Surface.DC(), ::CreateRectRgn(0, 0, 0, 0)), 0) << "no clip region is left behind";
}

TEST_F(FloatingFrame, ACaptionOnlyRepaintStillPaintsTheCloseButtonOverTheFullCaption) {
    TUiWindowInfo W = Info();
    W.Caption = "An overly long caption that runs under the close button";
    // Without urpCloseButton the caption runs over the full width and covers the button's square,
    // so the button has to be painted again on top or it would vanish.
    W.RedrawPart = urpCaption;
    Paint(W);
    EXPECT_EQ(At(0, 0), Ground) << "the frame is not redrawn";
    // The local W hides the alias of the same name, yet W:: still means the alias, because a name
    // before :: is looked up among types and namespaces only. Renaming either one is harmless;
    // using W as a type without :: here is not possible.
    const TColor Text = Sys(Theme.Colors()[FloatWindowSlot(0, W::CaptionText)]);
    EXPECT_GT(Surface.CountColor({77 - Side, 3, 77, CaptionBottom}, Text), 0) << "the close cross";

    // With the button part the caption ends before the button, so the ellipsis stops short of it.
    Surface.Fill(Ground);
    W.RedrawPart = urpCaption | urpCloseButton;
    W.CloseButtonState = ucbShown | ucbHot;
    Paint(W);
    EXPECT_EQ(At(77 - Side, 3), Button(S::Hot, K::Frame));
    EXPECT_EQ(At(77 - Side + 2, 4), Button(S::Hot, K::Fill));
}

TEST_F(FloatingFrame, AnInactiveWindowUsesTheSecondRowAndADisabledButton) {
    Paint(Info(false));
    // Index 1 selects the inactive row, 0 the active one.
    const TColor Fill = Sys(Theme.Colors()[FloatWindowSlot(1, W::CaptionFill)]);
    EXPECT_EQ(At(4, 4), Fill);
    EXPECT_EQ(At(77 - Side + 1, 4), Fill) << "the disabled row has no fill, so the caption shows";
}

TEST_F(FloatingFrame, DockPanelsTakeThePanelRows) {
    TUiWindowInfo W = Info();
    // The kind in the view type alone switches the colours from the FloatWindowSlot rows to the
    // DockPanelFrameSlot rows; the geometry of ring and caption stays the same.
    W.ViewType = uvtDockPanelKind | uvtFloating;
    Paint(W);
    EXPECT_EQ(At(0, 0), Sys(Theme.Colors()[DockPanelFrameSlot(0, W::Frame)]));
    EXPECT_EQ(At(4, 4), Sys(Theme.Colors()[DockPanelFrameSlot(0, W::CaptionFill)]));
    EXPECT_EQ(At(2, 58), Sys(Theme.Colors()[DockPanelFrameSlot(0, W::Frame)]));
    EXPECT_EQ(At(3, 57), Entry(uccToolbarColor)) << "a panel's lower inner corners are square";
}

TEST_F(OfficeXPPaint, DockPanelFramesWithACaptionAcrossTheTop) {
    const int Luminance = GetColorLuminance(clBtnFace);
    if (LowColorDisplay || Luminance < 64 || Luminance > 250)
        GTEST_SKIP() << "this face gets the dithered frame";
    TUiDockPanelInfo Info;
    // Here a vertical panel has its caption across the top; the low-colour test below sets false
    // and finds it down the left side.
    Info.IsVertical = true;
    Info.Caption = "Panel";
    Info.CloseButtonState = ucbShown;
    const TColor Bg = Entry(uccDockPanelColor);
    Canvas.Brush()->SetColor(Theme.Color(uccDockPanelColor));
    Theme.PaintDockPanelFrame(&Canvas, {0, 0, 80, 60}, Info);
    const int H = ::GetSystemMetrics(SM_CYSMCAPTION);
    EXPECT_EQ(At(0, 0), Sys(clBtnFace));
    EXPECT_EQ(At(1, 1), Sys(clBtnFace)) << "the corner pixel";
    EXPECT_EQ(At(78, 1), Sys(clBtnFace));
    EXPECT_EQ(At(2, 1), Bg);
    EXPECT_EQ(At(1, 58), Bg);
    EXPECT_EQ(At(3, 3), Sys(clBtnFace)) << "the caption";
    EXPECT_EQ(At(3, 2 + H - 1), Bg) << "the line under the caption";
    // The searched stretch ends at 78 - H to leave out the close button, so its cross cannot pass
    // for caption text.
    EXPECT_GT(Surface.CountColor({6, 2, 78 - H, 2 + H - 1}, Sys(clBtnText)), 0);
    EXPECT_EQ(At(30, 40), Ground);
}

TEST_F(OfficeXPPaint, OnALowColourDisplayADockPanelGetsACheckeredFrame) {
    const bool Saved = LowColorDisplay;
    LowColorDisplay = true;
    TUiDockPanelInfo Info;
    Info.IsVertical = false;
    const TColor Bg = Entry(uccDockPanelColor);
    Canvas.Brush()->SetColor(Theme.Color(uccDockPanelColor));
    Theme.PaintDockPanelFrame(&Canvas, {0, 0, 80, 60}, Info);
    // Restored straight after painting, before any expectation.
    LowColorDisplay = Saved;
    // The colour that alternates with the panel colour depends on the face: white on a dark one
    // with a luminance under 64, otherwise the button shadow.
    const TColor Other = GetColorLuminance(clBtnFace) < 64 ? clWhite : Sys(clBtnShadow);
    EXPECT_EQ(At(0, 0), Bg);
    // Comparing as a set leaves open which of the two neighbours has which colour, but both
    // colours must occur.
    EXPECT_EQ(std::set<TColor>({At(30, 1), At(31, 1)}), (std::set<TColor>{Bg, Other}));
    EXPECT_EQ(At(1, 1), Bg) << "the corner pixel";
    EXPECT_EQ(At(1, 58), Bg) << "the lower corner of a panel captioned down its side";
    EXPECT_EQ(At(30, 2), Bg);
    EXPECT_EQ(At(3, 30), Sys(clBtnFace)) << "the caption down the left side";
    // A pattern brush left on the canvas would make the caller's next fill checkered.
    EXPECT_EQ(Canvas.Brush()->Bitmap(), nullptr);
}

// --- Status bar ---------------------------------------------------------------------------------------------------

TEST_F(OfficeXPPaint, StatusBarBackgroundAndPanes) {
    Theme.PaintStatusBar(&Canvas, {0, 0, 96, 30}, usbBackground);
    EXPECT_TRUE(All({0, 0, 96, 30}, clBtnFace));
    Surface.Fill(Ground);
    Theme.PaintStatusBar(&Canvas, {0, 0, 50, 20}, usbPane);
    // The divider stands at the right edge less 3, 50 - 3 = 47, with two free columns after it.
    // Beside the grip it moves to the last column, 49. The second pane is painted at y 30, clear
    // of the first, so no new ground is needed.
    EXPECT_EQ(At(47, 10), Entry(uccStatusPaneFrameColor));
    EXPECT_EQ(At(48, 10), Ground);
    EXPECT_EQ(At(10, 10), Ground);
    Theme.PaintStatusBar(&Canvas, {0, 30, 50, 50}, usbPaneBesideGrip);
    EXPECT_EQ(At(49, 40), Entry(uccStatusPaneFrameColor));
}

struct GripCase {
    int Size;
    // The colours of one group of diagonals, from the corner inwards; the grip repeats the group
    // three times.
    std::vector<TColor> Group;
};

TEST_F(OfficeXPPaint, SizeGripsDrawThreeGroupsOfDiagonalsBySize) {
    const GripCase Cases[] = {
        {16, {clBtnFace, clBtnShadow, clBtnShadow, clBtnHighlight}},
        {13, {clBtnShadow, clBtnShadow, clBtnHighlight}},
        {10, {clBtnFace, clBtnShadow, clBtnHighlight}},
        {8, {clBtnShadow, clBtnHighlight}},
    };
    for (const GripCase& C : Cases) {
        Surface.Fill(Ground);
        Theme.PaintStatusBar(&Canvas, {0, 0, C.Size, C.Size}, usbSizeGrip);
        const int Lines = 3 * static_cast<int>(C.Group.size());
        const int Last = C.Size - 1;
        for (int I = 0; I < Lines; ++I) {
            const TColor Expected = Sys(C.Group[static_cast<std::size_t>(I) % C.Group.size()]);
            EXPECT_EQ(At(Last - I, Last), Expected) << C.Size << " line " << I;
            EXPECT_EQ(At(Last, Last - I), Expected) << C.Size << " line " << I;
        }
        // The pixel after the last line must be free, which fixes the number of lines: for size 16
        // that is x 15 - 12 = 3.
        EXPECT_EQ(At(Last - Lines, Last), Ground) << C.Size;
        EXPECT_EQ(Painted({C.Size, 0, 96, 64}) + Painted({0, C.Size, C.Size, 64}), 0) << C.Size;
    }
}

TEST_F(OfficeXPPaint, AGripTooSmallForItsLinesIsOnePlainFill) {
    Theme.PaintStatusBar(&Canvas, {20, 20, 24, 23}, usbSizeGrip);
    EXPECT_TRUE(All({20, 20, 24, 23}, clBtnFace));
    // 4 * 3 pixels: the fill covers the rectangle and does not reach past it.
    EXPECT_EQ(Painted({0, 0, 96, 64}), 12);
}

} // namespace
