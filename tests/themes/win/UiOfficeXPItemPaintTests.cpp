// Pixel probes of the OfficeXP theme's items: toolbar buttons by state, split parts, captions, checks, arrows and
// chevrons, edit items with drop-down and spin buttons, images, MDI caption buttons, menu items, scroll arrows and
// check and radio boxes.
#include "tests/themes/win/OfficeXPTesting.h"

#include "platform/win/ImgList.h"
#include "toolbars/BarItem.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"

#include <functional>
#include <set>

using namespace xptest;

namespace {

using K = TUiColorKind;
using S = TUiButtonState;
using M = TUiMenuState;

// --- Buttons ------------------------------------------------------------------------------------------------------

struct ButtonCase {
    const char* Name;
    // Applied to a fresh ToolbarButton() record; it sets only what makes up the state.
    // std::function lets lambdas of different types share one array.
    std::function<void(TUiItemInfo&)> Adjust;
    // The row whose colours must appear. Checked and hot together have a row of their own rather
    // than one of the two winning.
    S Row;
};

TEST_F(OfficeXPPaint, ToolbarButtonsTakeTheFrameAndFillOfTheirStatesRow) {
    const ButtonCase Cases[] = {
        {"resting", [](TUiItemInfo&) {}, S::Normal},
        {"hot", [](TUiItemInfo& I) { I.HoverKind = uhkHot; }, S::Hot},
        {"pushed", [](TUiItemInfo& I) { I.Pushed = true; }, S::Pushed},
        {"checked", [](TUiItemInfo& I) { I.Checked = true; }, S::Checked},
        {"checked and hot",
         [](TUiItemInfo& I) {
             I.Checked = true;
             I.HoverKind = uhkHot;
         },
         S::CheckedHot},
        {"its popup open", [](TUiItemInfo& I) { I.IsPopupParent = true; }, S::PopupOpen},
        {"disabled", [](TUiItemInfo& I) { I.Enabled = false; }, S::Disabled},
    };
    for (const ButtonCase& C : Cases) {
        Surface.Fill(Ground);
        TUiItemInfo Info = ToolbarButton();
        C.Adjust(Info);
        Theme.PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
        // Read from the theme directly because the raw value matters: clNone means that this part
        // is not drawn, and then the ground has to show through at that pixel.
        const TColor Frame = Theme.ButtonItemColor(C.Row, K::Frame);
        const TColor Fill = Theme.ButtonItemColor(C.Row, K::Fill);
        EXPECT_EQ(At(10, 10), Frame == clNone ? Ground : Sys(Frame)) << C.Name;
        EXPECT_EQ(At(29, 29), Frame == clNone ? Ground : Sys(Frame)) << C.Name;
        EXPECT_EQ(At(20, 20), Fill == clNone ? Ground : Sys(Fill)) << C.Name;
        // Equal counts for the whole surface and for the button's rectangle mean that no pixel
        // outside the rectangle was touched.
        EXPECT_EQ(Painted({0, 0, 96, 64}), Painted({10, 10, 30, 30})) << C.Name << ": nothing outside";
    }
}

TEST_F(OfficeXPPaint, AButtonInAnOpaqueToolbarShowsTheToolbarColourInAShadowFrame) {
    TUiItemInfo Info = ToolbarButton(uvtToolbar | uvtItemTransparencyOff);
    Theme.PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
    EXPECT_EQ(At(10, 10), Sys(clBtnShadow));
    EXPECT_EQ(At(20, 20), Entry(uccToolbarColor));
    // Painted over the first result without renewing the ground; the check is told by the frame,
    // which changes from the shadow to the window frame colour.
    Info.Checked = true;
    Theme.PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
    EXPECT_EQ(At(10, 10), Sys(clWindowFrame));
}

TEST_F(OfficeXPPaint, ASplitButtonWhosePopupIsOpenFillsOnePixelFurtherRight) {
    TUiItemInfo Info = ToolbarButton();
    Info.ComboPart = ucpSplitButton;
    Info.Pushed = true;
    Theme.PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
    // While pushed, the button is closed: its last column, x 29, is frame.
    EXPECT_EQ(At(29, 20), Button(S::Pushed, K::Frame));
    Info.Pushed = false;
    Info.IsPopupParent = true;
    Theme.PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
    // With the popup open the right side has no frame line, and the fill takes over column 29
    // between the top and bottom lines; the corner at (29, 10) is still frame.
    EXPECT_EQ(At(29, 20), Button(S::PopupOpen, K::Fill)) << "the fill meets the arrow part";
    EXPECT_EQ(At(29, 10), Button(S::PopupOpen, K::Frame));
}

TEST_F(OfficeXPPaint, ASplitArrowPartReachesOnePixelLeftAndDrawsItsArrow) {
    TUiItemInfo Info = ToolbarButton();
    Info.ComboPart = ucpSplitArrow;
    Info.HoverKind = uhkHot;
    Theme.PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
    // Column 10 would be the frame of an ordinary button. Here it is already fill, as the part
    // begins one pixel further left to close up with the button part beside it.
    EXPECT_EQ(At(10, 20), Button(S::Hot, K::Fill));
    // The arrow centred in (10, 11, 29, 29): X 19, Y 20, pointing down.
    for (TPoint P : {TPoint{17, 19}, TPoint{21, 19}, TPoint{19, 20}})
        EXPECT_EQ(At(P.X, P.Y), Button(S::Hot, K::Text)) << P.X << "," << P.Y;
    // The arrow starts five pixels wide one row above its centre and narrows downwards; row 22 is
    // already past its tip.
    EXPECT_EQ(At(19, 22), Button(S::Hot, K::Fill));
}

TEST_F(OfficeXPPaint, ADesignedButtonIsOnlyFramed) {
    TUiItemInfo Info = ToolbarButton();
    // Added to the options the record already has, so that only designing differs from a normal
    // button. The result is a blended line around an untouched inside.
    Info.ItemOptions |= uioDesigning;
    Theme.PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
    EXPECT_EQ(At(10, 10), NearestBlendedColor(clBtnShadow, clBtnFace, 100));
    EXPECT_EQ(Painted({11, 11, 29, 29}), 0);
}

// --- Captions, checks, arrows, chevrons ---------------------------------------------------------------------------

TEST_F(OfficeXPPaint, CaptionsTakeTheItemTextColourUnlessTheCallerChoseOne) {
    TUiItemInfo Hot = MenuItem();
    Hot.HoverKind = uhkHot;
    // clNone in the canvas font stands for no choice by the caller, and the painter then takes the
    // item's own text colour. Any other colour, such as the red below, is kept.
    Canvas.Font()->SetColor(clNone);
    Theme.PaintItemCaption(&Canvas, {4, 4, 90, 30}, Hot, "WWWW", DT_LEFT | DT_SINGLELINE, false);
    EXPECT_GT(Surface.CountColor({4, 4, 90, 30}, Menu(M::Hot, K::Text)), 0);
    // Ground and text colour together must account for all 86 * 26 pixels of the rectangle. A
    // filled text background or smoothed letter edges would add a third colour and break the sum.
    EXPECT_EQ(Surface.CountColor({4, 4, 90, 30}, Ground) + Surface.CountColor({4, 4, 90, 30}, Menu(M::Hot, K::Text)),
              86 * 26)
        << "the text is drawn without a background";
    // The brush must be solid again after the caption, otherwise later fills through this canvas
    // would come out differently.
    EXPECT_EQ(Canvas.Brush()->Style(), bsSolid);

    Surface.Fill(Ground);
    Canvas.Font()->SetColor(clRed);
    Theme.PaintItemCaption(&Canvas, {4, 34, 90, 60}, Hot, "WWWW", DT_LEFT | DT_SINGLELINE, false);
    EXPECT_GT(Surface.CountColor({4, 34, 90, 60}, clRed), 0);
}

TEST_F(OfficeXPPaint, ACheckIsATwoPixelTick) {
    Theme.PaintCheck(&Canvas, {10, 10, 26, 26}, ToolbarButton());
    // X = 16, Y = 18: from (14, 17) down to (16, 19) and up to (20, 15), doubled below.
    for (TPoint P : {TPoint{14, 17}, TPoint{16, 19}, TPoint{18, 17}, TPoint{16, 20}, TPoint{14, 18}})
        EXPECT_EQ(At(P.X, P.Y), Button(S::Normal, K::Text)) << P.X << "," << P.Y;
    // Row 21 would be a third stroke, and (21, 14) is the pixel after the upper end at (20, 15).
    EXPECT_EQ(At(16, 21), Ground);
    EXPECT_EQ(At(21, 14), Ground);
}

TEST_F(OfficeXPPaint, DropDownArrowsPointDownOrLeft) {
    // The centre of (10, 10, 20, 20) is (15, 15); the arrow's five-pixel base lies one row above
    // it, from x 13 to 17, and narrows downwards.
    Theme.PaintArrowGlyph(&Canvas, {10, 10, 20, 20}, ToolbarButton());
    const TColor Text = Button(S::Normal, K::Text);
    for (TPoint P : {TPoint{13, 14}, TPoint{17, 14}, TPoint{15, 15}})
        EXPECT_EQ(At(P.X, P.Y), Text) << P.X << "," << P.Y;
    EXPECT_EQ(At(15, 17), Ground);
    EXPECT_EQ(At(15, 13), Ground);

    TUiItemInfo Vertical = ToolbarButton();
    // On a vertical bar the arrow points left: its base is column 45, its tip two columns further
    // left, so column 46 is free.
    Vertical.IsVertical = true;
    Theme.PaintArrowGlyph(&Canvas, {40, 10, 50, 20}, Vertical);
    // X = 45, Y = 15: (45, 16), (45, 12), (43, 14).
    EXPECT_EQ(At(44, 14), Text);
    EXPECT_EQ(At(45, 13), Text);
    EXPECT_EQ(At(46, 14), Ground);
}

TEST_F(OfficeXPPaint, ChevronsAreDoubleArrowsAtTheirFixedPlaces) {
    const TColor Text = Button(S::Normal, K::Text);
    Theme.PaintChevronGlyph(&Canvas, {10, 0, 24, 20}, ToolbarButton());
    // Rows $CC, $66 from (12, 4).
    for (TPoint P : {TPoint{12, 4}, TPoint{13, 4}, TPoint{16, 4}, TPoint{13, 5}, TPoint{14, 5}, TPoint{12, 8}})
        EXPECT_EQ(At(P.X, P.Y), Text) << P.X << "," << P.Y;
    for (TPoint P : {TPoint{14, 4}, TPoint{12, 5}, TPoint{12, 9}})
        EXPECT_EQ(At(P.X, P.Y), Ground) << P.X << "," << P.Y;

    Surface.Fill(Ground);
    TUiItemInfo Vertical = ToolbarButton();
    Vertical.IsVertical = true;
    Theme.PaintChevronGlyph(&Canvas, {10, 10, 30, 40}, Vertical);
    // Rows $88, $D8 from (21, 12), five pixels wide.
    for (TPoint P : {TPoint{21, 12}, TPoint{25, 12}, TPoint{22, 13}, TPoint{24, 13}})
        EXPECT_EQ(At(P.X, P.Y), Text) << P.X << "," << P.Y;
    EXPECT_EQ(At(23, 12), Ground);
    EXPECT_EQ(Painted({26, 0, 96, 64}), 0);
}

// --- Edit items -------------------------------------------------------------------------------------------------

TEST_F(OfficeXPPaint, EditBoxesByViewAndState) {
    const TColor Window = Sys(clWindow);
    const TColor Toolbar = Entry(uccToolbarColor);
    // In a toolbar: a white field right inside the inset.
    Theme.PaintEditBox(&Canvas, {10, 10, 60, 30}, ToolbarButton(), {});
    // The inset is one pixel on each side, so (10, 10) is left to the toolbar behind.
    EXPECT_TRUE(All({11, 11, 59, 29}, clWindow));
    EXPECT_EQ(At(10, 10), Ground);

    // In a popup, resting: the toolbar colour around the field.
    Surface.Fill(Ground);
    Theme.PaintEditBox(&Canvas, {10, 10, 60, 30}, MenuItem(), {});
    // The toolbar colour forms a one-pixel ring at 11 and at 58 / 28; the field itself starts at
    // 12.
    EXPECT_EQ(At(11, 11), Toolbar);
    EXPECT_EQ(At(58, 28), Toolbar);
    EXPECT_EQ(At(12, 12), Window);

    // Hot in a popup: the selection frame and fill outside a white frame.
    Surface.Fill(Ground);
    TUiItemInfo Hot = MenuItem();
    Hot.HoverKind = uhkHot;
    Theme.PaintEditBox(&Canvas, {10, 10, 60, 30}, Hot, {});
    // The hot frame uses the full rectangle, one pixel further out than the resting one.
    EXPECT_EQ(At(10, 10), Menu(M::Hot, K::Frame));
    EXPECT_EQ(At(11, 11), Window);
    EXPECT_EQ(At(12, 12), Window);

    // Disabled in a popup: a frame in the disabled text colour, nothing inside.
    Surface.Fill(Ground);
    TUiItemInfo Disabled = MenuItem();
    Disabled.Enabled = false;
    Theme.PaintEditBox(&Canvas, {10, 10, 60, 30}, Disabled, {});
    EXPECT_EQ(At(11, 11), Button(S::Disabled, K::Text));
    // Unlike the other states, a disabled box leaves the inside unpainted, so whatever lies behind
    // it remains visible.
    EXPECT_EQ(At(12, 12), Ground);
}

TEST_F(OfficeXPPaint, ARestingDropDownButtonIsPartOfTheFieldAndAHotOneAButton) {
    TUiEditInfo Edit;
    // Puts the left edge of the button part at 60 - 14 - 1 = 45, one pixel more than the width
    // asks for.
    Edit.RightBtnWidth = 14;
    Edit.ButtonInfo = {uebDropDown, 0};
    Theme.PaintEditBox(&Canvas, {10, 10, 60, 30}, ToolbarButton(), Edit);
    // The field ends 12 pixels early; the button part (45, 11, 59, 29) is framed white with a white line left.
    EXPECT_TRUE(All({12, 12, 46, 28}, clWindow));
    EXPECT_EQ(At(45, 11), Sys(clWindow));
    EXPECT_EQ(At(44, 20), Sys(clWindow));
    // The middle of that part is (45 + 60) / 2 = 52 and (10 + 30) / 2 = 20, whether the button is
    // resting or hot.
    EXPECT_EQ(At(52, 20), Button(S::Normal, K::Text)) << "the arrow centred in (45, 10, 60, 30)";

    Surface.Fill(Ground);
    TUiItemInfo Hot = ToolbarButton();
    Hot.HoverKind = uhkHot;
    // The item's hover and the button's own state are separate inputs, and both are set here. The
    // frame now spans the full height, from (45, 10) to (59, 29), instead of staying inside the
    // field.
    Edit.ButtonInfo.ButtonState = uebHot;
    Theme.PaintEditBox(&Canvas, {10, 10, 60, 30}, Hot, Edit);
    EXPECT_EQ(At(45, 10), Button(S::Hot, K::Frame));
    EXPECT_EQ(At(59, 29), Button(S::Hot, K::Frame));
    EXPECT_EQ(At(47, 15), Button(S::Hot, K::Fill));
    EXPECT_EQ(At(52, 20), Button(S::Hot, K::Text));
}

TEST_F(OfficeXPPaint, SpinButtonsPressEachHalfByItsOwnBit) {
    TUiEditInfo Edit;
    Edit.RightBtnWidth = 14;
    // uebPushed concerns the upper half only; the lower half has its own bit, uebLowerPushed. The
    // halves meet at y 20.
    Edit.ButtonInfo = {uebSpin, uebPushed};
    const TUiItemInfo Info = ToolbarButton();
    Theme.PaintEditBox(&Canvas, {10, 10, 60, 30}, Info, Edit);
    // Upper half (45, 10, 60, 20) pushed, with its arrow (52, 13) .. (50..54, 15).
    EXPECT_EQ(At(45, 10), Button(S::Pushed, K::Frame));
    EXPECT_EQ(At(47, 12), Button(S::Pushed, K::Fill));
    EXPECT_EQ(At(52, 14), Button(S::Pushed, K::Text));
    // Lower half resting: white field frame, arrow (50..54, 24) .. (52, 26) in the normal text colour.
    EXPECT_EQ(At(45, 20), Sys(clWindow));
    EXPECT_EQ(At(44, 25), Sys(clWindow));
    EXPECT_EQ(At(52, 25), Button(S::Normal, K::Text));
    EXPECT_FALSE(Info.Pushed) << "the caller's record is not the one changed";

    Surface.Fill(Ground);
    Edit.ButtonInfo.ButtonState = uebLowerPushed;
    Theme.PaintEditBox(&Canvas, {10, 10, 60, 30}, Info, Edit);
    // The upper half is resting now and has no fill, so its inside shows the ground, while the
    // lower half takes the pushed colours.
    EXPECT_EQ(At(47, 12), Ground);
    EXPECT_EQ(At(47, 27), Button(S::Pushed, K::Fill));
    EXPECT_EQ(At(52, 25), Button(S::Pushed, K::Text));
}

// --- Images -------------------------------------------------------------------------------------------------------

// Image 0: red, 8 x 8.
class ImagePaint : public OfficeXPPaint {
protected:
    // Draws the picture in code, so the tests need no resource. The mask colour clFuchsia does not
    // occur in it, so all 64 pixels are opaque and the painted counts below can be exact.
    ImagePaint() {
        TBitmap Image;
        Image.SetSize(8, 8);
        Image.Canvas()->Brush()->SetColor(clRed);
        Image.Canvas()->FillRect({0, 0, 8, 8});
        Images.AddMasked(&Image, clFuchsia);
    }
    TImageList Images{nullptr, 8, 8};
};

TEST_F(ImagePaint, AnIdleImageIsPaledWithTheWindowColour) {
    // In these two situations the image is not paled, and the blended colour would not be found.
    if (FaceColorIsWhite || LowColorDisplay)
        GTEST_SKIP() << "drawn plainly on this display";
    Theme.PaintItemImage(&Canvas, {10, 10, 30, 30}, ToolbarButton(), &Images, 0);
    EXPECT_EQ(At(12, 12), BlendColors(clRed, clWindow, 178));
    // 8 * 8 pixels: the image keeps its size and is not stretched to the rectangle of 20 by 20.
    EXPECT_EQ(Painted({0, 0, 96, 64}), 64);
}

TEST_F(ImagePaint, AHotImageStandsUpLeftOfItsShadowAndAPushedOneDropsBack) {
    TUiItemInfo Hot = ToolbarButton();
    Hot.HoverKind = uhkHot;
    Theme.PaintItemImage(&Canvas, {10, 10, 30, 30}, Hot, &Images, 0);
    // The hot image moves from (10, 10) to (9, 9), and its shadow lies at (11, 11, 19, 19).
    EXPECT_TRUE(Surface.AllColor({9, 9, 17, 17}, clRed));
    for (TPoint P : {TPoint{17, 17}, TPoint{18, 18}, TPoint{12, 17}, TPoint{17, 11}})
        EXPECT_EQ(At(P.X, P.Y), Entry(uccHotImageShadowColor)) << P.X << "," << P.Y;
    // Image and shadow overlap in (11, 11, 17, 17), 6 * 6 = 36 pixels, which must be counted once:
    // 92 in all.
    EXPECT_EQ(Painted({0, 0, 96, 64}), 64 + 64 - 36) << "the shadow shows where the image does not cover it";

    Surface.Fill(Ground);
    // The hover is still set, so pushed takes precedence: the image returns to (10, 10) and casts
    // no shadow.
    Hot.Pushed = true;
    Theme.PaintItemImage(&Canvas, {10, 10, 30, 30}, Hot, &Images, 0);
    EXPECT_TRUE(Surface.AllColor({10, 10, 18, 18}, clRed));
    EXPECT_EQ(Painted({0, 0, 96, 64}), 64) << "no shadow";
}

TEST_F(ImagePaint, ADisabledImageIsASilhouetteInTheDisabledTextColour) {
    TUiItemInfo Disabled = ToolbarButton();
    Disabled.Enabled = false;
    Theme.PaintItemImage(&Canvas, {10, 10, 30, 30}, Disabled, &Images, 0);
    // The test collects the colours instead of naming pixels, since it fixes only two things: the
    // disabled text colour occurs, and the image's own red does not.
    std::set<TColor> Seen;
    for (int Y = 10; Y < 18; ++Y)
        for (int X = 10; X < 18; ++X)
            Seen.insert(At(X, Y));
    EXPECT_TRUE(Seen.count(Button(S::Disabled, K::Text)));
    EXPECT_FALSE(Seen.count(clRed));
}

// An image list that notes how it is asked to draw in a state.
class TStateImageList : public TBarCustomImageList {
public:
    TStateImageList() : TBarCustomImageList(nullptr) {}
    // Records the call and draws nothing, so any pixel found afterwards must come from the theme
    // itself.
    void DrawState(TCanvas*, int X, int Y, int Index, bool Enabled, bool Selected, bool Checked) override {
        Asked.push_back({X, Y, Index, Enabled, Selected, Checked});
    }
    // The order of the fields matters: the records are filled by position here and in the test
    // that compares them.
    struct TAsked {
        int X, Y, Index;
        bool Enabled, Selected, Checked;
        // Comparing two vectors of records needs an equality for the element.
        friend bool operator==(const TAsked&, const TAsked&) = default;
    };
    std::vector<TAsked> Asked;
};

TEST_F(OfficeXPPaint, StateImageListsDrawThemselves) {
    TStateImageList List;
    TUiItemInfo Info = ToolbarButton();
    Info.HoverKind = uhkHot;
    Info.Checked = true;
    Theme.PaintItemImage(&Canvas, {10, 12, 30, 30}, Info, &List, 3);
    // Exactly one call, with the top left corner of the rectangle and the index unchanged. The
    // hover arrives as Selected. The position is not shifted as it is for a hot image from an
    // ordinary list.
    EXPECT_EQ(List.Asked, (std::vector<TStateImageList::TAsked>{{10, 12, 3, true, true, true}}));
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0);
}

