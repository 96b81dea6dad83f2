// Pixel probes of the Xito family's items, for each theme: toolbar buttons by state with their chamfered outlines,
// menu-bar items, split buttons, hovered and checked menu rows, edit fields with their drop-down and spin buttons,
// captions and images.
#include "tests/themes/win/XitoTesting.h"

#include "platform/win/ImgList.h"
#include "toolbars/UiUtils.h"

using namespace xitotest;

namespace {

using K = TUiColorKind;
using S = TUiButtonState;

using XitoItems = XitoPaint;
// The suite name differs from that of the frame tests although both stand for XitoPaint, so each
// set of tests gets its own instantiation and runs once per theme.
INSTANTIATE_TEST_SUITE_P(Themes, XitoItems, BothThemes(), ThemeNameOf);

// --- Toolbar buttons ------------------------------------------------------------------------------------------------

// A button (10, 10, 34, 32): its outline runs along row 10 from x 12 (corners cut by two), (11, 10) is where a
// corner-cut-by-one ring shows, and its inside is (11, 11, 33, 31).
constexpr TRect ButtonRect{10, 10, 34, 32};
// These probes are worked out by hand from ButtonRect and must move with it. This one lies on the
// top outline row, well away from the cut corners.
constexpr TPoint OutlineTop{20, 10};
constexpr TPoint RingCorner{11, 10};
// The midpoint of the rectangle: (10 + 34) / 2 = 22 and (10 + 32) / 2 = 21.
constexpr TPoint Centre{22, 21};
constexpr int InsideTop = 11;
// The inside ends before row 31, which holds the lower outline, so its last row is 30.
constexpr int InsideBottom = 30;

// Holds one button state and what both themes must show for it, so a new state needs values for
// each. Ground as the ring means that no ring is drawn.
struct ButtonCase {
    const char* Name;
    bool Pushed, Checked;
    std::uint8_t Hover;
    // Xito: a flat fill inside an outline, with a lighter ring at the cut corner (or none).
    TColor XitoFill, XitoOutline, XitoRing;
    // Athen: a gradient inside (its top and bottom rows) and an outline.
    TColor AthenTop, AthenBottom, AthenOutline;
};

TEST_P(XitoItems, ToolbarButtonsByState) {
    const TColor Hot = HotFrame();
    // Athen turns its gradient over when a checked button is hovered: grey to white becomes white
    // to grey. The last row sets both flags and repeats the pushed colours, which fixes the order
    // of precedence.
    const ButtonCase Cases[] = {
        {"hot", false, false, uhkHot, GreyE0, GreyA0, GreyE0, BlueStops[0], 0, Hot},
        {"pushed", true, false, uhkHot, GreyC0, Grey90, GreyD0, GreyC0, White, CheckedFrame()},
        {"checked", false, true, uhkNone, GreyD8, GreyF8, Ground, GreyC0, White, GreyE0},
        {"checked and hot", false, true, uhkHot, GreyD0, Grey80, GreyD0, White, GreyC0, GreyE0},
        {"pushed wins over checked", true, true, uhkNone, GreyC0, Grey90, GreyD0, GreyC0, White, CheckedFrame()},
    };
    for (const ButtonCase& C : Cases) {
        // Buttons at rest and cut corners leave pixels alone, so without a fresh ground the
        // previous case would show through and the corner check would mean nothing.
        Surface.Fill(Ground);
        Theme->PaintItemButton(&Canvas, ButtonRect, With(ToolbarButton(), C.Pushed, C.Checked, C.Hover));
        EXPECT_EQ(At(10, 10), Ground) << C.Name << ": the corner is cut";
        if (IsXito()) {
            EXPECT_EQ(At(Centre.X, Centre.Y), C.XitoFill) << C.Name;
            EXPECT_EQ(At(OutlineTop.X, OutlineTop.Y), C.XitoOutline) << C.Name;
            EXPECT_EQ(At(RingCorner.X, RingCorner.Y), C.XitoRing) << C.Name;
        } else {
            EXPECT_EQ(At(Centre.X, InsideTop), C.AthenTop) << C.Name;
            // Zero marks a bottom row that is not checked, as in the hot case. Zero is also the
            // value of black, so a black bottom row can't be expected through this table.
            if (C.AthenBottom) {
                EXPECT_EQ(At(Centre.X, InsideBottom), C.AthenBottom) << C.Name;
            }
            EXPECT_EQ(At(OutlineTop.X, OutlineTop.Y), C.AthenOutline) << C.Name;
            EXPECT_EQ(At(RingCorner.X, RingCorner.Y), Ground) << C.Name << ": no ring";
        }
    }
}

TEST_P(XitoItems, AHotButtonsBlueRunsThroughItsStopsInAthen) {
    Theme->PaintItemButton(&Canvas, ButtonRect, With(ToolbarButton(), false, false, uhkHot));
    if (IsXito())
        GTEST_SKIP() << "Xito's hot button is flat";
    // Twenty rows inside: segments of six rows, the stops at rows 0, 6 and 12 of the inside.
    EXPECT_EQ(At(Centre.X, InsideTop + 6), BlueStops[1]);
    // The inside has 20 rows and three segments, and 20 / 3 truncates to 6. From row 11 the second
    // and third stops therefore fall on rows 17 and 23.
    EXPECT_EQ(At(Centre.X, InsideTop + 12), BlueStops[2]);
}

// The darker line runs along the left and top of the inside. The last inside column, 32, and the
// last row, 30, keep the plain fill, so the button looks pressed in.
TEST_P(XitoItems, CheckedButtonsOfXitoHaveASunkenInnerEdge) {
    if (!IsXito())
        GTEST_SKIP() << "Athen's checked button is a gradient";
    Theme->PaintItemButton(&Canvas, ButtonRect, With(ToolbarButton(), false, true, uhkNone));
    EXPECT_EQ(At(11, 20), GreyB8) << "left";
    EXPECT_EQ(At(20, 11), GreyB8) << "top";
    EXPECT_EQ(At(32, 20), GreyD8) << "no shade at the right";
    EXPECT_EQ(At(20, 30), GreyD8) << "nor at the bottom";
}

TEST_P(XitoItems, AButtonAtRestPaintsNothingUnlessItsToolbarIsOpaque) {
    // A plain button at rest leaves its background to the toolbar, so the toolbar has to be
    // painted before its items.
    Theme->PaintItemButton(&Canvas, ButtonRect, ToolbarButton());
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0);

