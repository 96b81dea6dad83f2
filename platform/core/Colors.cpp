// Colour names, text forms and the resolution of system colours.
#include "platform/core/Colors.h"

#include "platform/core/Strings.h"

#include <iterator>
#include <utility>

namespace {

// Converts colour values to and from text and turns system colours into fixed ones. Both text
// directions scan one name table from the top, by value in ColorToIdent and by name in
// IdentToColor; ColorToString and StringToColor try these first and fall back to a number.
// Resolution goes through one replaceable function pointer held for the whole program, and a
// constant table answers while that pointer is null.
struct TColorName {
    TColor Color;
    const char* Name;
};

// Where two names share a value (clSilver/clLtGray, clGray/clDkGray) the first one is the text form.
constexpr TColorName ColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

// The classic Windows colour scheme, by system colour index.
constexpr TColor ClassicSystemColors[] = {
    0xC8D0D4, 0x984E00, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xC8D0D4,
    0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4, 0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040,
    0xC8D0D4, 0x000000, 0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0x6A240A, 0xC8D0D4};

TColor ClassicColorToRGB(TColor SystemColor) noexcept {
    // clWindow is 0x80000005: the mask drops the flag and leaves 5, and entry 5 is 0xFFFFFF. The
    // table ends at index 30, so 31 gives black instead of a read past the end.
    const unsigned Index = static_cast<unsigned>(SystemColor) & 0xFF;
    return Index < std::size(ClassicSystemColors) ? ClassicSystemColors[Index] : clBlack;
}

TColorToRGBHook gColorToRGBHook = nullptr;

} // namespace

TColor ColorToRGB(TColor Color) noexcept {
    // clNone and clDefault are positive, so they pass through as they are and the caller still has
    // to tell them from fixed colours.
    if (!IsSystemColor(Color))
        return Color;
    return gColorToRGBHook ? gColorToRGBHook(Color) : ClassicColorToRGB(Color);
}

TColorToRGBHook SetColorToRGBHook(TColorToRGBHook Hook) noexcept {
    // Installing and fetching the old hook is one step, so nested replacements can be undone in
    // reverse order.
    return std::exchange(gColorToRGBHook, Hook);
}

// Ident is written only on a match.
bool ColorToIdent(TColor Color, AnsiString& Ident) {
    for (const TColorName& N : ColorNames)
        if (N.Color == Color) {
            Ident = N.Name;
            return true;
        }
    return false;
}

bool IdentToColor(std::string_view Ident, TColor& Color) {
    // Either name of a shared value is accepted: "clLtGray" gives 0xC0C0C0, which ColorToIdent
    // then writes as "clSilver", so a round trip keeps the value but not the name.
    for (const TColorName& N : ColorNames)
        if (SameText(N.Name, Ident)) {
            Color = N.Color;
            return true;
        }
    return false;
}

AnsiString ColorToString(TColor Color) {
    AnsiString Ident;
    if (ColorToIdent(Color, Ident))
        return Ident;
    // The unnamed colour 0x123456 becomes "$00123456".
    return "$" + IntToHex(Color, 8);
}

TColor StringToColor(std::string_view S) {
    TColor Color = 0;
    if (IdentToColor(S, Color))
        return Color;
    // Reached only by text that names no colour; the parser's error goes straight to the caller.
    return StrToInt(S);
}