// --- Caption buttons and menu items -------------------------------------------------------------------------------

TEST_F(OfficeXPPaint, MdiCaptionButtonsDrawTheirGlyphInTheTextColour) {
    TUiItemInfo Hot = ToolbarButton();
    Hot.HoverKind = uhkHot;
    const TColor Text = Button(S::Hot, K::Text);
    // The glyph cell starts at (12, 12); close row 5 is $0C30, minimize rows 11 and 12 $0FC0.
    Theme.PaintMdiCaptionButton(&Canvas, {10, 10, 30, 30}, Hot, 0);
    EXPECT_EQ(At(10, 10), Button(S::Hot, K::Frame));
    // Row 5 lies at y 12 + 5 = 17. With the highest bit leftmost, $0C30 sets columns 4, 5, 10 and
    // 11, so x 16 is set and x 18 falls between the strokes.
    EXPECT_EQ(At(16, 17), Text);
    EXPECT_EQ(At(18, 17), Button(S::Hot, K::Fill));
    Theme.PaintMdiCaptionButton(&Canvas, {10, 10, 30, 30}, Hot, 1);
    // $0FC0 sets columns 4 .. 9, which is x 16 .. 21, and rows 11 and 12 are y 23 and 24.
    EXPECT_TRUE(Surface.AllColor({16, 23, 22, 25}, Text));
    // Each call paints the whole button again, so the close glyph from before has to be gone.
    EXPECT_EQ(At(16, 17), Button(S::Hot, K::Fill));
    Theme.PaintMdiCaptionButton(&Canvas, {10, 10, 30, 30}, Hot, 2);
    EXPECT_TRUE(Surface.AllColor({11, 11, 29, 29}, Button(S::Hot, K::Fill))) << "maximize has no glyph";
}