    // With item transparency off, a resting button is filled and outlined by itself. Disabling it
    // drops the fill and lowers the weight in the outline's mix from 20 to 15.
    TUiItemInfo Opaque = ToolbarButton(uvtToolbar | uvtItemTransparencyOff);
    Theme->PaintItemButton(&Canvas, ButtonRect, Opaque);
    EXPECT_EQ(At(Centre.X, Centre.Y), Entry(uccToolbarColor));
    EXPECT_EQ(At(OutlineTop.X, OutlineTop.Y), Sys(MixColors(clHighlight, clWindow, 20)));
    Surface.Fill(Ground);
    Opaque.Enabled = false;
    Theme->PaintItemButton(&Canvas, ButtonRect, Opaque);
    EXPECT_EQ(At(Centre.X, Centre.Y), Ground) << "a disabled item is not filled";
    EXPECT_EQ(At(OutlineTop.X, OutlineTop.Y), Sys(MixColors(clHighlight, clWindow, 15)));
}

TEST_P(XitoItems, MenuBarItems) {
    const TUiItemInfo Bar = ToolbarButton(uvtMenuBar);
    // The two themes part ways here: Xito draws an outline round an empty inside, Athen a blue
    // gradient that reaches the corner pixels, with no outline and no cut.
    Theme->PaintItemButton(&Canvas, ButtonRect, With(Bar, false, false, uhkHot));
    if (IsXito()) {
        EXPECT_EQ(At(RingCorner.X, RingCorner.Y), HotFrame()) << "an outline cut by one";
        EXPECT_EQ(At(Centre.X, Centre.Y), Ground) << "and nothing inside";
    } else {
        EXPECT_EQ(At(10, 10), BlueStops[0]) << "blue over the whole item";
        // This is the item's last pixel, as (34, 32) is already outside the rectangle.
        EXPECT_EQ(At(33, 31), BlueStops[3]) << "to the last stop at the bottom";
    }
    Surface.Fill(Ground);
    // Pressing changes Xito's item to a filled one with two nested outlines, the light one at the
    // edge and the dark one inside it. Athen's item starts with the same blue as when hovered.
    Theme->PaintItemButton(&Canvas, ButtonRect, With(Bar, true, false, uhkHot));
    if (IsXito()) {
        EXPECT_EQ(At(RingCorner.X, RingCorner.Y), GreyD0);
        EXPECT_EQ(At(12, 11), Grey80) << "the dark outline one pixel in";
        EXPECT_EQ(At(Centre.X, Centre.Y), GreyD0);
    } else {
        EXPECT_EQ(At(10, 10), BlueStops[0]);
    }
    Surface.Fill(Ground);
    Theme->PaintItemButton(&Canvas, ButtonRect, With(Bar, false, true, uhkNone));
    // The themes differ in how they show the check, so the test asks just for some change against
    // the ground.
    EXPECT_NE(Painted(ButtonRect), 0) << "a checked menu-bar item shows";
    Surface.Fill(Ground);
    TUiItemInfo Arrow = With(Bar, false, false, uhkHot);
    // The split arrow would be drawn in the item's text colour, so finding none of that colour
    // shows the arrow was left out.
    Arrow.ComboPart = ucpSplitArrow;
    Theme->PaintItemButton(&Canvas, ButtonRect, Arrow);
    EXPECT_EQ(Surface.CountColor(ButtonRect, Sys(Theme->GetItemColor(Arrow, K::Text))), 0) << "no arrow on a menu bar";
}

