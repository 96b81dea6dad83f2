// The Xito family's answers and life: the metrics of each theme, the answers it shares with OfficeXP, the tones
// computed beside the table, the registration in the modules' places, the shared glyphs and gradient scanline that
// live exactly while an instance does, and the colours that only the middle phase of a system change recomputes.
#include "tests/themes/win/XitoTesting.h"

#include "platform/win/ImgList.h"
#include "themes/UiOfficeXPTheme.h"
#include "toolbars/Ui.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"

using namespace xitotest;

namespace {

using XitoQueries = XitoPaint;
// The alias gives the shared fixture a second name, and googletest groups parameterised tests by
// the name written in TEST_P, so this line runs the XitoQueries tests of this file and no others
// based on XitoPaint.
INSTANTIATE_TEST_SUITE_P(Themes, XitoQueries, BothThemes(), ThemeNameOf);

TEST_P(XitoQueries, IntegerMetrics) {
    // One index with the answer of each theme. Index 35 is the one place where the columns differ,
    // 7 for Xito and 3 for Athen, and Pick chooses the column by the test's parameter.
    struct MetricCase {
        int Index;
        int Xito, Athen;
    };
    // Indexes 0, 38 and 66 expect -1, the answer for an index that has no metric; it has to stay
    // distinct from 0, which 32 and 64 give as a real measure.
    const MetricCase Cases[] = {
        {10, 12, 12}, {20, 8, 8}, {21, 3, 3}, {30, 3, 3},   {31, 1, 1},  {32, 0, 0},   {33, 8, 8},
        {34, 3, 3},   {35, 7, 3}, {36, 2, 2}, {37, 2, 2},   {40, 6, 6},  {50, 5, 5},   {60, 1, 1},
        {61, 2, 2},   {62, 2, 2}, {64, 0, 0}, {65, 14, 14}, {0, -1, -1}, {38, -1, -1}, {66, -1, -1},
    };
    for (const MetricCase& C : Cases)
        EXPECT_EQ(Theme->GetIntMetric(C.Index), Pick(C.Xito, C.Athen)) << "index " << C.Index;
}

TEST_P(XitoQueries, BooleanMetricsAndShadowKind) {
    // The right-hand side is itself a comparison, so exactly one index of the nine expects true
    // and the other eight expect false.
    for (int Index = 0; Index <= 8; ++Index)
        EXPECT_EQ(Theme->GetBoolMetric(Index), Index == ubmEditInPopupKeepsImageColumn) << "index " << Index;
    EXPECT_EQ(Theme->GetPopupShadowKind(), upsStrips);
}

TEST_P(XitoQueries, FramesMarginsAndTheLiftedHotImageAreOfficeXPs) {
    // The expected values come from a live OfficeXP instance instead of literals, so a change to
    // that theme's frames or margins is expected of this family too.
    TUiOfficeXPTheme OfficeXP("Reference");
    for (TUiViewType ViewType : {uvtToolbar, uvtMenuBar | uvtFloating | uvtResizable, uvtPopupMenu, uvtListPopup,
                                 uvtDockPanelKind, TUiViewType{0}})
        EXPECT_EQ(Theme->GetViewFrameSize(ViewType), OfficeXP.GetViewFrameSize(ViewType)) << std::hex << ViewType;
    for (int Id : {upmToolbarItem, upmMenuItem, upmStatusPane}) {
        // Filled with 9s first, so a margin that the call left unwritten would show up as a
        // difference from OfficeXP's, unless that one were 9 as well.
        TUiMargins Mine{9, 9, 9, 9};
        TUiMargins Theirs;
        Theme->GetPartMargins(Id, Mine);
        OfficeXP.GetPartMargins(Id, Theirs);
        EXPECT_EQ(Mine, Theirs) << "id " << Id;
    }
    TImageList Images(nullptr, 16, 16);
    TUiItemInfo Hot = ToolbarButton();
    Hot.HoverKind = uhkHot;
    // The hot button's image moves one pixel left and one pixel up.
    EXPECT_EQ(Theme->GetImageShift(nullptr, Hot, &Images), (TPoint{-1, -1}));
}

TEST_P(XitoQueries, TheTonesBesideTheTable) {
    // Worked out from the system colours in force, so the test holds under whatever scheme the
    // desktop uses.
    const TColor Shade = NearestBlendedColor(clBtnShadow, clBtnFace, 48);
    EXPECT_EQ(Theme->SeparatorShade(), Shade);
    // Athen's shadow is blended from the separator shade and so follows it, while Xito's is a
    // fixed grey. The braces make that constant a TColor, because Pick deduces one type from both
    // arguments.
    EXPECT_EQ(Theme->FrameShadow(), Pick(TColor{0xB0B0B0}, NearestBlendedColor(clBtnShadow, Shade, 64)));
}

TEST_P(XitoQueries, ALowColourDisplaySnapsTheSamePalette) {
    // An object of its own and not a reference, so the comparison below is with the colours from
    // before the recomputation.
    const TUiColorTable Before = Theme->Colors();
    const bool Saved = LowColorDisplay;
    // The flag is global, so it is raised for UpdateColors alone and put back before any
    // expectation runs.
    LowColorDisplay = true;
    Theme->UpdateColors();
    LowColorDisplay = Saved;
    for (std::size_t I = 0; I < uccEntryCount; ++I) {
        EXPECT_EQ(Theme->Colors()[I], Before[I]) << "entry " << I;
        EXPECT_TRUE(Before[I] == clNone || !IsSystemColor(Before[I])) << "entry " << I << " is snapped";
    }
}

TEST(XitoRegistration, BothThemesRegisterInTheirModulesPlaces) {
    RegisterThemeModules();
    const char* Order[] = {"Stripes", "OfficeXP", "Xito", "Acro", "Athen", "Monai", "Roma", "Wos"};
    // Comparing neighbours is enough to prove the whole order, and it leaves room for other themes
    // registered in between.
    for (std::size_t I = 1; I < std::size(Order); ++I)
        EXPECT_LT(FindThemeIndex(Order[I - 1]), FindThemeIndex(Order[I])) << Order[I - 1] << " before " << Order[I];
    // The odd capitals are deliberate test input: the lookup by name has to ignore case.
    TUiTheme* Xito = AcquireTheme("xito");
    TUiTheme* Athen = AcquireTheme("ATHEN");
    EXPECT_NE(dynamic_cast<TUiXitoTheme*>(Xito), nullptr);
    EXPECT_NE(dynamic_cast<TUiAthenTheme*>(Athen), nullptr);
    // Each acquired theme is handed back, since an instance left alive would keep its module's
    // count above the zero that the next test starts from.
    ReleaseTheme(Xito);
    ReleaseTheme(Athen);
}

// The bar gradient of the current theme, as painted.
std::vector<TColor> BarColumn(TUiTheme* Theme) {
    // The surface is as tall as the bar, and one pixel is read from each row at x = 1, which gives
    // 26 colours from top to bottom that can be compared as a whole.
    TPaintSurface Paint(4, 26);
    Theme->PaintBackground(&Paint.Canvas, {}, {0, 0, 4, 26}, {0, 0, 4, 26}, clRed, false, uvtToolbar);
    std::vector<TColor> Column;
    for (int Y = 0; Y < 26; ++Y)
        Column.push_back(Paint.At(1, Y));
    return Column;
}

TEST(XitoModule, SwitchingAwayFreesTheSharedObjectsAndSwitchingBackMakesThemAgain) {
    RegisterThemeModules();
    TUiGradientThemeModule& Module = TUiXitoTheme::SharedObjects();
    // The rest of the test counts from zero, so it stops here if some theme of this module is
    // still alive.
    ASSERT_EQ(Module.Glyphs.InstanceCount(), 0);
    EXPECT_EQ(Module.Glyphs.GlyphImageList(), nullptr);
    EXPECT_EQ(Module.GradientBitmap, nullptr);

    SelectTheme("Xito");
    ASSERT_EQ(Module.Glyphs.InstanceCount(), 1);
    ASSERT_NE(Module.Glyphs.GlyphImageList(), nullptr);
    ASSERT_NE(Module.GradientBitmap, nullptr);
    TUiTheme* First = AcquireTheme("Xito");
    const std::vector<TColor> FirstBar = BarColumn(First);
    // Released before the switch, or the count could not fall to zero below. The colours were
    // copied into FirstBar and outlive the theme.
    ReleaseTheme(First);

    SelectTheme("OfficeXP");
    EXPECT_EQ(Module.Glyphs.InstanceCount(), 0);
    EXPECT_EQ(Module.Glyphs.GlyphImageList(), nullptr);
    EXPECT_EQ(Module.GradientBitmap, nullptr) << "the scanline goes with the last instance";

    SelectTheme("Xito");
    ASSERT_NE(Module.GradientBitmap, nullptr);
    EXPECT_EQ(Module.Glyphs.GlyphImageList()->Count(), CaptionGlyphCount);
    TUiTheme* Again = AcquireTheme("Xito");
    EXPECT_EQ(BarColumn(Again), FirstBar) << "the second instance paints like the first";
    ReleaseTheme(Again);
    SelectTheme("Default");
    EXPECT_EQ(Module.GradientBitmap, nullptr);

    // Athen's bars are drawn row by row: its module has no scanline.
    SelectTheme("Athen");
    EXPECT_EQ(TUiAthenTheme::SharedObjects().Glyphs.InstanceCount(), 1);
    EXPECT_EQ(TUiAthenTheme::SharedObjects().GradientBitmap, nullptr);
    SelectTheme("Default");
    EXPECT_EQ(TUiAthenTheme::SharedObjects().Glyphs.InstanceCount(), 0);
}

// A face and shadow no scheme has, to see the theme follow a change of the system colours.
TColor GreenScheme(TColor Color) noexcept {
    // The low byte of a system colour is its Windows index: 15 is the button face and 16 the
    // button shadow. Other colours keep their usual conversion.
    switch (Color & 0xFF) {
    case 15:
        return 0x00C000;
    case 16:
        return 0x006000;
    default:
        return SysColorToRGB(Color);
    }
}

TEST(XitoModule, OnlyTheMiddlePhaseOfASystemChangeRecomputesTheColours) {
    // Built directly and not through the registry, so the messages dispatched below are what
    // drives it.
    TUiAthenTheme Theme("Counting");
    const TColor Shade = Theme.SeparatorShade();
    const TColor Shadow = Theme.FrameShadow();
    const TColor InactiveCaption = Theme.Colors()[FloatWindowSlot(1, TUiWindowColorKind::CaptionFill)];
    // Installed after construction, so the saved tones come from the real scheme while any later
    // recomputation would see green.
    const TColorToRGBHook Saved = SetColorToRGBHook(&GreenScheme);
    for (std::uintptr_t Phase : {uiPhaseBefore, uiPhaseAfter, uiPhaseAppActivated, uiPhaseAppDeactivated}) {
        TMessage Message{UIM_SYSCHANGE, Phase, 0, 0};
        Theme.Dispatch(Message);
    }
    EXPECT_EQ(Theme.SeparatorShade(), Shade);
    EXPECT_EQ(Theme.FrameShadow(), Shadow);
    TMessage During{UIM_SYSCHANGE, uiPhaseDuring, 0, 0};
    Theme.Dispatch(During);
    // The same 48 blend as in the real scheme, now between the two greens of the hook.
    EXPECT_EQ(Theme.SeparatorShade(), NearestBlendedColor(0x006000, 0x00C000, 48));
    EXPECT_NE(Theme.FrameShadow(), Shadow);
    EXPECT_EQ(Theme.Colors()[FloatWindowSlot(1, TUiWindowColorKind::CaptionFill)], 0x00C000) << "the new face";
    // With the former hook back, a second middle phase has to return the first caption colour,
    // which shows that recomputing starts from the system colours and not from the previous
    // result.
    SetColorToRGBHook(Saved);
    Theme.Dispatch(During);
    EXPECT_EQ(Theme.Colors()[FloatWindowSlot(1, TUiWindowColorKind::CaptionFill)], InactiveCaption);
}

} // namespace