TEST_F(OfficeXPPaint, MenuItemsKeepTheImageColumnAndLightOnlyWhenHot) {
    const TColor Toolbar = Entry(uccToolbarColor);
    Theme.PaintMenuItem(&Canvas, {0, 0, 96, 22}, MenuItem());
    EXPECT_TRUE(Surface.AllColor({0, 0, 22, 22}, Toolbar));
    // A resting item paints only its image column; right of it the popup's own background must
    // stay.
    EXPECT_EQ(Painted({22, 0, 96, 22}), 0);

    TUiItemInfo Hot = MenuItem();
    Hot.HoverKind = uhkHot;
    Theme.PaintMenuItem(&Canvas, {0, 0, 96, 22}, Hot);
    EXPECT_EQ(At(0, 10), Toolbar);
    // The selection is one pixel narrower on both sides, x 1 .. 94, so column 0 stays
    // toolbar-coloured and column 95 is not touched.
    EXPECT_EQ(At(1, 0), Menu(M::Hot, K::Frame));
    EXPECT_EQ(At(94, 21), Menu(M::Hot, K::Frame));
    EXPECT_EQ(At(50, 10), Menu(M::Hot, K::Fill));
    EXPECT_EQ(At(95, 10), Ground);

    // A toolbox popup has no image column; its items take the button colours.
    Surface.Fill(Ground);
    TUiItemInfo Box = Item(uvtToolBoxPopup);
    Box.HoverKind = uhkHot;
    Theme.PaintMenuItem(&Canvas, {0, 0, 96, 22}, Box);
    // Here the frame starts at x 0, without the inset of a menu item.
    EXPECT_EQ(At(0, 0), Button(S::Hot, K::Frame));
    EXPECT_EQ(At(10, 10), Button(S::Hot, K::Fill));
}