// The two parts are painted by separate calls and share column 33, so their corners must fit: the
// button part comes first and the arrow part overlaps it by a pixel.
TEST_P(XitoItems, SplitButtonPartsMeetWithoutAGap) {
    TUiItemInfo Part = With(ToolbarButton(), false, false, uhkHot);
    Part.ComboPart = ucpSplitButton;
    Theme->PaintItemButton(&Canvas, {10, 10, 34, 32}, Part);
    // Xito's button part has square right corners, Athen's cut by one.
    EXPECT_EQ(At(33, 10), Pick(HotFrame(), Ground));
    // One pixel in from the corner the frame is present in both themes, which sets Athen's cut at
    // exactly one.
    EXPECT_EQ(At(32, 10), HotFrame());
    EXPECT_EQ(At(12, 10), HotFrame()) << "the left corners keep their cut of two";
    EXPECT_NE(At(11, 10), HotFrame());

    // The button part has painted column 33. It must be wiped before the arrow part's own pixels
    // there can be told apart.
    Surface.Fill(Ground);
    Part.ComboPart = ucpSplitArrow;
    Theme->PaintItemButton(&Canvas, {34, 10, 46, 32}, Part);
    // The arrow part starts a pixel left, over the button part, with its left corners cut by one.
    EXPECT_EQ(At(33, 10), Ground);
    // Frame at (34, 10) and (33, 11) but not at (33, 10) is what a corner cut by one looks like
    // when the part begins at x 33, although the rectangle passed in begins at 34.
    EXPECT_EQ(At(34, 10), HotFrame());
    EXPECT_EQ(At(33, 11), HotFrame());
    EXPECT_GT(Surface.CountColor({34, 11, 46, 31}, Sys(Theme->GetItemColor(Part, K::Text))), 0) << "its arrow";
}

// --- Menu rows ------------------------------------------------------------------------------------------------------

TEST_P(XitoItems, HoveredMenuRows) {
    // Row (0, 0, 96, 20): the image column (0 .. 21) is white, the row's frame runs on (1, 0, 95, 20).
    const TUiItemInfo Hot = With(MenuItem(20), false, false, uhkHot);
    Theme->PaintMenuItem(&Canvas, {0, 0, 96, 20}, Hot);
    EXPECT_EQ(At(1, 0), White) << "the image column under the cut corner";
    EXPECT_EQ(At(50, 0), Menu(TUiMenuState::Hot, K::Frame));
    EXPECT_EQ(At(50, 1), Pick(GreyD0, GreyStops[0]));
    EXPECT_EQ(At(50, 6), Pick(GreyD0, GreyStops[1]));
    // The frame's right bound is 95, one less than the row's, so its last column is 94.
    EXPECT_EQ(At(94, 10), Menu(TUiMenuState::Hot, K::Frame));

    Surface.Fill(Ground);
    Theme->PaintMenuItem(&Canvas, {0, 0, 96, 20}, With(MenuItem(20), true, false, uhkHot));
    EXPECT_EQ(At(50, 0), Pick(Grey90, CheckedFrame())) << "pushed";

    Surface.Fill(Ground);
    TUiItemInfo Disabled = MenuItem(20);
    Disabled.Enabled = false;
    // Calls the frame painter directly, without the rest of the row, so the untouched middle can
    // be checked: a disabled row gets an outline and no fill.
    Theme->PaintItemFrame(&Canvas, {0, 0, 96, 20}, Disabled);
    EXPECT_EQ(At(1, 1), Entry(uccToolbarColor)) << "a disabled row keeps a frame of the toolbar colour";
    EXPECT_EQ(At(50, 10), Ground);
}

