// What the OfficeXP tests share: the theme painting onto the shared test surface, and the theme's own colours as
// the surface shows them.
#pragma once

#include "tests/themes/win/ThemeTesting.h"
#include "themes/UiOfficeXPTheme.h"

#include <gtest/gtest.h>

namespace xptest {

using namespace themetest;

class OfficeXPPaint : public ::testing::Test, public TPaintSurface {
protected:
    // Theme colours as painted.
    TColor Entry(TUiColorCacheEntry E) const { return Sys(Theme.Color(E)); }
    TColor Button(TUiButtonState State, TUiColorKind Kind) const { return Sys(Theme.ButtonItemColor(State, Kind)); }
    TColor Menu(TUiMenuState State, TUiColorKind Kind) const { return Sys(Theme.MenuItemColor(State, Kind)); }

    TUiOfficeXPTheme Theme{"Test"};
};

} // namespace xptest