TEST_F(OfficeXPPaint, SubmenuArrowsAndSplitLines) {
    const int ArrowWidth = ::GetSystemMetrics(SM_CXMENUCHECK);
    TUiItemInfo Info = MenuItem();
    Info.ItemOptions |= uioHasSubMenu | uioSplitButton;
    Theme.PaintMenuItem(&Canvas, {0, 0, 96, 22}, Info);
    // Follows the system's check mark width. For a width of 15 this is 96 - 10 - 1 = 85, and the
    // split line below stands at 96 - 15 - 1 = 80.
    const int ArrowX = 96 - (2 * ArrowWidth) / 3 - 1;
    EXPECT_EQ(At(ArrowX + 1, 11), Menu(M::Normal, K::Text));
    EXPECT_EQ(At(ArrowX, 8), Menu(M::Normal, K::Text));
    // Just above the arrow's slope: its column at ArrowX reaches up to row 8, the next one is
    // shorter, so the arrow points right.
    EXPECT_EQ(At(ArrowX + 1, 7), Ground);
    const int LineX = 96 - ArrowWidth - 1;
    EXPECT_EQ(At(LineX, 10), Entry(uccMenuSeparatorColor));
    // The line stops short of the item's upper edge.
    EXPECT_EQ(At(LineX, 0), Ground);

    Info.HoverKind = uhkHot;
    Theme.PaintMenuItem(&Canvas, {0, 0, 96, 22}, Info);
    EXPECT_EQ(At(LineX, 10), Menu(M::Hot, K::Frame)) << "a hot split line takes the frame colour";
}

