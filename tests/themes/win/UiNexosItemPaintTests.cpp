// Pixel probes of the Nexos family's items, for each theme: toolbar buttons by state, split and drop-down buttons,
// menu-bar items in accent stripes, caption and tick colours, menu items with their check areas and split lines,
// dotted separators, edit fields with their drop-down and spin buttons, caption buttons and images.
#include "tests/themes/win/NexosTesting.h"

#include "platform/win/ImgList.h"
#include "themes/UiGradientRamps.h"
#include "toolbars/UiUtils.h"

#include <cstring>

using namespace nexostest;

namespace {

using K = TUiColorKind;
using S = TUiButtonState;

using NexosItems = NexosPaint;
// NexosItems is another name for the fixture NexosPaint. The test macros take the suite's name
// from it, so these tests form a suite of their own and run once for each parameter that
// BothThemes() yields.
INSTANTIATE_TEST_SUITE_P(Themes, NexosItems, BothThemes(), ThemeNameOf);

// --- Toolbar buttons --------------------------------------------------------------------------------------------

// The test button's outline runs along row 10, above its inside; the middle row of the inside.
constexpr int InsideMiddle = 21;

// A case paints one button on fresh ground and probes its cut corner, its outline on row 10, and
// the top, middle and bottom of its inside. Pick chooses between the two colour sets, the first
// for Nexos3 and the second for Nexos4, so one table row describes the same state in both themes.
TEST_P(NexosItems, ToolbarButtonsByState) {
    // Nexos4's hot face: its hot fill's overshoot under white, the last row the run's last colour.
    const TColor HotFill = Button(S::Hot, K::Fill);
    const TColor HotBottom4 = TwoPhaseGradientRamp(HotFill, White, 20, true).back();
    // Counted from the white end: 0xFF less 63 * 9 / 19, which truncates from 29.8 to 29, is 226
    // or 0xE2. Ten rows counted down from 0xC0 and truncated would give 0xE1 instead.
    const TColor Pressed10 = 0xE2E2E2; // the linear run from silver to white, nine rows of nineteen from the bottom
    struct ButtonCase {
        const char* Name;
        bool Pushed, Checked;
        std::uint8_t Hover;
        // Ground: not probed.
        TColor Top3, Middle3, Bottom3, Outline3;
        TColor Top4, Middle4, Bottom4, Outline4;
    };
    // Pushed buttons are expected with the checked frame colour too, in both themes. In Nexos4 a
    // button that is checked but neither pushed nor hot has GreyA0 instead.
    const TColor Checked = Button(S::Checked, K::Frame);
    const ButtonCase Cases[] = {
        {"hot", false, false, uhkHot, BlueStops[0], Ground, 0xFFFF8A, Button(S::Hot, K::Frame), White, Ground,
         HotBottom4, Button(S::Hot, K::Frame)},
        {"pushed", true, false, uhkHot, GreyC0, White, White, Checked, GreyC0, White, White, Checked},
        {"pushed and checked", true, true, uhkNone, GreyC0, White, White, Checked, GreyC0, Pressed10, White, Checked},
        {"checked", false, true, uhkNone, BlueStops[0], Ground, 0xFFFF8A, Checked, White, White, White, GreyA0},
        {"checked and hot", false, true, uhkHot, Sys(Accent()), Ground, White, Checked, White, Ground, Ground,
         Sys(Accent())},
    };
    for (const ButtonCase& C : Cases) {
        Surface.Fill(Ground);
        Theme->PaintItemButton(&Canvas, ButtonRect, With(ToolbarButton(), C.Pushed, C.Checked, C.Hover));
        EXPECT_EQ(At(10, 10), Ground) << C.Name << ": the corner is cut";
        EXPECT_EQ(At(Column, InsideTop), Pick(C.Top3, C.Top4)) << C.Name;
        const TColor Middle = Pick(C.Middle3, C.Middle4);
        // Only the middle and bottom columns treat Ground as a blank. Top and outline colours are
        // compared as they stand, so a Ground entered there would demand an unpainted pixel.
        if (Middle != Ground) {
            EXPECT_EQ(At(Column, InsideMiddle), Middle) << C.Name;
        }
        const TColor Bottom = Pick(C.Bottom3, C.Bottom4);
        if (Bottom != Ground) {
            EXPECT_EQ(At(Column, InsideBottom), Bottom) << C.Name;
        }
        EXPECT_EQ(At(20, 10), Pick(C.Outline3, C.Outline4)) << C.Name;
    }
}

TEST_P(NexosItems, AButtonAtRestPaintsNothingUnlessItsToolbarIsOpaque) {
    Theme->PaintItemButton(&Canvas, ButtonRect, ToolbarButton());
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0);

