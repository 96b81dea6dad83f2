// The classic themes' colours, metrics, view queries and shared objects, as tables of the five themes.
#include "tests/themes/win/ClassicTesting.h"

#include "platform/win/ImgList.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"

using namespace classictest;

namespace {

// An empty fixture of its own gives these tests a suite name of their own; Theme, Acquired and
// Pick come from the base.
class ClassicColors : public ClassicTheme {};
QUILL_CLASSIC_SUITE(ClassicColors);

TEST_P(ClassicColors, RegisteredUnderItsNameOverTheDefaultTheme) {
    // An ASSERT and not an EXPECT, because the next line dereferences Theme.
    ASSERT_NE(Theme, nullptr);
    EXPECT_EQ(Theme->Name(), ClassicNames[GetParam()]);
    EXPECT_NE(dynamic_cast<TUiDefaultTheme*>(Acquired), nullptr);
    // Per-theme tables list their values in the order Stripes, Acro, Monai, Roma, Wos, and Pick
    // takes the one for the current parameter. A table in another order would compare one theme
    // with another's value.
    const TPerTheme<TClass> Classes{TUiStripesTheme::StaticClass(), TUiAcroTheme::StaticClass(),
                                    TUiMonaiTheme::StaticClass(), TUiRomaTheme::StaticClass(),
                                    TUiWosTheme::StaticClass()};
    // Compares the exact class, where the cast above would accept any descendant of the default
    // theme.
    EXPECT_EQ(Acquired->ClassType(), Pick(Classes));
}

TEST_P(ClassicColors, FaceIsTheButtonFaceButWhiteInWos) {
    EXPECT_EQ(Theme->Face(), Is(Wos) ? TColor(0xFFFFFF) : clBtnFace);
    EXPECT_EQ(Theme->PanelColor(), NearestBlendedColor(clBtnFace, clWindow, 64));
    EXPECT_EQ(Theme->EdgeColor(), BlendColors(clBtnShadow, clBtnFace, 210));
}

// Walks the cached edge colour through a change of display depth: setting the flag alone, or
// sending the phase before, must leave the old value; the middle phase takes up the new one.
TEST_P(ClassicColors, EdgeIsThePlainShadowOnALowColourDisplayFromTheNextMiddlePhase) {
    const TColor Blended = Theme->EdgeColor();
    {
        TFlagScope Low(LowColorDisplay, true);
        TMessage Before{UIM_SYSCHANGE, uiPhaseBefore, 0, 0};
        Theme->Dispatch(Before);
        EXPECT_EQ(Theme->EdgeColor(), Blended) << "only the middle phase recomputes";
        TMessage During{UIM_SYSCHANGE, uiPhaseDuring, 0, 0};
        Theme->Dispatch(During);
        EXPECT_EQ(Theme->EdgeColor(), clBtnShadow);
    }
    // The flag is back to its former value once the inner block ends, but the theme still holds
    // the plain shadow, so a second middle phase is needed before the blend returns.
    TMessage During{UIM_SYSCHANGE, uiPhaseDuring, 0, 0};
    Theme->Dispatch(During);
    EXPECT_EQ(Theme->EdgeColor(), Blended);
}

// Expected view colours by name, resolved per theme.
enum TExpectedColor { Face, Panel, Menu, Window, ButtonFace };

TEST_P(ClassicColors, ViewBackgroundsByKind) {
    struct Row {
        TUiViewType ViewType;
        TPerTheme<TExpectedColor> Expected;
    };
    // Stripes and Monai give popup menus and chevron popups the menu colour, the other three the
    // window colour. For uvtPopupMenu, Acro picks Window and expects clWindow, while Monai picks
    // Menu and expects MenuBackColor. The last row has no view bits and falls back to the face.
    const Row Rows[] = {
        {uvtToolbar, {ButtonFace, ButtonFace, ButtonFace, ButtonFace, ButtonFace}},
        {uvtMenuBar, {ButtonFace, ButtonFace, ButtonFace, ButtonFace, ButtonFace}},
        {uvtPopupMenu, {Menu, Window, Menu, Window, Window}},
        {uvtListPopup, {Window, Window, Window, Window, Window}},
        {uvtToolBoxPopup, {Face, Window, Face, Window, Window}},
        {uvtChevronPopup, {Menu, Window, Menu, Window, Window}},
        {uvtDockPanelKind, {Panel, Panel, Panel, Panel, Panel}},
        {0, {Face, Face, Face, Face, Face}},
    };
    for (const Row& R : Rows) {
        // ButtonFace keeps this starting value. It is a separate entry from Face because the two
        // differ in Wos, whose face is white while its toolbars stay clBtnFace.
        TColor Expected = clBtnFace;
        switch (Pick(R.Expected)) {
        case Face:
            Expected = Theme->Face();
            break;
        case Panel:
            Expected = Theme->PanelColor();
            break;
        case Menu:
            Expected = MenuBackColor;
            break;
        case Window:
            Expected = clWindow;
            break;
        case ButtonFace:
            break;
        }
        EXPECT_EQ(Theme->GetViewBackColor(R.ViewType), Expected) << std::hex << R.ViewType;
    }
}

TEST_P(ClassicColors, FrameSizesByViewKind) {
    // Read from the system at run time, since the user's desktop settings decide the width of
    // window borders.
    const TPoint Resizable{::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME)};
    const TPoint Fixed{::GetSystemMetrics(SM_CXDLGFRAME), ::GetSystemMetrics(SM_CYDLGFRAME)};
    struct Row {
        TUiViewType ViewType;
        TPoint Usual;
        TPoint InAcro;
    };
    // Acro is one pixel thinner on the popup kinds only. A floating view takes the system's sizing
    // border when it is resizable and the dialog border when it is not; without uvtFloating the
    // same kinds have a fixed two pixels.
    const Row Rows[] = {
        {uvtListPopup, {2, 2}, {1, 1}},
        {uvtPopupMenu, {3, 3}, {2, 2}},
        {uvtToolBoxPopup, {3, 3}, {2, 2}},
        {uvtToolbar, {2, 2}, {2, 2}},
        {uvtToolbar | uvtFloating | uvtResizable, Resizable, Resizable},
        {uvtToolWindow | uvtFloating, Fixed, Fixed},
        {uvtDockPanelKind, {2, 2}, {2, 2}},
        {uvtDockPanelKind | uvtFloating | uvtResizable, Resizable, Resizable},
        {0, {0, 0}, {0, 0}},
    };
    for (const Row& R : Rows) {
        const TPoint Expected = Is(Acro) ? R.InAcro : R.Usual;
        const TPoint Size = Theme->GetViewFrameSize(R.ViewType);
        EXPECT_EQ(Size.X, Expected.X) << std::hex << R.ViewType;
        EXPECT_EQ(Size.Y, Expected.Y) << std::hex << R.ViewType;
    }
}