TEST_F(OfficeXPPaint, ACheckedMenuItemShowsItsImageInAButtonBox) {
    TUiItemInfo Info = MenuItem(20);
    Info.Checked = true;
    Theme.PaintMenuItem(&Canvas, {0, 0, 96, 22}, Info);
    // The box (2, 1, 20, 21).
    EXPECT_EQ(At(2, 1), Button(S::Checked, K::Frame));
    // The right and bottom edges, 20 and 21, are exclusive, so this is the last corner pixel of
    // the box.
    EXPECT_EQ(At(19, 20), Button(S::Checked, K::Frame));
    EXPECT_EQ(At(10, 10), Button(S::Checked, K::Fill));
    EXPECT_EQ(At(1, 10), Entry(uccToolbarColor));
    Info.HoverKind = uhkHot;
    Theme.PaintMenuItem(&Canvas, {0, 0, 96, 22}, Info);
    EXPECT_EQ(At(10, 10), Button(S::CheckedHot, K::Fill));
    // Checked is still set. The ground is renewed, so the toolbar colour found at (10, 10) comes
    // from this call and not from an earlier one.
    Info.Enabled = false;
    Info.HoverKind = uhkNone;
    Surface.Fill(Ground);
    Theme.PaintMenuItem(&Canvas, {0, 0, 96, 22}, Info);
    EXPECT_EQ(At(10, 10), Entry(uccToolbarColor)) << "no box for a disabled item";
}

