// The OfficeXP theme's answers: every metric, margins, padding and frame sizes, the lifted image of a hot item, and
// the colours an item's state and view take from the colour cache with the fallbacks of opaque toolbars.
#include "tests/themes/win/OfficeXPTesting.h"

#include "toolbars/BarItem.h"

using namespace xptest;

namespace {

// The test framework builds the fixture anew for each test, so a test can't see state another one
// left in the theme.
class OfficeXPQueries : public ::testing::Test {
protected:
    // Made directly by its constructor with a name of its own, so these tests need neither the
    // registry nor a selected theme.
    TUiOfficeXPTheme Theme{"Test"};
};

TEST_F(OfficeXPQueries, IntegerMetrics) {
    struct MetricCase {
        int Index;
        int Expected;
    };
    // The last five pairs, 0, 11, 38, 63 and 66, ask for indexes that lie between or beyond the
    // answered ones and expect -1. Index 50 expects -1 as well, so that value alone does not tell
    // a caller whether an index is answered.
    const MetricCase Cases[] = {{10, 12}, {20, 8},  {21, 3}, {30, 3},  {31, 1},  {32, 0},  {33, 8}, {34, 3},
                                {35, 3},  {36, 2},  {37, 2}, {40, 6},  {50, -1}, {60, 1},  {61, 2}, {62, 2},
                                {64, 0},  {65, 14}, {0, -1}, {11, -1}, {38, -1}, {63, -1}, {66, -1}};
    for (const MetricCase& C : Cases)
        EXPECT_EQ(Theme.GetIntMetric(C.Index), C.Expected) << "index " << C.Index;
}

TEST_F(OfficeXPQueries, BooleanMetricsAndShadowKind) {
    // Of the nine indexes only 1 and 3 are true; the others, 0 included, must come back false.
    for (int Index = 0; Index <= 8; ++Index)
        EXPECT_EQ(Theme.GetBoolMetric(Index), Index == 1 || Index == 3) << "index " << Index;
    EXPECT_EQ(Theme.GetPopupShadowKind(), upsStripsAroundParentToo);
}

TEST_F(OfficeXPQueries, MarginsAndPaddingOverwriteWhatTheCallerHeld) {
    struct MarginCase {
        int Id;
        TUiMargins Expected;
    };
    const MarginCase Cases[] = {
        {upmToolbarItem, {2, 2, 2, 2}}, {upmMenuItem, {0, 0, 0, 0}}, {upmStatusPane, {1, 3, 1, 1}}, {7, {0, 0, 0, 0}}};
    for (const MarginCase& C : Cases) {
        // The nines are a marker: a field the theme left unwritten would still hold 9 and fail the
        // comparison. That also covers id 7, which matches none of the three named parts here and
        // still has to be set to zeros.
        TUiMargins M{9, 9, 9, 9};
        Theme.GetPartMargins(C.Id, M);
        EXPECT_EQ(M, C.Expected) << "id " << C.Id;
    }
    // A view type is a set of bits, so a kind is combined with flags such as uvtFloating. The last
    // value has no bit set and must overwrite the margins like the others.
    for (TUiViewType ViewType : {uvtToolbar | uvtFloating, uvtPopupMenu, uvtDockPanelKind, TUiViewType{0}}) {
        TUiMargins M{9, 9, 9, 9};
        Theme.GetViewPadding(ViewType, M);
        EXPECT_EQ(M, TUiMargins{}) << std::hex << ViewType;
    }
}

TEST_F(OfficeXPQueries, FrameSizesByViewKind) {
    // Read from the system at run time because the border widths depend on the machine's settings.
    // The theme takes one pixel off each: where SM_CXFRAME reports 4, the expected width is 3.
    const TPoint Resizable{::GetSystemMetrics(SM_CXFRAME) - 1, ::GetSystemMetrics(SM_CYFRAME) - 1};
    const TPoint Fixed{::GetSystemMetrics(SM_CXDLGFRAME) - 1, ::GetSystemMetrics(SM_CYDLGFRAME) - 1};
    struct FrameCase {
        TUiViewType ViewType;
        TPoint Expected;
    };
    // Docked bars and panels have a constant 2 by 2 frame. Once uvtFloating is set the size comes
    // from the system, the sizing border with uvtResizable and the dialog border without it. A
    // popup menu is the one popup here with unequal sides, 1 across and 2 down, and a view type of
    // 0 has no frame.
    const FrameCase Cases[] = {
        {uvtToolbar, {2, 2}},
        {uvtMenuBar, {2, 2}},
        {uvtDockPanelKind, {2, 2}},
        {uvtToolbar | uvtFloating | uvtResizable, Resizable},
        {uvtToolWindow | uvtFloating, Fixed},
        {uvtDockPanelKind | uvtFloating | uvtResizable, Resizable},
        {uvtPopupMenu, {1, 2}},
        {uvtListPopup, {2, 2}},
        {uvtToolBoxPopup, {2, 2}},
        {uvtChevronPopup, {2, 2}},
        {0, {0, 0}},
    };
    for (const FrameCase& C : Cases)
        EXPECT_EQ(Theme.GetViewFrameSize(C.ViewType), C.Expected) << std::hex << C.ViewType;
}

TEST_F(OfficeXPQueries, AHotImageIsLiftedUnlessCheckedPushedOrDrawnByItsOwnList) {
    TImageList Plain(nullptr, 16, 16);
    // The list's class decides here: for this kind the theme must not move the image, whatever the
    // item's state.
    TBarCustomImageList StateList(nullptr);
    struct ShiftCase {
        const char* Name;
        bool Enabled, Pushed, Checked, PopupParent;
        std::uint8_t Hover;
        TPoint Expected;
    };
    // The shift is one pixel left and up, given to an enabled item with a hover kind,
    // uhkDisabledSelected included. Checked cancels it, and so does Pushed, except when the item
    // is also the parent of an open popup: hot and pushed gives {0, 0}, and with IsPopupParent
    // added {-1, -1} again.
    const ShiftCase Cases[] = {
        {"resting", true, false, false, false, uhkNone, {0, 0}},
        {"hot", true, false, false, false, uhkHot, {-1, -1}},
        {"selected from the keyboard", true, false, false, false, uhkDisabledSelected, {-1, -1}},
        {"hot and pushed", true, true, false, false, uhkHot, {0, 0}},
        {"hot, pushed, its popup open", true, true, false, true, uhkHot, {-1, -1}},
        {"hot and checked", true, false, true, false, uhkHot, {0, 0}},
        {"hot but disabled", false, false, false, false, uhkHot, {0, 0}},
    };
    for (const ShiftCase& C : Cases) {
        // Starts from a new info for each case, so no flag of the case before carries over.
        TUiItemInfo Info = ToolbarButton();
        Info.Enabled = C.Enabled;
        Info.Pushed = C.Pushed;
        Info.Checked = C.Checked;
        Info.IsPopupParent = C.PopupParent;
        Info.HoverKind = C.Hover;
        // No canvas is passed, so the answer has to come from the item info and the list alone.
        EXPECT_EQ(Theme.GetImageShift(nullptr, Info, &Plain), C.Expected) << C.Name;
        EXPECT_EQ(Theme.GetImageShift(nullptr, Info, &StateList), (TPoint{0, 0})) << C.Name << ", state list";
    }
}

TEST_F(OfficeXPQueries, ViewBackgrounds) {
    struct ViewCase {
        TUiViewType ViewType;
        TColor Expected;
    };
    // The bars, menus and panels must match entries of the theme's own cache, whatever the
    // system's scheme is. List popups and a view type of 0 are expected as the plain system
    // colours clWindow and clBtnFace.
    const ViewCase Cases[] = {
        {uvtMenuBar, Theme.Color(uccMenuBarColor)},
        {uvtToolbar, Theme.Color(uccToolbarColor)},
        {uvtToolWindow | uvtFloating, Theme.Color(uccToolbarColor)},
        {uvtPopupMenu, Theme.Color(uccPopupColor)},
        {uvtChevronPopup, Theme.Color(uccPopupColor)},
        {uvtListPopup, clWindow},
        {uvtDockPanelKind, Theme.Color(uccDockPanelColor)},
        {0, clBtnFace},
    };
    for (const ViewCase& C : Cases)
        EXPECT_EQ(Theme.GetViewBackColor(C.ViewType), C.Expected) << std::hex << C.ViewType;
}

TEST_F(OfficeXPQueries, ItemColoursByViewStateAndTransparency) {
    using K = TUiColorKind;
    using S = TUiButtonState;
    // The flag that makes a toolbar's items opaque; with it, a colour that would be clNone is
    // replaced by a real one.
    const TUiViewType Opaque = uvtToolbar | uvtItemTransparencyOff;
    const TColor Toolbar = Theme.Color(uccToolbarColor);
    // These two read the cache rows directly, so the table states which row a lookup must reach
    // and not which colour it holds, which changes with the system's scheme.
    auto Btn = [&](S State, K Kind) { return Theme.ButtonItemColor(State, Kind); };
    auto Mnu = [&](TUiMenuState State, K Kind) { return Theme.MenuItemColor(State, Kind); };
    struct ColorCase {
        const char* Name;
        TUiItemInfo Info;
        K Kind;
        // Looked up in the button rows for every kind of view, a popup menu's item included.
        TColor Button; // GetButtonColor
        // Goes to the menu rows for an item of a popup menu, unless uioToolbarStyle is set. A hot
        // menu item's text is therefore the Hot button colour from one lookup and the Hot menu
        // colour from the other.
        TColor Item;   // GetItemColor
    };
    // Takes the info by value and returns the changed copy, so each table row can adjust a new
    // item in place.
    auto With = [](TUiItemInfo Info, auto Adjust) {
        Adjust(Info);
        return Info;
    };
    const ColorCase Cases[] = {
        {"resting toolbar button fill", ToolbarButton(), K::Fill, clNone, clNone},
        {"opaque toolbar: no fill becomes the toolbar", ToolbarButton(Opaque), K::Fill, Toolbar, Toolbar},
        {"opaque toolbar: no frame becomes the shadow", ToolbarButton(Opaque), K::Frame, clBtnShadow, clBtnShadow},
        {"opaque toolbar, checked: the window frame only through the button lookup",
         With(ToolbarButton(Opaque), [](TUiItemInfo& I) { I.Checked = true; }), K::Frame, clWindowFrame,
         Btn(S::Checked, K::Frame)},
        {"hot toolbar button", With(ToolbarButton(), [](TUiItemInfo& I) { I.HoverKind = uhkHot; }), K::Fill,
         Btn(S::Hot, K::Fill), Btn(S::Hot, K::Fill)},
        {"popup menu item: menu rows", With(MenuItem(), [](TUiItemInfo& I) { I.HoverKind = uhkHot; }), K::Text,
         Btn(S::Hot, K::Text), Mnu(TUiMenuState::Hot, K::Text)},
        {"disabled menu item selected from the keyboard",
         With(MenuItem(),
              [](TUiItemInfo& I) {
                  // Both fields are needed to reach the DisabledHot row: the item is off, yet the
                  // keyboard selection rests on it.
                  I.Enabled = false;
                  I.HoverKind = uhkDisabledSelected;
              }),
         K::Fill, Btn(S::DisabledHot, K::Fill), Mnu(TUiMenuState::DisabledHot, K::Fill)},
        {"toolbar-style item of a popup menu: button rows",
         With(Item(uvtPopupMenu, uioToolbarStyle), [](TUiItemInfo& I) { I.Checked = true; }), K::Fill,
         Btn(S::Checked, K::Fill), Btn(S::Checked, K::Fill)},
        {"item of a chevron popup: button rows", With(Item(uvtChevronPopup), [](TUiItemInfo& I) { I.Pushed = true; }),
         K::Fill, Btn(S::Pushed, K::Fill), Btn(S::Pushed, K::Fill)},
    };
    for (const ColorCase& C : Cases) {
        EXPECT_EQ(Theme.GetButtonColor(C.Info, C.Kind), C.Button) << C.Name;
        EXPECT_EQ(Theme.GetItemColor(C.Info, C.Kind), C.Item) << C.Name;
    }
}

TEST_F(OfficeXPQueries, BackgroundQueriesFallBackToTheView) {
    // A resting menu item has no fill of its own, so both background queries must answer with the
    // popup's colour.
    TUiItemInfo Resting = MenuItem();
    EXPECT_EQ(Theme.GetItemBackColor(Resting), Theme.Color(uccPopupColor));
    EXPECT_EQ(Theme.GetImageBackColor(Resting), Theme.Color(uccPopupColor));
    TUiItemInfo Hot = MenuItem();
    // Once hot, the item has a fill in the menu rows, and that takes precedence over the view's
    // colour.
    Hot.HoverKind = uhkHot;
    EXPECT_EQ(Theme.GetItemBackColor(Hot), Theme.MenuItemColor(TUiMenuState::Hot, TUiColorKind::Fill));
    EXPECT_EQ(Theme.GetItemTextColor(Hot), Theme.MenuItemColor(TUiMenuState::Hot, TUiColorKind::Text));
    // The view's answer is passed on for other views too: a resting item of a list popup gets
    // clWindow, as the view itself does.
    TUiItemInfo List = Item(uvtListPopup);
    EXPECT_EQ(Theme.GetItemBackColor(List), clWindow);
}

TEST_F(OfficeXPQueries, TheScreenShowsEveryBlendedEntryAsAFixedColour) {
    if (LowColorDisplay)
        GTEST_SKIP() << "a low-colour display keeps system colours";
    // Goes through the whole cache. An entry may be clNone, meaning no colour; otherwise it must
    // already be a plain RGB value and not a reference to a system colour.
    for (std::size_t I = 0; I < uccEntryCount; ++I)
        EXPECT_TRUE(Theme.Colors()[I] == clNone || !IsSystemColor(Theme.Colors()[I])) << "entry " << I;
}

} // namespace