    // The added view bit makes even a resting button fill itself and take a faint outline, where
    // the same button without it left no pixel changed.
    TUiItemInfo Opaque = ToolbarButton(uvtToolbar | uvtItemTransparencyOff);
    Theme->PaintItemButton(&Canvas, ButtonRect, Opaque);
    EXPECT_EQ(At(Column, InsideMiddle), Entry(uccToolbarColor));
    EXPECT_EQ(At(20, 10), Sys(MixColors(clHighlight, clWindow, 20)));
    // The enabled button's fill has to go first. The disabled one paints no fill, so the old
    // colour would still stand in the middle and fail the probe.
    Surface.Fill(Ground);
    Opaque.Enabled = false;
    Theme->PaintItemButton(&Canvas, ButtonRect, Opaque);
    EXPECT_EQ(At(Column, InsideMiddle), Ground) << "a disabled item is not filled";
    EXPECT_EQ(At(20, 10), Sys(MixColors(clHighlight, clWindow, 15)));
}

// The arrow part is painted from one column left of its rectangle. With the button part ending at
// x 34, an arrow part whose rectangle starts there is painted from 33, the button part's last
// column, so the two outlines overlap instead of doubling. The deeper cuts are on the outer
// corners of the pair, the shallow ones where the parts meet.
TEST_P(NexosItems, SplitButtonPartsShareAColumn) {
    const TColor Frame = Button(S::Hot, K::Frame);
    TUiItemInfo Part = With(ToolbarButton(), false, false, uhkHot);
    Part.ComboPart = ucpSplitButton;
    Theme->PaintItemButton(&Canvas, ButtonRect, Part);
    EXPECT_EQ(At(11, 10), Ground) << "left corners cut by two";
    EXPECT_EQ(At(32, 10), Frame) << "right corners cut by one";
    EXPECT_EQ(At(33, 10), Ground);

    Surface.Fill(Ground);
    Part.ComboPart = ucpSplitArrow;
    Theme->PaintItemButton(&Canvas, ButtonRect, Part);
    EXPECT_EQ(At(10, 10), Frame) << "a pixel further left, its left corners cut by one";
    EXPECT_EQ(At(9, 10), Ground);
    EXPECT_EQ(At(32, 10), Ground) << "right corners cut by two";
    // One downward triangle a row above the middle of (9, 10, 34, 32).
    const TColor Text = Sys(Theme->GetItemColor(Part, K::Text));
    // The two probes tell the single arrow from the pair a drop-down item gets: the lower one must
    // hit the triangle, and the upper one lies where a second, upward triangle would show.
    EXPECT_EQ(At(21, 21), Text);
    EXPECT_NE(At(21, 17), Text) << "no upward triangle";
}

// The pair is centred in the box of 20 by 20, so the probes lie two or three pixels either side of
// (10, 10) and the centre itself stays blank. A vertical item turns the pair, and the arrows then
// point left and right.
TEST_P(NexosItems, DropDownArrowsShowBothWays) {
    TUiItemInfo Item = ToolbarButton();
    Item.ComboPart = ucpDropDown;
    Theme->PaintArrowGlyph(&Canvas, {0, 0, 20, 20}, Item);
    EXPECT_EQ(At(10, 12), Black) << "down";
    EXPECT_EQ(At(10, 7), Black) << "up";
    EXPECT_EQ(At(10, 10), Ground);
    Surface.Fill(Ground);
    Item.IsVertical = true;
    Theme->PaintArrowGlyph(&Canvas, {0, 0, 20, 20}, Item);
    EXPECT_EQ(At(8, 10), Black) << "left";
    EXPECT_EQ(At(12, 10), Black) << "right";
    EXPECT_EQ(At(10, 10), Ground);
}

