// The colours the library's colour combo box lists and the texts it shows for them: display names looked up in
// a name map, and the hexadecimal and RGB forms of a value.
#pragma once

#include "platform/core/Colors.h"
#include "platform/core/StringLists.h"

#include <array>

// The twenty standard colours in list order (black to medium grey).
const std::array<TColor, 20>& KitStandardColors() noexcept;
// The system colours clScrollBar to clInfoBk.
constexpr int KitSystemColorCount = 25;

// The name a colour shows: Given when not empty; else the display name NameMap ("clRed=Red" pairs) holds for
// the colour's identifier; else the identifier without a leading "cl" (either letter case).
AnsiString KitColorName(TColor Color, const AnsiString& Given, const TStrings* NameMap);

// The text of an RGB value: "0x" and six upper-case hexadecimal digits of the value as stored (blue first),
// or "(red,green,blue)".
AnsiString KitColorHexText(TColor Rgb);
AnsiString KitColorRGBText(TColor Rgb);
