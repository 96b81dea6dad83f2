// Colour values: 0x00BBGGRR a fixed colour, 0x800000nn the system colour nn (resolved when painting),
// clNone and clDefault; the named colours, their text forms and the resolution of system colours.
#pragma once

#include "platform/core/Types.h"

#include <string_view>

using TColor = int;

constexpr TColor SystemColorFlag = static_cast<TColor>(0x80000000u);

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

// System colours: the flag plus the Win32 system colour index.
constexpr TColor SystemColor(int Index) noexcept {
    return SystemColorFlag | Index;
}
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clHotLight = SystemColor(26);
constexpr TColor clGradientActiveCaption = SystemColor(27);
constexpr TColor clGradientInactiveCaption = SystemColor(28);
constexpr TColor clMenuHighlight = SystemColor(29);
constexpr TColor clMenuBar = SystemColor(30);

constexpr bool IsSystemColor(TColor Color) noexcept {
    return Color < 0;
}

// A fixed colour from its parts; named so that it does not meet the Win32 RGB macro. The parts'
// names are those of Win32 macros too: the parentheses keep a macro from expanding here, and a
// Win32 unit that calls them gets the macro, which computes the same.
constexpr TColor RGBToColor(unsigned char R, unsigned char G, unsigned char B) noexcept {
    return R | (G << 8) | (B << 16);
}
constexpr unsigned char(GetRValue)(TColor Color) noexcept {
    return static_cast<unsigned char>(Color);
}
constexpr unsigned char(GetGValue)(TColor Color) noexcept {
    return static_cast<unsigned char>(Color >> 8);
}
constexpr unsigned char(GetBValue)(TColor Color) noexcept {
    return static_cast<unsigned char>(Color >> 16);
}

// Resolves a system colour to a fixed one; every other value is returned unchanged. The Win32
// build installs the system's own colours with SetColorToRGBHook; without a hook a fixed table of
// the classic Windows scheme answers, so portable code and tests see stable values.
TColor ColorToRGB(TColor Color) noexcept;
using TColorToRGBHook = TColor (*)(TColor SystemColor) noexcept;
// Null restores the portable table. Returns the hook it replaces, so a test can put it back.
TColorToRGBHook SetColorToRGBHook(TColorToRGBHook Hook) noexcept;

// "clWhite" for a named colour, else "$" and eight upper-case hex digits.
AnsiString ColorToString(TColor Color);
// A colour name (without regard to case), "$" hex or a decimal number; raises EConvertError
// "'%s' is not a valid integer value" for anything else.
TColor StringToColor(std::string_view S);
bool ColorToIdent(TColor Color, AnsiString& Ident);
bool IdentToColor(std::string_view Ident, TColor& Color);
