// Tests of the default theme's answers in the classic look: metrics, margins, frame sizes and paddings by view type,
// the colours of views, items, images and captions by state, and the colour refresh at a system change.
#include "tests/toolbars/win/DefaultThemeTesting.h"

#include "toolbars/UiUtilsWin32.h"

using namespace uitest;

namespace {

// Members are built in declaration order, so the theme is constructed after Classic and destroyed
// before it; swapping the two would build the theme outside the look it is tested in. Each test
// gets a new pair. The flat-menu option and ToolbarFaceColor are not part of the fixture, so a
// test that changes one puts it back itself.
class DefaultThemeAnswers : public ::testing::Test {
protected:
    TClassicLook Classic;
    TUiDefaultTheme Theme{"Test"};
};

TEST_F(DefaultThemeAnswers, IntegerMetricsAndMinusOneForUnknownIndexes) {
    // The last seven pairs probe outside the known indexes: zero, a negative number, and values
    // just past or between the groups. 35 and 50 sit inside the range and must answer -1 as well.
    const std::pair<int, int> Expected[] = {
        {10, 11}, {20, 8},  {21, 3}, {30, 2},  {31, 0},  {32, 1},  {33, 2},  {34, 3},
        {35, -1}, {36, 2},  {37, 4}, {40, 6},  {50, -1}, {60, 2},  {61, 2},  {62, 1},
        {64, 4},  {65, 13}, {0, -1}, {11, -1}, {63, -1}, {66, -1}, {-5, -1},
    };
    for (const auto& [Index, Value] : Expected)
        EXPECT_EQ(Theme.GetIntMetric(Index), Value) << Index;
}

TEST_F(DefaultThemeAnswers, BooleanMetrics) {
    // The range starts below zero and runs past the last true index, 6, so indexes out of range
    // are shown to answer false too.
    for (int Index = -1; Index <= 8; ++Index)
        EXPECT_EQ(Theme.GetBoolMetric(Index), Index == 3 || Index == 6) << Index << " (5 follows visual styles: off)";
}

TEST_F(DefaultThemeAnswers, PartMarginsByIdAndZeroForOthers) {
    struct Case {
        int Id;
        TUiMargins Margins;
    };
    const Case Cases[] = {{1, {2, 2, 2, 2}}, {2, {0, 0, 0, 0}}, {3, {1, 3, 1, 1}}, {4, {0, 0, 0, 0}}, {0, {}}};
    for (const Case& C : Cases) {
        // Filled with nines so that a call which left the argument untouched would fail, even in
        // the rows that expect zeros.
        TUiMargins Margins{9, 9, 9, 9};
        Theme.GetPartMargins(C.Id, Margins);
        EXPECT_EQ(Margins, C.Margins) << C.Id;
    }
}

TEST_F(DefaultThemeAnswers, FrameSizesAndPaddingsByViewType) {
    // Floating frames are compared with the live system metrics, because their thickness depends
    // on the settings of the machine that runs the test.
    const TPoint Dialog{::GetSystemMetrics(SM_CXDLGFRAME), ::GetSystemMetrics(SM_CYDLGFRAME)};
    const TPoint Sizing{::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME)};
    struct Case {
        TUiViewType ViewType;
        TPoint Frame;
        TUiMargins Padding;
    };
    // Floating replaces the fixed frame by the dialog frame, and adding uvtResizable picks the
    // sizing frame instead. Only the toolbar and the tool window gain a padding when they float;
    // the floating dock panel keeps none. The transparency bit on the menu bar must not disturb
    // the choice.
    const Case Cases[] = {
        {uvtToolbar, {2, 2}, {}},
        {uvtMenuBar | uvtItemTransparencyOff, {2, 2}, {}},
        {uvtToolbar | uvtFloating, Dialog, {4, 4, 2, 1}},
        {uvtToolWindow | uvtFloating | uvtResizable, Sizing, {4, 4, 2, 1}},
        {uvtPopupMenu, {3, 3}, {}},
        {uvtListPopup, {1, 1}, {}},
        {uvtChevronPopup, {3, 3}, {}},
        {uvtDockPanelKind, {2, 2}, {}},
        {uvtDockPanelKind | uvtFloating, Dialog, {}},
        {0, {0, 0}, {}},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(Theme.GetViewFrameSize(C.ViewType), C.Frame) << std::hex << C.ViewType;
        TUiMargins Padding{9, 9, 9, 9};
        Theme.GetViewPadding(C.ViewType, Padding);
        EXPECT_EQ(Padding, C.Padding) << std::hex << C.ViewType;
    }
}