TEST_P(ClassicColors, MetricsAreTheFamilysWhateverTheVisualStyle) {
    // Pairs of metric index and expected value. The last three stand out of numeric order and
    // answer -1, as 35 and 50 do.
    const std::pair<int, int> IntMetrics[] = {{10, 12}, {20, 8},  {21, 3}, {30, 2},  {31, 0},  {32, 1},  {33, 2},
                                              {34, 3},  {35, -1}, {36, 1}, {37, 2},  {40, 6},  {50, -1}, {60, 1},
                                              {61, 2},  {62, 2},  {64, 4}, {65, 14}, {11, -1}, {63, -1}, {0, -1}};
    for (bool Styles : {false, true}) {
        // No system-change message follows the switch, so the answers below must already suit the
        // new flag when they are asked for.
        TFlagScope Scope(VisualStylesActive, Styles);
        for (const auto& [Index, Value] : IntMetrics)
            EXPECT_EQ(Theme->GetIntMetric(Index), Value) << Index;
        EXPECT_TRUE(Theme->GetBoolMetric(ubmEditInPopupKeepsImageColumn));
        EXPECT_TRUE(Theme->GetBoolMetric(ubmFrameTakesOwnColor));
        EXPECT_FALSE(Theme->GetBoolMetric(ubmPopupOverlapsParent));
        EXPECT_FALSE(Theme->GetBoolMetric(ubmEvenEditHeights));
        EXPECT_FALSE(Theme->GetBoolMetric(7));
        // The one metric here that depends on the flag: false for every theme in the first pass,
        // and in the second true for all but Stripes.
        EXPECT_EQ(Theme->GetBoolMetric(ubmThemePaintsDocks), Styles && !Is(Stripes)) << "styles " << Styles;
    }
    EXPECT_EQ(Theme->GetPopupShadowKind(), upsStrips);
}