// --- Scroll arrows, check and radio boxes --------------------------------------------------------------------------

TEST_F(OfficeXPPaint, ScrollArrowsByDirectionAndHover) {
    struct ArrowCase {
        int Type;
        TPoint Inside;  // a point of the triangle
        TPoint Outside; // a point beside its tip
    };
    // Inner (11, 11, 29, 29): X = Y = 20, S = 6, h = 3.
    const ArrowCase Cases[] = {
        {1, {20, 21}, {20, 16}},
        {2, {20, 18}, {20, 23}},
        {3, {21, 20}, {16, 20}},
        {4, {18, 20}, {23, 20}},
    };
    for (bool Hot : {false, true}) {
        const S Row = Hot ? S::Hot : S::Normal;
        for (const ArrowCase& C : Cases) {
            Surface.Fill(Ground);
            Theme.PaintScrollArrow(&Canvas, {10, 10, 30, 30}, C.Type, Hot);
            // Only the hot arrow takes its frame and fill from the button colours; the resting one
            // uses the system's shadow and face, though its triangle still has the normal text
            // colour.
            EXPECT_EQ(At(10, 10), Hot ? Button(S::Hot, K::Frame) : Sys(clBtnShadow)) << C.Type;
            const TColor Fill = Hot ? Button(S::Hot, K::Fill) : Sys(clBtnFace);
            EXPECT_EQ(At(12, 12), Fill) << C.Type;
            EXPECT_EQ(At(C.Inside.X, C.Inside.Y), Button(Row, K::Text)) << C.Type << (Hot ? " hot" : "");
            EXPECT_EQ(At(C.Outside.X, C.Outside.Y), Fill) << C.Type << (Hot ? " hot" : "");
        }
    }
}

