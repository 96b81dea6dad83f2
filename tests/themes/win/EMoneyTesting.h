// What the dark-bar family's tests share: each of the two themes made through the registry by its name, a paint
// surface, the theme's own colours as the surface shows them, and the per-theme choice of an expected value.
#pragma once

#include "tests/themes/win/ThemeTesting.h"
#include "themes/UiEMoneyTheme.h"
#include "themes/UiThemeModules.h"

#include <gtest/gtest.h>

#include <string>

namespace emoneytest {

using namespace themetest;

constexpr const char* FamilyNames[] = {"EMoney", "Eos"};
enum TFamilyIndex { EMoney, Eos };

class EMoneyFamily : public ::testing::TestWithParam<int>, public TPaintSurface {
protected:
    EMoneyFamily() {
        RegisterThemeModules();
        Acquired = AcquireTheme(FamilyNames[GetParam()]);
        Theme = dynamic_cast<TUiEMoneyFamilyTheme*>(Acquired);
    }
    ~EMoneyFamily() override { ReleaseTheme(Acquired); }

    template <class T> T Pick(T EMoneyValue, T EosValue) const { return GetParam() == EMoney ? EMoneyValue : EosValue; }
    bool IsEos() const { return GetParam() == Eos; }

public:
    // Theme colours as painted, for the expectations of case tables too.
    TColor Entry(TUiColorCacheEntry E) const { return Sys(Theme->Color(E)); }
    TColor Slot(std::size_t I) const { return Sys(Theme->Colors()[I]); }
    TColor Button(TUiButtonState State, TUiColorKind Kind) const { return Sys(Theme->ButtonItemColor(State, Kind)); }
    TColor Menu(TUiMenuState State, TUiColorKind Kind) const { return Sys(Theme->MenuItemColor(State, Kind)); }
    TColor Edge(TUiEdgeColorEntry E) const { return Sys(Theme->EdgeColor(E)); }
    TColor Extra(TColor TUiEMoneyColors::*Field) const { return Sys(Theme->ExtraColors().*Field); }
    TColor Dot(TUiDotShade Shade) const { return Sys(Theme->ExtraColors().DotShades[Shade]); }

protected:
    TUiTheme* Acquired = nullptr;
    TUiEMoneyFamilyTheme* Theme = nullptr;
};

inline std::string FamilyName(const ::testing::TestParamInfo<int>& Info) {
    return FamilyNames[Info.param];
}

} // namespace emoneytest

#define QUILL_EMONEY_SUITE(Suite)                                                                                      \
    INSTANTIATE_TEST_SUITE_P(Family, Suite, ::testing::Range(0, 2), emoneytest::FamilyName)
