// Pixel probes of the dark-bar family's items, per theme: toolbar and menu-bar buttons by state, split parts,
// captions, checks, arrows and chevrons, edit items with drop-down and spin buttons, item frames, images, caption
// buttons, menu items, separators and check and radio boxes.
#include "tests/themes/win/EMoneyTesting.h"

#include "platform/win/ImgList.h"
#include "toolbars/BarItem.h"
#include "toolbars/UiUtils.h"

#include <functional>

using namespace emoneytest;

namespace {

using K = TUiColorKind;
using S = TUiButtonState;
using M = TUiMenuState;

using EMoneyItems = EMoneyFamily;
// The alias has to come first, because the suite macro and the TEST_P lines below name the fixture
// by it. The tests run per theme, so expected colours are looked up through the fixture (Button,
// Menu, Entry, Edge) and literals go through Pick, one value per theme.
QUILL_EMONEY_SUITE(EMoneyItems);

// --- Buttons ------------------------------------------------------------------------------------------------------

struct ButtonCase {
    // Printed with a failing expectation, since the cases share one loop and the coordinates alone
    // would not tell them apart.
    const char* Name;
    TUiViewType ViewType;
    // Turns the resting button built for ViewType into the state under test. It gets a fresh item
    // per case, so flags do not carry over.
    std::function<void(TUiItemInfo&)> Adjust;
    // What the corner, the pixel inside it and the middle show; Ground for nothing.
    std::function<TColor(const EMoneyItems&)> Corner, InsideCorner, Middle;
};

// Three probes tell the possible shapes apart. Frame at the corner and fill inside it means a
// one-pixel outline, Ground at the corner and fill inside means a fill shrunk by one pixel, and
// the same fill in both means a fill to the edges.
TEST_P(EMoneyItems, ButtonsByViewAndState) {
    auto Nothing = [](const EMoneyItems&) { return Ground; };
    // Returns a function instead of a colour, so that the lookup happens on the fixture passed in
    // later. State and Kind must be captured by copy: the outer call has returned by the time the
    // inner function runs.
    auto Row = [](S State, K Kind) { return [=](const EMoneyItems& T) { return T.Button(State, Kind); }; };
    // The hot and the checked menu-bar cases share this one colour, so a checked menu-bar item is
    // expected to look exactly like a hot one.
    auto MenuHot = [](const EMoneyItems& T) { return T.Menu(M::Hot, K::Fill); };
    auto ToolbarColour = [](const EMoneyItems& T) { return T.Entry(uccToolbarColor); };
    const TUiViewType Opaque = uvtToolbar | uvtItemTransparencyOff;
    // The last three columns are corner, pixel inside the corner and middle, in the order of the
    // struct. For the checked case they read Ground, fill, fill, so the painted area is (11, 11,
    // 29, 29) within the button (10, 10, 30, 30).
    const ButtonCase Cases[] = {
        {"resting: nothing", uvtToolbar, [](TUiItemInfo&) {}, Nothing, Nothing, Nothing},
        {"hot: outlined and filled", uvtToolbar, [](TUiItemInfo& I) { I.HoverKind = uhkHot; }, Row(S::Hot, K::Frame),
         Row(S::Hot, K::Fill), Row(S::Hot, K::Fill)},
        {"checked: filled one pixel in, no outline", uvtToolbar, [](TUiItemInfo& I) { I.Checked = true; }, Nothing,
         Row(S::Checked, K::Fill), Row(S::Checked, K::Fill)},
        {"checked and hot: filled to the edges", uvtToolbar,
         [](TUiItemInfo& I) {
             I.Checked = true;
             I.HoverKind = uhkHot;
         },
         Row(S::CheckedHot, K::Fill), Row(S::CheckedHot, K::Fill), Row(S::CheckedHot, K::Fill)},
        {"pushed", uvtToolbar, [](TUiItemInfo& I) { I.Pushed = true; }, Row(S::Pushed, K::Fill),
         Row(S::Pushed, K::Fill), Row(S::Pushed, K::Fill)},
        {"disabled: nothing", uvtToolbar, [](TUiItemInfo& I) { I.Enabled = false; }, Nothing, Nothing, Nothing},
        {"disabled, selected from the keyboard: the red row, no frame", uvtToolbar,
         [](TUiItemInfo& I) {
             // Both fields are needed: with Enabled false alone the item paints nothing, as the
             // case before shows.
             I.Enabled = false;
             I.HoverKind = uhkDisabledSelected;
         },
         Row(S::DisabledHot, K::Fill), Row(S::DisabledHot, K::Fill), Row(S::DisabledHot, K::Fill)},
        {"opaque toolbar, resting: the toolbar colour one pixel in", Opaque, [](TUiItemInfo&) {}, Nothing,
         ToolbarColour, ToolbarColour},
        {"opaque toolbar, selected while disabled: framed in the shadow", Opaque,
         [](TUiItemInfo& I) {
             // The same item state as in the transparent toolbar above. Only the view type
             // differs, and with it the corner, which changes from the fill to the shadow colour.
             I.Enabled = false;
             I.HoverKind = uhkDisabledSelected;
         },
         [](const EMoneyItems&) { return Sys(clBtnShadow); }, Row(S::DisabledHot, K::Fill),
         Row(S::DisabledHot, K::Fill)},
        {"menu bar, hot: the dark menu fill without an outline", uvtMenuBar,
         [](TUiItemInfo& I) { I.HoverKind = uhkHot; }, MenuHot, MenuHot, MenuHot},
        {"menu bar, checked", uvtMenuBar, [](TUiItemInfo& I) { I.Checked = true; }, MenuHot, MenuHot, MenuHot},
        {"menu bar, resting: nothing", uvtMenuBar, [](TUiItemInfo&) {}, Nothing, Nothing, Nothing},
    };
    for (const ButtonCase& C : Cases) {
        // Wipes the previous case. Without it the resting and disabled cases, which expect bare
        // Ground, would see the fill painted before them.
        Surface.Fill(Ground);
        TUiItemInfo Info = ToolbarButton(C.ViewType);
        C.Adjust(Info);
        Theme->PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
        EXPECT_EQ(At(10, 10), C.Corner(*this)) << C.Name;
        // Right and bottom are exclusive, so (29, 29) is the last pixel of the rectangle. Probing
        // the opposite corner as well catches a frame or fill that is one pixel too short.
        EXPECT_EQ(At(29, 29), C.Corner(*this)) << C.Name;
        EXPECT_EQ(At(11, 11), C.InsideCorner(*this)) << C.Name;
        EXPECT_EQ(At(20, 20), C.Middle(*this)) << C.Name;
        // Painted counts the pixels that differ from Ground. If the count over the whole surface
        // equals the count inside the button, no pixel outside it was touched.
        EXPECT_EQ(Painted({0, 0, 96, 64}), Painted({10, 10, 30, 30})) << C.Name << ": nothing outside";
    }
    // Hot and pushed differ in the two themes only by their palette.
    EXPECT_EQ(Button(S::Hot, K::Fill), Pick<TColor>(0x505050, 0x5F6D6D));
}

// The part is given as (10, 10, 20, 30) but is painted from X = 9. Its left outline therefore
// falls on the last column of a main part that ends at 10, and the two share that line.
TEST_P(EMoneyItems, ASplitArrowPartReachesOnePixelLeftWithOneArrow) {
    TUiItemInfo Info = ToolbarButton();
    Info.ComboPart = ucpSplitArrow;
    Info.HoverKind = uhkHot;
    Theme->PaintItemButton(&Canvas, {10, 10, 20, 30}, Info);
    EXPECT_EQ(At(9, 10), Button(S::Hot, K::Frame));
    EXPECT_EQ(At(9, 20), Button(S::Hot, K::Frame));
    // One arrow in (9, 10, 20, 30): centre (14, 20), the row Y = 19 from 12 to 16 and the tip at (14, 21).
    const TColor Text = Button(S::Hot, K::Text);
    // The arrow narrows by one pixel on either side per row: 12 to 16, then 13 to 15, then 14
    // alone. The points are both ends of the first row, the middle of the second and the tip.
    for (TPoint P : {TPoint{12, 19}, TPoint{16, 19}, TPoint{14, 20}, TPoint{14, 21}})
        EXPECT_EQ(At(P.X, P.Y), Text) << P.X << "," << P.Y;
    // In the two-arrow glyph the upper arrow ends four rows above the centre. With the centre at Y
    // = 20 its tip would be this pixel, so the plain fill here rules it out.
    EXPECT_EQ(At(14, 16), Button(S::Hot, K::Fill)) << "no second arrow";
}

TEST_P(EMoneyItems, CaptionsInTheAccentOnAHotMenuBarItemAndAnOpenSplitButton) {
    const TColor Accent = Sys(Theme->Style().Palette.Accent);
    struct CaptionCase {
        const char* Name;
        TUiItemInfo Info;
        // The font colour set before the call. With clNone the theme chooses the colour; any other
        // value is the caller's choice, which the hot menu-bar item overrides and the plain button
        // keeps.
        TColor FontColor;
        TColor Expected;
    };
    TUiItemInfo MenuBarHot = ToolbarButton(uvtMenuBar);
    MenuBarHot.HoverKind = uhkHot;
    TUiItemInfo OpenSplit = ToolbarButton();
    OpenSplit.ComboPart = ucpSplitButton;
    // This is what makes the split button count as open; its HoverKind is left as the helper set
    // it.
    OpenSplit.IsPopupParent = true;
    TUiItemInfo HotMenuItem = MenuItem();
    HotMenuItem.HoverKind = uhkHot;
    const CaptionCase Cases[] = {
        {"hot menu-bar item, whatever the caller chose", MenuBarHot, clRed, Accent},
        {"main part of an open split button", OpenSplit, clNone, Accent},
        {"hot menu item: the item text colour", HotMenuItem, clNone, Menu(M::Hot, K::Text)},
        {"a colour the caller chose stays", ToolbarButton(), clRed, Sys(clRed)},
    };
    for (const CaptionCase& C : Cases) {
        Surface.Fill(Ground);
        // The canvas outlives the loop, so the font colour has to be set again for each case. A
        // colour left by the case before would be taken as the caller's choice.
        Canvas.Font()->SetColor(C.FontColor);
        Theme->PaintItemCaption(&Canvas, {4, 4, 90, 30}, C.Info, "WWWW", DT_LEFT | DT_SINGLELINE, false);
        EXPECT_GT(Surface.CountColor({4, 4, 90, 30}, C.Expected), 0) << C.Name;
        // The rectangle is 90 - 4 = 86 wide and 30 - 4 = 26 high, 2236 pixels, and each must be
        // either Ground or the text colour. This needs text drawn without smoothing, as a blended
        // edge pixel would be neither and lower the sum.
        EXPECT_EQ(Surface.CountColor({4, 4, 90, 30}, Ground) + Surface.CountColor({4, 4, 90, 30}, C.Expected), 86 * 26)
            << C.Name << ": no background behind the text";
        // Drawing text without a background usually means clearing the brush for the call. The
        // canvas is shared with later painting, so the brush must be solid again afterwards.
        EXPECT_EQ(Canvas.Brush()->Style(), bsSolid) << C.Name;
    }
}

// A short stroke goes down to the right and a longer one up to the right, moving one pixel per
// step. The colour depends on Enabled and HoverKind, while the position stays the same in the
// three states.
TEST_P(EMoneyItems, TheCheckIsWhiteWhenHotBlackAtRestAndGreyWhenDisabled) {
    struct CheckCase {
        const char* Name;
        bool Enabled;
        std::uint8_t Hover;
        TColor Expected;
    };
    const CheckCase Cases[] = {
        {"resting", true, uhkNone, Sys(clBlack)},
        {"hot", true, uhkHot, Sys(clWhite)},
        {"disabled", false, uhkNone, Menu(M::Disabled, K::Text)},
    };
    for (const CheckCase& C : Cases) {
        Surface.Fill(Ground);
        TUiItemInfo Info = MenuItem();
        Info.Enabled = C.Enabled;
        Info.HoverKind = C.Hover;
        Theme->PaintCheck(&Canvas, {10, 10, 26, 26}, Info);
        // X = 16, Y = 19: down from (14, 17) to (16, 19), up to (20, 15), doubled below.
        for (TPoint P : {TPoint{14, 17}, TPoint{16, 19}, TPoint{18, 17}, TPoint{16, 20}, TPoint{14, 18}})
            EXPECT_EQ(At(P.X, P.Y), C.Expected) << C.Name << " " << P.X << "," << P.Y;
        // The stroke is two pixels thick: at X = 16 it covers rows 19 and 20, so row 21 has to
        // stay bare.
        EXPECT_EQ(At(16, 21), Ground) << C.Name;
    }
}

// ComboPart alone decides between one arrow and two; the rectangle is the same 10 by 10 in both
// horizontal cases. The pair keeps its distance from the centre, while the single arrow is set
// almost on it.
TEST_P(EMoneyItems, ADropDownItemShowsTwoArrowsAndASplitPartOne) {
    const TColor Text = Button(S::Normal, K::Text);
    // Horizontal, centre (15, 15): down (13..17, 16) to (15, 18), up (13..17, 13) to (15, 11).
    TUiItemInfo DropDown = ToolbarButton();
    DropDown.ComboPart = ucpDropDown;
    Theme->PaintArrowGlyph(&Canvas, {10, 10, 20, 20}, DropDown);
    for (TPoint P : {TPoint{13, 16}, TPoint{17, 16}, TPoint{15, 17}, TPoint{13, 13}, TPoint{17, 13}, TPoint{15, 12}})
        EXPECT_EQ(At(P.X, P.Y), Text) << P.X << "," << P.Y;
    // The upper arrow's base is in row 13 and the lower arrow's in row 16, which leaves rows 14
    // and 15 free.
    EXPECT_EQ(At(15, 15), Ground) << "a gap between the two";

    // Vertical, centre (45, 15): left (44, 13..17) to (42, 15), right (47, 13..17) to (49, 15).
    DropDown.IsVertical = true;
    // Painted 30 pixels further right, clear of the horizontal glyph, so the surface needs no
    // refill in between.
    Theme->PaintArrowGlyph(&Canvas, {40, 10, 50, 20}, DropDown);
    for (TPoint P : {TPoint{44, 13}, TPoint{44, 17}, TPoint{43, 15}, TPoint{47, 13}, TPoint{48, 15}})
        EXPECT_EQ(At(P.X, P.Y), Text) << P.X << "," << P.Y;
    EXPECT_EQ(At(45, 15), Ground);

    // A split part: one arrow one pixel higher, Y = 14.
    Surface.Fill(Ground);
    TUiItemInfo Split = ToolbarButton();
    Split.ComboPart = ucpSplitButton;
    Theme->PaintArrowGlyph(&Canvas, {10, 10, 20, 20}, Split);
    for (TPoint P : {TPoint{13, 14}, TPoint{17, 14}, TPoint{15, 15}})
        EXPECT_EQ(At(P.X, P.Y), Text) << P.X << "," << P.Y;
    // The box (13, 14, 18, 17) bounds one arrow of 5, 3 and 1 pixels. Equal counts show that a
    // second arrow was painted nowhere on the surface.
    EXPECT_EQ(Painted({0, 0, 96, 64}), Painted({13, 14, 18, 17}));
}

// The rectangle passed starts at Y = 20, yet the glyph is expected in rows 4 to 8, above it. The
// position of the horizontal glyph is therefore pinned as absolute, and changing it to follow the
// rectangle breaks this test.
TEST_P(EMoneyItems, TheChevronOfAHorizontalBarStandsAtRowsFourToEightWhateverTheRectangle) {
    const TColor Text = Button(S::Normal, K::Text);
    Theme->PaintChevronGlyph(&Canvas, {10, 20, 24, 40}, ToolbarButton());
    // Rows $CC, $66, $33, $66, $CC from (12, 4).
    for (TPoint P : {TPoint{12, 4}, TPoint{13, 4}, TPoint{16, 4}, TPoint{13, 5}, TPoint{14, 6}, TPoint{12, 8}})
        EXPECT_EQ(At(P.X, P.Y), Text) << P.X << "," << P.Y;
    // A row is eight bits with the highest at X = 12. $CC is 11001100 and sets 12, 13, 16 and 17;
    // $33 in the middle row reaches furthest right, to 19. Five rows from 4 give the box (12, 4,
    // 20, 9).
    EXPECT_EQ(Painted({0, 0, 96, 64}), Painted({12, 4, 20, 9}));

    Surface.Fill(Ground);
    TUiItemInfo Vertical = ToolbarButton();
    Vertical.IsVertical = true;
    Theme->PaintChevronGlyph(&Canvas, {10, 10, 30, 40}, Vertical);
    // The vertical glyph is the horizontal one with rows and columns exchanged, starting at (21,
    // 12). The middle row $33 becomes column 23 and sets Y = 14, 15, 18 and 19, hence the point
    // (23, 15).
    for (TPoint P : {TPoint{21, 12}, TPoint{25, 12}, TPoint{22, 13}, TPoint{23, 15}})
        EXPECT_EQ(At(P.X, P.Y), Text) << P.X << "," << P.Y;
    // Exchanging the axes turns eight by five into five by eight, so the box is (21, 12, 26, 20).
    // Unlike the horizontal glyph, it lies inside the rectangle passed.
    EXPECT_EQ(Painted({0, 0, 96, 64}), Painted({21, 12, 26, 20}));
}

// --- Edit items -------------------------------------------------------------------------------------------------

TEST_P(EMoneyItems, EditBoxesByState) {
    // The disabled case has to stay last in the table, because the check after the loop reads the
    // surface that this case leaves behind.
    struct EditCase {
        const char* Name;
        bool Enabled;
        std::uint8_t Hover;
        TColor Frame;
        // Ground stands for a field that is not filled at all; the check below treats it apart
        // from white.
        TColor Inside;
    };
    const EditCase Cases[] = {
        {"idle: the edit frame round a white field", true, uhkNone, Edge(uceEditFrameColor), Sys(clWhite)},
        {"hot: a white frame", true, uhkHot, Sys(clWhite), Sys(clWhite)},
        {"disabled: the disabled frame, not filled", false, uhkNone, Button(S::Disabled, K::Frame), Ground},
    };
    for (const EditCase& C : Cases) {
        Surface.Fill(Ground);
        TUiItemInfo Info = ToolbarButton();
        Info.Enabled = C.Enabled;
        Info.HoverKind = C.Hover;
        // The empty edit info gives the field no buttons, so it takes the full width. The frame
        // lies one pixel inside (10, 10, 60, 30), with corners at (11, 11) and (58, 28), and the
        // interior is (12, 12, 58, 28).
        Theme->PaintEditBox(&Canvas, {10, 10, 60, 30}, Info, {});
        EXPECT_EQ(At(11, 11), C.Frame) << C.Name;
        EXPECT_EQ(At(58, 28), C.Frame) << C.Name;
        EXPECT_TRUE(All({12, 12, 58, 28}, C.Inside == Ground ? Ground : clWhite)) << C.Name;
    }
    // The ring of a disabled item lies under the field's frame: nothing outside it.
    EXPECT_EQ(At(10, 10), Ground);
}

TEST_P(EMoneyItems, EditButtonsShowTheirIdleFacePushedFillAndArrows) {
    TUiEditInfo Edit;
    // The button starts at 60 - 14 = 46. The field's exclusive right edge is 47, so column 46
    // belongs to both and they share one frame line instead of drawing two side by side.
    Edit.RightBtnWidth = 14;
    Edit.ButtonInfo = {uebDropDown, 0};
    Theme->PaintEditBox(&Canvas, {10, 10, 60, 30}, ToolbarButton(), Edit);
    // The field ends 12 pixels early: (11, 11, 47, 29); the button (46, 11, 59, 29) in the edit frame colour.
    EXPECT_EQ(At(46, 20), Edge(uceEditFrameColor));
    EXPECT_EQ(At(58, 20), Edge(uceEditFrameColor));
    // The probe avoids the arrows: with the centre at (52, 20) the upper arrow's tip is in row 16,
    // so row 15 shows only the button's face.
    EXPECT_EQ(At(50, 15), Ground) << "no fill in a transparent toolbar";
    // One row below the centre (52, 20) is the base of the lower arrow, the same offset as in the
    // drop-down glyph test.
    EXPECT_EQ(At(52, 21), Button(S::Normal, K::Text)) << "the lower of the two arrows";

    Surface.Fill(Ground);
    Edit.ButtonInfo.ButtonState = uebPushed;
    Theme->PaintEditBox(&Canvas, {10, 10, 60, 30}, ToolbarButton(uvtToolbar | uvtItemTransparencyOff), Edit);
    // The view is opaque here as well, so this also shows that the pushed fill takes precedence
    // over the toolbar colour of the idle face.
    EXPECT_EQ(At(50, 15), Button(S::Pushed, K::Fill));

    // An opaque view fills the idle face with the toolbar colour.
    Surface.Fill(Ground);
    Edit.ButtonInfo.ButtonState = 0;
    Theme->PaintEditBox(&Canvas, {10, 10, 60, 30}, ToolbarButton(uvtToolbar | uvtItemTransparencyOff), Edit);
    EXPECT_EQ(At(50, 15), Entry(uccToolbarColor));
}

// The button is split at (11 + 29) / 2 = 20, and the arrows stand a quarter and three quarters of
// the way down. In the comments below, 33 and 87 are three times the top 11 and the bottom 29, and
// the divisions are integer ones.
TEST_P(EMoneyItems, SpinButtonsPressEachHalfByItsOwnBitAndMoveItsArrow) {
    TUiEditInfo Edit;
    Edit.RightBtnWidth = 14;
    Edit.ButtonInfo = {uebSpin, uebPushed};
    const TUiItemInfo Info = ToolbarButton();
    Theme->PaintEditBox(&Canvas, {10, 10, 60, 30}, Info, Edit);
    // The button (46, 11, 59, 29): upper half to 20 pushed, its arrow at X 53, Y (33 + 29) / 4 + 1 = 16, in black.
    EXPECT_EQ(At(48, 12), Button(S::Pushed, K::Fill));
    // Unpressed, this arrow would be at X 52, Y 62 / 4 = 15. Pressing moves it one pixel right and
    // down, to X 53, Y 16.
    EXPECT_EQ(At(53, 15), Sys(clBlack));
    EXPECT_EQ(At(53, 16), Sys(clBlack));
    // Lower half idle: framed, its arrow at X 52, Y (87 + 11) / 4 = 24, in the normal text colour.
    EXPECT_EQ(At(46, 25), Edge(uceEditFrameColor));
    // The lower arrow keeps X 52 while the upper one is pressed, so neither the shift nor the
    // black carries over to the other half.
    EXPECT_EQ(At(52, 24), Button(S::Normal, K::Text));
    EXPECT_EQ(At(52, 25), Button(S::Normal, K::Text));
    EXPECT_EQ(At(48, 26), Ground);

    Surface.Fill(Ground);
    Edit.ButtonInfo.ButtonState = uebDisabled;
    // Calls the button painter directly, so no field or field frame is underneath and the probed
    // pixels come from the button alone.
    Theme->PaintEditBoxButton(&Canvas, {45, 11, 59, 29}, Info, Edit.ButtonInfo);
    EXPECT_EQ(At(46, 11), Button(S::Disabled, K::Frame)) << "a disabled spin button is framed in the disabled row";
    EXPECT_EQ(At(52, 24), Button(S::Disabled, K::Text)) << "and its arrows take the disabled text";
}

// --- Item frames, images, caption buttons ---------------------------------------------------------------------------

TEST_P(EMoneyItems, ItemFramesRingDisabledItemsAndOutlineActiveOnes) {
    // Three outcomes are covered: a ring one pixel inside the rectangle when disabled, a frame on
    // its very edge when pushed, and nothing at rest. The middle stays Ground in the first two,
    // because a frame never fills.
    TUiItemInfo Disabled = ToolbarButton();
    Disabled.Enabled = false;
    Theme->PaintItemFrame(&Canvas, {10, 10, 30, 30}, Disabled);
    EXPECT_EQ(At(11, 11), Entry(uccToolbarColor));
    EXPECT_EQ(At(10, 10), Ground);
    EXPECT_EQ(At(20, 20), Ground);

    Surface.Fill(Ground);
    TUiItemInfo Pushed = ToolbarButton();
    Pushed.Pushed = true;
    Theme->PaintItemFrame(&Canvas, {10, 10, 30, 30}, Pushed);
    // The frame colour comes from the checked row although only Pushed is set, so editing the
    // pushed row's frame in the palette does not change this frame.
    EXPECT_EQ(At(10, 10), Button(S::Checked, K::Frame)) << "a pushed item in the checked frame";
    EXPECT_EQ(At(29, 29), Button(S::Checked, K::Frame));
    EXPECT_EQ(At(20, 20), Ground);

    Surface.Fill(Ground);
    Theme->PaintItemFrame(&Canvas, {10, 10, 30, 30}, ToolbarButton());
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0) << "a resting item has no frame";
}

