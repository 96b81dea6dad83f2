// What the classic-theme tests share: each of the five themes made through the registry by its name, a paint
// surface, and the per-theme choice of an expected value from a row of five.
#pragma once

#include "tests/themes/win/ThemeTesting.h"
#include "themes/UiClassicTheme.h"
#include "themes/UiThemeModules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace classictest {

using namespace themetest;

constexpr const char* ClassicNames[] = {"Stripes", "Acro", "Monai", "Roma", "Wos"};
enum TClassicIndex { Stripes, Acro, Monai, Roma, Wos };

// A value per theme, in the order of ClassicNames.
template <class T> using TPerTheme = std::array<T, 5>;

// Sets a framework flag for the scope and puts it back after.
class TFlagScope {
public:
    TFlagScope(bool& Flag, bool Value) : fFlag(Flag), fSaved(Flag) { Flag = Value; }
    ~TFlagScope() { fFlag = fSaved; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& fFlag;
    bool fSaved;
};

class ClassicTheme : public ::testing::TestWithParam<int>, public TPaintSurface {
protected:
    ClassicTheme() {
        RegisterThemeModules();
        Acquired = AcquireTheme(ClassicNames[GetParam()]);
        Theme = dynamic_cast<TUiClassicTheme*>(Acquired);
    }
    ~ClassicTheme() override { ReleaseTheme(Acquired); }

    template <class T> T Pick(const TPerTheme<T>& Row) const { return Row[static_cast<std::size_t>(GetParam())]; }
    bool Is(TClassicIndex Index) const { return GetParam() == Index; }

    TUiTheme* Acquired = nullptr;
    TUiClassicTheme* Theme = nullptr;
};

inline std::string ClassicName(const ::testing::TestParamInfo<int>& Info) {
    return ClassicNames[Info.param];
}

} // namespace classictest

#define QUILL_CLASSIC_SUITE(Suite)                                                                                     \
    INSTANTIATE_TEST_SUITE_P(Classic, Suite, ::testing::Range(0, 5), classictest::ClassicName)