TEST_F(DefaultThemeAnswers, ViewColoursByKind) {
    struct Case {
        TUiViewType ViewType;
        TColor Color;
    };
    // The list popup answers the window colour and the tool box popup the button face, while the
    // other two popups share MenuBackColor. The dock panel's value is computed with the blend
    // helper, so it follows the system palette.
    const Case Cases[] = {
        {uvtToolbar, clBtnFace},
        {uvtMenuBar, clBtnFace},
        {uvtPopupMenu, MenuBackColor},
        {uvtChevronPopup, MenuBackColor},
        {uvtListPopup, clWindow},
        {uvtToolBoxPopup, clBtnFace},
        {0, clBtnFace},
        {uvtDockPanelKind, NearestBlendedColor(clBtnFace, clWindow, 64)},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Theme.GetViewBackColor(C.ViewType), C.Color) << std::hex << C.ViewType;
}

TEST_F(DefaultThemeAnswers, ItemAndImageBackgrounds) {
    TUiItemInfo Hot = MenuItem();
    Hot.HoverKind = uhkHot;
    EXPECT_EQ(Theme.GetItemBackColor(Hot), clHighlight);
    EXPECT_EQ(Theme.GetItemBackColor(MenuItem()), MenuBackColor);
    // Hot alone does not highlight an item here: with uioToolbarStyle in a popup menu the
    // background stays that of the menu.
    TUiItemInfo HotButtonInMenu = Item(uvtPopupMenu, uioToolbarStyle);
    HotButtonInMenu.HoverKind = uhkHot;
    EXPECT_EQ(Theme.GetItemBackColor(HotButtonInMenu), MenuBackColor) << "toolbar style in a menu";

    // Without flat menus the image background is the view's.
    EXPECT_EQ(Theme.GetImageBackColor(Hot), MenuBackColor);
    // The option is set through a free function that takes no theme, and this theme was built
    // before the change. The new answers below therefore show that it does not fix the option at
    // construction.
    SetThemeManagerOption(umoFlatMenus, umoFlatMenusOn);
    TUiItemInfo HotMenuBar = ToolbarButton(uvtMenuBar);
    HotMenuBar.HoverKind = uhkHot;
    EXPECT_EQ(Theme.GetImageBackColor(HotMenuBar), clHighlight);
    EXPECT_EQ(Theme.GetImageBackColor(Item(uvtChevronPopup)), clBtnFace);
    // The same Hot item answered MenuBackColor a few lines above; with flat menus on, its image
    // gets the button face instead.
    EXPECT_EQ(Theme.GetImageBackColor(Hot), clBtnFace);
    EXPECT_EQ(Theme.GetImageBackColor(MenuItem()), clWindow) << "the flat popup's colour";
    // Put back to automatic, because the option is not tied to this fixture and would reach later
    // tests.
    SetThemeManagerOption(umoFlatMenus, umoFlatMenusAuto);
}