// Adds one image to the fixture: a plain red square that is easy to tell from Ground, from a tint
// and from a shadow.
class EMoneyImages : public EMoneyFamily {
protected:
    EMoneyImages() {
        TBitmap Image;
        Image.SetSize(8, 8);
        Image.Canvas()->Brush()->SetColor(clRed);
        Image.Canvas()->FillRect({0, 0, 8, 8});
        // Fuchsia is the transparent colour. The bitmap contains none of it, so the full 8 by 8
        // square is opaque, which the exact pixel count below relies on.
        Images.AddMasked(&Image, clFuchsia);
    }
    // As a member it is constructed before the constructor body adds to it. Its 8 by 8 size has to
    // match the bitmap's.
    TImageList Images{nullptr, 8, 8};
};
QUILL_EMONEY_SUITE(EMoneyImages);

TEST_P(EMoneyImages, ActiveImagesArePlainIdleOnesTintedAndDisabledOnesAShadow) {
    TUiItemInfo Hot = ToolbarButton();
    Hot.HoverKind = uhkHot;
    Theme->PaintItemImage(&Canvas, {10, 10, 30, 30}, Hot, &Images, 0);
    // The image keeps its own size and is placed at the top left of the 20 by 20 rectangle,
    // neither stretched nor centred, so it covers (10, 10, 18, 18).
    EXPECT_TRUE(Surface.AllColor({10, 10, 18, 18}, clRed));
    // 8 times 8 is 64, exactly the image; a shadow offset from it would add pixels.
    EXPECT_EQ(Painted({0, 0, 96, 64}), 64) << "no shadow under a hot image";

    Surface.Fill(Ground);
    Theme->PaintItemImage(&Canvas, {10, 10, 30, 30}, ToolbarButton(), &Images, 0);
    // The tint is checked only when neither flag is set. On a display with few colours or with a
    // white face the expected blend does not have to appear.
    if (!FaceColorIsWhite && !LowColorDisplay) {
        EXPECT_EQ(At(12, 12), BlendColors(clRed, clWindow, 255)) << "tinted by the window colour";
    }

    Surface.Fill(Ground);
    TUiItemInfo Disabled = ToolbarButton();
    Disabled.Enabled = false;
    Theme->PaintItemImage(&Canvas, {10, 10, 30, 30}, Disabled, &Images, 0);
    const TColor Shadow = At(12, 12);
    EXPECT_NE(Shadow, Sys(clRed));
    // Only the direction is checked, not an exact colour: the result must differ from the image's
    // red and be darker than Ground.
    EXPECT_LT(GetColorLuminance(Shadow), GetColorLuminance(Ground)) << "the background darkened under the image";
    EXPECT_EQ(At(20, 20), Ground);
}