TEST_P(NexosItems, MenuBarItemsShowAccentStripesUnlessTheyAreButtons) {
    const TUiItemInfo Bar = ToolbarButton(uvtMenuBar);
    Theme->PaintItemButton(&Canvas, ButtonRect, Bar);
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0) << "at rest";
    // Hot and pushed items must look the same here, which is why one set of probes serves both.
    for (const TUiItemInfo& Item : {With(Bar, false, false, uhkHot), With(Bar, true, false, uhkNone)}) {
        Surface.Fill(Ground);
        Theme->PaintItemButton(&Canvas, ButtonRect, Item);
        EXPECT_EQ(At(10, 10), Sys(LightenColor(Accent(), -8))) << "a dark stripe over the whole item";
        // The probe sits in the last column, so the stripes must reach the right edge. The plain
        // accent is looked for one row down in Nexos3 and two rows down in Nexos4, as the themes'
        // stripes differ.
        EXPECT_EQ(At(33, 10 + Pick(1, 2)), Sys(Accent()));
        // Equal counts for the whole surface and for the button's rectangle mean that no pixel
        // outside the rectangle was touched.
        EXPECT_EQ(Painted({0, 0, 96, 64}), Painted(ButtonRect));
    }
    // Red is set beforehand so that white can only come from the caption code. On a striped item
    // it replaces even a colour the caller chose, in Nexos3 as well.
    Canvas.Font()->SetColor(clRed);
    Theme->PaintItemCaption(&Canvas, ButtonRect, With(Bar, false, false, uhkHot), "File", DT_SINGLELINE, false);
    EXPECT_EQ(Canvas.Font()->Color(), White);

    Options().MenuBarItemsAsButtons = true;
    Surface.Fill(Ground);
    Theme->PaintItemButton(&Canvas, ButtonRect, With(Bar, false, false, uhkHot));
    EXPECT_EQ(At(10, 10), Ground) << "a button's cut corner";
    EXPECT_EQ(At(20, 10), Button(S::Hot, K::Frame));
    // With clNone the caller leaves the choice to the theme. Nexos3 would keep a real colour on a
    // button-like item, as the red case of CaptionColours shows, and the expectation could not be
    // the same for both themes.
    Canvas.Font()->SetColor(clNone);
    Theme->PaintItemCaption(&Canvas, ButtonRect, With(Bar, false, false, uhkHot), "File", DT_SINGLELINE, false);
    EXPECT_EQ(Canvas.Font()->Color(), Theme->ButtonItemColor(S::Hot, K::Text));
}

// Nexos3 respects a font colour the caller has set and falls back to the hot text colour for
// clNone, while Nexos4 uses its own text colour either way. The button part of an open split item
// is black in both, whatever was set.
TEST_P(NexosItems, CaptionColours) {
    TUiItemInfo SplitOpen = ToolbarButton();
    SplitOpen.ComboPart = ucpSplitButton;
    SplitOpen.IsPopupParent = true;
    const TUiItemInfo Hot = With(ToolbarButton(), false, false, uhkHot);
    struct CaptionCase {
        const char* Name;
        TUiItemInfo Item;
        TColor Set;
        TColor Nexos3, Nexos4;
    };
    const TColor HotText = Theme->ButtonItemColor(S::Hot, K::Text);
    const CaptionCase Cases[] = {
        {"a colour the caller set", Hot, clRed, clRed, HotText},
        {"no colour set", Hot, clNone, HotText, HotText},
        {"the button part of a split item whose popup is open", SplitOpen, clRed, Black, Black},
    };
    for (const CaptionCase& C : Cases) {
        Canvas.Font()->SetColor(C.Set);
        Theme->PaintItemCaption(&Canvas, ButtonRect, C.Item, "Open", DT_SINGLELINE, false);
        EXPECT_EQ(Canvas.Font()->Color(), Pick(C.Nexos3, C.Nexos4)) << C.Name;
        // Painting a caption must leave the canvas brush solid, so that fills made later on the
        // same canvas still cover their ground.
        EXPECT_EQ(Canvas.Brush()->Style(), bsSolid) << C.Name;
    }
}

