// The theme modules' frame: the caption glyphs and their colour-mask drawing, shared objects that live exactly while
// an instance of the theme class does, registration by name, and colours recomputed only in the middle phase of a
// system change.
#include "tests/themes/win/OfficeXPTesting.h"

#include "platform/win/ImgList.h"
#include "toolbars/Ui.h"
#include "toolbars/UiUtils.h"

#include <memory>

using namespace xptest;

namespace {

struct GlyphRows {
    const char* Name;
    int Index;
    // Rows not listed at the end of an initialiser are zero and so expect no stroke.
    std::uint16_t Rows[16]; // the highest bit the leftmost pixel
};

const GlyphRows Glyphs[] = {
    {"close", ugCloseGlyph, {0, 0, 0, 0, 0, 0x0C30, 0x0660, 0x03C0, 0x0180, 0x03C0, 0x0660, 0x0C30}},
    {"maximize", ugMaximizeGlyph, {0, 0, 0, 0, 0x1FF0, 0x1FF0, 0x1010, 0x1010, 0x1010, 0x1010, 0x1010, 0x1010, 0x1FF0}},
    {"minimize", ugMinimizeGlyph, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0FC0, 0x0FC0}},
    {"restore", ugRestoreGlyph, {0, 0, 0, 0, 0x07F0, 0x07F0, 0x0410, 0x1FD0, 0x1FD0, 0x1070, 0x1040, 0x1040, 0x1FC0}},
};

TEST(CaptionGlyphs, EachGlyphPaintsExactlyItsStrokesInTheWantedColour) {
    const std::unique_ptr<TImageList> List = CreateCaptionGlyphList();
    ASSERT_EQ(List->Count(), CaptionGlyphCount);
    ASSERT_EQ(List->Width(), CaptionGlyphSize);
    ASSERT_EQ(List->Height(), CaptionGlyphSize);
    testhost::TDibSurface Surface(20, 20, Ground);
    TCanvas Canvas;
    Canvas.SetHandle(Surface.DC());
    for (const GlyphRows& G : Glyphs) {
        Surface.Fill(Ground);
        // Drawn at (2, 2) on a surface of 20 by 20, the 16 pixel glyph leaves a border two pixels
        // wide all round, which must keep the ground colour.
        DrawGlyphMask(&Canvas, List.get(), G.Index, 2, 2, clRed);
        // Counts the wrong pixels, so a bad glyph gives one failure with its name instead of up to
        // 400.
        int Wrong = 0;
        for (int Y = 0; Y < 20; ++Y)
            for (int X = 0; X < 20; ++X) {
                const bool Inside = X >= 2 && X < 18 && Y >= 2 && Y < 18;
                // Inside is tested first, which keeps Y - 2 within the 16 rows and the shift
                // between 0 and 15. X = 2 tests bit 0x8000 and X = 17 tests 0x0001.
                const bool Stroke = Inside && (G.Rows[Y - 2] & (0x8000 >> (X - 2)));
                Wrong += Surface.Pixel(X, Y) != (Stroke ? clRed : Ground);
            }
        EXPECT_EQ(Wrong, 0) << G.Name;
    }
    // The mask blit's text and background colours are the context's own again.
    ::SetTextColor(Surface.DC(), 0x010203);
    ::SetBkColor(Surface.DC(), 0x040506);
    DrawGlyphMask(&Canvas, List.get(), ugCloseGlyph, 2, 2, clRed);
    EXPECT_EQ(::GetTextColor(Surface.DC()), 0x010203u);
    EXPECT_EQ(::GetBkColor(Surface.DC()), 0x040506u);
    // Detaches the canvas while the surface that owns the context still exists.
    Canvas.SetHandle(nullptr);
}

TEST(ThemeModule, SharedObjectsLiveExactlyWhileAnInstanceDoes) {
    TUiThemeModule& Module = TUiOfficeXPTheme::SharedObjects();
    // The count is shared by the whole process, so this also requires that no earlier test left an
    // instance alive.
    ASSERT_EQ(Module.InstanceCount(), 0);
    EXPECT_EQ(Module.GlyphImageList(), nullptr);
    auto First = std::make_unique<TUiOfficeXPTheme>("First");
    // Kept to compare identity: the pointer must stay the same while any instance lives, and it is
    // not used after the last one goes.
    TCustomImageList* Glyphs = Module.GlyphImageList();
    ASSERT_NE(Glyphs, nullptr);
    {
        TUiOfficeXPTheme Second("Second");
        EXPECT_EQ(Module.InstanceCount(), 2);
        EXPECT_EQ(Module.GlyphImageList(), Glyphs) << "one list for all instances";
    }
    EXPECT_EQ(Module.GlyphImageList(), Glyphs);
    // Second went at the end of its block, so this takes the count from 1 to 0 and must free the
    // list.
    First.reset();
    EXPECT_EQ(Module.InstanceCount(), 0);
    EXPECT_EQ(Module.GlyphImageList(), nullptr);

    // Made again for the next instance, and it paints like the first.
    TUiOfficeXPTheme Again("Again");
    ASSERT_NE(Module.GlyphImageList(), nullptr);
    EXPECT_EQ(Module.GlyphImageList()->Count(), CaptionGlyphCount);
}

