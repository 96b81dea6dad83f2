// The classic themes painted into a DIB and probed: the chamfered frame and the gradient primitives, striped and
// plain backgrounds, buttons, menu items, separators, popup, toolbar and floating frames and the status bar.
#include "tests/themes/win/ClassicTesting.h"

#include "themes/UiClassicThemePaint.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"

using namespace classictest;

namespace {

// The shade step of the relief dots as a 32-bit surface shows it.
TColor ShadeOf(TColor Base, int Weight) {
    // The base may be a symbolic system colour: the blend comes back as plain RGB and is compared
    // with pixels directly.
    return BlendColors(Base, clBtnShadow, Weight);
}

// The rectangle excludes its right and bottom edges, so the last column and row are 9. A left cut
// of 2 leaves out X = 0 and 1 and the top line starts at 2; a right cut of 1 leaves out X = 9 and
// the line ends at 8. The sides begin lower by the same amounts, at Y = 2 on the left and Y = 1 on
// the right.
TEST(ChamferedFrame, CutsTheLeftAndRightCornersByTheirOwnAmounts) {
    TPaintSurface Paint(16, 16);
    uiclassic::DrawChamferedFrame(&Paint.Canvas, {0, 0, 10, 10}, 2, 1, clBlack);
    for (int X = 2; X <= 8; ++X)
        EXPECT_EQ(Paint.At(X, 0), 0) << X;
    for (const TPoint P : {TPoint{0, 0}, TPoint{1, 0}, TPoint{0, 1}, TPoint{9, 0}, TPoint{10, 0}})
        EXPECT_EQ(Paint.At(P.X, P.Y), Ground) << P.X << "," << P.Y;
    EXPECT_EQ(Paint.At(9, 1), 0);
    EXPECT_EQ(Paint.At(0, 2), 0);
    EXPECT_EQ(Paint.At(5, 9), 0);
    // The inside is left alone, so a caller has to fill it separately.
    EXPECT_EQ(Paint.At(5, 5), Ground);
}

TEST(OvershootGradient, RunsFromTheSecondColourToTheFirstAndCopesWithOneOrNoRow) {
    TPaintSurface Paint(16, 32);
    constexpr TColor C1 = 0x204080;
    constexpr TColor White = 0xFFFFFF;
    // Of the 21 rows, row 0 must be exactly the second colour and row 20 exactly the first; row 21
    // is already outside.
    uiclassic::FillOvershootGradient(&Paint.Canvas, {0, 0, 4, 21}, C1, White, true);
    EXPECT_EQ(Paint.At(1, 0), White);
    EXPECT_EQ(Paint.At(1, 20), C1);
    EXPECT_EQ(Paint.At(1, 21), Ground);
    Paint.Surface.Fill(Ground);
    // With one row the start and the end fall together, and the first colour wins.
    uiclassic::FillOvershootGradient(&Paint.Canvas, {0, 5, 4, 6}, C1, White, true);
    EXPECT_TRUE(Paint.All({0, 5, 4, 6}, C1)) << "a single row takes the end colour";
    // Four pixels are one row of width 4, so nothing was painted above or below it.
    EXPECT_EQ(Paint.Painted({0, 0, 16, 32}), 4);
    Paint.Surface.Fill(Ground);
    // An empty height and an empty width are tried with different values of the last argument;
    // neither may paint a pixel.
    uiclassic::FillOvershootGradient(&Paint.Canvas, {0, 5, 4, 5}, C1, White, true);
    uiclassic::FillOvershootGradient(&Paint.Canvas, {3, 5, 3, 9}, C1, White, false);
    EXPECT_EQ(Paint.Painted({0, 0, 16, 32}), 0);
}

class ClassicPaint : public ClassicTheme {};
// The suite runs each TEST_P below five times, with the parameter 0 to 4 as index into
// ClassicNames. Each run gets its own fixture, and with it a fresh 96 × 64 surface in the ground
// colour.
QUILL_CLASSIC_SUITE(ClassicPaint);

TEST_P(ClassicPaint, ToolbarBackgroundsAreStripedInPhaseWithTheViewAlsoWhenPartlyRepainted) {
    const TRect View{0, 0, 60, 40};
    // The distance between dark lines, in the order Stripes, Acro, Monai, Roma, Wos; 0 stands for
    // a theme without stripes and also keeps the modulo below from dividing by zero.
    const int Period = Pick(TPerTheme<int>{5, 0, 0, 3, 4});
    const int Step = Pick(TPerTheme<int>{16, 0, 0, 8, 8});
    const TColor Face = Sys(clBtnFace);
    // The light line gains one step for each full 20 that the luminance lies below 200: 192 gives
    // 8 / 20 = 0, while 150 gives 2. The real system face is used, so this has to be worked out at
    // run time.
    const int Extra = GetColorLuminance(Face) < 200 ? (200 - GetColorLuminance(Face)) / 20 : 0;
    const TColor Dark = LightenColor(Face, -Step);
    const TColor Light = LightenColor(Face, Step + Extra);
    // The second clip starts inside a stripe period. With a period of 5 the dark lines must stay
    // on rows 15, 20 and 25; counted from the clip's top they would fall on 12, 17 and 22 and
    // break against the rows not repainted.
    for (const TRect Clip : {View, TRect{0, 12, 60, 30}}) {
        Surface.Fill(Ground);
        Theme->PaintBackground(&Canvas, {}, View, Clip, clBtnFace, false, uvtToolbar);
        for (int Y = Clip.Top + 2; Y < Clip.Bottom; ++Y) {
            TColor Expected = Face;
            if (Period && Y % Period == 0)
                Expected = Dark;
            else if (Period && Y % Period == 1)
                Expected = Light;
            EXPECT_EQ(At(30, Y), Expected) << "row " << Y << " under clip " << Clip.Top;
        }
        // For the clip from 12 this is row 9, above it. The full view has no row above, so row 45
        // is probed, below the view's 40 rows but still on the surface.
        EXPECT_EQ(At(30, Clip.Top - 3 >= 0 ? Clip.Top - 3 : 45), Ground) << "outside the repainted part";
    }
}

TEST_P(ClassicPaint, TransparentAndLowColourBackgrounds) {
    const TRect View{0, 0, 60, 40};
    // The transparent flag asks for no ground fill, so whatever is painted here must be stripes.
    Theme->PaintBackground(&Canvas, {}, View, View, clBtnFace, true, uvtPopupMenu);
    const bool StripesOver = Is(Roma) || Is(Wos);
    EXPECT_EQ(Painted(View) > 0, StripesOver) << "stripes over what is there";
    // Row 2 is neither a dark nor a light line for the periods 3 and 4, so it must still show the
    // ground.
    EXPECT_EQ(At(30, 2), Ground);
    {
        // The flag is global to the framework; the block ends its scope before the menu bar and
        // toolbar are checked with the old value.
        TFlagScope Low(LowColorDisplay, true);
        Surface.Fill(Ground);
        Theme->PaintBackground(&Canvas, {}, View, View, clBtnFace, false, uvtPopupMenu);
        EXPECT_TRUE(All(View, clBtnFace)) << "plain on a low-colour display";
    }
    Surface.Fill(Ground);
    Theme->PaintBackground(&Canvas, {}, View, View, clBtnFace, false, uvtMenuBar);
    EXPECT_EQ(All(View, clBtnFace), !Is(Wos)) << "only Wos stripes its menu bar";
    Surface.Fill(Ground);
    // The same view type without uvtItemTransparencyOff is striped in three themes, so the flag
    // alone makes the difference.
    Theme->PaintBackground(&Canvas, {}, View, View, clBtnFace, false, uvtToolbar | uvtItemTransparencyOff);
    EXPECT_TRUE(All(View, clBtnFace)) << "an opaque toolbar is plain";
}

// The grey is fixed and dark so that the extra step is not zero, which the system face may leave
// it. A luminance of 100 gives (200 − 100) / 20 = 5, so the light line is raised by 21 while the
// dark one still drops by 16.
TEST(ClassicStripes, LightLinesOfDarkColoursAreLightenedMore) {
    RegisterThemeModules();
    TUiTheme* Theme = AcquireTheme("Stripes");
    TPaintSurface Paint;
    constexpr TColor Grey = 0x646464;
    const int Luminance = GetColorLuminance(Grey);
    Theme->PaintBackground(&Paint.Canvas, {}, {0, 0, 20, 20}, {0, 0, 20, 20}, Grey, false, uvtToolbar);
    EXPECT_EQ(Paint.At(5, 1), LightenColor(Grey, 16 + (200 - Luminance) / 20));
    EXPECT_EQ(Paint.At(5, 0), LightenColor(Grey, -16));
    // No fixture holds the theme here, so the test has to give it back itself.
    ReleaseTheme(Theme);
}

TEST_P(ClassicPaint, ACheckedToolbarButtonIsACheckerInsideAnOctagon) {
    TUiItemInfo Info = ToolbarButton();
    Info.Checked = true;
    const TRect R{10, 10, 30, 30};
    Theme->PaintItemButton(&Canvas, R, Info);
    // Wos frames with the selection colour, the other four with the shadow.
    const TColor Frame = Is(Wos) ? clHighlight : clBtnShadow;
    EXPECT_EQ(At(10, 10), Ground);
    EXPECT_EQ(At(11, 10), Ground) << "cut by two";
    EXPECT_EQ(At(12, 10), Sys(Frame));
    EXPECT_EQ(At(29, 20), Sys(Frame));
    // The checker goes by the parity of X + Y: (20, 20) is even and takes the window colour, (21,
    // 20) is odd and takes the highlight.
    EXPECT_EQ(At(20, 20), Sys(clWindow));
    EXPECT_EQ(At(21, 20), Sys(clBtnHighlight));

    Surface.Fill(Ground);
    Info.HoverKind = uhkHot;
    Theme->PaintItemButton(&Canvas, R, Info);
    if (Is(Wos)) {
        // Rows 10 and 29 belong to the frame, so the gradient is probed on its first and last
        // rows, 11 and 28.
        EXPECT_EQ(At(20, 11), Sys(clWhite)) << "the gradient starts white";
        EXPECT_EQ(At(20, 28), MixColors(clHighlight, clWindow, 40)) << "and ends in the selection mix";
    } else {
        const TColor Half = BlendColors(clBtnHighlight, clBtnFace, 128);
        EXPECT_EQ(At(21, 20), Half) << "pixels of unequal parity take the half blend";
        EXPECT_EQ(At(20, 20), Sys(clBtnHighlight));
        const bool InnerLine = !Is(Roma);
        // In Roma the checker itself reaches column 11. The point (11, 20) has odd parity there,
        // so it shows the half blend and not the plain face.
        EXPECT_EQ(At(11, 20) == Sys(clBtnFace), InnerLine) << "the face line inside the left edge";
    }
}

// The arrow part is drawn from one column further left than its rectangle. Starting at 20, it has
// its edge in column 19, which is also the last column of a button part ending at 20, so the two
// halves share one line. The sides that meet are cut by one, the outer sides by two.
TEST_P(ClassicPaint, SplitButtonPartsHaveTheirOwnCuts) {
    TUiItemInfo Info = ToolbarButton();
    Info.HoverKind = uhkHot;
    Info.ComboPart = ucpSplitArrow;
    Theme->PaintItemButton(&Canvas, {20, 10, 32, 30}, Info);
    const TColor Frame = BlendColors(clBtnShadow, clBtnFace, 192);
    EXPECT_EQ(At(20, 10), Frame) << "one pixel further left with a cut of one";
    EXPECT_EQ(At(19, 10), Ground);
    EXPECT_EQ(At(30, 10), Ground) << "the right cut stays two";
    EXPECT_EQ(At(26, 20), Sys(clBtnText)) << "the drop-down triangle";
    // The ground is restored so that the button part is probed without the arrow part's pixels in
    // the shared column.
    Surface.Fill(Ground);
    Info.ComboPart = ucpSplitButton;
    Theme->PaintItemButton(&Canvas, {0, 10, 20, 30}, Info);
    EXPECT_EQ(At(18, 10), Frame);
    EXPECT_EQ(At(19, 10), Ground);
    EXPECT_EQ(At(1, 10), Ground);
}

TEST_P(ClassicPaint, SeparatorsByTheme) {
    TUiItemInfo Info = MenuItem(10);
    // Both states are run because only Stripes makes a difference between them.
    for (bool Enabled : {true, false}) {
        Surface.Fill(Ground);
        Info.Enabled = Enabled;
        Theme->PaintSeparator(&Canvas, {0, 0, 80, 10}, Info, true, false);
        if (Is(Roma) || Is(Wos)) {
            // The light line lies one pixel right of and below the dark one, which gives the
            // etched look, and column 21 must stay clear for the image column.
            EXPECT_EQ(At(23, 5), Sys(clBtnHighlight)) << "etched after the image column";
            EXPECT_EQ(At(22, 4), Sys(clBtnShadow));
            EXPECT_EQ(At(21, 5), Ground);
        } else if (Is(Stripes) && !Enabled) {
            // The whole surface is counted, so a line drawn at another place would be noticed too.
            EXPECT_EQ(Painted({0, 0, 96, 64}), 0) << "Stripes shows no disabled separator";
        } else {
            // The flat line runs along the middle row from 1 to 78, leaving one column free at the
            // right end of the 80.
            EXPECT_EQ(At(1, 5), Theme->EdgeColor());
            EXPECT_EQ(At(78, 5), Theme->EdgeColor());
            EXPECT_EQ(At(79, 5), Ground);
        }
    }
}

TEST_P(ClassicPaint, AHotSubmenuItemIsHighlightedWithALightArrow) {
    TUiItemInfo Info = MenuItem(20);
    Info.HoverKind = uhkHot;
    Info.ItemOptions |= uioHasSubMenu;
    const TRect R{0, 0, 90, 20};
    Theme->PaintMenuItem(&Canvas, R, Info);
    const bool Striped = Is(Stripes) || Is(Roma) || Is(Wos);
    EXPECT_EQ(At(50, 0) != Sys(clHighlight), Striped) << "the first row of a striped highlight is darker";
    // Row 2 lies between the stripe lines for the periods 5, 3 and 4, so it is the plain selection
    // colour in all five themes.
    EXPECT_EQ(At(50, 2), Sys(clHighlight));
    const int W = ::GetSystemMetrics(SM_CXMENUCHECK);
    // The arrow's place follows the system's check mark width. With a width of 15 it is probed at
    // 90 − 10 + 1 = 81.
    EXPECT_EQ(At(R.Right - (W * 2) / 3 + 1, 10), Sys(clHighlightText));
    EXPECT_EQ(At(5, 2), Sys(clHighlight)) << "without an image or check the highlight takes the whole item";

    Surface.Fill(Ground);
    // The record is made anew to drop the hover state and the submenu arrow, which would otherwise
    // highlight the row under the button.
    Info = MenuItem(20);
    Info.Checked = true;
    Theme->PaintMenuItem(&Canvas, R, Info);
    EXPECT_EQ(At(1, 0), Sys(Is(Wos) ? clHighlight : clBtnShadow)) << "the image-column button is cut by one";
    EXPECT_EQ(At(0, 0), Ground);
}

// A disabled item reached with the keyboard still needs a visible selection, so the frame is lit
// as for an enabled item and the text alone shows that it is disabled.
TEST_P(ClassicPaint, ADisabledItemSelectedFromTheKeyboardIsLit) {
    TUiItemInfo Info = MenuItem(20);
    Info.Enabled = false;
    Info.HoverKind = uhkDisabledSelected;
    Theme->PaintMenuItemFrame(&Canvas, {0, 0, 90, 20}, Info);
    EXPECT_EQ(At(50, 2), Sys(clHighlight));
    // The font starts without a usable colour, so the shadow pixels counted below must come from
    // the colour the caption painter chose.
    Canvas.Font()->SetColor(clNone);
    Theme->PaintItemCaption(&Canvas, {30, 0, 90, 20}, Info, "Wwww", DT_SINGLELINE | DT_VCENTER, false);
    EXPECT_GT(Surface.CountColor({30, 0, 90, 20}, Sys(clBtnShadow)), 0) << "its text is the shadow colour";
}

TEST_P(ClassicPaint, PopupFramesByKind) {
    // The scope also covers the direct assignment further down: it saved the value found at the
    // start and puts that back when the test ends.
    TFlagScope Flat(FlatMenuStyleOn, false);
    const TRect R{0, 0, 40, 30};
    const TColor Ring = BlendColors(clBtnShadow, 0, 127);
    TUiPopupInfo Popup;
    Popup.ViewType = uvtListPopup;
    Theme->PaintPopupFrame(&Canvas, R, Popup);
    EXPECT_EQ(At(0, 0), Ring);
    EXPECT_TRUE(All({1, 1, 39, 29}, clWindow)) << "a list is the window colour in every theme";
    Surface.Fill(Ground);
    Popup.ViewType = uvtPopupMenu;
    Theme->PaintPopupFrame(&Canvas, R, Popup);
    if (Is(Stripes) || Is(Monai)) {
        EXPECT_EQ(At(1, 1), Sys(clBtnHighlight)) << "a raised edge";
        // The raised edge takes one more pixel inside the ring, so the fill is checked from 2 and
        // not from 1.
        EXPECT_TRUE(All({2, 2, 38, 28}, Theme->Face()));
    } else {
        EXPECT_TRUE(All({1, 1, 39, 29}, Theme->PanelColor()));
    }
    Surface.Fill(Ground);
    // Flat menus override the differences between the themes, so no case by theme is needed from
    // here on.
    FlatMenuStyleOn = true;
    Theme->PaintPopupFrame(&Canvas, R, Popup);
    EXPECT_TRUE(All({1, 1, 39, 29}, MenuBackColor)) << "flat menus have the menu colour without the edge";
}

TEST_P(ClassicPaint, ADoubleDragHandleIsTexturedByTheme) {
    TUiToolbarInfo Toolbar;
    Toolbar.ViewType = uvtToolbar;
    Toolbar.AllowDrag = true;
    Toolbar.DragHandleStyle = udhDouble;
    // The brush is an input: Stripes fills the bar with it, while the other themes leave the bar
    // as it is.
    Canvas.Brush()->SetColor(clBtnFace);
    Theme->PaintToolbarFrame(&Canvas, {0, 0, 60, 30}, Toolbar);
    // The handle of 9 pixels lies in (1, 1, 10, 29).
    const TColor DotCorner = ShadeOf(clBtnFace, 64);
    if (Is(Stripes)) {
        // The handle ends before column 10, so two pixels inside its right edge is column 8.
        EXPECT_EQ(At(8, 15), NearestBlendedColor(clBtnShadow, clBtnFace, 96)) << "the line 2 pixels inside";
        EXPECT_GT(Surface.CountColor({1, 1, 8, 29}, BlendColors(clBtnFace, clBtnShadow, 64)), 0) << "dotted";
    } else if (Is(Monai)) {
        EXPECT_GT(Surface.CountColor({0, 1, 11, 29}, DotCorner), 3) << "squares";
    } else {
        EXPECT_EQ(At(2, 5), DotCorner) << "a relief dot";
        EXPECT_EQ(At(2, 13), DotCorner);
        // The dots of a column are 8 rows apart, at 5 and 13. A second column sits halfway between
        // them, at row 9, and only Roma and Wos draw it.
        EXPECT_EQ(At(5, 9) == DotCorner, Is(Roma) || Is(Wos)) << "the second column of a double handle";
    }
    EXPECT_EQ(At(30, 15), Is(Stripes) ? Sys(clBtnFace) : Ground) << "only Stripes fills the bar with its brush";

    Surface.Fill(Ground);
    Toolbar.DragHandleStyle = udhNone;
    Theme->PaintToolbarFrame(&Canvas, {0, 0, 60, 30}, Toolbar);
    // Without a handle the four other themes must not touch the bar, while Stripes still lays down
    // its brush.
    EXPECT_EQ(Painted({0, 0, 60, 30}) > 0, Is(Stripes)) << "no handle, nothing on it";
}

TEST_P(ClassicPaint, APushedToolbarCloseButtonIsDitheredAndItsCrossMoves) {
    TUiToolbarInfo Toolbar;
    Toolbar.ViewType = uvtToolbar;
    Toolbar.AllowDrag = true;
    Toolbar.DragHandleStyle = udhNone;
    Toolbar.CloseButtonState = ucbShown;
    Canvas.Brush()->SetColor(clBtnFace);
    const TRect B = GetToolbarCloseButtonRect(Toolbar);
    // Roma and Wos draw the button where GetToolbarCloseButtonRect puts it; the other three draw
    // it one pixel further left.
    const int Nudge = Is(Roma) || Is(Wos) ? 0 : -1;
    // The surface is captured by reference, so each call counts what is painted at that moment.
    const auto CrossPixels = [&] { return Surface.CountColor({0, 0, 30, 30}, Sys(clBtnText)); };
    Theme->PaintToolbarFrame(&Canvas, {0, 0, 60, 30}, Toolbar);
    const int Cross = CrossPixels();
    EXPECT_GT(Cross, 10);
    Surface.Fill(Ground);
    Toolbar.CloseButtonState = ucbShown | ucbPushed;
    Theme->PaintToolbarFrame(&Canvas, {0, 0, 60, 30}, Toolbar);
    // The count stays the same because the pushed cross is moved, not redrawn in another size or
    // clipped by the ring.
    EXPECT_EQ(CrossPixels(), Cross);
    const int X = (B.Left + Nudge + B.Right + Nudge) / 2;
    EXPECT_EQ(At(B.Left + Nudge + 1, B.Top), NearestBlendedColor(clBtnShadow, clBtnFace, 191)) << "the ring";
    // The cross is 6 pixels wide and centred inside the ring, then moved by one because the button
    // is pushed. If the inside ran from 10 to 22, it would start at (10 + 22 − 6) / 2 + 1 = 14.
    const int CrossX = (B.Left + Nudge + 1 + B.Right + Nudge - 1 - 6) / 2 + 1;
    const int CrossY = (B.Top + 1 + B.Bottom - 1 - 6) / 2 + 1;
    EXPECT_EQ(At(CrossX, CrossY), Sys(clBtnText)) << "the cross one pixel down and right";
    EXPECT_NE(At(X, B.Top + 2), Ground);
}

TEST_P(ClassicPaint, FloatingCaptionsAreTexturedOnlyWhileActiveInTheTexturedThemes) {
    TUiWindowInfo Window;
    Window.ViewType = uvtToolbar | uvtFloating;
    Window.ClientWidth = 90;
    Window.ShowCaption = true;
    Window.FloatingBorderSize = {3, 3};
    Window.RedrawPart = urpCaption;
    Window.Caption = "T";
    const int CapH = ::GetSystemMetrics(SM_CYSMCAPTION);
    // Between the title in the middle (or at the left) and the right end.
    const TRect Side{62, 5, 84, 3 + CapH - 4};
    for (bool Active : {false, true}) {
        Surface.Fill(Ground);
        Window.Active = Active;
        Theme->PaintFloatingFrame(&Canvas, {0, 0, 96, 40}, Window);
        // The texture marks the active window in Stripes, Acro and Monai; Roma and Wos keep a
        // plain caption in both states.
        const bool Textured = Active && !Is(Roma) && !Is(Wos);
        EXPECT_EQ(All(Side, clBtnFace), !Textured) << "active " << Active;
        EXPECT_EQ(At(20, 3 + CapH - 2), Theme->EdgeColor()) << "the line under the caption";
    }
}

TEST_P(ClassicPaint, APushedFloatingCloseButtonIsPlainHighlightAHotOneDithered) {
    TUiWindowInfo Window;
    Window.ViewType = uvtToolbar | uvtFloating;
    Window.ClientWidth = 80;
    Window.ShowCaption = true;
    Window.FloatingBorderSize = {3, 3};
    Window.RedrawPart = urpCloseButton;
    const int CapH = ::GetSystemMetrics(SM_CYSMCAPTION);
    // The button's square after the line under it is left out, inside its chamfered ring.
    const TRect Inner{83 - CapH - 1 + 4 + 1, 3 + 1, 83 - 1, 3 + CapH - 4 - 1};
    Window.CloseButtonState = ucbShown | ucbPushed;
    Theme->PaintFloatingFrame(&Canvas, {0, 0, 96, 40}, Window);
    // With a caption height of 20 the inside is (67, 4, 82, 18). The ring is then on row 3 and the
    // line under the button on row 21, with rows 19 and 20 between them and the square.
    EXPECT_EQ(At(Inner.Left, Inner.Top), Sys(clBtnHighlight));
    EXPECT_EQ(At(Inner.Left, Inner.Top - 1), Sys(clBtnShadow)) << "the ring";
    EXPECT_EQ(At(Inner.Left + 2, 3 + CapH - 2), Theme->EdgeColor()) << "the line under the button";
    Surface.Fill(Ground);
    Window.CloseButtonState = ucbShown | ucbHot;
    Theme->PaintFloatingFrame(&Canvas, {0, 0, 96, 40}, Window);
    EXPECT_GT(Surface.CountColor(Inner, Sys(clBtnFace)), 4) << "a checker of the face";
    EXPECT_GT(Surface.CountColor(Inner, BlendColors(clBtnHighlight, clBtnFace, 192)), 4) << "and a lighter face";
}

TEST_P(ClassicPaint, StatusBarShadeSeparatorsAndGrip) {
    Theme->PaintStatusBar(&Canvas, {0, 0, 90, 20}, usbBackground);
    // The shade at the top differs by theme: Roma and Wos start on row 0, Stripes has its line on
    // row 2. Acro and Monai are probed further down only, where the bar must be the plain face in
    // all five.
    if (Is(Roma) || Is(Wos)) {
        EXPECT_EQ(At(40, 0), NearestBlendedColor(clBtnShadow, clBtnFace, 200)) << "a shadow fading down";
    } else if (Is(Stripes)) {
        EXPECT_EQ(At(40, 2), NearestBlendedColor(clBtnShadow, clBtnFace, 96));
    }
    EXPECT_EQ(At(40, 10), Sys(clBtnFace));

    Surface.Fill(Ground);
    Theme->PaintStatusBar(&Canvas, {0, 0, 40, 20}, usbPane);
    EXPECT_EQ(At(37, 10), Theme->EdgeColor());
    // Roma and Wos add a light column behind the dark one, which makes the pane's separator look
    // etched.
    EXPECT_EQ(At(38, 10) == Sys(clBtnHighlight), Is(Roma) || Is(Wos));

    Surface.Fill(Ground);
    Theme->PaintStatusBar(&Canvas, {0, 0, 10, 10}, usbSizeGrip);
    if (Is(Stripes)) {
        // A grip of 10: dark diagonals 2, 5, 8 and light ones 3, 6, 9, a gap after each pair.
        const TColor Dark = NearestBlendedColor(clBtnFace, clBtnShadow, 64);
        const TColor Light = NearestBlendedColor(clBtnFace, clBtnHighlight, 64);
        const std::pair<int, TColor> Starts[] = {{2, Dark},  {3, Light},  {4, Ground}, {5, Dark},
                                                 {6, Light}, {7, Ground}, {8, Dark}};
        // On row 8 diagonal K crosses column 8 − K, so 2 falls on column 6 and 8 on column 0.
        // Diagonal 9 would lie at −1, outside the row, which is why the list ends at 8.
        for (const auto& [K, Color] : Starts)
            EXPECT_EQ(At(10 - 2 - K, 8), Color) << "diagonal " << K;
    } else if (Is(Monai)) {
        EXPECT_TRUE(All({6, 6, 8, 8}, NearestBlendedColor(clBtnFace, clBtnShadow, 64)));
        EXPECT_EQ(At(5, 5), Ground);
    } else {
        // A relief dot is made of several shades, so two of its pixels are probed with different
        // weights.
        EXPECT_EQ(At(6, 6), BlendColors(clBtnFace, clBtnShadow, 16)) << "relief dot B";
        EXPECT_EQ(At(7, 7), BlendColors(clBtnFace, clBtnShadow, 64));
    }
}

TEST_P(ClassicPaint, EditItemsWithASpinButton) {
    TUiItemInfo Info = ToolbarButton();
    Info.HoverKind = uhkHot;
    TUiEditInfo Edit;
    Edit.RightBtnWidth = 14;
    Edit.ButtonInfo = {uebSpin, uebPushed};
    Theme->PaintEditBox(&Canvas, {0, 0, 60, 22}, Info, Edit);
    EXPECT_EQ(At(30, 0), Theme->EdgeColor()) << "the item's frame";
    EXPECT_EQ(At(20, 10), Sys(clWindow)) << "the text field";
    const TRect Q{1 + 60 - 2 - 14 + 1, 1, 59, 21};
    // With an item 60 wide and a button of 14 the button's inside is (46, 1, 59, 21), so the line
    // before it is column 45. The halves meet on row (1 + 21 − 1) / 2 = 10.
    EXPECT_EQ(At(Q.Left - 1, 10), Theme->EdgeColor()) << "the line before the pushed spin button";
    EXPECT_EQ(At(Q.Left + 3, (Q.Top + Q.Bottom - 1) / 2), Theme->EdgeColor()) << "the line between the halves";
}

TEST_P(ClassicPaint, DockPanelFramesWithCaptionsInBothDirections) {
    TUiDockPanelInfo Panel;
    Panel.ShowCaption = true;
    Panel.Caption = "Files";
    Panel.CloseButtonState = ucbShown | ucbHot;
    // The flag turns the caption's direction; the probes are chosen to hold both ways, with the
    // middle of the panel left to its client.
    for (bool Upright : {true, false}) {
        Surface.Fill(Ground);
        Panel.IsVertical = Upright;
        Theme->PaintDockPanelFrame(&Canvas, {0, 0, 90, 60}, Panel);
        EXPECT_EQ(At(0, 30), Sys(Theme->Face()));
        EXPECT_GT(Surface.CountColor({0, 0, 90, 60}, Sys(clBtnText)), 10) << "the cross and the title";
        EXPECT_EQ(At(45, 45), Ground) << "the client area is left";
    }
}

} // namespace