// The hot tick is white in Nexos3 and stays black in Nexos4. The disabled case carries a hover
// kind as well, to show that being disabled outweighs the hover.
TEST_P(NexosItems, TickColours) {
    struct TickCase {
        const char* Name;
        bool Enabled;
        std::uint8_t Hover;
        TColor Nexos3, Nexos4;
    };
    const TColor Disabled = Menu(TUiMenuState::Disabled, K::Text);
    const TickCase Cases[] = {
        {"at rest", true, uhkNone, Black, Black},
        {"hot", true, uhkHot, White, Black},
        {"disabled", false, uhkDisabledSelected, Disabled, Disabled},
    };
    for (const TickCase& C : Cases) {
        Surface.Fill(Ground);
        TUiItemInfo Item = MenuItem();
        Item.Enabled = C.Enabled;
        Item.HoverKind = C.Hover;
        Theme->PaintCheck(&Canvas, {0, 0, 20, 20}, Item);
        // The tick's low corner at (8, 11), its long stroke up to (12, 7).
        EXPECT_EQ(At(8, 11), Pick(C.Nexos3, C.Nexos4)) << C.Name;
        EXPECT_EQ(At(10, 10), Pick(C.Nexos3, C.Nexos4)) << C.Name;
        // This pixel lies above the tick's low corner, between its strokes, so a solid block in
        // place of a tick would fail.
        EXPECT_EQ(At(8, 9), Ground) << C.Name;
    }
}

// --- Menu items and separators ----------------------------------------------------------------------------------

TEST_P(NexosItems, MenuItemsStripeWhenHotAndFrameTheirCheckArea) {
    // The row is smaller than the surface on purpose, leaving a margin on the right and below in
    // which stray painting can be counted.
    const TRect Row{0, 0, 90, 22};
    TUiItemInfo Item = MenuItem(20);
    Theme->PaintMenuItem(&Canvas, Row, Item);
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0) << "at rest";

    Item.HoverKind = uhkHot;
    Theme->PaintMenuItem(&Canvas, Row, Item);
    EXPECT_EQ(At(50, 0), Sys(LightenColor(Accent(), -8)));
    EXPECT_EQ(At(50, Pick(1, 2)), Sys(Accent()));
    // Painted gives a count and cannot be negative, so a sum of zero means that both strips, the
    // one below the row and the one to its right, are untouched.
    EXPECT_EQ(Painted({0, 22, 96, 64}) + Painted({90, 0, 96, 22}), 0);

    // A checked item's box (2, 1, 20, 21) with corners cut by two: framed in the accent while hot.
    Item.Checked = true;
    // No refill is needed before this paint, because the hot stripes cover the row again. The
    // resting paint further down has no stripes, so there the surface must be cleared first.
    Theme->PaintMenuItem(&Canvas, Row, Item);
    EXPECT_EQ(At(10, 1), Sys(Accent()));
    EXPECT_EQ(At(3, 1), At(50, 1)) << "the cut corner shows the stripes";
    EXPECT_EQ(At(10, 2), Pick(BlueStops[0], White));
    Surface.Fill(Ground);
    Item.HoverKind = uhkNone;
    Theme->PaintMenuItem(&Canvas, Row, Item);
    // At rest the box takes the same outline and top colours as a checked toolbar button: the
    // checked frame over BlueStops[0] in Nexos3, GreyA0 over white in Nexos4.
    EXPECT_EQ(At(10, 1), Pick(Button(S::Checked, K::Frame), GreyA0));
    EXPECT_EQ(At(10, 2), Pick(BlueStops[0], White));
    EXPECT_EQ(Painted({20, 0, 96, 64}) + Painted({0, 21, 20, 64}), 0) << "nothing beside the box";
}