TEST_F(OfficeXPPaint, CheckBoxesByState) {
    // Box (11, 11, 23, 23); mark X = 16, Y = 18.
    Theme.PaintCheckRadioBox(&Canvas, {10, 10, 24, 24}, ucrCheckBox, ucrChecked);
    EXPECT_EQ(At(11, 11), Sys(clBtnShadow));
    EXPECT_EQ(At(12, 12), Ground) << "a resting box is hollow";
    // This pixel is the lowest point of the upper stroke of the mark, one row below Y; the later
    // states probe the same place.
    EXPECT_EQ(At(16, 19), Button(S::Normal, K::Text));
    EXPECT_EQ(At(10, 10), Ground);

    Surface.Fill(Ground);
    Theme.PaintCheckRadioBox(&Canvas, {10, 10, 24, 24}, ucrCheckBox, ucrHot);
    EXPECT_EQ(At(11, 11), Button(S::Hot, K::Frame));
    EXPECT_EQ(At(12, 12), Button(S::Hot, K::Fill));
    EXPECT_EQ(At(16, 19), Button(S::Hot, K::Fill)) << "no mark unless checked or mixed";

    Surface.Fill(Ground);
    Theme.PaintCheckRadioBox(&Canvas, {10, 10, 24, 24}, ucrCheckBox, ucrMixed);
    // Neighbouring pixels must show both colours of the checker, in either order. The mark over it
    // is drawn in the shadow colour.
    EXPECT_EQ(std::set<TColor>({At(12, 12), At(13, 12)}), (std::set<TColor>{Sys(clWindow), Sys(clBtnFace)}));
    EXPECT_EQ(At(16, 19), Sys(clBtnShadow));
    EXPECT_EQ(Canvas.Brush()->Bitmap(), nullptr) << "the checker is a brush of its own";
    EXPECT_EQ(Canvas.Brush()->Style(), bsSolid);
}

