// The colour combo's lists and texts: names from the map, identifiers without "cl", and the hexadecimal and
// RGB forms.
#include "controls/KitColorNames.h"

#include <gtest/gtest.h>

// Checks how a colour becomes text. A given name wins over the map, the map over the identifier,
// and a colour with neither is written as eight hexadecimal digits after "$".
TEST(KitColorNamesTest, NamesComeFromTheGivenTextTheMapOrTheIdentifier) {
    TStringList Map;
    Map.SetText("clBlack=Black\r\nclRed=Red\r\nclMoneyGreen=Money Green\r\n");
    struct Case {
        TColor Color;
        const char* Given;
        const char* Expected;
    } Cases[] = {
        {clRed, "", "Red"},   {clMoneyGreen, "", "Money Green"}, {clRed, "Mine", "Mine"}, {clBtnText, "", "BtnText"},
        {clBlue, "", "Blue"}, {0x123456, "", "$00123456"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(KitColorName(C.Color, C.Given, &Map), C.Expected) << C.Color;
    // Without a map the name comes from the identifier alone.
    EXPECT_EQ(KitColorName(clRed, "", nullptr), "Red");
}

TEST(KitColorNamesTest, HexAndRGBTextsReadTheStoredValue) {
    // The lowest byte is red: 0x123456 gives 0x56 = 86, 0x34 = 52 and 0x12 = 18, whereas the
    // hexadecimal text keeps the stored order.
    struct Case {
        TColor Rgb;
        const char* Hex;
        const char* RGB;
    } Cases[] = {
        {clRed, "0x0000FF", "(255,0,0)"},
        {0x123456, "0x123456", "(86,52,18)"},
        {clBlack, "0x000000", "(0,0,0)"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(KitColorHexText(C.Rgb), C.Hex);
        EXPECT_EQ(KitColorRGBText(C.Rgb), C.RGB);
    }
}