TEST_P(XitoItems, AHoveredSplitMenuItemsLineIsWhite) {
    TUiItemInfo Split = With(MenuItem(20), false, false, uhkHot);
    Split.ItemOptions |= uioSplitButton;
    Theme->PaintMenuItem(&Canvas, {0, 0, 96, 20}, Split);
    // The arrow's column is as wide as the system's menu check mark, and the dividing line stands
    // just left of it. With a metric of 15 it is at 96 - 15 - 1 = 80.
    const int X = 96 - ::GetSystemMetrics(SM_CXMENUCHECK) - 1;
    EXPECT_EQ(At(X, 10), White);
}

TEST_P(XitoItems, TheImageBoxOfACheckedMenuItem) {
    // The box (1, 1, 21, 19), its inside (2, 2, 20, 18).
    Theme->PaintMenuItem(&Canvas, {0, 0, 96, 20}, With(MenuItem(20), false, true, uhkNone));
    if (IsXito()) {
        EXPECT_EQ(At(10, 10), GreyD8);
        EXPECT_EQ(At(2, 10), GreyB8);
        EXPECT_EQ(At(10, 2), GreyB8);
    } else {
        EXPECT_EQ(At(5, 2), HotFrame()) << "an outline inside the box";
        // Athen's outline starts on row 2 but misses its own corner, so the first blue stop of the
        // fill shows there.
        EXPECT_EQ(At(2, 2), BlueStops[0]) << "cut by two";
    }
    Surface.Fill(Ground);
    // Hovering changes both boxes: Xito's gets a darker fill, and Athen's loses its outline, so
    // the probe at (5, 2) now meets the gradient underneath.
    Theme->PaintMenuItem(&Canvas, {0, 0, 96, 20}, With(MenuItem(20), false, true, uhkHot));
    if (IsXito()) {
        EXPECT_EQ(At(10, 10), GreyD0);
        EXPECT_EQ(At(5, 1), Grey90);
    } else {
        EXPECT_EQ(At(5, 2), BlueStops[0]) << "no outline while hovered";
    }
}

// --- Edit items -----------------------------------------------------------------------------------------------------

class XitoEdits : public XitoPaint {
protected:
    // An edit item (0, 0, 60, 20) with a button part of 12 pixels: the field (1, 1, 49, 19), the part (48, 1, 59, 19).
    void Paint(const TUiItemInfo& Info, std::uint32_t Kind, std::uint32_t State, int ButtonWidth = 12) {
        Surface.Fill(Ground);
        TUiEditInfo Edit;
        // A width of 0 goes with uebNone, for a field without a button part. The positions in the
        // tests hold for the default of 12 and shift if it changes.
        Edit.RightBtnWidth = ButtonWidth;
        Edit.ButtonInfo = {Kind, State};
        Theme->PaintEditBox(&Canvas, {0, 0, 60, 20}, Info, Edit);
    }
};
INSTANTIATE_TEST_SUITE_P(Themes, XitoEdits, BothThemes(), ThemeNameOf);

TEST_P(XitoEdits, TheFieldByState) {
    Paint(ToolbarButton(), uebNone, 0, 0);
    EXPECT_EQ(At(1, 1), Pick(GreyD0, GreyC0));
    EXPECT_EQ(At(30, 10), White);
    // At rest the outermost pixels are left to the toolbar. A hovered item uses them for its hot
    // frame, as the probe at (5, 0) shows.
    EXPECT_EQ(At(0, 0), Ground);

    Paint(With(ToolbarButton(), false, false, uhkHot), uebNone, 0, 0);
    EXPECT_EQ(At(1, 1), White) << "hovered";
    EXPECT_EQ(At(5, 0), HotFrame()) << "inside the hot item's frame";

    TUiItemInfo Disabled = ToolbarButton();
    Disabled.Enabled = false;
    Paint(Disabled, uebNone, 0, 0);
    // A disabled field is drawn as an outline, so the background stays visible where an enabled
    // one would be white.
    EXPECT_EQ(At(1, 1), Button(S::Disabled, K::Frame));
    EXPECT_EQ(At(30, 10), Ground) << "a disabled field is not filled";
}