TEST_P(ClassicColors, StripesChoosesItsOwnItemTextColoursTheOthersTheDefaultThemes) {
    struct Row {
        const char* Name;
        TUiItemInfo Info;
        TColor InStripes;
    };
    // The helpers return a ready item by value, and each case changes just the fields that matter
    // to it.
    TUiItemInfo DisabledSelected = MenuItem();
    DisabledSelected.Enabled = false;
    DisabledSelected.HoverKind = uhkDisabledSelected;
    TUiItemInfo Disabled = ToolbarButton();
    Disabled.Enabled = false;
    TUiItemInfo HotMenu = MenuItem();
    HotMenu.HoverKind = uhkHot;
    TUiItemInfo InactiveMenuBar = Item(uvtMenuBar, uioToolbarStyle);
    // The InStripes column is read only when Stripes is the parameter, so Theme->EdgeColor() in
    // the second row is then Stripes's own edge colour.
    const Row Rows[] = {
        {"disabled, selected from the keyboard", DisabledSelected, clBtnShadow},
        {"disabled", Disabled, Theme->EdgeColor()},
        {"toolbar button", ToolbarButton(), clBtnText},
        {"hot menu item", HotMenu, clHighlightText},
        {"menu bar of an inactive application", InactiveMenuBar, clGrayText},
        {"menu item", MenuItem(), clMenuText},
    };
    // A plain default theme, built directly and not acquired by name, supplies the expected
    // colours for the four themes other than Stripes.
    TUiDefaultTheme Default("Reference");
    for (const Row& R : Rows)
        EXPECT_EQ(Theme->GetItemTextColor(R.Info), Is(Stripes) ? R.InStripes : Default.GetItemTextColor(R.Info))
            << R.Name;
}

TEST_P(ClassicColors, SharedObjectsLiveExactlyWhileAnInstanceDoes) {
    // Pointers, so that the checks look at the live module of the theme class and not at a copy.
    const TPerTheme<TUiClassicModule*> Modules{&TUiStripesTheme::SharedObjects(), &TUiAcroTheme::SharedObjects(),
                                               &TUiMonaiTheme::SharedObjects(), &TUiRomaTheme::SharedObjects(),
                                               &TUiWosTheme::SharedObjects()};
    TUiClassicModule& Module = *Pick(Modules);
    const bool Textured = !Is(Roma) && !Is(Wos);
    // The release below can bring the count to zero only if the fixture holds the sole instance.
    // An instance left over from elsewhere would stop the test here.
    ASSERT_EQ(Module.Glyphs.InstanceCount(), 1);
    EXPECT_NE(Module.Glyphs.GlyphImageList(), nullptr);
    EXPECT_EQ(Module.PatternBitmap != nullptr, Textured);
    // Theme was obtained before this release, so nothing after it may use Theme; the module
    // reference stays usable.
    ReleaseTheme(Acquired);
    EXPECT_EQ(Module.Glyphs.InstanceCount(), 0);
    EXPECT_EQ(Module.Glyphs.GlyphImageList(), nullptr);
    EXPECT_EQ(Module.PatternBitmap, nullptr);
    // Also gives the fixture a live instance in Acquired again, in place of the released one.
    Acquired = AcquireTheme(ClassicNames[GetParam()]);
    EXPECT_EQ(Module.PatternBitmap != nullptr, Textured) << "made again with the next instance";
}

} // namespace