// The last argument selects the glyph: 0 close, 1 minimize, 2 maximize. The surface is not
// refilled between the calls, since a hot button paints its whole face again and so removes the
// previous glyph.
TEST_P(EMoneyItems, MdiCaptionButtonsDrawTheirGlyphInTheTextColour) {
    TUiItemInfo Hot = ToolbarButton();
    Hot.HoverKind = uhkHot;
    const TColor Text = Button(S::Hot, K::Text);
    // The glyph cell starts at (12, 12); close row 5 is $0C30, minimize rows 11 and 12 $0FC0.
    Theme->PaintMdiCaptionButton(&Canvas, {10, 10, 30, 30}, Hot, 0);
    EXPECT_EQ(At(10, 10), Button(S::Hot, K::Frame));
    // Row 5 lies at Y = 12 + 5 = 17. $0C30 is 0000110000110000 with the highest bit at X = 12, so
    // it sets 16, 17, 22 and 23; 18 is in the gap and shows the fill.
    EXPECT_EQ(At(16, 17), Text);
    EXPECT_EQ(At(18, 17), Button(S::Hot, K::Fill));
    Theme->PaintMdiCaptionButton(&Canvas, {10, 10, 30, 30}, Hot, 1);
    // Rows 11 and 12 are Y = 23 and 24, and $0FC0 sets six bits from the fifth on, X = 16 to 21.
    EXPECT_TRUE(Surface.AllColor({16, 23, 22, 25}, Text));
    Theme->PaintMdiCaptionButton(&Canvas, {10, 10, 30, 30}, Hot, 2);
    EXPECT_TRUE(Surface.AllColor({11, 11, 29, 29}, Button(S::Hot, K::Fill))) << "maximize has no glyph";
}

