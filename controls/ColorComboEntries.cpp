// The entries of the colour combo box.
#include "controls/ColorComboEntries.h"

namespace {

// The position is the index that pairs a colour with its line in StandardNames, so reordering this
// table would put the given names on the wrong colours.
constexpr TColor StandardColors[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
                                       0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

AnsiString DefaultName(TColor Color) {
    AnsiString Ident;
    if (!ColorToIdent(Color, Ident))
        return ColorToString(Color);
    // rfind with position 0 tests only the start of the text: "clNone" becomes "None", and an
    // identifier without the prefix stays whole.
    return Ident.rfind("cl", 0) == 0 ? Ident.substr(2) : Ident;
}

} // namespace

std::vector<TColorComboEntry> ColorComboEntries(TFlatColorOptions Options, const std::vector<AnsiString>& StandardNames,
                                                const AnsiString& CustomText) {
    std::vector<TColorComboEntry> Entries;
    if (Options.Contains(ctStandard))
        for (size_t i = 0; i < std::size(StandardColors); ++i) {
            const bool Named = i < StandardNames.size() && !StandardNames[i].empty();
            Entries.push_back({Named ? StandardNames[i] : DefaultName(StandardColors[i]), StandardColors[i]});
        }
    if (Options.Contains(ctSystem)) {
        // Counting up works only while the constants from clScrollBar to clInfoBk are consecutive
        // values.
        for (TColor Color = clScrollBar; Color <= clInfoBk; ++Color)
            Entries.push_back({DefaultName(Color), Color});
        Entries.push_back({DefaultName(clNone), clNone});
    }
    // It has the same colour as the clNone entry above, so with both options on the colour alone
    // does not tell the two apart.
    if (Options.Contains(ctCustom))
        Entries.push_back({CustomText, clNone});
    return Entries;
}