TEST_F(DefaultThemeAnswers, CaptionColoursByState) {
    struct Case {
        const char* Name;
        TUiItemInfo Info;
        bool FlatMenus;
        TColor Color;
    };
    // Info is taken by value, so Button and Bar stay as they are for the next row. ItemOptions is
    // replaced, not added to, which is why each row spells out uioToolbarStyle and uioAppActive
    // where it needs them.
    auto With = [](TUiItemInfo Info, bool Enabled, std::uint8_t Hover, std::uint32_t Options) {
        Info.Enabled = Enabled;
        Info.HoverKind = Hover;
        Info.ItemOptions = Options;
        return Info;
    };
    const TUiItemInfo Button = ToolbarButton();
    const TUiItemInfo Bar = ToolbarButton(uvtMenuBar);
    const std::uint32_t Style = uioToolbarStyle;
    const std::uint32_t Active = uioAppActive;
    // The first row is hot and disabled at once, to show that disabled wins. An inactive
    // application greys the menu bar with or without flat menus, whereas a resting bar in an
    // active one changes from clBtnText to clWindowText.
    const Case Cases[] = {
        {"disabled", With(Button, false, uhkHot, Style | Active), false, clGrayText},
        {"toolbar button", With(Button, true, uhkHot, Style | Active), false, clBtnText},
        {"menu bar, inactive application", With(Bar, true, uhkNone, Style), false, clGrayText},
        {"menu bar, active", With(Bar, true, uhkNone, Style | Active), false, clBtnText},
        {"flat menu bar, hot", With(Bar, true, uhkHot, Style | Active), true, clHighlightText},
        {"flat menu bar, inactive", With(Bar, true, uhkNone, Style), true, clGrayText},
        {"flat menu bar, resting", With(Bar, true, uhkNone, Style | Active), true, clWindowText},
        {"menu item, hot", With(MenuItem(), true, uhkHot, Active), false, clHighlightText},
        {"menu item, resting", With(MenuItem(), true, uhkNone, Active), false, clMenuText},
    };
    for (const Case& C : Cases) {
        // Set for every row, in both directions, since the row before may have left flat menus on.
        SetThemeManagerOption(umoFlatMenus, C.FlatMenus ? umoFlatMenusOn : umoFlatMenusAuto);
        EXPECT_EQ(Theme.GetItemTextColor(C.Info), C.Color) << C.Name;
    }
    SetThemeManagerOption(umoFlatMenus, umoFlatMenusAuto);
}

TEST_F(DefaultThemeAnswers, ImagesOfDownItemsShiftByOnePixel) {
    TUiItemInfo Info = ToolbarButton();
    EXPECT_EQ(Theme.GetImageShift(nullptr, Info, nullptr), (TPoint{0, 0}));
    Info.Checked = true;
    EXPECT_EQ(Theme.GetImageShift(nullptr, Info, nullptr), (TPoint{1, 1}));
    // Cleared before Pushed is set, so that each of the two states is shown to cause the shift
    // alone.
    Info.Checked = false;
    Info.Pushed = true;
    EXPECT_EQ(Theme.GetImageShift(nullptr, Info, nullptr), (TPoint{1, 1}));
    EXPECT_EQ(Theme.GetPopupShadowKind(), upsSystem);
}

TEST_F(DefaultThemeAnswers, TheFaceColourFollowsTheSystemDuringTheSecondPhaseOnly) {
    // Only the global is changed here. The theme goes on answering the colour it took earlier
    // until the right phase arrives.
    ToolbarFaceColor = 0x123456;
    for (std::uintptr_t Phase : {0u, 1u, 3u, 4u, 5u}) {
        TMessage Message{UIM_SYSCHANGE, Phase, 0, 0};
        Theme.Dispatch(Message);
        EXPECT_EQ(Theme.GetViewBackColor(uvtToolbar), clBtnFace) << Phase;
    }
    TMessage During{UIM_SYSCHANGE, uiPhaseDuring, 0, 0};
    Theme.Dispatch(During);
    EXPECT_EQ(Theme.GetViewBackColor(uvtToolbar), 0x123456);
    // The made-up colour must not be left behind: the manager's variables are updated first, then
    // the theme is told to take them over.
    ThemeManager().UpdateVariables();
    Theme.Dispatch(During);
}

// A plain TEST with a unique_ptr, because the theme has to die in the middle of the test.
TEST(DefaultThemeLife, ListensForSystemChangesWhileItLives) {
    TClassicLook Classic;
    auto Theme = std::make_unique<TUiDefaultTheme>("Test");
    ToolbarFaceColor = 0x345678;
    // Nothing is dispatched to the theme by hand, so the new colour can only arrive through the
    // manager's own broadcast.
    ThemeManager().SendSysChange();
    EXPECT_EQ(Theme->GetViewBackColor(uvtToolbar), 0x345678);
    Theme.reset();
    ThemeManager().UpdateVariables();
    ThemeManager().SendSysChange(); // would reach a freed theme if it were still listed
}

} // namespace