// --- Menu items and separators ------------------------------------------------------------------------------------

TEST_P(EMoneyItems, MenuItemsLightOnlyWhenHotAcrossTheImageColumn) {
    Theme->PaintMenuItem(&Canvas, {0, 0, 96, 22}, MenuItem());
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0);
    TUiItemInfo Hot = MenuItem();
    Hot.HoverKind = uhkHot;
    Theme->PaintMenuItem(&Canvas, {0, 0, 96, 22}, Hot);
    EXPECT_TRUE(All({0, 0, 96, 22}, Theme->MenuItemColor(M::Hot, K::Fill))) << "no outline, no image column";
    // The menu uses its hot row for this state, unlike a toolbar button, which has a disabled-hot
    // row of its own.
    TUiItemInfo Selected = MenuItem();
    Selected.Enabled = false;
    Selected.HoverKind = uhkDisabledSelected;
    Surface.Fill(Ground);
    Theme->PaintMenuItem(&Canvas, {0, 0, 96, 22}, Selected);
    EXPECT_EQ(At(50, 10), Menu(M::Hot, K::Fill)) << "a disabled item selected from the keyboard lights too";
}

TEST_P(EMoneyItems, SubmenuArrowsAndTheGoldSplitLineOfAHoveredItem) {
    // The arrow and the split line are placed by the system's check-mark width, so the probes have
    // to be derived from it. With a width of 15 the arrow starts at 96 - 10 - 1 = 85 and the line
    // is at 96 - 15 - 1 = 80.
    const int CheckWidth = ::GetSystemMetrics(SM_CXMENUCHECK);
    TUiItemInfo Info = MenuItem();
    Info.ItemOptions |= uioHasSubMenu | uioSplitButton;
    Theme->PaintMenuItem(&Canvas, {0, 0, 96, 22}, Info);
    const int ArrowX = 96 - (2 * CheckWidth) / 3 - 1;
    EXPECT_EQ(At(ArrowX + 1, 11), Menu(M::Normal, K::Text));
    EXPECT_EQ(At(ArrowX, 8), Menu(M::Normal, K::Text));
    EXPECT_EQ(At(ArrowX + 1, 7), Ground);
    const int LineX = 96 - CheckWidth - 1;
    EXPECT_EQ(At(LineX, 10), Entry(uccMenuSeparatorColor));
    // The split line stops short of the item's top edge.
    EXPECT_EQ(At(LineX, 0), Ground);

    Info.HoverKind = uhkHot;
    Theme->PaintMenuItem(&Canvas, {0, 0, 96, 22}, Info);
    // Written as a literal because it is the same for both themes: red E6, green CA, blue 68.
    EXPECT_EQ(At(LineX, 10), Sys(0x68CAE6)) << "the same gold in both themes";
    Info.Enabled = false;
    Info.HoverKind = uhkNone;
    // Needed here but not before the hot call: a hot item fills its full rectangle, while a
    // disabled one leaves the gold line and the hot fill of the call before in place.
    Surface.Fill(Ground);
    Theme->PaintMenuItem(&Canvas, {0, 0, 96, 22}, Info);
    EXPECT_EQ(At(LineX, 10), Menu(M::Disabled, K::Text));
}

