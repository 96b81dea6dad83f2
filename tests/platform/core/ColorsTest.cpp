// Colour text forms and the resolution of system colours.
#include "platform/core/Colors.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(Colors, TextFormsRoundTrip) {
    struct TCase {
        TColor Color;
        const char* Text;
    };
    // Unnamed values are written as eight hex digits with red in the lowest byte, so RGBToColor(1,
    // 2, 3) becomes $00030201.
    const TCase Cases[] = {
        {clWhite, "clWhite"},
        {clBlack, "clBlack"},
        {clSilver, "clSilver"}, // shares its value with clLtGray; the first name wins
        {clGray, "clGray"},
        {clMoneyGreen, "clMoneyGreen"},
        {clWindowText, "clWindowText"},
        {clMenuBar, "clMenuBar"},
        {clNone, "clNone"},
        {clDefault, "clDefault"},
        {0x123456, "$00123456"},
        {RGBToColor(1, 2, 3), "$00030201"},
        {static_cast<TColor>(0x80000040), "$80000040"}, // a system index without a name
    };
    for (const TCase& C : Cases) {
        EXPECT_EQ(ColorToString(C.Color), C.Text);
        EXPECT_EQ(StringToColor(C.Text), C.Color) << C.Text;
    }
}

TEST(Colors, StringToColorAcceptsNamesAndNumbers) {
    EXPECT_EQ(StringToColor("CLRED"), clRed);
    EXPECT_EQ(StringToColor("clLtGray"), clSilver);
    EXPECT_EQ(StringToColor("255"), clRed);
    EXPECT_EQ(StringToColor("$FF0000"), clBlue);
    // As 32 bits, -2147483640 is 0x80000008, the signed decimal form of a system colour.
    EXPECT_EQ(StringToColor("-2147483640"), clWindowText);
    EXPECT_THROW(StringToColor("clNothing"), EConvertError);
    EXPECT_THROW(StringToColor(""), EConvertError);
}

TEST(Colors, ComponentsOfAFixedColour) {
    const TColor C = RGBToColor(0x12, 0x34, 0x56);
    EXPECT_EQ(C, 0x563412);
    EXPECT_EQ(GetRValue(C), 0x12);
    EXPECT_EQ(GetGValue(C), 0x34);
    EXPECT_EQ(GetBValue(C), 0x56);
}

// Ignores its argument, so a fuchsia result shows that the hook was asked.
TColor AllMagenta(TColor) noexcept {
    return clFuchsia;
}

TEST(Colors, SystemColoursResolveThroughTheReplaceableHook) {
    // The hook is shared by the whole process, so the installed one is kept and put back at the
    // end. Null selects the built-in colours, which makes the expected values independent of the
    // desktop's settings. EXPECT checks do not leave the test on failure, so the restoring call is
    // still reached.
    const TColorToRGBHook Installed = SetColorToRGBHook(nullptr);
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    EXPECT_EQ(ColorToRGB(0x123456), 0x123456);
    EXPECT_EQ(ColorToRGB(clNone), clNone); // not a system colour: passed through

    SetColorToRGBHook(&AllMagenta);
    EXPECT_EQ(ColorToRGB(clBtnFace), clFuchsia);
    EXPECT_EQ(ColorToRGB(clRed), clRed); // fixed colours never reach the hook
    SetColorToRGBHook(nullptr);
    // Back to the built-in value: red 0xD4, green 0xD0, blue 0xC8.
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC8D0D4);
    SetColorToRGBHook(Installed);
}

} // namespace
