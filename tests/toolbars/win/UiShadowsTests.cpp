// Tests of shadow strip windows: a blended strip darkens what lies under it by its ramp (drawn into a
// memory DC in place of the screen), low-colour and translucency-less systems get narrow strips, a layered
// strip hands its ramp to the system, and the strips sit directly beneath their popup without catching
// the mouse.
#include "tests/toolbars/win/BarViewTestSupport.h"

#include "toolbars/UiShadows.h"

#include <gtest/gtest.h>

using namespace bartest;

namespace {

// Puts translucency facts in force for a test.
class TTranslucencyFacts {
public:
    // The override points at this object's own copy of the facts, so the object must stay alive as
    // long as code under test may ask for them.
    explicit TTranslucencyFacts(TShadowTranslucency Facts) : fFacts(Facts) { SetShadowTranslucency(&fFacts); }
    ~TTranslucencyFacts() { SetShadowTranslucency(nullptr); }
    // A copy's destructor would clear the override while the first object still counts on it.
    TTranslucencyFacts(const TTranslucencyFacts&) = delete;
    TTranslucencyFacts& operator=(const TTranslucencyFacts&) = delete;

private:
    TShadowTranslucency fFacts;
};

// What the strip's background erase leaves on a white surface of its size.
std::unique_ptr<testhost::TDibSurface> EraseOnWhite(TShadow* Strip) {
    auto Surface = std::make_unique<testhost::TDibSurface>(Strip->Width(), Strip->Height(), clWhite);
    // WM_ERASEBKGND carries the target DC in wParam, and a nonzero result means that the window
    // did the erasing itself.
    const LRESULT Erased = ::SendMessageA(Strip->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(Surface->DC()), 0);
    EXPECT_NE(Erased, 0);
    return Surface;
}

// Slot numbers, as the rectangles checked below show: 0 is the strip along the popup's right edge,
// 1 the one along its bottom.
constexpr std::size_t V1 = 0;
constexpr std::size_t H1 = 1;
const TRect Popup{100, 100, 200, 200};

TEST(ShadowStrips, ABlendedStripDarkensWhatLiesUnderItByItsRamp) {
    // The facts must be in force before TShadows is built. The second one, false, rules out a
    // layered strip; the third one, true, still allows blending.
    TTranslucencyFacts Facts({true, false, true});
    TShadows Shadows({}, Popup, 4, 61, false);
    TShadow* Bottom = Shadows.Strip(H1);
    ASSERT_NE(Bottom, nullptr);
    EXPECT_EQ(Bottom->Style(), ssBlended) << "layered needs its entry point";
    // With a size of 4 the strip starts 4 in from the popup's left edge and runs 4 past its right
    // one, so it owns the corner. The right strip stops at 200, and no pixel is darkened twice.
    EXPECT_EQ(Bottom->BoundsRect(), (TRect{104, 200, 204, 204}));
    auto Surface = EraseOnWhite(Bottom);
    // Rows of A = 255, 191, 127, 63 at opacity 61 cover about 24, 18, 12 and 6 per cent.
    const double Coverage[] = {0.24, 0.18, 0.12, 0.06};
    const int X = Bottom->Width() / 2;
    for (int Y = 0; Y < 4; ++Y) {
        const TColor Pixel = Surface->Pixel(X, Y);
        const int Green = (Pixel >> 8) & 0xFF;
        EXPECT_EQ(Pixel & 0xFF, Green) << "a grey shade";
        // On white the loss of light equals the coverage: row 0 drops 255 to about 194, and 1 -
        // 194 / 255 = 0.24. Row 1 gives 0.24 * 191 / 255 = 0.18.
        EXPECT_NEAR(1.0 - Green / 255.0, Coverage[Y], 0.01) << "row " << Y;
    }
    EXPECT_GT(Surface->Pixel(0, 0) & 0xFF, Surface->Pixel(X, 0) & 0xFF) << "the start corner is lighter";
    EXPECT_EQ(Shadows.Strip(V1)->BoundsRect(), (TRect{200, 104, 204, 200}));
    for (std::size_t Slot = 2; Slot < 6; ++Slot)
        EXPECT_EQ(Shadows.Strip(Slot), nullptr) << "a popup without an item casts two strips";
}

// Both the thickness and the inset are halved, 4 to 2, so the right strip starts at 102 and is 2
// wide. A low-colour display gives ssPlain even with the three facts true.
TEST(ShadowStrips, WithoutTranslucencyStripsAreHalfAsWide) {
    struct TCase {
        const char* Name;
        TShadowTranslucency Facts;
        bool LowColour;
        TShadowStyle Style;
    };
    const TCase Cases[] = {
        {"a low-colour display", {true, true, true}, true, ssPlain},
        {"a system without layered windows or blending", {true, false, false}, false, ssPlain},
    };
    for (const TCase& Case : Cases) {
        TTranslucencyFacts Facts(Case.Facts);
        TShadows Shadows({}, Popup, 4, 61, Case.LowColour);
        ASSERT_NE(Shadows.Strip(V1), nullptr) << Case.Name;
        EXPECT_EQ(Shadows.Strip(V1)->BoundsRect(), (TRect{200, 102, 202, 200})) << Case.Name;
        EXPECT_EQ(Shadows.Strip(H1)->BoundsRect(), (TRect{102, 200, 202, 202})) << Case.Name;
        EXPECT_EQ(Shadows.Strip(V1)->Style(), Case.Style) << Case.Name;
        auto Surface = EraseOnWhite(Shadows.Strip(V1));
        EXPECT_EQ(Surface->Pixel(1, 50), ColorToRGB(clBtnShadow)) << Case.Name << ": opaque, button-shadow grey";
    }
}

// Runs on the real system's facts instead of an override, and is skipped where they do not allow
// layering.
TEST(ShadowStrips, ALayeredStripHandsItsRampToTheSystem) {
    if (!ShadowTranslucency().HasUpdateLayeredWindow || !ShadowTranslucency().WindowsNT5OrLater)
        GTEST_SKIP() << "no layered windows here";
    TShadows Shadows({}, Popup, 4, 61, false);
    for (std::size_t Slot : {V1, H1}) {
        TShadow* Strip = Shadows.Strip(Slot);
        EXPECT_EQ(Strip->Style(), ssLayered);
        EXPECT_TRUE(::GetWindowLongA(Strip->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
        EXPECT_TRUE(Shadows.SaveBits() && Strip->SaveBits());
    }
}

TEST(ShadowStrips, StripsLieDirectlyBeneathTheirPopupAndLetTheMouseThrough) {
    TPinnedSystem System;
    testhost::THost Host;
    Host->SetBounds(50, 50, 400, 300);
    Host->Show();
    auto* Item = new TFlagItem(Host.Form(), {tbsfSubmenu});
    auto* Child = new TFlagItem(Host.Form());
    Child->SetCaption("Entry");
    Item->Add(Child);
    const TPoint At = Host->ClientToScreen({40, 40});
    // Declared before Shadows, so the strips are destroyed first and the popup window after them.
    std::unique_ptr<TBarPopupWindow> Window(Item->CreatePopup(nullptr, nullptr, false, false, false, At, paLeft));
    const TRect Bounds = Window->BoundsRect();
    TShadows Shadows({}, Bounds, 4, 61, false);
    Shadows.Show(Window->Handle());
    const HWND Bottom = Shadows.Strip(H1)->Handle();
    const HWND Right = Shadows.Strip(V1)->Handle();
    EXPECT_TRUE(::IsWindowVisible(Bottom) && ::IsWindowVisible(Right));
    // GW_HWNDNEXT gives the next window down. As a strip goes right under the popup, the one
    // placed last pushes the other down: popup, bottom strip, right strip.
    EXPECT_EQ(::GetWindow(Window->Handle(), GW_HWNDNEXT), Bottom) << "each strip goes directly beneath the popup";
    EXPECT_EQ(::GetWindow(Bottom, GW_HWNDNEXT), Right);
    // The point is one line into the bottom strip and over the form; a strip that caught the mouse
    // would be returned here itself.
    const TRect R = Shadows.Strip(H1)->BoundsRect();
    const HWND Under = ::WindowFromPoint({(R.Left + R.Right) / 2, R.Top + 1});
    EXPECT_TRUE(Under == Host->Handle() || ::IsChild(Host->Handle(), Under)) << "the click reaches the form beneath";
}

} // namespace