TEST_P(EMoneyItems, ACheckedMenuItemFillsABoxInItsImageColumnHoveredOrNot) {
    TUiItemInfo Info = MenuItem(20);
    Info.Checked = true;
    for (std::uint8_t Hover : {uhkNone, uhkHot}) {
        Surface.Fill(Ground);
        Info.HoverKind = Hover;
        Theme->PaintMenuItem(&Canvas, {0, 0, 96, 22}, Info);
        // The column (1, 0, 21, 22) shrunk by 1 twice: (3, 2, 19, 20).
        EXPECT_EQ(At(3, 2), Button(S::Checked, K::Fill)) << int(Hover);
        EXPECT_EQ(At(18, 19), Button(S::Checked, K::Fill)) << int(Hover);
        // Column 19 is the first one outside the box. It shows Ground at rest and the hot fill
        // when hovered, so the check only says what it must not be.
        EXPECT_NE(At(19, 10), Button(S::Checked, K::Fill)) << int(Hover);
    }
    // Checked stays true, so it is Enabled alone that removes the box.
    Info.Enabled = false;
    Info.HoverKind = uhkNone;
    Surface.Fill(Ground);
    Theme->PaintMenuItem(&Canvas, {0, 0, 96, 22}, Info);
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0) << "no box for a disabled item";
}

