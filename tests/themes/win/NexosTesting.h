// What the Nexos family's tests share: each of the two themes painting onto the shared test surface with its module's
// options as they start (a test may turn one; they are put back when it ends), the theme's colours as the surface
// shows them, and the fixed tones of the design.
#pragma once

#include "tests/themes/win/ThemeTesting.h"
#include "themes/UiNexosTheme.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace nexostest {

using namespace themetest;

constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
constexpr TColor EditFrame = 0xCDCDCD;
// The test button (10, 10, 34, 32): its inside (11, 11, 33, 31) holds twenty rows; a column through its middle.
constexpr TRect ButtonRect{10, 10, 34, 32};
constexpr int InsideTop = 11;
constexpr int InsideBottom = 30;
constexpr int Column = 22;
// Nexos3's blue three-stop gradient (0x00BBGGRR).
constexpr TColor BlueStops[] = {0xFFE8D8, 0xE08040, 0xF0D040, 0xFFFF80};

// Puts both modules' options back as they were when it was made.
class TOptionsGuard {
public:
    TOptionsGuard() : fSaved3(Nexos3Options()), fSaved4(Nexos4Options()) {}
    ~TOptionsGuard() {
        Nexos3Options() = fSaved3;
        Nexos4Options() = fSaved4;
    }
    TOptionsGuard(const TOptionsGuard&) = delete;
    TOptionsGuard& operator=(const TOptionsGuard&) = delete;

private:
    TUiNexosOptions fSaved3;
    TUiNexosOptions fSaved4;
};

inline std::unique_ptr<TUiNexosFamilyTheme> MakeTheme(const std::string& Name) {
    if (Name == Nexos3ThemeName)
        return std::make_unique<TUiNexos3Theme>(Name);
    return std::make_unique<TUiNexos4Theme>(Name);
}

// Each test runs once for Nexos3 and once for Nexos4.
class NexosPaint : public ::testing::TestWithParam<const char*>, public TPaintSurface {
protected:
    NexosPaint() {
        Nexos3Options() = Nexos3StartOptions;
        Nexos4Options() = Nexos4StartOptions;
        Theme = MakeTheme(GetParam());
    }

    bool Is3() const { return GetParam() == std::string(Nexos3ThemeName); }
    // The value of the theme under test.
    template <class T> T Pick(T Nexos3, T Nexos4) const { return Is3() ? Nexos3 : Nexos4; }
    // The theme's module options; a change to the colours needs Recolour.
    TUiNexosOptions& Options() const { return Is3() ? Nexos3Options() : Nexos4Options(); }
    void Recolour() { Theme->UpdateColors(); }

    // Theme colours as painted.
    TColor Entry(TUiColorCacheEntry E) const { return Sys(Theme->Color(E)); }
    TColor Button(TUiButtonState State, TUiColorKind Kind) const { return Sys(Theme->ButtonItemColor(State, Kind)); }
    TColor Menu(TUiMenuState State, TUiColorKind Kind) const { return Sys(Theme->MenuItemColor(State, Kind)); }
    TColor Accent() const { return Theme->NexosColors().Accent; }
    TColor LightAccent() const { return Theme->NexosColors().LightAccent; }

    TOptionsGuard Guard;
    std::unique_ptr<TUiNexosFamilyTheme> Theme;
};

// Both themes, for INSTANTIATE_TEST_SUITE_P, with their names as the cases' names.
inline auto BothThemes() {
    return ::testing::Values(Nexos3ThemeName, Nexos4ThemeName);
}
inline std::string ThemeNameOf(const ::testing::TestParamInfo<const char*>& Info) {
    return Info.param;
}

} // namespace nexostest