TEST_P(NexosItems, TheSplitLineOfAMenuItemTurnsWhileItIsHovered) {
    // The line stands just left of an area as wide as the system's menu check mark, so its place
    // depends on the machine. With a width of 15, X is 90 - 15 - 1 = 74.
    const int X = 90 - ::GetSystemMetrics(SM_CXMENUCHECK) - 1;
    struct SplitCase {
        const char* Name;
        bool Enabled;
        std::uint8_t Hover;
        TColor Line;
    };
    const SplitCase Cases[] = {
        {"at rest", true, uhkNone, Entry(uccMenuSeparatorColor)},
        {"hovered", true, uhkHot, White},
        {"disabled", false, uhkNone, Menu(TUiMenuState::Disabled, K::Text)},
    };
    for (const SplitCase& C : Cases) {
        Surface.Fill(Ground);
        TUiItemInfo Item = MenuItem();
        Item.ItemOptions |= uioSplitButton;
        Item.Enabled = C.Enabled;
        Item.HoverKind = C.Hover;
        Theme->PaintMenuItem(&Canvas, {0, 0, 90, 22}, Item);
        // The column is checked from row 1 to row 20, so the line must be unbroken. The row's
        // first and last pixel rows are left out of the probe.
        EXPECT_TRUE(Surface.AllColor({X, 1, X + 1, 21}, C.Line)) << C.Name;
    }
}

// Dots run along the middle of the rectangle: row 4 of a height of 9, column 4 of a width of 8. A
// disabled item still gets its horizontal separator but not its vertical one.
TEST_P(NexosItems, SeparatorsAreDotsEveryThirdPixel) {
    TUiItemInfo Item = MenuItem();
    Item.Enabled = false;
    Theme->PaintSeparator(&Canvas, {0, 0, 40, 9}, Item, true, false);
    for (int X = 0; X < 40; ++X)
        EXPECT_EQ(At(X, 4) == Black, X % 3 == 0) << "x " << X;
    // Dots at x 0, 3 and so on up to 39 make 14, so the total also shows that nothing was painted
    // off row 4.
    EXPECT_EQ(Painted({0, 0, 96, 64}), 14);

    Surface.Fill(Ground);
    Theme->PaintSeparator(&Canvas, {0, 0, 8, 30}, Item, false, false);
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0) << "a vertical separator of a blank item is not drawn";
    Item.Enabled = true;
    Theme->PaintSeparator(&Canvas, {0, 0, 8, 30}, Item, false, false);
    for (int Y = 0; Y < 30; ++Y)
        EXPECT_EQ(At(4, Y) == Black, Y % 3 == 0) << "y " << Y;
}

// --- Edit items -------------------------------------------------------------------------------------------------

// An edit item (10, 10, 70, 32): its field framed on (11, 11, 69, 31).
constexpr TRect EditRect{10, 10, 70, 32};

// The three states differ in the field's frame on row 11 and in what surrounds or fills it. Hot,
// the frame turns white and merges with the field, while an outline appears on row 10. Disabled,
// the frame alone remains and the ground shows inside.
TEST_P(NexosItems, EditFieldsAtRestHotAndDisabled) {
    TUiItemInfo Item = ToolbarButton();
    Item.ItemOptions = 0;
    Theme->PaintEditBox(&Canvas, EditRect, Item, {});
    EXPECT_EQ(At(40, 11), EditFrame);
    EXPECT_TRUE(Surface.AllColor({12, 12, 68, 30}, White));
    EXPECT_EQ(At(10, 20), Ground) << "no item frame at rest";

    Surface.Fill(Ground);
    Item.HoverKind = uhkHot;
    Theme->PaintEditBox(&Canvas, EditRect, Item, {});
    EXPECT_EQ(At(40, 11), White);
    EXPECT_EQ(At(40, 10), Button(S::Hot, K::Frame)) << "the hovered item's outline";

    Surface.Fill(Ground);
    Item.HoverKind = uhkNone;
    Item.Enabled = false;
    Theme->PaintEditBox(&Canvas, EditRect, Item, {});
    EXPECT_EQ(At(40, 11), Button(S::Disabled, K::Frame));
    EXPECT_EQ(At(40, 20), Ground) << "no white field";
}

