// The dark-bar family's answers per theme: registration and shared objects, every metric, margins, padding and frame
// sizes, the lifted image of a hot item, view backgrounds, the cache as the screen shows it, and system changes.
#include "tests/themes/win/EMoneyTesting.h"

#include "platform/win/ImgList.h"
#include "toolbars/BarItem.h"
#include "toolbars/Ui.h"

#include <memory>

using namespace emoneytest;

namespace {

using EMoneyQueries = EMoneyFamily;
// The same fixture under a second name, which keeps these queries a suite of their own. The test
// parameter is an index into FamilyNames and so decides which of the two themes is current.
QUILL_EMONEY_SUITE(EMoneyQueries);

TEST_P(EMoneyQueries, RegisteredUnderItsNameWithSharedObjectsOfItsOwnModule) {
    // An assertion rather than an expectation, because the lines after it dereference the theme.
    ASSERT_NE(Theme, nullptr);
    EXPECT_EQ(Theme->Name(), FamilyNames[GetParam()]);
    EXPECT_EQ(Theme->Style().Name, std::string(FamilyNames[GetParam()]));
    const bool Eos = IsEos();
    // The two casts must give opposite answers, so neither theme may be derived from the other.
    EXPECT_EQ(dynamic_cast<TUiEosTheme*>(Theme) != nullptr, Eos);
    EXPECT_EQ(dynamic_cast<TUiEmoneyTheme*>(Theme) != nullptr, !Eos);
    TUiThemeModule& Own = Eos ? TUiEosTheme::SharedObjects() : TUiEmoneyTheme::SharedObjects();
    TUiThemeModule& Other = Eos ? TUiEmoneyTheme::SharedObjects() : TUiEosTheme::SharedObjects();
    EXPECT_EQ(Own.InstanceCount(), 1);
    ASSERT_NE(Own.GlyphImageList(), nullptr);
    // Shared objects exist only while a theme of that module does. With one family theme selected,
    // the other module must report no instances and no glyph list.
    EXPECT_EQ(Other.InstanceCount(), 0);
    EXPECT_EQ(Other.GlyphImageList(), nullptr);
}

// Does not use the fixture, so it has to register the modules itself and make its own selections.
// EMoney comes twice in the list: the second time its objects have already been freed and must be
// made anew.
TEST(EMoneyModules, SwitchingAwayFreesTheSharedObjectsAndSwitchingBackMakesThemAgain) {
    RegisterThemeModules();
    for (const char* Name : {"EMoney", "Eos", "EMoney"}) {
        SelectTheme(Name);
        EXPECT_EQ(CurrentThemeName(), Name);
        const bool Eos = std::string(Name) == "Eos";
        EXPECT_EQ(TUiEmoneyTheme::SharedObjects().InstanceCount(), Eos ? 0 : 1) << Name;
        EXPECT_EQ(TUiEosTheme::SharedObjects().InstanceCount(), Eos ? 1 : 0) << Name;
        EXPECT_EQ((Eos ? TUiEosTheme::SharedObjects() : TUiEmoneyTheme::SharedObjects()).GlyphImageList()->Count(),
                  CaptionGlyphCount);
    }
    // Leaving the family altogether must free the last module too, not only hand over from one to
    // the other.
    SelectTheme("Default");
    EXPECT_EQ(TUiEmoneyTheme::SharedObjects().GlyphImageList(), nullptr);
    EXPECT_EQ(TUiEosTheme::SharedObjects().GlyphImageList(), nullptr);
}

TEST_P(EMoneyQueries, IntegerMetricsAreTheSameInBothThemes) {
    struct MetricCase {
        int Index;
        int Expected;
    };
    // The entries expecting -1 are indices without a metric, chosen at both ends and next to known
    // ones, such as 38 after 37. Zero is a real answer, as for 32 and 64, and must not be confused
    // with -1.
    const MetricCase Cases[] = {{10, 12}, {20, 8},  {21, 3}, {30, 3},  {31, 1},  {32, 0},  {33, 8},  {34, 3},
                                {35, 7},  {36, 2},  {37, 2}, {40, 6},  {50, 5},  {60, 1},  {61, 2},  {62, 2},
                                {64, 0},  {65, 14}, {0, -1}, {11, -1}, {38, -1}, {63, -1}, {66, -1}, {100, -1}};
    for (const MetricCase& C : Cases)
        EXPECT_EQ(Theme->GetIntMetric(C.Index), C.Expected) << "index " << C.Index;
}

TEST_P(EMoneyQueries, BooleanMetricsShadowKindMarginsAndPadding) {
    for (int Index = 0; Index <= 8; ++Index)
        EXPECT_EQ(Theme->GetBoolMetric(Index), Index == 3) << "index " << Index;
    EXPECT_EQ(Theme->GetPopupShadowKind(), upsStrips);
    struct MarginCase {
        int Id;
        TUiMargins Expected;
    };
    const MarginCase Cases[] = {
        {upmToolbarItem, {2, 2, 2, 2}}, {upmMenuItem, {0, 0, 0, 0}}, {upmStatusPane, {3, 3, 1, 1}}, {7, {0, 0, 0, 0}}};
    for (const MarginCase& C : Cases) {
        // Starts with nines so that a side left unwritten shows up. The unknown id 7 must
        // therefore write zeros and not just return.
        TUiMargins M{9, 9, 9, 9};
        Theme->GetPartMargins(C.Id, M);
        EXPECT_EQ(M, C.Expected) << "id " << C.Id;
    }
    for (TUiViewType ViewType : {uvtToolbar | uvtFloating, uvtPopupMenu, uvtDockPanelKind, TUiViewType{0}}) {
        TUiMargins M{9, 9, 9, 9};
        Theme->GetViewPadding(ViewType, M);
        EXPECT_EQ(M, TUiMargins{}) << std::hex << ViewType;
    }
}

TEST_P(EMoneyQueries, FrameSizesByViewKindPopupMenusToo) {
    // A floating view takes the system's frame width less one pixel, using the sizing frame when
    // it is resizable and the dialog frame otherwise.
    const TPoint Resizable{::GetSystemMetrics(SM_CXFRAME) - 1, ::GetSystemMetrics(SM_CYFRAME) - 1};
    const TPoint Fixed{::GetSystemMetrics(SM_CXDLGFRAME) - 1, ::GetSystemMetrics(SM_CYDLGFRAME) - 1};
    struct FrameCase {
        TUiViewType ViewType;
        TPoint Expected;
    };
    // The popup kinds are decided before the floating and resizable flags: the chevron popup
    // carries both and still gets 2 by 2. A view type of 0 matches no kind and has no frame.
    const FrameCase Cases[] = {
        {uvtToolbar, {2, 2}},
        {uvtMenuBar, {2, 2}},
        {uvtDockPanelKind, {2, 2}},
        {uvtToolbar | uvtFloating | uvtResizable, Resizable},
        {uvtToolWindow | uvtFloating, Fixed},
        {uvtDockPanelKind | uvtFloating | uvtResizable, Resizable},
        {uvtPopupMenu, {2, 2}},
        {uvtListPopup, {2, 2}},
        {uvtChevronPopup | uvtFloating | uvtResizable, {2, 2}},
        {0, {0, 0}},
    };
    for (const FrameCase& C : Cases)
        EXPECT_EQ(Theme->GetViewFrameSize(C.ViewType), C.Expected) << std::hex << C.ViewType;
}

// The lift is one pixel up and to the left and needs a hot, enabled, unchecked item. Pushing
// cancels it unless the item's popup is open, which is why the pushed case appears twice.
TEST_P(EMoneyQueries, AHotImageIsLiftedUnlessCheckedPushedOrDrawnByItsOwnList) {
    TImageList Plain(nullptr, 16, 16);
    TBarCustomImageList StateList(nullptr);
    struct ShiftCase {
        const char* Name;
        bool Enabled, Pushed, Checked, PopupParent;
        std::uint8_t Hover;
        TPoint Expected;
    };
    const ShiftCase Cases[] = {
        {"resting", true, false, false, false, uhkNone, {0, 0}},
        {"hot", true, false, false, false, uhkHot, {-1, -1}},
        {"hot and pushed", true, true, false, false, uhkHot, {0, 0}},
        {"hot, pushed, its popup open", true, true, false, true, uhkHot, {-1, -1}},
        {"hot and checked", true, false, true, false, uhkHot, {0, 0}},
        {"hot but disabled", false, false, false, false, uhkHot, {0, 0}},
    };
    for (const ShiftCase& C : Cases) {
        TUiItemInfo Info = ToolbarButton();
        Info.Enabled = C.Enabled;
        Info.Pushed = C.Pushed;
        Info.Checked = C.Checked;
        Info.IsPopupParent = C.PopupParent;
        Info.HoverKind = C.Hover;
        EXPECT_EQ(Theme->GetImageShift(nullptr, Info, &Plain), C.Expected) << C.Name;
        // With this list type the answer is zero in all the cases, even for the hot item that is
        // lifted with a plain list.
        EXPECT_EQ(Theme->GetImageShift(nullptr, Info, &StateList), (TPoint{0, 0})) << C.Name << ", state list";
    }
}

TEST_P(EMoneyQueries, EveryViewIsTheOneDarkBarColourButListPopups) {
    const TColor Bar = Pick<TColor>(0x5B5B5B, 0x708080);
    for (TUiViewType ViewType :
         {uvtMenuBar, uvtToolbar, uvtToolWindow | uvtFloating, uvtPopupMenu, uvtChevronPopup, uvtDockPanelKind})
        EXPECT_EQ(Theme->GetViewBackColor(ViewType), Bar) << std::hex << ViewType;
    // These two answers are symbolic system colours, not resolved values, so the comparison is
    // with the constants themselves.
    EXPECT_EQ(Theme->GetViewBackColor(uvtListPopup), clWindow);
    EXPECT_EQ(Theme->GetViewBackColor(0), clBtnFace);

    TUiItemInfo Resting = MenuItem();
    EXPECT_EQ(Theme->GetItemBackColor(Resting), Bar);
    TUiItemInfo Selected = ToolbarButton();
    Selected.Enabled = false;
    Selected.HoverKind = uhkDisabledSelected;
    EXPECT_EQ(Theme->GetItemBackColor(Selected), clRed) << "the disabled-hot row";
    EXPECT_EQ(Theme->GetItemTextColor(Selected), clGreen);
    // An opaque toolbar shows no frame of that row as the button shadow.
    Selected.ViewType = uvtToolbar | uvtItemTransparencyOff;
    // The same rule that the opaque toolbar case of the button painting test sees at the button's
    // corner.
    EXPECT_EQ(Theme->GetButtonColor(Selected, TUiColorKind::Frame), clBtnShadow);
}

TEST_P(EMoneyQueries, TheScreenShowsTheCacheAsFixedColoursAndTheEdgeColoursExactly) {
    // Computes the table afresh from the palette, so that the theme's stored colours are compared
    // with an independent result.
    const TUiEMoneyColors Computed = EMoneyColorTable(Theme->Style().Palette);
    HDC Screen = ::GetDC(nullptr);
    for (std::size_t I = 0; I < uccEntryCount; ++I) {
        const TColor C = Computed.Cache.Common[I];
        // clNone means no colour and must be kept as it is, since mapping it to the nearest screen
        // colour would turn it into a real one. Where the screen can show a colour exactly, the
        // mapping changes nothing.
        const TColor Expected = C == clNone ? clNone : static_cast<TColor>(::GetNearestColor(Screen, C));
        EXPECT_EQ(Theme->Colors()[I], Expected) << "entry " << I;
    }
    ::ReleaseDC(nullptr, Screen);
    // Compared without the screen mapping, so the edge colours must be stored just as computed.
    EXPECT_EQ(Theme->ExtraColors().Cache.Edges, Computed.Cache.Edges);
}

// Counts recomputations without changing them. Construction is not counted, because a virtual call
// made by a base constructor does not reach this override.
class TCountingTheme : public TUiEosTheme {
public:
    using TUiEosTheme::TUiEosTheme;
    void UpdateColors() override {
        ++Updates;
        TUiEosTheme::UpdateColors();
    }
    int Updates = 0;
};

// A face no scheme has.
TColor GreenFace(TColor Color) noexcept {
    // 15 is the system index of the button face, so this turns clBtnFace green and resolves other
    // system colours as usual.
    return (Color & 0xFF) == 15 ? 0x00C000 : SysColorToRGB(Color);
}

TEST(EMoneyModules, OnlyTheMiddlePhaseOfASystemChangeRecomputesAndTheSchemeChangesNothing) {
    TCountingTheme Theme("Counting");
    // A copy, not a reference, since the theme's own table may be rewritten by the recomputation
    // that follows.
    const TUiColorTable Before = Theme.Colors();
    // Installed after the theme is built, so only a later recomputation can see the green face.
    // The previous hook is kept because it is global state that other tests depend on.
    const TColorToRGBHook Saved = SetColorToRGBHook(&GreenFace);
    for (std::uintptr_t Phase : {uiPhaseBefore, uiPhaseAfter, uiPhaseAppActivated, uiPhaseAppDeactivated}) {
        TMessage Message{UIM_SYSCHANGE, Phase, 0, 0};
        Theme.Dispatch(Message);
    }
    EXPECT_EQ(Theme.Updates, 0);
    TMessage During{UIM_SYSCHANGE, uiPhaseDuring, 0, 0};
    Theme.Dispatch(During);
    // Put back before the expectations, which need only the recorded count and tables.
    SetColorToRGBHook(Saved);
    EXPECT_EQ(Theme.Updates, 1);
    // The recomputation did run, as the count shows, and still gave the same table, so the colours
    // do not depend on the system's button face.
    EXPECT_EQ(Theme.Colors(), Before);
}

} // namespace
