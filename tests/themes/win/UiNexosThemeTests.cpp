// The Nexos family's answers and life: the metrics, margins, frame sizes and image shifts of each theme, the colours
// of its views, the snapped table beside its exact edge colours, the registration in the modules' places, the shared
// glyphs and gradient scanline that live exactly while an instance does, and the colours that only the middle phase
// of a system change (or a new instance) recomputes from the options.
#include "tests/themes/win/NexosTesting.h"

#include "platform/win/ImgList.h"
#include "toolbars/BarItem.h"
#include "toolbars/Ui.h"
#include "toolbars/UiUtils.h"

using namespace nexostest;

namespace {

using NexosQueries = NexosPaint;
// The same fixture as in the item tests, under a second name, so that the two groups are separate
// suites, each instantiated for both themes.
INSTANTIATE_TEST_SUITE_P(Themes, NexosQueries, BothThemes(), ThemeNameOf);

// Both themes must give the same numbers. An index the theme does not know, such as 11 between
// known ones or 100 beyond them, is answered with -1 and not with 0, which is a real value for 32
// and 64.
TEST_P(NexosQueries, IntegerMetrics) {
    struct MetricCase {
        int Index;
        int Value;
    };
    const MetricCase Cases[] = {
        {10, 12}, {20, 8}, {21, 3}, {30, 3}, {31, 1}, {32, 0}, {33, 8},  {34, 3},  {35, 3},  {36, 2},   {37, 2},
        {40, 6},  {50, 5}, {60, 1}, {61, 2}, {62, 2}, {64, 0}, {65, 14}, {11, -1}, {63, -1}, {100, -1}, {0, -1},
    };
    for (const MetricCase& C : Cases)
        EXPECT_EQ(Theme->GetIntMetric(C.Index), C.Value) << "index " << C.Index;
}

TEST_P(NexosQueries, BooleanMetricsAndShadowKind) {
    // The comparison on the right is itself the expected answer: true for one index of the nine
    // and false for the others.
    for (int Index = 0; Index <= 8; ++Index)
        EXPECT_EQ(Theme->GetBoolMetric(Index), Index == ubmEditInPopupKeepsImageColumn) << "index " << Index;
    EXPECT_EQ(Theme->GetPopupShadowKind(), upsStrips);
}

TEST_P(NexosQueries, PartMarginsAndViewPadding) {
    struct MarginCase {
        int Id;
        TUiMargins Expected;
    };
    const MarginCase Cases[] = {
        {upmToolbarItem, {2, 2, 2, 2}}, {upmStatusPane, {3, 3, 1, 1}}, {upmMenuItem, {}}, {7, {}}};
    for (const MarginCase& C : Cases) {
        // The nines make an untouched result visible. Even for a part without margins, or for the
        // unknown id 7, the theme must write zeros instead of leaving the caller's values.
        TUiMargins M{9, 9, 9, 9};
        Theme->GetPartMargins(C.Id, M);
        EXPECT_EQ(M, C.Expected) << "id " << C.Id;
    }
    for (TUiViewType ViewType : {uvtToolbar, uvtPopupMenu, uvtDockPanelKind}) {
        TUiMargins M{9, 9, 9, 9};
        Theme->GetViewPadding(ViewType, M);
        EXPECT_EQ(M, TUiMargins{}) << std::hex << ViewType;
    }
}

// A docked view has a fixed frame of 2. A floating one follows the system, one pixel less than its
// sizing frame if it can be resized and than its dialog frame if not, so a system frame of 4 gives
// 3. A view type of 0 has no frame.
TEST_P(NexosQueries, ViewFrameSizes) {
    const TPoint Sizing{::GetSystemMetrics(SM_CXFRAME) - 1, ::GetSystemMetrics(SM_CYFRAME) - 1};
    const TPoint Dialog{::GetSystemMetrics(SM_CXDLGFRAME) - 1, ::GetSystemMetrics(SM_CYDLGFRAME) - 1};
    struct FrameCase {
        TUiViewType ViewType;
        TPoint Expected;
    };
    const FrameCase Cases[] = {
        {uvtToolbar, {2, 2}},
        {uvtMenuBar, {2, 2}},
        {uvtToolbar | uvtFloating | uvtResizable, Sizing},
        {uvtToolWindow | uvtFloating, Dialog},
        {uvtPopupMenu, {2, 2}},
        {uvtListPopup, {2, 2}},
        {uvtDockPanelKind, {2, 2}},
        {uvtDockPanelKind | uvtFloating | uvtResizable, Sizing},
        {0, {0, 0}},
    };
    for (const FrameCase& C : Cases)
        EXPECT_EQ(Theme->GetViewFrameSize(C.ViewType), C.Expected) << std::hex << C.ViewType;
}

// Being pressed cancels the raise, except while the item's popup is open; being checked cancels it
// too. The same cases are asked with a TBarCustomImageList, for which the answer is no shift even
// when hot.
TEST_P(NexosQueries, AHotImageIsRaisedUnlessPressedCheckedOrDrawnByItsList) {
    TImageList Images(nullptr, 16, 16);
    TBarCustomImageList StateImages(nullptr);
    struct ShiftCase {
        const char* Name;
        bool Pushed, Checked, PopupParent;
        std::uint8_t Hover;
        TPoint Expected;
    };
    const ShiftCase Cases[] = {
        {"hot", false, false, false, uhkHot, {-1, -1}},
        {"at rest", false, false, false, uhkNone, {0, 0}},
        {"pressed", true, false, false, uhkHot, {0, 0}},
        {"pressed with its popup open", true, false, true, uhkHot, {-1, -1}},
        {"checked", false, true, false, uhkHot, {0, 0}},
    };
    for (const ShiftCase& C : Cases) {
        TUiItemInfo Item = ToolbarButton();
        Item.Pushed = C.Pushed;
        Item.Checked = C.Checked;
        Item.IsPopupParent = C.PopupParent;
        Item.HoverKind = C.Hover;
        EXPECT_EQ(Theme->GetImageShift(nullptr, Item, &Images), C.Expected) << C.Name;
        // The parentheses around the point are needed: the preprocessor does not group by braces,
        // so the comma inside them would split the macro's argument in two.
        EXPECT_EQ(Theme->GetImageShift(nullptr, Item, &StateImages), (TPoint{0, 0})) << C.Name;
    }
}

TEST_P(NexosQueries, ViewColours) {
    EXPECT_EQ(Theme->GetViewBackColor(uvtMenuBar), Pick<TColor>(0xF7F7F7, 0xF4F4F4));
    EXPECT_EQ(Theme->GetViewBackColor(uvtToolbar), Pick<TColor>(0xF7F7F7, 0xF4F4F4));
    EXPECT_EQ(Theme->GetViewBackColor(uvtPopupMenu), Pick<TColor>(0xF7F7F7, 0xFFFFFF));
    // A list popup answers with the system colour's own constant, not with a resolved RGB value,
    // so the comparison is made without Sys.
    EXPECT_EQ(Theme->GetViewBackColor(uvtListPopup), clWindow);
    EXPECT_EQ(Theme->GetViewBackColor(uvtDockPanelKind), Pick<TColor>(0xF7F7F7, 0xFFFFFF));
    // A resting item of a popup menu has no fill: the view's colour shows.
    EXPECT_EQ(Theme->GetItemBackColor(MenuItem()), Theme->GetViewBackColor(uvtPopupMenu));
    TUiItemInfo Hot = MenuItem();
    Hot.HoverKind = uhkHot;
    EXPECT_EQ(Theme->GetItemBackColor(Hot), Accent());
    EXPECT_EQ(Theme->GetItemTextColor(Hot), White);
}

// The table is computed again as if the display had few colours and must come out as before. The
// edge colours are then read from that second computation and must still have their exact values.
TEST_P(NexosQueries, TheTableIsSnappedTheEdgeColoursStayExactOnALowColourDisplay) {
    const TUiColorTable Before = Theme->Colors();
    const bool Saved = LowColorDisplay;
    LowColorDisplay = true;
    Theme->UpdateColors();
    // The flag is global, so it goes back right after the one call that needs it, before any
    // expectation is checked.
    LowColorDisplay = Saved;
    for (std::size_t I = 0; I < uccEntryCount; ++I) {
        EXPECT_EQ(Theme->Colors()[I], Before[I]) << "entry " << I;
        // A system colour must have been resolved by the time it is in the table; clNone, meaning
        // no colour, is the one special value allowed to remain.
        EXPECT_TRUE(Before[I] == clNone || !IsSystemColor(Before[I])) << "entry " << I << " is snapped";
    }
    EXPECT_EQ(Theme->EdgeColor(uceToolbarEdgeColor), GreyA0);
    EXPECT_EQ(Theme->EdgeColor(uceEditFrameColor), EditFrame);
    EXPECT_EQ(Theme->EdgeColor(uceToolbarLightColor), 0xE0E0E0);
    EXPECT_EQ(Theme->NexosColors().Cache.Common, Theme->Colors()) << "one table, the snapped one";
}

TEST(NexosRegistration, BothThemesRegisterInTheirModulesPlaces) {
    RegisterThemeModules();
    const char* Order[] = {"Stripes", "OfficeXP", "Xito",   "Acro",   "Athen", "EMoney",
                           "Eos",     "Monai",    "Nexos3", "Nexos4", "Roma",  "Wos"};
    // Comparing each name with the one before it is enough: eleven strict steps fix the order of
    // all twelve, while other themes may stand between them.
    for (std::size_t I = 1; I < std::size(Order); ++I)
        EXPECT_LT(FindThemeIndex(Order[I - 1]), FindThemeIndex(Order[I])) << Order[I - 1] << " before " << Order[I];
    // The odd spelling is deliberate, as names must be found whatever their case. Each acquired
    // theme is released below, because the module test expects to start without instances.
    TUiTheme* Nexos3 = AcquireTheme("NEXOS3");
    TUiTheme* Nexos4 = AcquireTheme("nexos4");
    EXPECT_NE(dynamic_cast<TUiNexos3Theme*>(Nexos3), nullptr);
    EXPECT_NE(dynamic_cast<TUiNexos4Theme*>(Nexos4), nullptr);
    ReleaseTheme(Nexos3);
    ReleaseTheme(Nexos4);
}

// A striped toolbar and a pushed button of the current theme, as painted.
std::vector<TColor> Probe(TUiTheme* Theme) {
    TPaintSurface Paint(24, 40);
    Theme->PaintBackground(&Paint.Canvas, {}, {0, 0, 24, 12}, {0, 0, 24, 12}, 0xF4F4F4, false, uvtToolbar);
    TUiItemInfo Pushed = ToolbarButton();
    Pushed.Pushed = true;
    Theme->PaintItemButton(&Paint.Canvas, {0, 12, 24, 40}, Pushed);
    std::vector<TColor> Column;
    // One column through the middle runs over the background in rows 0 to 11 and the button in
    // rows 12 to 39, so both kinds of gradient enter the comparison.
    for (int Y = 0; Y < 40; ++Y)
        Column.push_back(Paint.At(12, Y));
    return Column;
}

// The order matters here: nothing exists before the first selection, switching to Nexos3 must
// bring Nexos4's count to zero, and switching back must rebuild glyphs and scanline. Equal probes
// show that the rebuilt objects serve as well as the first ones.
TEST(NexosModule, SwitchingAwayFreesTheSharedObjectsAndSwitchingBackMakesThemAgain) {
    RegisterThemeModules();
    TUiGradientThemeModule& Module = TUiNexos4Theme::SharedObjects();
    ASSERT_EQ(Module.Glyphs.InstanceCount(), 0);
    EXPECT_EQ(Module.Glyphs.GlyphImageList(), nullptr);
    EXPECT_EQ(Module.GradientBitmap, nullptr);

    SelectTheme("Nexos4");
    ASSERT_EQ(Module.Glyphs.InstanceCount(), 1);
    ASSERT_NE(Module.Glyphs.GlyphImageList(), nullptr);
    ASSERT_NE(Module.GradientBitmap, nullptr);
    TUiTheme* First = AcquireTheme("Nexos4");
    const std::vector<TColor> FirstPaint = Probe(First);
    // The reference must be given up before the switch, or it could keep the instance alive when
    // the count is expected to be zero. The probed colours are a copy and stay valid.
    ReleaseTheme(First);

    SelectTheme("Nexos3");
    EXPECT_EQ(Module.Glyphs.InstanceCount(), 0);
    EXPECT_EQ(Module.Glyphs.GlyphImageList(), nullptr);
    EXPECT_EQ(Module.GradientBitmap, nullptr) << "the scanline goes with the last instance";
    // Nexos3 draws its gradients band by band: its module has glyphs and no scanline.
    EXPECT_EQ(TUiNexos3Theme::SharedObjects().Glyphs.InstanceCount(), 1);
    EXPECT_EQ(TUiNexos3Theme::SharedObjects().GradientBitmap, nullptr);

    SelectTheme("Nexos4");
    EXPECT_EQ(TUiNexos3Theme::SharedObjects().Glyphs.InstanceCount(), 0);
    ASSERT_NE(Module.GradientBitmap, nullptr);
    EXPECT_EQ(Module.Glyphs.GlyphImageList()->Count(), CaptionGlyphCount);
    TUiTheme* Again = AcquireTheme("Nexos4");
    EXPECT_EQ(Probe(Again), FirstPaint) << "the second instance paints like the first";
    ReleaseTheme(Again);
    // Selecting another theme at the end lets the last Nexos4 instance go, which the cleared
    // scanline confirms, and leaves no Nexos theme selected for later tests.
    SelectTheme("Default");
    EXPECT_EQ(Module.GradientBitmap, nullptr);
}

// A shadow no scheme has, to see the theme follow a change of the system colours.
TColor GreenShadow(TColor Color) noexcept {
    // The low byte alone decides: a colour with 16 there becomes 0x006000, and the rest are
    // resolved in the usual way.
    return (Color & 0xFF) == 16 ? 0x006000 : SysColorToRGB(Color);
}

TEST(NexosModule, OnlyTheMiddlePhaseOfASystemChangeRecomputesTheColours) {
    TOptionsGuard Guard;
    TUiNexos3Theme Theme("Counting");
    // This has to be a copy. The theme rewrites its table later, and a reference would compare the
    // table with itself.
    const TUiColorTable First = Theme.Colors();
    const std::size_t DisabledHotText = ButtonItemSlot(TUiButtonState::DisabledHot, TUiColorKind::Text);
    const std::size_t InactiveCaption = FloatWindowSlot(1, TUiWindowColorKind::CaptionFill);
    Nexos3Options().AccentBlue = false;
    // The option and the system colour are both changed before any message goes out, so a
    // recomputation in one of the four other phases would show in the table.
    const TColorToRGBHook Saved = SetColorToRGBHook(&GreenShadow);
    for (std::uintptr_t Phase : {uiPhaseBefore, uiPhaseAfter, uiPhaseAppActivated, uiPhaseAppDeactivated}) {
        TMessage Message{UIM_SYSCHANGE, Phase, 0, 0};
        Theme.Dispatch(Message);
    }
    EXPECT_EQ(Theme.Colors(), First);
    TMessage During{UIM_SYSCHANGE, uiPhaseDuring, 0, 0};
    Theme.Dispatch(During);
    // The two entries check separate sources: this one follows the hooked system colour, the next
    // one the option.
    EXPECT_EQ(Theme.Colors()[DisabledHotText], Sys(MixColors(0x006000, clWindow, 90))) << "the new shadow";
    EXPECT_EQ(Theme.Colors()[InactiveCaption], 0xA8A8A8) << "the grey accent the option asks for";
    // The hook is global and must be put back, and it must happen before the last message, so that
    // the recomputation sees the original shadow and the table can match its first state.
    SetColorToRGBHook(Saved);
    Nexos3Options().AccentBlue = true;
    Theme.Dispatch(During);
    EXPECT_EQ(Theme.Colors(), First) << "the same colours again: nothing else changes them";
}

} // namespace