TEST_P(XitoEdits, DropDownButtons) {
    // The button has its own state, passed apart from the item's: here neither is hovered, next
    // the button alone is pressed, then both are hot.
    Paint(ToolbarButton(), uebDropDown, 0);
    EXPECT_EQ(At(47, 10), White) << "at rest: a white line left of the part";
    EXPECT_EQ(At(47, 1), Pick(GreyD0, GreyC0)) << "shortened at both ends, short of the field's frame";
    EXPECT_EQ(At(48, 5), GreyD0) << "and the part's resting frame";
    EXPECT_EQ(At(58, 18), GreyD0);

    Paint(ToolbarButton(), uebDropDown, uebPushed);
    EXPECT_EQ(At(47, 10), Pick(Grey90, White));
    EXPECT_EQ(At(52, 1), GreyC0) << "grey at the top";
    // The probe pair at y 1 and y 18, the first and last rows of the part, separates the themes:
    // Xito's pressed part is flat, Athen's fades from grey to white.
    EXPECT_EQ(At(52, 18), Pick(GreyC0, White)) << "Athen's pressed part is white at the bottom";

    Paint(With(ToolbarButton(), false, false, uhkHot), uebDropDown, uebHot);
    EXPECT_EQ(At(52, 1), Pick(GreyE0, BlueStops[0]));
    // The resting frame sets the part off from the field while nothing is hovered. On a hovered
    // item it has to go, or a light grey edge would lie over the hot colours.
    EXPECT_NE(At(48, 5), GreyD0) << "no resting frame on a hovered item";

    Paint(ToolbarButton(), uebDropDown, uebDisabled);
    EXPECT_EQ(At(48, 5), Button(S::Disabled, K::Frame));
    EXPECT_EQ(At(52, 5), Ground) << "and nothing inside";
}

TEST_P(XitoEdits, PressingTheLowerSpinHalfKeepsTheUpperHalfsFrame) {
    // The halves (48, 1, 59, 10) and (48, 10, 59, 19).
    Paint(ToolbarButton(), uebSpin, uebLowerPushed);
    EXPECT_EQ(At(48, 1), GreyD0);
    EXPECT_EQ(At(58, 9), GreyD0);
    EXPECT_EQ(At(48, 10), GreyC0) << "the pressed gradient, grey at its top";
    // This is a corner of the lower half. A resting frame would make it GreyD0, so white proves
    // that the pressed half has none.
    EXPECT_EQ(At(48, 18), White) << "white at its bottom, with no frame over it";

    Paint(ToolbarButton(), uebSpin, uebHot);
    // Plain uebHot on a spin button lights the upper half. That half is just nine rows high, so
    // Athen's gradient reaches its second stop two rows down, at y 3.
    EXPECT_EQ(At(50, 3), Pick(GreyD0, BlueStops[1])) << "the upper half's third row";
    EXPECT_EQ(At(48, 1), GreyD0) << "framed: the item is not hovered";
}

TEST_P(XitoEdits, AnOpaqueToolbarsEditButtonRestsOnAField) {
    // Turning item transparency off changes what lies under a resting part: the toolbar colour
    // within Xito's usual frame, but a white field with its darker frame in Athen.
    Paint(ToolbarButton(uvtToolbar | uvtItemTransparencyOff), uebDropDown, 0);
    EXPECT_EQ(At(48, 5), Pick(GreyD0, GreyC0));
    EXPECT_EQ(At(52, 5), Pick(Entry(uccToolbarColor), White));
}

// --- Captions and images
// ----------------------------------------------------------------------------------------------