// The direction comes from the first flag of the call, not from the item: the item named
// Horizontal is also used for the vertical lines. The line runs through the middle of the
// thickness, Y = 7 / 2 = 3 in the popup and X = 10 / 2 = 5 for the vertical one.
TEST_P(EMoneyItems, SeparatorsByView) {
    const TColor ToolbarLine = Entry(uccToolbarSeparatorColor);
    // In a popup: from the fixed x 14 to 14 pixels before the right edge, across the image column.
    Theme->PaintSeparator(&Canvas, {0, 0, 96, 7}, MenuItem(20), true, false);
    EXPECT_TRUE(All({14, 3, 82, 4}, Theme->Color(uccMenuSeparatorColor)));
    EXPECT_EQ(At(13, 3), Ground);
    EXPECT_EQ(At(82, 3), Ground);
    // The line is one pixel thick and runs from 14 to 96 - 14 = 82, exclusive, which makes 68
    // pixels.
    EXPECT_EQ(Painted({0, 0, 96, 64}), 68);

    // In a toolbar: from 4 pixels in to 2 before the end.
    Surface.Fill(Ground);
    TUiItemInfo Horizontal = ToolbarButton();
    Theme->PaintSeparator(&Canvas, {0, 0, 50, 5}, Horizontal, true, false);
    EXPECT_EQ(At(4, 2), ToolbarLine);
    EXPECT_EQ(At(47, 2), ToolbarLine);
    EXPECT_EQ(At(3, 2), Ground);
    // For a width of 50 the line ends at 50 - 2 = 48, exclusive, so 47 is its last pixel.
    EXPECT_EQ(At(48, 2), Ground);

    // Vertical, only when enabled: from 2 below the top to 3 above the bottom.
    Surface.Fill(Ground);
    Theme->PaintSeparator(&Canvas, {0, 0, 10, 30}, Horizontal, false, false);
    EXPECT_EQ(At(5, 2), ToolbarLine);
    EXPECT_EQ(At(5, 26), ToolbarLine);
    // For a height of 30 the line ends at 30 - 3 = 27, exclusive, so row 26 is its last.
    EXPECT_EQ(At(5, 27), Ground);
    Surface.Fill(Ground);
    Horizontal.Enabled = false;
    Theme->PaintSeparator(&Canvas, {0, 0, 10, 30}, Horizontal, false, false);
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0);
}