TEST(ThemeModule, TheRegistryMakesOfficeXPByNameAndFreesItWithTheLastHolder) {
    // Called twice on purpose: a second registration must change nothing.
    RegisterThemeModules();
    RegisterThemeModules();
    // Asked in lower case, while the theme is acquired as OfficeXP, so names are matched without
    // regard to case.
    ASSERT_TRUE(IsThemeRegistered("officexp"));
    TUiTheme* Theme = AcquireTheme("OfficeXP");
    ASSERT_NE(dynamic_cast<TUiOfficeXPTheme*>(Theme), nullptr);
    EXPECT_EQ(Theme->Name(), "OfficeXP");
    EXPECT_EQ(TUiOfficeXPTheme::SharedObjects().InstanceCount(), 1);
    // Takes the pointer by reference and clears it, as the next check shows.
    ReleaseTheme(Theme);
    EXPECT_EQ(Theme, nullptr);
    EXPECT_EQ(TUiOfficeXPTheme::SharedObjects().InstanceCount(), 0);

    // The selection is a holder too: it alone keeps the instance alive until another theme is
    // selected.
    SelectTheme("OfficeXP");
    EXPECT_EQ(CurrentThemeName(), "OfficeXP");
    EXPECT_EQ(TUiOfficeXPTheme::SharedObjects().InstanceCount(), 1);
    SelectTheme("Default");
    EXPECT_EQ(TUiOfficeXPTheme::SharedObjects().InstanceCount(), 0) << "switching away frees the shared objects";
}

// A face no scheme has, to see the theme follow a change of the system colours.
TColor GreenFace(TColor Color) noexcept {
    // Looks at the low byte only, so a fixed colour ending in that byte would turn green as well;
    // other colours take the normal conversion.
    return (Color & 0xFF) == 15 ? 0x00C000 : SysColorToRGB(Color);
}

class TCountingTheme : public TUiOfficeXPTheme {
public:
    using TUiOfficeXPTheme::TUiOfficeXPTheme;
    // Counts only calls made after construction, since a virtual call from the base constructor
    // does not reach this override; Updates therefore starts at 0.
    void UpdateColors() override {
        ++Updates;
        TUiOfficeXPTheme::UpdateColors();
    }
    int Updates = 0;
};

TEST(ThemeModule, OnlyTheMiddlePhaseOfASystemChangeRecomputesTheColours) {
    TCountingTheme Theme("Counting");
    const TColor Toolbar = Theme.Color(uccToolbarColor);
    // Installed before the first message, so a recomputation in a wrong phase would also show in
    // the toolbar colour. The former hook is kept to be put back.
    const TColorToRGBHook Saved = SetColorToRGBHook(&GreenFace);
    for (std::uintptr_t Phase : {uiPhaseBefore, uiPhaseAfter, uiPhaseAppActivated, uiPhaseAppDeactivated}) {
        TMessage Message{UIM_SYSCHANGE, Phase, 0, 0};
        Theme.Dispatch(Message);
    }
    EXPECT_EQ(Theme.Updates, 0);
    EXPECT_EQ(Theme.Color(uccToolbarColor), Toolbar);
    TMessage During{UIM_SYSCHANGE, uiPhaseDuring, 0, 0};
    Theme.Dispatch(During);
    EXPECT_EQ(Theme.Updates, 1);
    // The expected mix is computed while the hook is still set, so clWindow is resolved the same
    // way as in the theme.
    EXPECT_EQ(Theme.Color(uccToolbarColor), MixColors(clWindow, 0x00C000, 165));
    SetColorToRGBHook(Saved);
    // With the former hook back, a second middle phase must bring back the original colour, so
    // nothing of the green face stays in the cache.
    Theme.Dispatch(During);
    EXPECT_EQ(Theme.Color(uccToolbarColor), Toolbar);
}

} // namespace
