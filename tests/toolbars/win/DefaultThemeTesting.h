// What the default theme's tests share: a theme of their own painting onto a canvas over a 32-bit DIB, the look
// forced classic through the manager's option (or styled through the fake library), item records made in one
// expression, and the system colours as the surface shows them.
#pragma once

#include "platform/win/Graphics.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/UiDefaultTheme.h"

#include <gtest/gtest.h>

namespace uitest {

constexpr TColor Ground = 0x996633; // no system colour has it

inline TColor Sys(TColor Color) {
    return ColorToRGB(Color);
}

// Visual styles off for the scope, through the manager's option.
class TClassicLook {
public:
    TClassicLook() { SetThemeManagerOption(umoVisualStyles, umoVisualStylesOff); }
    ~TClassicLook() { SetThemeManagerOption(umoVisualStyles, 0); }
    TClassicLook(const TClassicLook&) = delete;
    TClassicLook& operator=(const TClassicLook&) = delete;
};

// Flat menus on through the manager's option for the scope.
class TFlatMenus {
public:
    TFlatMenus() { SetThemeManagerOption(umoFlatMenus, umoFlatMenusOn); }
    ~TFlatMenus() { SetThemeManagerOption(umoFlatMenus, umoFlatMenusAuto); }
    TFlatMenus(const TFlatMenus&) = delete;
    TFlatMenus& operator=(const TFlatMenus&) = delete;
};

// An item record: enabled, of ViewType, then adjusted by the caller.
inline TUiItemInfo Item(TUiViewType ViewType, std::uint32_t Options = 0) {
    TUiItemInfo Info;
    Info.ViewType = ViewType;
    Info.ItemOptions = Options;
    Info.Enabled = true;
    return Info;
}
inline TUiItemInfo ToolbarButton(TUiViewType ViewType = uvtToolbar) {
    return Item(ViewType, uioToolbarStyle | uioAppActive);
}
inline TUiItemInfo MenuItem() {
    return Item(uvtPopupMenu, uioAppActive);
}

// A default theme painting on a canvas over a DIB of the ground colour.
class ThemePaint : public ::testing::Test {
protected:
    ThemePaint() { Canvas.SetHandle(Surface.DC()); }
    ~ThemePaint() override { Canvas.SetHandle(nullptr); }

    TColor At(int X, int Y) const { return Surface.Pixel(X, Y); }
    // Pixels of R that are not the ground.
    int Painted(const TRect& R) const { return R.Width() * R.Height() - Surface.CountColor(R, Ground); }

    TUiDefaultTheme Theme{"Test"};
    testhost::TDibSurface Surface{64, 48, Ground};
    TCanvas Canvas;
};

} // namespace uitest