namespace {

TEST(ClassicStripes, AHandleOverAClearBrushShowsDotsInTheSystemColours) {
    RegisterThemeModules();
    TUiTheme* Theme = AcquireTheme("Stripes");
    TPaintSurface Paint;
    TUiToolbarInfo Toolbar;
    Toolbar.ViewType = uvtToolbar;
    Toolbar.AllowDrag = true;
    // A clear brush gives no colour to blend the dots with, so the highlight and shadow must
    // appear unmixed.
    Paint.Canvas.Brush()->SetStyle(bsClear);
    Theme->PaintToolbarFrame(&Paint.Canvas, {0, 0, 60, 30}, Toolbar);
    int Pairs = 0;
    for (int Y = 0; Y < 30; ++Y)
        for (int X = 0; X < 10; ++X)
            if (Paint.At(X, Y) == Sys(clBtnHighlight) && Paint.At(X + 1, Y + 1) == Sys(clBtnShadow))
                ++Pairs;
    EXPECT_GT(Pairs, 3) << "highlight and shadow one pixel apart";
    EXPECT_EQ(Paint.At(30, 15), Ground) << "nothing filled with a clear brush";
    ReleaseTheme(Theme);
}

TEST(ClassicRegistration, TheFiveThemesRegisterInTheirModulesPlacesAroundOfficeXP) {
    RegisterThemeModules();
    const char* Order[] = {"Stripes", "OfficeXP", "Acro", "Monai", "Roma", "Wos"};
    for (std::size_t I = 1; I < std::size(Order); ++I)
        EXPECT_LT(FindThemeIndex(Order[I - 1]), FindThemeIndex(Order[I])) << Order[I - 1] << " before " << Order[I];
    // A missing theme would have a negative index. The first is checked here and the others must
    // rise strictly from it, so this proves that all six were found.
    EXPECT_GE(FindThemeIndex("Stripes"), 0);
}

} // namespace

