// What the OfficeXP tests share: the theme painting onto a canvas over a 32-bit DIB of a ground colour no scheme
// has, item records made in one expression, and the theme's own colours as the surface shows them.
#pragma once

#include "platform/win/Graphics.h"
#include "tests/platform/win/TestHost.h"
#include "themes/UiOfficeXPTheme.h"

#include <gtest/gtest.h>

namespace xptest {

constexpr TColor Ground = 0x996633;

inline TColor Sys(TColor Color) {
    return ColorToRGB(Color);
}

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
inline TUiItemInfo MenuItem(int PopupMargin = 20) {
    TUiItemInfo Info = Item(uvtPopupMenu, uioAppActive);
    Info.PopupMargin = PopupMargin;
    return Info;
}

class OfficeXPPaint : public ::testing::Test {
protected:
    OfficeXPPaint() { Canvas.SetHandle(Surface.DC()); }
    ~OfficeXPPaint() override { Canvas.SetHandle(nullptr); }

    TColor At(int X, int Y) const { return Surface.Pixel(X, Y); }
    // Pixels of R that are not the ground.
    int Painted(const TRect& R) const { return R.Width() * R.Height() - Surface.CountColor(R, Ground); }
    bool All(const TRect& R, TColor Color) const { return Surface.AllColor(R, Sys(Color)); }

    // Theme colours as painted.
    TColor Entry(TUiColorCacheEntry E) const { return Sys(Theme.Color(E)); }
    TColor Button(TUiButtonState State, TUiColorKind Kind) const { return Sys(Theme.ButtonItemColor(State, Kind)); }
    TColor Menu(TUiMenuState State, TUiColorKind Kind) const { return Sys(Theme.MenuItemColor(State, Kind)); }

    TUiOfficeXPTheme Theme{"Test"};
    testhost::TDibSurface Surface{96, 64, Ground};
    TCanvas Canvas;
};

} // namespace xptest