TEST_P(NexosItems, DropDownButtonsOfEditItems) {
    TUiItemInfo Item = ToolbarButton();
    Item.ItemOptions = 0;
    TUiEditInfo Edit;
    // The frame's right edge at 69 less this width gives 55, the left edge of the button. Its
    // painted part runs from 56 to 69, which puts the arrows' middle at x 62.
    Edit.RightBtnWidth = 14;
    Edit.ButtonInfo = {uebDropDown, 0};
    // The field ends at x 57; the button (55, 11, 69, 31) starts a pixel in, at 56.
    Theme->PaintEditBox(&Canvas, EditRect, Item, Edit);
    EXPECT_EQ(At(56, 20), EditFrame);
    EXPECT_EQ(At(56, 20 + 1), EditFrame);
    EXPECT_EQ(At(62, 23), Black) << "the lower of the two arrows";

    struct PressedCase {
        const char* Name;
        int GradientEditButtons;
        std::uint32_t State;
    };
    // The option is written in each round, since it alone chooses between the gradient and the
    // dither. The second round leaves it off for the disabled button that follows.
    for (const PressedCase& C : {PressedCase{"gradient", 1, uebPushed}, PressedCase{"dither", 0, uebPushed}}) {
        Surface.Fill(Ground);
        Options().GradientEditButtons = C.GradientEditButtons;
        Edit.ButtonInfo = {uebDropDown, C.State};
        Theme->PaintEditBox(&Canvas, EditRect, Item, Edit);
        if (C.GradientEditButtons) {
            EXPECT_EQ(At(60, 11), GreyC0) << C.Name;
            EXPECT_EQ(At(60, 29), White) << C.Name;
        } else {
            // Two neighbouring pixels of a dither must hold its two colours, but which comes first
            // is left open, so either order passes.
            const TColor A = At(60, 12);
            const TColor B = At(61, 12);
            EXPECT_NE(A, B) << C.Name;
            EXPECT_TRUE((A == Sys(clWindow) && B == 0xFFF0F0) || (B == Sys(clWindow) && A == 0xFFF0F0)) << C.Name;
        }
    }
    Surface.Fill(Ground);
    // Item itself is not disabled here. The button's own state bit has to be enough to give it the
    // disabled frame.
    Edit.ButtonInfo = {uebDropDown, uebDisabled};
    Theme->PaintEditBox(&Canvas, EditRect, Item, Edit);
    EXPECT_EQ(At(56, 20), Button(S::Disabled, K::Frame));
}

// Both halves are hot, but only one is pressed, so each half must be painted in a state of its own
// taken from the button's bits. The probes at row 10 and above it tell the two apart.
TEST_P(NexosItems, ASpinButtonPressesOnlyTheHalfItsBitNames) {
    // The button (0, 0, 14, 20) starts at x 1; its halves (1, 0, 14, 10) and (1, 10, 14, 20). Hot, the lower half
    // pressed.
    TUiItemInfo Item = With(ToolbarButton(), false, false, uhkHot);
    Item.ItemOptions = 0;
    const TUiItemInfo Before = Item;
    Theme->PaintEditBoxButton(&Canvas, {0, 0, 14, 20}, Item, {uebSpin, uebHot | uebLowerPushed});
    EXPECT_EQ(At(3, 10), GreyC0) << "the pressed half's gradient starts at its top";
    EXPECT_EQ(At(3, 19), White);
    if (Is3()) {
        // No face for the hot half; arrows a quarter in, the pressed one a pixel down and right, both black.
        EXPECT_EQ(At(3, 2), Ground);
        EXPECT_EQ(At(7, 5), Black);
        // A quarter of the height from the bottom is row 15; pressed, the arrow's middle moves
        // from (7, 15) to (8, 16). The next probe fails if the arrow did not move.
        EXPECT_EQ(At(8, 16), Black);
        EXPECT_NE(At(7, 14), Black);
    } else {
        // The hot half's own gradient; each arrow in the text colour of its half's state.
        EXPECT_EQ(At(3, 0), White);
        EXPECT_NE(At(3, 5), Ground);
        EXPECT_EQ(At(7, 4), Button(S::Hot, K::Text));
        EXPECT_EQ(At(7, 15), Button(S::Pushed, K::Text));
    }
    // The comparison covers the whole record, so a state changed for one half and left behind in
    // the caller's item would be noticed.
    EXPECT_EQ(std::memcmp(&Item, &Before, sizeof Item), 0) << "the caller's record stays as it was";
}

