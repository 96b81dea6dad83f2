// Colour lists and display texts of the library's colour combo box.
#include "controls/KitColorNames.h"

#include "platform/core/Format.h"

// The array has static storage, so the returned reference stays valid for the whole run and no
// call builds it again.
const std::array<TColor, 20>& KitStandardColors() noexcept {
    static constexpr std::array<TColor, 20> Colors{
        clBlack, clMaroon, clGreen, clOlive,   clNavy, clPurple, clTeal,       clGray,    clSilver, clRed,
        clLime,  clYellow, clBlue,  clFuchsia, clAqua, clWhite,  clMoneyGreen, clSkyBlue, clCream,  clMedGray};
    return Colors;
}

AnsiString KitColorName(TColor Color, const AnsiString& Given, const TStrings* NameMap) {
    if (!Given.empty())
        return Given;
    const AnsiString Ident = ColorToString(Color);
    if (NameMap) {
        const int Index = NameMap->IndexOfName(Ident);
        if (Index >= 0)
            return NameMap->ValueFromIndex(Index);
    }
    // The length is tested first, so the two character reads stay inside the string. "clRed" gives
    // "Red", while an identifier without the prefix comes back whole.
    if (Ident.size() >= 2 && (Ident[0] == 'c' || Ident[0] == 'C') && (Ident[1] == 'l' || Ident[1] == 'L'))
        return Ident.substr(2);
    return Ident;
}

AnsiString KitColorHexText(TColor Rgb) {
    // The mask drops the top byte, so six digits are enough: 0x008000 gives "0x008000".
    return Format("0x%.6x", {static_cast<int>(Rgb & 0xFFFFFF)});
}

AnsiString KitColorRGBText(TColor Rgb) {
    // Red sits in the lowest byte: 0xC08040 splits into 0x40, 0x80 and 0xC0 and gives
    // "(64,128,192)".
    return Format("(%d,%d,%d)", {static_cast<int>(Rgb & 0xFF), static_cast<int>((Rgb >> 8) & 0xFF),
                                 static_cast<int>((Rgb >> 16) & 0xFF)});
}
