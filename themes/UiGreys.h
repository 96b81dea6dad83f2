// The greys the themes' tables and painters name by their value (the same in each channel of 0x00BBGGRR).
#pragma once

#include "platform/core/Colors.h"

constexpr TColor GreyOf(unsigned char Value) noexcept {
    return RGBToColor(Value, Value, Value);
}

constexpr TColor Grey80 = GreyOf(0x80);
constexpr TColor Grey90 = GreyOf(0x90);
constexpr TColor GreyA0 = GreyOf(0xA0);
constexpr TColor GreyB8 = GreyOf(0xB8);
constexpr TColor GreyC0 = GreyOf(0xC0);
constexpr TColor GreyD0 = GreyOf(0xD0);
constexpr TColor GreyD8 = GreyOf(0xD8);
constexpr TColor GreyE0 = GreyOf(0xE0);
constexpr TColor GreyF0 = GreyOf(0xF0);
constexpr TColor GreyF8 = GreyOf(0xF8);