TEST_P(XitoItems, AthenPaintsCaptionsInItsTextColourOverTheCallers) {
    // Red marks the caller's choice of font colour. Xito leaves the caption to it, while Athen
    // puts its own text colour in its place, so exactly one of the two colours may appear in each
    // theme.
    Canvas.Font()->SetColor(clRed);
    Theme->PaintItemCaption(&Canvas, {0, 0, 96, 30}, ToolbarButton(), "WWWW", DT_SINGLELINE, false);
    EXPECT_EQ(Surface.CountColor({0, 0, 96, 30}, clRed) > 0, IsXito());
    EXPECT_EQ(Surface.CountColor({0, 0, 96, 30}, Button(S::Normal, K::Text)) > 0, !IsXito());
}

TEST_P(XitoItems, AHotImageIsDrawnInPlaceWithoutAShadow) {
    TImageList Images(nullptr, 8, 8);
    TBitmap Image;
    Image.SetSize(8, 8);
    Image.Canvas()->Brush()->SetColor(clRed);
    Image.Canvas()->FillRect({0, 0, 8, 8});
    // Fuchsia is the transparent colour of the list. The picture is solid red, so nothing is
    // masked out and 64 opaque pixels are expected.
    Images.AddMasked(&Image, clFuchsia);
    Theme->PaintItemImage(&Canvas, {20, 20, 28, 28}, With(ToolbarButton(), false, false, uhkHot), &Images, 0);
    EXPECT_TRUE(Surface.AllColor({20, 20, 28, 28}, clRed));
    // The count equals the 8 by 8 picture. A shadow, or a picture lifted from its place, would
    // leave more painted pixels or uncover some of the rectangle.
    EXPECT_EQ(Painted({0, 0, 96, 64}), 64);

    // At rest on the white toolbar the image is drawn at its full weight (255 of 256): the window colour takes no
    // part.
    Surface.Fill(Ground);
    Theme->PaintItemImage(&Canvas, {20, 20, 28, 28}, ToolbarButton(), &Images, 0);
    // 255 * 255 / 256 truncates to 254, or 0xFE. Red is the lowest byte of a TColor, and the green
    // and blue bytes stay 0.
    EXPECT_TRUE(Surface.AllColor({20, 20, 28, 28}, 0x0000FE));

    Surface.Fill(Ground);
    TUiItemInfo Disabled = ToolbarButton();
    Disabled.Enabled = false;
    Theme->PaintItemImage(&Canvas, {20, 20, 28, 28}, Disabled, &Images, 0);
    // The shadow replaces the picture's own colours, so the test looks for the absence of red and
    // leaves the shadow's shade open.
    EXPECT_EQ(Surface.CountColor({20, 20, 28, 28}, clRed), 0) << "a disabled image is a shadow";
}

// --- Check and radio boxes
// ----------------------------------------------------------------------------------------------

TEST_P(XitoItems, CheckAndRadioBoxes) {
    // The box is 13 pixels square. The tick is searched for from 11 to 21 in both directions,
    // which keeps the outline out of the count.
    Theme->PaintCheckRadioBox(&Canvas, {10, 10, 23, 23}, ucrCheckBox, ucrChecked);
    EXPECT_EQ(At(15, 10), Pick(GreyC0, CheckedFrame())) << "the outline";
    EXPECT_EQ(At(10, 10), Ground) << "cut at the corner";
    EXPECT_GT(Surface.CountColor({11, 11, 22, 22}, Button(S::Normal, K::Text)), 0) << "the tick";

    Surface.Fill(Ground);
    Theme->PaintCheckRadioBox(&Canvas, {10, 10, 23, 23}, ucrRadioButton, ucrChecked | ucrHot);
    EXPECT_EQ(At(14, 10), HotFrame()) << "the top of the circle";
    EXPECT_EQ(At(10, 10), Ground) << "outside it";
    // The middle of the rectangle is (10 + 23) / 2 = 16 rounded down, where the dot must cover the
    // disc. The probe at (12, 12) lies between dot and circle and shows the disc itself.
    EXPECT_EQ(At(16, 16), Button(S::Hot, K::Text)) << "the dot";
    EXPECT_NE(At(12, 12), Ground) << "the disc";
    Surface.Fill(Ground);
    // At 10 by 10 the radio button is left out altogether, dot included, although ucrChecked is
    // set. Callers with small rows therefore get an empty place, not a clipped circle.
    Theme->PaintCheckRadioBox(&Canvas, {10, 10, 20, 20}, ucrRadioButton, ucrChecked);
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0) << "no room for the circle";
}

} // namespace
