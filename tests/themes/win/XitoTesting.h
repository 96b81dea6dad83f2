// What the Xito family's tests share: each of the two themes painting onto the shared test surface, the theme's
// colours as the surface shows them, and the fixed tones and gradient stops of the design.
#pragma once

#include "tests/themes/win/ThemeTesting.h"
#include "themes/UiXitoTheme.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace xitotest {

using namespace themetest;

constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
// Athen's four stops, grey and blue (0x00BBGGRR).
constexpr TColor GreyStops[] = {0xF8F8F8, 0xD8D8D8, 0xF0F0F0, 0xF8F8F8};
constexpr TColor BlueStops[] = {0xFFF8F0, 0xE0B080, 0xF0E870, 0xFFFFB0};

inline std::unique_ptr<TUiXitoFamilyTheme> MakeTheme(const std::string& Name) {
    if (Name == XitoThemeName)
        return std::make_unique<TUiXitoTheme>(Name);
    return std::make_unique<TUiAthenTheme>(Name);
}

// Each test runs once for Xito and once for Athen.
class XitoPaint : public ::testing::TestWithParam<const char*>, public TPaintSurface {
protected:
    bool IsXito() const { return GetParam() == std::string(XitoThemeName); }
    // The value of the theme under test.
    template <class T> T Pick(T Xito, T Athen) const { return IsXito() ? Xito : Athen; }

    // Theme colours as painted.
    TColor Entry(TUiColorCacheEntry E) const { return Sys(Theme->Color(E)); }
    TColor Button(TUiButtonState State, TUiColorKind Kind) const { return Sys(Theme->ButtonItemColor(State, Kind)); }
    TColor Menu(TUiMenuState State, TUiColorKind Kind) const { return Sys(Theme->MenuItemColor(State, Kind)); }
    TColor HotFrame() const { return Button(TUiButtonState::Hot, TUiColorKind::Frame); }
    TColor CheckedFrame() const { return Button(TUiButtonState::Checked, TUiColorKind::Frame); }

    std::unique_ptr<TUiXitoFamilyTheme> Theme = MakeTheme(GetParam());
};

// Both themes, for INSTANTIATE_TEST_SUITE_P, with their names as the cases' names.
inline auto BothThemes() {
    return ::testing::Values(XitoThemeName, AthenThemeName);
}
inline std::string ThemeNameOf(const ::testing::TestParamInfo<const char*>& Info) {
    return Info.param;
}

} // namespace xitotest