TEST_F(OfficeXPPaint, RadioButtonsByState) {
    Theme.PaintCheckRadioBox(&Canvas, {10, 10, 24, 24}, ucrRadioButton, ucrChecked | ucrPushed);
    // Three points down the middle column: the ring at the top, the fill between ring and dot, and
    // the dot in the centre (17, 17).
    EXPECT_EQ(At(17, 11), Button(S::Pushed, K::Frame));
    EXPECT_EQ(At(17, 13), Button(S::Pushed, K::Fill));
    EXPECT_EQ(At(17, 17), Button(S::Pushed, K::Text));
    EXPECT_EQ(At(11, 11), Ground) << "round";
    Surface.Fill(Ground);
    Theme.PaintCheckRadioBox(&Canvas, {10, 10, 24, 24}, ucrRadioButton, ucrDisabled);
    EXPECT_EQ(At(17, 11), Sys(clBtnShadow));
    // No dot without ucrChecked, and the inside of a disabled button is left hollow.
    EXPECT_EQ(At(17, 17), Ground);
    Surface.Fill(Ground);
    Theme.PaintCheckRadioBox(&Canvas, {10, 10, 24, 24}, 3, ucrChecked);
    EXPECT_EQ(Painted({0, 0, 96, 64}), 0) << "other kinds are not this theme's";
}

} // namespace