// --- Check and radio boxes ----------------------------------------------------------------------------------------

TEST_P(EMoneyItems, CheckAndRadioBoxesByState) {
    struct BoxCase {
        const char* Name;
        // State combines bits: the checked bit is set in the table's cases so that there is a mark
        // to probe, and the hot, pushed or disabled bit selects the colours.
        int Kind, State;
        TColor Frame, Fill, Mark;
    };
    const BoxCase Cases[] = {
        {"resting: the hot frame, no fill", ucrCheckBox, ucrChecked, Button(S::Hot, K::Frame), Ground,
         Button(S::Normal, K::Text)},
        {"hot", ucrCheckBox, ucrChecked | ucrHot, Button(S::Hot, K::Frame), Button(S::Hot, K::Fill),
         Button(S::Hot, K::Text)},
        {"pushed", ucrCheckBox, ucrChecked | ucrPushed, Button(S::Pushed, K::Frame), Button(S::Pushed, K::Fill),
         Button(S::Pushed, K::Text)},
        {"disabled", ucrCheckBox, ucrChecked | ucrDisabled, Sys(clBtnShadow), Ground, Button(S::Disabled, K::Text)},
        {"radio, hot", ucrRadioButton, ucrChecked | ucrHot, Button(S::Hot, K::Frame), Button(S::Hot, K::Fill),
         Button(S::Hot, K::Text)},
    };
    for (const BoxCase& C : Cases) {
        Surface.Fill(Ground);
        Theme->PaintCheckRadioBox(&Canvas, {10, 10, 25, 25}, C.Kind, C.State);
        // The box's frame can be read at its corner (11, 11). A radio button is round and leaves
        // the corner empty, so its frame is read at the top centre, X = (10 + 25) / 2 = 17.
        EXPECT_EQ(At(C.Kind == ucrCheckBox ? 11 : 17, 11), C.Frame) << C.Name;
        // The fill is read away from the mark, near the lower left corner of a check box and just
        // below the top of a radio button.
        EXPECT_EQ(At(C.Kind == ucrCheckBox ? 13 : 17, C.Kind == ucrCheckBox ? 21 : 13), C.Fill) << C.Name;
        EXPECT_EQ(At(17, 18), C.Mark) << C.Name;
    }
    // A mixed box is a checker of the window and face colours behind a grey mark.
    Surface.Fill(Ground);
    Theme->PaintCheckRadioBox(&Canvas, {10, 10, 25, 25}, ucrCheckBox, ucrMixed);
    EXPECT_EQ(At(17, 18), Sys(clBtnShadow));
    // Counting both colours, rather than probing single pixels, keeps the check independent of
    // where the checker pattern starts.
    EXPECT_GT(Surface.CountColor({12, 12, 23, 23}, Sys(clWindow)), 0);
    EXPECT_GT(Surface.CountColor({12, 12, 23, 23}, Sys(clBtnFace)), 0);
}

} // namespace