// Nexos3 shows a disabled outline along x 1 and, on row 9, the last row of the upper half, an edit
// frame. Nexos4 leaves the ground at both spots.
TEST_P(NexosItems, ADisabledSpinButtonIsFramedOnlyInNexos3) {
    TUiItemInfo Item = ToolbarButton();
    Item.ItemOptions = 0;
    Item.Enabled = false;
    Theme->PaintEditBoxButton(&Canvas, {0, 0, 14, 20}, Item, {uebSpin, uebDisabled});
    EXPECT_EQ(At(1, 5), Is3() ? Button(S::Disabled, K::Frame) : Ground);
    EXPECT_EQ(At(5, 9), Is3() ? EditFrame : Ground) << "the halves' own frames between them";
}

// --- Caption buttons and images ---------------------------------------------------------------------------------

TEST_P(NexosItems, CaptionButtonsDrawTheirGlyphOverTheButtonFace) {
    const TUiItemInfo Hot = With(ToolbarButton(), false, false, uhkHot);
    const TColor Text = Button(S::Hot, K::Text);
    // The close glyph's fifth row has strokes at x 4 and 5.
    Theme->PaintMdiCaptionButton(&Canvas, {0, 0, 16, 16}, Hot, 0);
    EXPECT_EQ(At(4, 5), Text);
    Surface.Fill(Ground);
    // The surface was cleared because this button draws no glyph: strokes left over from the close
    // button would otherwise be found at (4, 5).
    Theme->PaintMdiCaptionButton(&Canvas, {0, 0, 16, 16}, Hot, 2);
    EXPECT_NE(At(4, 5), Text) << "maximize has no glyph";
    EXPECT_EQ(At(8, 0), Button(S::Hot, K::Frame)) << "only the face";
}

// The image is plain red with no pixel in the mask colour fuchsia, so it is opaque throughout and
// a probe inside it finds either the image, its shadow or the ground.
TEST_P(NexosItems, ImagesByState) {
    TImageList Images(nullptr, 8, 8);
    TBitmap Image;
    Image.SetSize(8, 8);
    Image.Canvas()->Brush()->SetColor(clRed);
    Image.Canvas()->FillRect({0, 0, 8, 8});
    Images.AddMasked(&Image, clFuchsia);
    const TRect R{10, 10, 18, 18};
    const TColor Red = Sys(clRed);

    Theme->PaintItemImage(&Canvas, R, ToolbarButton(), &Images, 0);
    // The colour may differ by a small distance rather than having to match exactly, unlike the
    // hot and pressed images below.
    EXPECT_LT(GetColorDistance(At(12, 12), Red), 2.0f) << "at rest in its own colours, tinted by nothing";

    Surface.Fill(Ground);
    Theme->PaintItemImage(&Canvas, R, With(ToolbarButton(), false, false, uhkHot), &Images, 0);
    // The image of 8 by 8 at (10, 10) moves to (9, 9) and ends at 16. Pixels 17 and 18 on the
    // diagonal therefore belong to the shadow, which must be neither red nor ground.
    EXPECT_EQ(At(9, 9), Red) << "raised a pixel up and left";
    EXPECT_NE(At(17, 17), Red);
    EXPECT_NE(At(17, 17), Ground) << "over its shadow";
    EXPECT_NE(At(18, 18), Ground) << "which falls a pixel further";

    Surface.Fill(Ground);
    Theme->PaintItemImage(&Canvas, R, With(ToolbarButton(), true, false, uhkHot), &Images, 0);
    // Being pushed cancels the raise although the item is still hot: the image fills its own
    // rectangle exactly, and the pixels diagonally outside it show neither a shift nor a shadow.
    EXPECT_TRUE(Surface.AllColor(R, Red)) << "pressed: in place";
    EXPECT_EQ(At(9, 9), Ground);
    EXPECT_EQ(At(18, 18), Ground);

    Surface.Fill(Ground);
    TUiItemInfo Disabled = ToolbarButton();
    Disabled.Enabled = false;
    Theme->PaintItemImage(&Canvas, R, Disabled, &Images, 0);
    EXPECT_NE(At(12, 12), Red);
    EXPECT_NE(At(12, 12), Ground) << "a shadow of the image";
}

} // namespace
