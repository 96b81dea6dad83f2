// Pixel probes of the default theme's classic look, forced through the manager's option: buttons by state, captions,
// check marks, arrows and chevrons, images, menu items, edit boxes, popup, toolbar and floating frames, separators,
// docks and the status bar, and the device context left as the canvas expects it after every operation.
#include "tests/toolbars/win/DefaultThemeTesting.h"

#include "platform/win/ImgList.h"
#include "toolbars/BarItem.h"
#include "toolbars/UiUtils.h"

#include <functional>
#include <set>

using namespace uitest;

namespace {

// Checks the classic painting by calling one theme operation on a surface and comparing chosen
// pixels with system colours, so a wrong edge, offset or fill shows at a known point. ClassicPaint
// holds the classic look for the life of a test and keeps the colours; derived fixtures add
// caption pixel sets, an image list or prepared frame records. A test usually fills the surface
// with Ground, adjusts a record, paints, then reads single pixels with At or counts the changed
// ones with Painted. Rectangles leave out their right and bottom edges, so (10, 10, 30, 30) ends
// at pixel 29.
class ClassicPaint : public ThemePaint {
protected:
    TClassicLook Classic;
    const TColor Face = Sys(clBtnFace);
    const TColor Shadow = Sys(clBtnShadow);
    const TColor Light = Sys(clBtnHighlight);
    const TColor Text = Sys(clBtnText);
    const TColor Selection = Sys(clHighlight);
};

// --- Buttons ------------------------------------------------------------------------------------------------------

enum class TInside { Ground, Dither, Face };

// Adjust changes a fresh resting record. Raised counts only when Edge is set, because without an
// edge both corners are expected to show the ground.
struct ButtonCase {
    const char* Name;
    std::function<void(TUiItemInfo&)> Adjust;
    bool Edge;   // an edge is drawn
    bool Raised; // ... raised, else sunken
    TInside Inside;
};

TEST_F(ClassicPaint, ToolbarButtonsByState) {
    const ButtonCase Cases[] = {
        {"resting", [](TUiItemInfo&) {}, false, false, TInside::Ground},
        {"hot", [](TUiItemInfo& I) { I.HoverKind = uhkHot; }, true, true, TInside::Ground},
        {"pushed", [](TUiItemInfo& I) { I.Pushed = true; }, true, false, TInside::Ground},
        {"checked", [](TUiItemInfo& I) { I.Checked = true; }, true, false, TInside::Dither},
        {"checked and hot",
         [](TUiItemInfo& I) {
             // Being hot takes the dither away from a checked button but leaves its edge sunken.
             I.Checked = true;
             I.HoverKind = uhkHot;
         },
         true, false, TInside::Ground},
        {"checked but disabled",
         [](TUiItemInfo& I) {
             // Being disabled removes both signs of a checked button, the sunken edge and the
             // dither.
             I.Checked = true;
             I.Enabled = false;
         },
         false, false, TInside::Ground},
        {"disabled, selected from the keyboard",
         [](TUiItemInfo& I) {
             I.Enabled = false;
             I.HoverKind = uhkDisabledSelected;
         },
         true, true, TInside::Ground},
        {"designed", [](TUiItemInfo& I) { I.ItemOptions |= uioDesigning; }, true, true, TInside::Ground},
    };
    const TRect R{10, 10, 30, 30};
    for (const ButtonCase& C : Cases) {
        Surface.Fill(Ground);
        TUiItemInfo Info = ToolbarButton();
        C.Adjust(Info);
        Theme.PaintItemButton(&Canvas, R, Info);
        // A raised edge is light at the top left and dark at the bottom right; a sunken one has
        // the two swapped.
        const TColor TopLeft = C.Edge ? (C.Raised ? Light : Shadow) : Ground;
        const TColor BottomRight = C.Edge ? (C.Raised ? Shadow : Light) : Ground;
        EXPECT_EQ(At(10, 10), TopLeft) << C.Name;
        EXPECT_EQ(At(29, 29), BottomRight) << C.Name;
        // The rectangle is the button without its one-pixel edge, so any change in it comes from
        // the filling.
        EXPECT_EQ(Painted({11, 11, 29, 29}) > 0, C.Inside == TInside::Dither) << C.Name;
        if (C.Inside == TInside::Dither) {
            // Comparing sets accepts either phase of the pattern: it does not matter which of two
            // neighbours is light.
            EXPECT_EQ(std::set<TColor>({At(20, 20), At(21, 20)}), (std::set<TColor>{Face, Light})) << C.Name;
            // Equal diagonal neighbours beside unequal horizontal ones make a checkerboard and
            // rule out vertical stripes.
            EXPECT_EQ(At(20, 20), At(21, 21)) << C.Name;
        }
    }
}

TEST_F(ClassicPaint, OpaqueToolbarButtonsFillTheirMiddle) {
    const TRect R{10, 10, 30, 30};
    // With item transparency off the button paints its own background, so its middle is the face
    // colour even at rest.
    TUiItemInfo Info = ToolbarButton(uvtToolbar | uvtItemTransparencyOff);
    Theme.PaintItemButton(&Canvas, R, Info);
    EXPECT_EQ(At(20, 20), Face);
    // Kept now, because the next paint goes over the same place.
    const TColor FlatCorner = At(10, 10);

    Info.HoverKind = uhkHot;
    Theme.PaintItemButton(&Canvas, R, Info);
    EXPECT_EQ(At(20, 20), Face);
    EXPECT_NE(At(10, 10), FlatCorner) << "a hot button's edge is raised, a resting one's flat";

    Info.HoverKind = uhkNone;
    Info.Checked = true;
    Theme.PaintItemButton(&Canvas, R, Info);
    // The dither replaces the plain face filling on opaque buttons as well.
    EXPECT_EQ(std::set<TColor>({At(20, 20), At(21, 20)}), (std::set<TColor>{Face, Light}));
}

TEST_F(ClassicPaint, ARestingSplitButtonReachesUnderItsArrowPart) {
    TUiItemInfo Info = ToolbarButton(uvtToolbar | uvtItemTransparencyOff);
    Info.ComboPart = ucpSplitButton;
    Theme.PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
    // Column 30 is the first one right of the rectangle: the resting button paints into it, while
    // the hot one below stops at its own edge.
    EXPECT_NE(At(30, 20), Ground);
    Surface.Fill(Ground);
    Info.HoverKind = uhkHot;
    Theme.PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
    EXPECT_EQ(At(30, 20), Ground);
}

TEST_F(ClassicPaint, ASplitArrowPartDrawsItsArrowTwoPixelsInFromTheRight) {
    TUiItemInfo Info = ToolbarButton();
    Info.ComboPart = ucpSplitArrow;
    Theme.PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
    // Centred in (10, 10, 28, 30): X 19, Y 19.
    for (TPoint P : {TPoint{17, 19}, TPoint{21, 19}, TPoint{19, 21}})
        EXPECT_EQ(At(P.X, P.Y), Sys(MenuTextColor)) << P.X << "," << P.Y;
    // The arrow's top row covers columns 17 to 21. Without the inset it would be centred on 20 and
    // reach column 22.
    EXPECT_EQ(At(22, 19), Ground);
    EXPECT_EQ(At(16, 19), Ground);
}

TEST_F(ClassicPaint, FlatMenusLightMenuBarItemsWithoutAnEdge) {
    TFlatMenus Flat;
    TUiItemInfo Info = ToolbarButton(uvtMenuBar);
    Theme.PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
    // A resting menu bar item leaves the whole surface alone.
    EXPECT_EQ(Painted({0, 0, 64, 48}), 0);
    Info.HoverKind = uhkHot;
    Theme.PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
    EXPECT_TRUE(Surface.AllColor({10, 10, 30, 30}, Selection));
    // The button is 20 by 20, so 400 changed pixels mean that nothing was drawn outside it.
    EXPECT_EQ(Painted({0, 0, 64, 48}), 400);

    // Elsewhere a lit button is filled with the face colour inside its edge.
    Info = ToolbarButton();
    Info.HoverKind = uhkHot;
    // Placed at x 40, clear of the lit item that ends at column 29, so the surface needs no
    // refill.
    Theme.PaintItemButton(&Canvas, {40, 10, 60, 30}, Info);
    EXPECT_EQ(At(50, 20), Face);
    EXPECT_EQ(At(40, 10), Light);
}

// --- Captions -----------------------------------------------------------------------------------------------------

class CaptionPaint : public ClassicPaint {
protected:
    // The caption's pixels of Color, relative to Origin.
    std::set<std::pair<int, int>> PixelsOf(TColor Color, TPoint Origin, const TRect& Area) const {
        // Positions relative to Origin let captions painted in different places be compared as
        // sets.
        std::set<std::pair<int, int>> Result;
        for (int Y = Area.Top; Y < Area.Bottom; ++Y)
            for (int X = Area.Left; X < Area.Right; ++X)
                if (At(X, Y) == Color)
                    Result.insert({X - Origin.X, Y - Origin.Y});
        return Result;
    }
    // Text and format are the same in every call, so results differ only by place, state and font
    // colour. The colour is set first because the theme takes it from the canvas font.
    void Caption(const TRect& R, const TUiItemInfo& Info, TColor FontColor = clBlack) {
        Canvas.Font()->SetColor(FontColor);
        Theme.PaintItemCaption(&Canvas, R, Info, "Wlx", DT_SINGLELINE | DT_LEFT | DT_TOP, false);
    }
    // Moves every pixel by D both across and down: with D 1, (3, 4) becomes (4, 5).
    static std::set<std::pair<int, int>> Shifted(const std::set<std::pair<int, int>>& Pixels, int D) {
        std::set<std::pair<int, int>> Result;
        for (auto [X, Y] : Pixels)
            Result.insert({X + D, Y + D});
        return Result;
    }
};

TEST_F(CaptionPaint, ADisabledCaptionIsEmbossed) {
    Caption({0, 0, 30, 24}, MenuItem());
    const auto Enabled = PixelsOf(clBlack, {0, 0}, {0, 0, 30, 24});
    // If no text were drawn, the comparisons below would match empty sets and pass.
    ASSERT_FALSE(Enabled.empty());
    TUiItemInfo Disabled = MenuItem();
    Disabled.Enabled = false;
    // Painted beside the enabled caption, with the same size and the same offset from its origin,
    // so the two pixel sets must agree.
    Caption({32, 0, 62, 24}, Disabled);
    EXPECT_EQ(PixelsOf(Shadow, {32, 0}, {32, 0, 64, 24}), Enabled) << "the shadow where the text is";
    std::set<std::pair<int, int>> Expected;
    // The shadow text lies over the highlight, so only the shifted pixels it does not cover stay
    // light. With text at (3, 4) and (4, 5), the highlight of the first is hidden and that of the
    // second shows at (5, 6).
    for (auto P : Shifted(Enabled, 1))
        if (!Enabled.contains(P))
            Expected.insert(P);
    EXPECT_EQ(PixelsOf(Light, {32, 0}, {32, 0, 64, 24}), Expected) << "the highlight one pixel down and right";
    // The call has to leave the brush solid, as later fills on the same canvas rely on it.
    EXPECT_EQ(Canvas.Brush()->Style(), bsSolid);
}

TEST_F(CaptionPaint, PushedToolbarCaptionsSinkByOnePixelButFlatMenuBarsDoNot) {
    TUiItemInfo Resting = ToolbarButton();
    Caption({0, 0, 30, 24}, Resting);
    const auto Reference = PixelsOf(clBlack, {0, 0}, {0, 0, 30, 24});
    TUiItemInfo Pushed = Resting;
    Pushed.Pushed = true;
    Caption({32, 0, 62, 24}, Pushed);
    // The search area runs to 64 although the caption's rectangle ends at 62, so a column moved to
    // the right is still seen.
    EXPECT_EQ(PixelsOf(clBlack, {32, 0}, {32, 0, 64, 24}), Shifted(Reference, 1));

    // Declared only here, so that the first half of the test runs without flat menus.
    TFlatMenus Flat;
    // The bar item goes to the place of the pushed caption, whose pixels would otherwise mix with
    // the new ones.
    Surface.Fill(Ground);
    TUiItemInfo BarItem = ToolbarButton(uvtMenuBar);
    BarItem.Checked = true;
    Caption({32, 0, 62, 24}, BarItem);
    EXPECT_EQ(PixelsOf(clBlack, {32, 0}, {32, 0, 64, 24}), Reference);
}

TEST_F(CaptionPaint, TheCanvasFontColourWinsUnlessItIsNone) {
    TUiItemInfo Hot = MenuItem();
    Hot.HoverKind = uhkHot;
    // The item is hot, so red here shows that the canvas colour beats even the colour of a
    // selected item.
    Caption({0, 0, 30, 24}, Hot, clRed);
    EXPECT_FALSE(PixelsOf(clRed, {0, 0}, {0, 0, 30, 24}).empty());
    // With clNone on the canvas the theme picks the colour itself, for a hot menu item the
    // highlight text colour.
    Caption({32, 0, 62, 24}, Hot, clNone);
    EXPECT_FALSE(PixelsOf(Sys(clHighlightText), {32, 0}, {32, 0, 64, 24}).empty());
    EXPECT_TRUE(PixelsOf(clRed, {32, 0}, {32, 0, 64, 24}).empty());
}

TEST_F(CaptionPaint, ARotatedCaptionRunsDownwards) {
    Canvas.Font()->SetColor(clBlack);
    Theme.PaintItemCaption(&Canvas, {0, 0, 24, 48}, ToolbarButton(), "Wlx", DT_SINGLELINE, true);
    const auto Pixels = PixelsOf(clBlack, {0, 0}, {0, 0, 24, 48});
    ASSERT_FALSE(Pixels.empty());
    // The starting values lie outside the 24 by 48 area, so the first pixel replaces all of them.
    int MinX = 99, MaxX = -1, MinY = 99, MaxY = -1;
    for (auto [X, Y] : Pixels) {
        MinX = std::min(MinX, X);
        MaxX = std::max(MaxX, X);
        MinY = std::min(MinY, Y);
        MaxY = std::max(MaxY, Y);
    }
    // Comparing the extents avoids fixing any glyph shape, which depends on the font: a horizontal
    // "Wlx" would be wider than it is tall.
    EXPECT_GT(MaxY - MinY, MaxX - MinX);
}

// --- Marks, arrows and chevrons -----------------------------------------------------------------------------------

TEST_F(ClassicPaint, CheckMarksAreTicksWithAHighlightWhenEnabled) {
    const TRect R{10, 10, 26, 26}; // X 17, Y 20
    Theme.PaintCheck(&Canvas, R, MenuItem());
    // The two text probes lie on the tick. (14, 18) is reached only by the highlight, so it turns
    // back to ground when the item is disabled.
    EXPECT_EQ(At(16, 19), Text);
    EXPECT_EQ(At(19, 18), Text);
    EXPECT_EQ(At(14, 18), Light);
    Surface.Fill(Ground);
    TUiItemInfo Disabled = MenuItem();
    Disabled.Enabled = false;
    Theme.PaintCheck(&Canvas, R, Disabled);
    EXPECT_EQ(At(16, 19), Sys(clGrayText));
    EXPECT_EQ(At(14, 18), Ground);
}

TEST_F(ClassicPaint, DropDownArrowsByStateAndDirection) {
    // Dark holds points of the arrow itself, Lit points of its highlight copy, and Clear points
    // just outside that must stay ground.
    struct Case {
        const char* Name;
        std::function<void(TUiItemInfo&)> Adjust;
        std::vector<TPoint> Dark;
        std::vector<TPoint> Lit;
        std::vector<TPoint> Clear;
    };
    const TRect R{10, 10, 30, 30}; // X 20, Y 19
    const Case Cases[] = {
        {"down", [](TUiItemInfo&) {}, {{18, 19}, {22, 19}, {20, 21}}, {}, {{23, 19}, {20, 22}}},
        {"down, pushed", [](TUiItemInfo& I) { I.Pushed = true; }, {{19, 20}, {23, 20}, {21, 22}}, {}, {{18, 19}}},
        {"down, pushed arrow part",
         [](TUiItemInfo& I) {
             // The arrow part of a split button keeps its arrow in place when pushed, whereas the
             // plain arrow above moves from (18, 19) to (19, 20).
             I.Pushed = true;
             I.ComboPart = ucpSplitArrow;
         },
         {{18, 19}, {22, 19}},
         {},
         {{23, 20}}},
        {"left", [](TUiItemInfo& I) { I.IsVertical = true; }, {{20, 17}, {20, 21}, {18, 19}}, {}, {{21, 19}}},
        {"disabled", [](TUiItemInfo& I) { I.Enabled = false; }, {}, {{23, 20}}, {{24, 20}}},
    };
    for (const Case& C : Cases) {
        Surface.Fill(Ground);
        TUiItemInfo Info = ToolbarButton();
        C.Adjust(Info);
        Theme.PaintArrowGlyph(&Canvas, R, Info);
        // A disabled arrow is drawn in the shadow colour with a light copy one pixel down and
        // right, so its right end at (22, 19) gives the lit point (23, 20).
        const TColor DarkColor = Info.Enabled ? Sys(MenuTextColor) : Shadow;
        for (TPoint P : C.Dark)
            EXPECT_EQ(At(P.X, P.Y), DarkColor) << C.Name << " " << P.X << "," << P.Y;
        for (TPoint P : C.Lit)
            EXPECT_EQ(At(P.X, P.Y), Light) << C.Name << " " << P.X << "," << P.Y;
        for (TPoint P : C.Clear)
            EXPECT_EQ(At(P.X, P.Y), Ground) << C.Name << " " << P.X << "," << P.Y;
    }
    // The disabled row of the table names no dark points, so the shadow arrow gets its own check
    // here.
    Surface.Fill(Ground);
    TUiItemInfo Disabled = ToolbarButton();
    Disabled.Enabled = false;
    Theme.PaintArrowGlyph(&Canvas, R, Disabled);
    EXPECT_EQ(At(18, 19), Shadow) << "the shadow over the highlight";
}

TEST_F(ClassicPaint, ChevronGlyphs) {
    TUiItemInfo Info = ToolbarButton();
    Theme.PaintChevronGlyph(&Canvas, {10, 0, 24, 20}, Info);
    // Rows 0xCC and 0x33 of the glyph at (12, 4).
    for (TPoint P : {TPoint{12, 4}, TPoint{13, 4}, TPoint{16, 4}, TPoint{17, 4}, TPoint{14, 6}, TPoint{19, 6}})
        EXPECT_EQ(At(P.X, P.Y), Text) << P.X << "," << P.Y;
    // 0xCC is 11001100, which from column 12 sets 12, 13, 16 and 17 and leaves 14 clear. 0x33 is
    // the reverse, so row 6 has 14 set and 12 clear.
    for (TPoint P : {TPoint{14, 4}, TPoint{12, 6}, TPoint{12, 9}})
        EXPECT_EQ(At(P.X, P.Y), Ground) << P.X << "," << P.Y;

    Surface.Fill(Ground);
    Info.Pushed = true;
    Theme.PaintChevronGlyph(&Canvas, {10, 0, 24, 20}, Info);
    EXPECT_EQ(At(13, 5), Text) << "moved down and right";
    // This pixel was text at rest, so ground here shows that the glyph moved and did not just
    // grow.
    EXPECT_EQ(At(12, 4), Ground);
    EXPECT_EQ(At(10, 0), Shadow) << "the sunken edge of the pushed button";

    Surface.Fill(Ground);
    Info = ToolbarButton();
    Info.IsVertical = true;
    Theme.PaintChevronGlyph(&Canvas, {0, 10, 20, 30}, Info);
    // 0x88 is 10001000, so from column 11 the set pixels are 11 and 15, and 12 is clear.
    EXPECT_EQ(At(11, 12), Text); // row 0x88 at (11, 12)
    EXPECT_EQ(At(15, 12), Text);
    EXPECT_EQ(At(12, 12), Ground);

    Surface.Fill(Ground);
    Info = ToolbarButton();
    Info.Enabled = false;
    Theme.PaintChevronGlyph(&Canvas, {10, 0, 24, 20}, Info);
    EXPECT_EQ(At(12, 4), Shadow);
    EXPECT_EQ(At(12, 5), Light) << "the highlight copy one pixel lower";
}

// --- Images -------------------------------------------------------------------------------------------------------

// Image 0: red, 8 x 8.
class ImagePaint : public ClassicPaint {
protected:
    // No pixel of the image has the mask colour, so all 64 are opaque. Images is declared below
    // but is initialised before this body runs.
    ImagePaint() {
        TBitmap Image;
        Image.SetSize(8, 8);
        Image.Canvas()->Brush()->SetColor(clRed);
        Image.Canvas()->FillRect({0, 0, 8, 8});
        Images.AddMasked(&Image, clFuchsia);
    }
    TImageList Images{nullptr, 8, 8};
};

TEST_F(ImagePaint, ClassicImagesAreDrawnPlainlyAndSinkWhenDown) {
    TUiItemInfo Info = ToolbarButton();
    Theme.PaintItemImage(&Canvas, {10, 10, 30, 30}, Info, &Images, 0);
    EXPECT_TRUE(Surface.AllColor({10, 10, 18, 18}, clRed));
    // 8 by 8 makes 64: the image is neither stretched to the 20 by 20 rectangle nor given a
    // background.
    EXPECT_EQ(Painted({0, 0, 64, 48}), 64);
    Surface.Fill(Ground);
    // A checked button counts as down, so its image moves by one pixel like a pushed one's.
    Info.Checked = true;
    Theme.PaintItemImage(&Canvas, {10, 10, 30, 30}, Info, &Images, 0);
    EXPECT_TRUE(Surface.AllColor({11, 11, 19, 19}, clRed));
    Surface.Fill(Ground);
    Theme.PaintItemImage(&Canvas, {10, 10, 30, 30}, MenuItem(), &Images, 0);
    EXPECT_TRUE(Surface.AllColor({10, 10, 18, 18}, clRed)) << "menu items without flat menus";
}

TEST_F(ImagePaint, FlatMenuImagesAreTintedAtRestPlainWhenHotAndShadowedWhenDisabled) {
    TFlatMenus Flat;
    Theme.PaintItemImage(&Canvas, {10, 10, 30, 30}, MenuItem(), &Images, 0);
    // The expected colour comes from BlendColors itself, so the test fixes the two colours and the
    // weight, not the arithmetic of blending.
    EXPECT_EQ(At(12, 12), BlendColors(clRed, clWindow, 178));
    TUiItemInfo Hot = MenuItem();
    Hot.HoverKind = uhkHot;
    Theme.PaintItemImage(&Canvas, {30, 10, 50, 30}, Hot, &Images, 0);
    EXPECT_EQ(At(32, 12), clRed);
    TUiItemInfo Disabled = MenuItem();
    Disabled.Enabled = false;
    // This rectangle has not been painted before, which matters because the shadow is computed
    // from the colour beneath it.
    Theme.PaintItemImage(&Canvas, {50, 30, 64, 48}, Disabled, &Images, 0);
    // ShadowedPixel is given both colours with red and blue swapped, so its result is swapped back
    // before the comparison.
    EXPECT_EQ(At(52, 32), static_cast<TColor>(SwapRedBlue(
                              ShadowedPixel(SwapRedBlue(Ground), SwapRedBlue(static_cast<std::uint32_t>(clRed)), 0))));
}

// An image list that notes how it is asked to draw in a state.
class TStateImageList : public TBarCustomImageList {
public:
    TStateImageList() : TBarCustomImageList(nullptr) {}
    // Notes the request and draws nothing. The canvas is not kept.
    void DrawState(TCanvas*, int X, int Y, int Index, bool Enabled, bool Selected, bool Checked) override {
        Asked.push_back({X, Y, Index, Enabled, Selected, Checked});
    }
    struct TAsked {
        int X, Y, Index;
        bool Enabled, Selected, Checked;
        // Compares every field, which is what lets the whole list of requests be checked at once.
        friend bool operator==(const TAsked&, const TAsked&) = default;
    };
    std::vector<TAsked> Asked;
};

TEST_F(ClassicPaint, StateImageListsDrawThemselvesByState) {
    TStateImageList List;
    TUiItemInfo Info = ToolbarButton();
    Info.HoverKind = uhkHot;
    Theme.PaintItemImage(&Canvas, {10, 10, 30, 30}, Info, &List, 3);
    Info.HoverKind = uhkNone;
    Info.Checked = true;
    Info.Enabled = false;
    Theme.PaintItemImage(&Canvas, {10, 10, 30, 30}, Info, &List, 4);
    // Hot arrives as Selected at the rectangle's corner. Checked moves the image by one to (11,
    // 11), and being disabled does not prevent that.
    const std::vector<TStateImageList::TAsked> Expected{{10, 10, 3, true, true, false},
                                                        {11, 11, 4, false, false, true}};
    EXPECT_EQ(List.Asked, Expected);
}

// --- Menu items ---------------------------------------------------------------------------------------------------

TEST_F(ClassicPaint, AHotMenuItemLightsItsCaptionPartAndRaisesItsImage) {
    TUiItemInfo Info = MenuItem();
    Info.HoverKind = uhkHot;
    Info.ImageWidth = 16;
    // With a margin of 20 the image button takes columns 0 to 19, column 20 stays as a gap and the
    // lit part starts at 21.
    Info.PopupMargin = 20;
    Info.ItemOptions |= uioHasSubMenu;
    Theme.PaintMenuItem(&Canvas, {0, 0, 60, 20}, Info);
    EXPECT_EQ(At(21, 5), Selection) << "after the image column and the gap";
    EXPECT_EQ(At(20, 5), Ground);
    EXPECT_EQ(At(0, 0), Light) << "the image button raised";
    EXPECT_EQ(At(19, 19), Shadow);
    // Submenu arrow at X = 60 - 2 x 13 div 3 - 2 = 50, Y = 10.
    const TColor ArrowColor = Sys(clHighlightText);
    // 2 x 13 div 3 is 8, and 60 - 8 - 2 gives 50. The middle row runs from there to the tip at 53,
    // so 54 shows the selection again.
    EXPECT_EQ(At(50, 10), ArrowColor);
    EXPECT_EQ(At(53, 10), ArrowColor);
    EXPECT_EQ(At(54, 10), Selection);
}

TEST_F(ClassicPaint, SplitMenuItemsSeparateTheirArrowPart) {
    TUiItemInfo Info = MenuItem();
    Info.ItemOptions |= uioSplitButton;
    Theme.PaintMenuItem(&Canvas, {0, 0, 60, 20}, Info);
    EXPECT_EQ(At(46, 10), Shadow) << "an etched line before the arrow part (60 - 13 - 1)";
    EXPECT_EQ(At(47, 10), Light);
    Surface.Fill(Ground);
    Info.HoverKind = uhkHot;
    Theme.PaintMenuItem(&Canvas, {0, 0, 60, 20}, Info);
    // Column 47 changes its role: at rest it is the light half of the etched line, when hot the
    // first column of the arrow part's sunken edge.
    EXPECT_EQ(At(47, 0), Shadow) << "the hot arrow part sunken";
    EXPECT_EQ(At(59, 19), Light);
    EXPECT_EQ(At(30, 10), Selection);
    EXPECT_EQ(At(50, 10), Ground) << "the arrow part is not lit";
}

TEST_F(ClassicPaint, DisabledSubmenuArrowsAreEmbossedUnlessSelected) {
    TUiItemInfo Info = MenuItem();
    Info.Enabled = false;
    Info.ItemOptions |= uioHasSubMenu;
    Theme.PaintMenuItem(&Canvas, {0, 0, 60, 20}, Info);
    EXPECT_EQ(At(50, 10), Shadow);
    // This is the light copy of the tip at (53, 10), one pixel down and right.
    EXPECT_EQ(At(54, 11), Light);
    Surface.Fill(Ground);
    // A disabled item selected from the keyboard is lit, and on the selection colour the arrow
    // keeps its shadow colour but loses the light copy.
    Info.HoverKind = uhkDisabledSelected;
    Theme.PaintMenuItem(&Canvas, {0, 0, 60, 20}, Info);
    EXPECT_EQ(At(50, 10), Shadow);
    EXPECT_EQ(At(54, 11), Selection);
}

// --- Edit boxes ---------------------------------------------------------------------------------------------------

TEST_F(ClassicPaint, EditBoxFramesAndFill) {
    const TRect R{0, 0, 60, 20};
    TUiItemInfo Info = ToolbarButton();
    Theme.PaintEditBox(&Canvas, R, Info, {});
    EXPECT_EQ(At(0, 5), Ground) << "no edge at rest";
    // The frame has two rings outside the filling: column 0 is for the edge, which only a hot box
    // shows, and column 1 for the face colour.
    EXPECT_EQ(At(1, 5), Face);
    EXPECT_EQ(At(2, 5), Sys(clWindow));
    EXPECT_EQ(At(30, 10), Sys(clWindow));

    Info.HoverKind = uhkHot;
    Theme.PaintEditBox(&Canvas, R, Info, {});
    EXPECT_EQ(At(0, 5), Shadow);
    EXPECT_EQ(At(59, 5), Light);

    // Without this refill the window colour of the boxes above would still be at (30, 10) and the
    // last check could not hold.
    Surface.Fill(Ground);
    Info = ToolbarButton();
    Info.Enabled = false;
    Theme.PaintEditBox(&Canvas, R, Info, {});
    EXPECT_EQ(At(30, 10), Ground) << "a disabled box is not filled";
}

TEST_F(ClassicPaint, DropDownButtonsOfEditBoxes) {
    const TRect R{0, 0, 60, 20};
    TUiEditInfo Edit;
    // The box is 60 wide and its frame takes 2, so the button runs from 58 - 13 = 45 to 58. After
    // the move by 2 it starts at 47, with the separating line at 46.
    Edit.RightBtnWidth = 13;
    Edit.ButtonInfo.ButtonKind = uebDropDown;
    Theme.PaintEditBox(&Canvas, R, ToolbarButton(), Edit);
    // The button is (45, 2, 58, 18) moved in by 2 at its left.
    EXPECT_EQ(At(46, 5), Sys(clWindow)) << "separating line";
    EXPECT_EQ(At(52, 10), Sys(MenuTextColor)) << "arrow";
    EXPECT_EQ(At(44, 10), Sys(clWindow)) << "the box is filled up to the button";

    Theme.PaintEditBox(&Canvas, R, ToolbarButton(uvtToolbar | uvtItemTransparencyOff), Edit);
    EXPECT_EQ(At(46, 5), Shadow) << "an opaque view's separating line";

    Edit.ButtonInfo.ButtonState = uebHot;
    Theme.PaintEditBox(&Canvas, R, ToolbarButton(), Edit);
    EXPECT_EQ(At(46, 1), Face) << "the hot line reaches one pixel further";
    // The raised edge runs from (47, 2) to (57, 17), the last pixel before the exclusive corner
    // (58, 18).
    EXPECT_EQ(At(47, 2), Light);
    EXPECT_EQ(At(57, 17), Shadow);

    Edit.ButtonInfo.ButtonState = uebPushed;
    Theme.PaintEditBox(&Canvas, R, ToolbarButton(), Edit);
    // A pushed button has its edge turned round, so the corner that was light when hot is now
    // dark.
    EXPECT_EQ(At(47, 2), Shadow);
}

TEST_F(ClassicPaint, SpinButtonsOfEditBoxes) {
    const TRect R{0, 0, 60, 20};
    TUiEditInfo Edit;
    Edit.RightBtnWidth = 13;
    Edit.ButtonInfo.ButtonKind = uebSpin;
    Theme.PaintEditBox(&Canvas, R, ToolbarButton(), Edit);
    const TColor ArrowColor = Sys(MenuTextColor);
    // The button covers rows 2 to 17, and the tips mirror each other in it: row 4 is 2 below the
    // top and row 15 is 2 above the bottom.
    EXPECT_EQ(At(52, 4), ArrowColor) << "the up arrow's tip";
    EXPECT_EQ(At(52, 15), ArrowColor) << "the down arrow's tip";
    Surface.Fill(Ground);
    Edit.ButtonInfo.ButtonState = uebPushed;
    Theme.PaintEditBox(&Canvas, R, ToolbarButton(), Edit);
    EXPECT_EQ(At(53, 5), ArrowColor) << "the pushed half's arrow sinks";
    EXPECT_NE(At(52, 4), ArrowColor);
    // The pushed state used here belongs to the upper half, so the lower arrow must not move.
    EXPECT_EQ(At(52, 15), ArrowColor);
}

// --- Frames -------------------------------------------------------------------------------------------------------

TEST_F(ClassicPaint, PopupFramesByKind) {
    // Flat is the setting the row is painted under. Outer is probed at (0, 0) and Inner at (2, 2),
    // the innermost of the three frame pixels.
    struct Case {
        const char* Name;
        TUiViewType ViewType;
        bool Flat;
        TColor Outer;
        TColor Inner;
    };
    const Case Cases[] = {
        {"list", uvtListPopup, false, Sys(clWindowFrame), Sys(clWindow)},
        {"flat menu", uvtPopupMenu, true, Sys(clBtnShadow), Sys(clWindow)},
        {"menu", uvtPopupMenu, false, Sys(cl3DLight), Sys(clMenu)},
        {"tool box", uvtToolBoxPopup, false, Sys(cl3DLight), Sys(clBtnFace)},
        {"flat tool box", uvtToolBoxPopup, true, Sys(cl3DLight), Sys(clBtnFace)},
    };
    for (const Case& C : Cases) {
        // The option belongs to the manager and outlasts a row, so each row sets it afresh and
        // does not inherit the last one.
        SetThemeManagerOption(umoFlatMenus, C.Flat ? umoFlatMenusOn : umoFlatMenusAuto);
        Surface.Fill(Ground);
        TUiPopupInfo Info;
        Info.ViewType = C.ViewType;
        Theme.PaintPopupFrame(&Canvas, {0, 0, 40, 30}, Info);
        EXPECT_EQ(At(0, 0), C.Outer) << C.Name;
        EXPECT_EQ(At(2, 2), C.Inner) << C.Name;
        EXPECT_EQ(At(3, 3), Ground) << C.Name << ": three pixels of frame";
    }
    // Puts the option back for the tests that follow. EXPECT does not leave the test, so this is
    // reached even after a failed row.
    SetThemeManagerOption(umoFlatMenus, umoFlatMenusAuto);
}

class ToolbarFramePaint : public ClassicPaint {
protected:
    // A colour unlike the edge, text and ground colours, set on the canvas brush because the
    // toolbar frame is filled with whatever brush the caller left there.
    static constexpr TColor Fill = 0x00AA00;
    ToolbarFramePaint() {
        Info.AllowDrag = true;
        // A client area of 46 in a frame 60 wide leaves the 14 pixels of the drag handle.
        Info.ClientWidth = 46;
        Info.ClientHeight = 24;
        Canvas.Brush()->SetColor(Fill);
    }
    void Paint() { Theme.PaintToolbarFrame(&Canvas, {0, 0, 60, 24}, Info); }
    TUiToolbarInfo Info;
};

TEST_F(ToolbarFramePaint, ADoubleHandleWithACloseButton) {
    Info.DragHandleStyle = 0;
    Info.CloseButtonState = ucbShown;
    Paint();
    // Handle 14 wide; the grip bars start 3 pixels in, 3 apart, below the close button (from y 12 + 1).
    EXPECT_EQ(At(3, 15), Light);
    EXPECT_EQ(At(5, 15), Shadow);
    EXPECT_EQ(At(6, 15), Light);
    EXPECT_EQ(At(8, 15), Shadow);
    // Each bar is three pixels wide, so the two cover columns 3 to 5 and 6 to 8, and column 9 is
    // filling again.
    EXPECT_EQ(At(9, 15), Fill);
    EXPECT_EQ(At(3, 12), Fill);
    EXPECT_EQ(At(4, 22), Shadow);
    // The close glyph in the 13-pixel square less 2 at the bottom and right: its second row at (2, 3).
    EXPECT_EQ(At(2, 3), Text);
    EXPECT_EQ(At(4, 3), Fill);
    // Column 20 lies beyond the handle: the filling covers the client area too.
    EXPECT_EQ(At(20, 12), Fill);
}

TEST_F(ToolbarFramePaint, CloseButtonStates) {
    Info.DragHandleStyle = 1;
    Info.CloseButtonState = ucbShown | ucbHot;
    Paint();
    EXPECT_EQ(At(0, 0), Light) << "raised when hot";
    // The button is the 13-pixel square less 2, so 11 wide, and (10, 10) is its last pixel.
    EXPECT_EQ(At(10, 10), Shadow);
    Info.CloseButtonState = ucbShown | ucbHot | ucbPushed;
    // Paints over the hot button without a refill, as the frame's own filling wipes out the old
    // glyph.
    Paint();
    EXPECT_EQ(At(0, 0), Shadow) << "pushed wins";
    EXPECT_EQ(At(3, 4), Text) << "the glyph moved down and right";
    EXPECT_NE(At(2, 3), Text);
}

TEST_F(ToolbarFramePaint, ASingleBorderAndAVerticalSingleHandle) {
    Info.BorderStyle = 1;
    Info.DragHandleStyle = 2;
    Info.IsVertical = true;
    Paint();
    EXPECT_EQ(At(0, 0), Light);
    EXPECT_EQ(At(59, 23), Shadow);
    // Inside the border (1, 1, 59, 23) the handle's bar runs across from y 1 + 2 = 3, shrunk by 1 at the sides.
    EXPECT_EQ(At(2, 3), Light);
    EXPECT_EQ(At(2, 5), Light) << "the bar's bottom-left pixel";
    EXPECT_EQ(At(57, 5), Shadow);
    // Bars are three pixels apart, so a second one would start in row 6, right after rows 3 to 5
    // of the first.
    EXPECT_EQ(At(2, 6), Fill) << "one bar only";
    EXPECT_EQ(At(1, 3), Fill);
}

TEST_F(ToolbarFramePaint, WithoutDraggingOnlyTheFill) {
    Info.AllowDrag = false;
    // Asking for the close button has no effect here, because it sits in the drag handle and there
    // is none without dragging.
    Info.CloseButtonState = ucbShown;
    Paint();
    EXPECT_TRUE(Surface.AllColor({0, 0, 60, 24}, Fill));
}

class FloatingFramePaint : public ClassicPaint {
protected:
    FloatingFramePaint() {
        // 58 plus a border of 3 on both sides gives the frame's width of 64.
        Info.ClientWidth = 58;
        Info.ClientHeight = 20;
        Info.FloatingBorderSize = {3, 3};
        Info.ShowCaption = true;
        Info.Active = true;
    }
    void Paint(std::uint32_t Parts) {
        Info.RedrawPart = Parts;
        Theme.PaintFloatingFrame(&Canvas, {0, 0, 64, 48}, Info);
    }
    TUiWindowInfo Info;
};

TEST_F(FloatingFramePaint, TheFrameStaysOutsideTheClientArea) {
    Info.ShowCaption = false;
    // All parts are asked for, yet ShowCaption is off, so the caption and its close button must be
    // skipped. The untouched area is the frame less 3 on each side: (3, 3, 61, 45).
    Paint(urpFrame | urpCaption | urpCloseButton);
    EXPECT_EQ(At(0, 0), Sys(cl3DLight));
    EXPECT_EQ(At(2, 2), Face);
    EXPECT_EQ(At(63, 47), Sys(cl3DDkShadow));
    EXPECT_TRUE(Surface.AllColor({3, 3, 61, 45}, Ground)) << "without a caption only the frame";
}

TEST_F(FloatingFramePaint, ACaptionOnlyRepaintLeavesTheFrame) {
    Paint(urpCaption);
    EXPECT_EQ(At(0, 0), Ground);
    EXPECT_EQ(At(1, 20), Ground);
    // The caption height is read from the system so that the test holds for any setting. With a
    // height of 20 this is row 22: the caption fills rows 3 to 21, row 22 has the face colour and
    // row 23 is untouched.
    const int CaptionBottom = 3 + ::GetSystemMetrics(SM_CYSMCAPTION) - 1;
    EXPECT_NE(At(10, 6), Ground) << "the caption";
    EXPECT_TRUE(Surface.AllColor({3, CaptionBottom, 61, CaptionBottom + 1}, Face)) << "the row below it";
    EXPECT_EQ(At(10, CaptionBottom + 1), Ground);
}

TEST_F(FloatingFramePaint, TheCloseButtonSitsInTheCaptionsRightEnd) {
    Info.CloseButtonState = ucbShown;
    // The square is asked of the toolbar code itself, so the test checks that painting stays
    // within it and not where it lies.
    const TRect Close = GetCloseButtonRect(Info, true);
    Paint(urpCloseButton);
    // Equal counts for the square and for the whole surface mean that no pixel changed outside the
    // square.
    EXPECT_EQ(Painted(Close), Painted({0, 0, 64, 48})) << "a close-button repaint stays in its square";
    EXPECT_EQ(Painted({Close.Left + 2, Close.Top + 2, Close.Right - 2, Close.Bottom - 2}), Painted(Close))
        << "it draws inside the ring";
    // If nothing were painted, both comparisons above would hold as 0 and 0.
    EXPECT_GT(Painted(Close), 0);
    Surface.Fill(Ground);
    // The caption part paints the ring around the button and the close-button part what lies
    // inside, so a complete repaint needs both flags.
    Paint(urpCaption);
    EXPECT_EQ(At(Close.Left, Close.Top), At(Close.Right - 1, Close.Bottom - 1)) << "the ring in the caption colour";
    EXPECT_EQ(At(Close.Left + 4, Close.Top + 4), Ground) << "the button itself left out";
}

// --- Docks, separators and the status bar -------------------------------------------------------------------------

TEST_F(ClassicPaint, ClassicDocksAndBlankSeparatorsPaintNothing) {
    Theme.PaintDockArea(&Canvas, {0, 0, 64, 48}, {0, 0, 64, 48}, 1);
    TUiItemInfo Blank = MenuItem();
    // A disabled menu separator is the blank kind, which takes up room but shows no line.
    Blank.Enabled = false;
    Theme.PaintSeparator(&Canvas, {0, 0, 40, 10}, Blank, true, false);
    EXPECT_EQ(Painted({0, 0, 64, 48}), 0);
}

TEST_F(ClassicPaint, SeparatorsAreEtchedLinesWithTheirInsets) {
    struct Case {
        const char* Name;
        TUiItemInfo Info;
        bool Horizontal;
        bool Line;
        TPoint First; // the line's first shadow pixel
        // The neighbour just ahead of First, which must stay ground; together the two fix where
        // the line starts.
        TPoint Before;
    };
    const Case Cases[] = {
        {"popup", MenuItem(), true, false, {12, 4}, {11, 4}},
        {"row end, docked", ToolbarButton(), true, true, {4, 4}, {3, 4}},
        {"row end, floating", ToolbarButton(uvtToolbar | uvtFloating), true, true, {1, 4}, {0, 4}},
        {"toolbar", ToolbarButton(), true, false, {0, 4}, {0, 3}},
        {"vertical", ToolbarButton(), false, false, {19, 0}, {18, 0}},
    };
    for (const Case& C : Cases) {
        Surface.Fill(Ground);
        // The shadow lies just before the middle: 10 / 2 - 1 gives row 4 and 40 / 2 - 1 gives
        // column 19. The insets of horizontal lines are 12 in popups, 4 at a docked row end, 1 at
        // a floating one and none between buttons.
        Theme.PaintSeparator(&Canvas, {0, 0, 40, 10}, C.Info, C.Horizontal, C.Line);
        EXPECT_EQ(At(C.First.X, C.First.Y), Shadow) << C.Name;
        // The light half of the etched line lies below the shadow of a horizontal separator and to
        // the right of a vertical one.
        const TPoint Next = C.Horizontal ? TPoint{C.First.X, C.First.Y + 1} : TPoint{C.First.X + 1, C.First.Y};
        EXPECT_EQ(At(Next.X, Next.Y), Light) << C.Name;
        EXPECT_EQ(At(C.Before.X, C.Before.Y), Ground) << C.Name;
    }
}

TEST_F(ClassicPaint, StatusBarBackgroundAndPanes) {
    Theme.PaintStatusBar(&Canvas, {0, 0, 64, 10}, usbBackground);
    EXPECT_TRUE(Surface.AllColor({0, 0, 64, 10}, Face));
    Theme.PaintStatusBar(&Canvas, {0, 12, 30, 30}, usbPane);
    EXPECT_EQ(At(0, 12), Shadow);
    EXPECT_EQ(At(27, 29), Light) << "a pane leaves two pixels at its right";
    EXPECT_EQ(At(28, 20), Ground);
    Theme.PaintStatusBar(&Canvas, {32, 12, 62, 30}, usbPaneBesideGrip);
    // Beside the grip the two free pixels are not kept, so the edge reaches the last column, 62 -
    // 1 = 61.
    EXPECT_EQ(At(61, 29), Light);
}

TEST_F(ClassicPaint, SizeGripsDrawThreeGroupsOfDiagonalsBySize) {
    const TColor F = Face, S = Shadow, H = Light;
    struct Case {
        int Side;
        // The colours of the diagonals, counted from the bottom right corner towards the left.
        std::vector<TColor> Lines;
    };
    // Each size has three groups: four lines a group at 16, three at 12 and 10, two at 8. That
    // makes 12, 9, 9 and 6 lines.
    const Case Cases[] = {
        {16, {F, S, S, H, F, S, S, H, F, S, S, H}},
        {12, {S, S, H, S, S, H, S, S, H}},
        {10, {F, S, H, F, S, H, F, S, H}},
        {8, {S, H, S, H, S, H}},
    };
    for (const Case& C : Cases) {
        Surface.Fill(Ground);
        // All sizes share the corner (40, 40), so the probes below are counted from the right and
        // bottom.
        const TRect R{40 - C.Side, 40 - C.Side, 40, 40};
        Theme.PaintStatusBar(&Canvas, R, usbSizeGrip);
        const int N = static_cast<int>(C.Lines.size());
        for (int K = 0; K < N; ++K)
            EXPECT_EQ(At(R.Right - 2 - K, R.Bottom - 2), C.Lines[K]) << C.Side << " line " << K;
        EXPECT_EQ(At(R.Right - 2 - N, R.Bottom - 2), Ground) << C.Side << ": no more lines";
        // The last row and the last column are plain face colour, one pixel longer than the number
        // of lines: with 6 lines, columns 33 to 39.
        EXPECT_TRUE(Surface.AllColor({R.Right - N - 1, R.Bottom - 1, R.Right, R.Bottom}, F)) << C.Side;
        EXPECT_TRUE(Surface.AllColor({R.Right - 1, R.Bottom - N - 1, R.Right, R.Bottom}, F)) << C.Side;
    }
}

TEST_F(ClassicPaint, BackgroundsFillWhereTheyMustOnly) {
    Theme.PaintBackground(&Canvas, {}, {0, 0, 40, 40}, {10, 10, 64, 20}, clRed, false, uvtToolbar);
    EXPECT_TRUE(Surface.AllColor({10, 10, 40, 20}, clRed));
    // Only the overlap of the target and the clip rectangle is filled, (10, 10, 40, 20), which is
    // 30 x 10 = 300 pixels.
    EXPECT_EQ(Painted({0, 0, 64, 48}), 300);
    // A transparent view and the colour clNone both mean no filling. Either call would cover the
    // whole surface if it painted, so the unchanged count of 300 checks both.
    Theme.PaintBackground(&Canvas, {}, {0, 0, 64, 48}, {0, 0, 64, 48}, clBlue, true, uvtToolbar);
    Theme.PaintBackground(&Canvas, {}, {0, 0, 64, 48}, {0, 0, 64, 48}, clNone, false, uvtToolbar);
    EXPECT_EQ(Painted({0, 0, 64, 48}), 300);
}

} // namespace