namespace {

TEST(ClassicStripes, TheHandleTextureStartsACellAtTheCentredBlocksCorner) {
    RegisterThemeModules();
    TUiTheme* Theme = AcquireTheme("Stripes");
    TPaintSurface Paint;
    TUiToolbarInfo Toolbar;
    Toolbar.ViewType = uvtToolbar;
    Toolbar.AllowDrag = true;
    Paint.Canvas.Brush()->SetColor(clBtnFace);
    ::SetBrushOrgEx(Paint.Surface.DC(), 2, 1, nullptr);
    // GDI aligns a pattern brush to the brush origin, set here to (2, 1). The rows below come out
    // right only if the painter lines the texture up with the block itself.
    Theme->PaintToolbarFrame(&Paint.Canvas, {0, 0, 60, 30}, Toolbar);
    // The handle (1, 1, 10, 29) less its line is textured in (3, 3, 6, 27): a block 2 wide and 22 high from (3, 3).
    const TColor Light = BlendColors(clBtnFace, clBtnHighlight, 32);
    const TColor Dark = BlendColors(clBtnFace, clBtnShadow, 64);
    // The cells are 4 rows high, so the block of 22 rows from 3 starts cells at 3, 7 and so on up
    // to 23. The dark dot of the last one is on row 24, still inside.
    for (int Y = 3; Y < 25; Y += 4) {
        EXPECT_EQ(Paint.At(3, Y), Light) << Y;
        EXPECT_EQ(Paint.At(4, Y + 1), Dark) << Y;
        EXPECT_EQ(Paint.At(4, Y), Sys(clBtnFace)) << Y;
    }
    EXPECT_EQ(Paint.At(5, 4), Sys(clBtnFace)) << "the block is two pixels wide";
    ReleaseTheme(Theme);
}

} // namespace
