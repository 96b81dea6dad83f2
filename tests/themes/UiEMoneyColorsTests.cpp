// The dark-bar family's colour tables, per theme: every entry from the two fixed colours on a true-colour display,
// the contrast steps against their stated backgrounds, the grip shades, and the same table under any system colour
// scheme.
#include "themes/UiEMoneyColors.h"

#include "tests/themes/PinnedSystemColors.h"
#include "themes/UiColorTableWriter.h"

#include <gtest/gtest.h>

namespace {

using B = TUiButtonState;
using M = TUiMenuState;
using K = TUiColorKind;
using W = TUiWindowColorKind;

// Every table is computed under the classic scheme pinned, which none of them reads.
class EMoneyColors : public pinned::PinnedColors {};

// One table slot with its expected colour in both palettes. Colours are 0x00BBGGRR, so the accent
// 0x7FDEFE has red 0xFE; clNone marks an entry that holds no colour.
struct EntryCase {
    const char* Name;
    std::size_t Slot;
    TColor EMoney;
    TColor Eos;
};

// The expected colours are literals, not calls to MixColors, so a change in a percentage, in the
// order of the two colours or in the rounding shows here. Mixes round to the nearest whole
// channel: the EMoney pushed fill has blue 0.15 * 0xC1 + 0.85 * 0x7F = 136.9, which gives 0x89.
// Entries moved by a contrast step are compared in ContrastStepsTakeTheirStatedBackgrounds.
TEST_F(EMoneyColors, EveryEntryComesFromTheBaseAndAccentColours) {
    const TUiColorTable E = EMoneyColorTable(EMoneyPalette).Cache.Common;
    const TUiColorTable O = EMoneyColorTable(EosPalette).Cache.Common;
    // The bar colour is 0x5B5B5B or 0x708080, and a quarter white over EMoney's is 0x5B + (0xFF -
    // 0x5B) / 4 = 0x84. The base is 0xC1C1C1 or 0xE0FFFF; 40 % of it over black gives the floating
    // frame, 0.4 * 193 = 77.2 or 0x4D. The themes don't always take the same share, so each column
    // has to be worked out on its own: the active caption is 85 % of the base in EMoney and 40 %
    // in Eos.
    const EntryCase Cases[] = {
        {"menu bar", uccMenuBarColor, 0x5B5B5B, 0x708080},
        {"toolbar", uccToolbarColor, 0x5B5B5B, 0x708080},
        {"popup", uccPopupColor, 0x5B5B5B, 0x708080},
        {"dock panel", uccDockPanelColor, 0x5B5B5B, 0x708080},
        {"popup border", uccPopupBorderColor, 0x444444, 0x5A6666},
        {"float active frame: 40 % base", FloatWindowSlot(0, W::Frame), 0x4D4D4D, 0x5A6666},
        {"float active caption", FloatWindowSlot(0, W::CaptionFill), 0xA4A4A4, 0x5A6666},
        {"float active text", FloatWindowSlot(0, W::CaptionText), 0x000000, 0xFFFFFF},
        {"float inactive frame: the active one", FloatWindowSlot(1, W::Frame), 0x4D4D4D, 0x5A6666},
        {"float inactive caption: the base", FloatWindowSlot(1, W::CaptionFill), 0xC1C1C1, 0xE0FFFF},
        {"panel active caption", DockPanelFrameSlot(0, W::CaptionFill), 0xA4A4A4, 0x5A6666},
        {"panel active text", DockPanelFrameSlot(0, W::CaptionText), 0x000000, 0xFFFFFF},
        {"panel inactive frame", DockPanelFrameSlot(1, W::Frame), 0xC0C0C0, 0xC0C0C0},
        {"panel inactive caption", DockPanelFrameSlot(1, W::CaptionFill), 0xC0C0C0, 0xC0C0C0},
        {"button normal fill", ButtonItemSlot(B::Normal, K::Fill), clNone, clNone},
        {"button normal text", ButtonItemSlot(B::Normal, K::Text), 0xFFFFFF, 0xFFFFFF},
        {"button normal frame", ButtonItemSlot(B::Normal, K::Frame), clNone, clNone},
        {"button disabled fill: white behind an inactive close button", ButtonItemSlot(B::Disabled, K::Fill), 0xFFFFFF,
         0xFFFFFF},
        {"button disabled frame", ButtonItemSlot(B::Disabled, K::Frame), 0xD1D1D1, 0xE8FFFF},
        {"button checked fill: a quarter white over the bar", ButtonItemSlot(B::Checked, K::Fill), 0x848484, 0x94A0A0},
        {"button checked text", ButtonItemSlot(B::Checked, K::Text), 0xFFFFFF, 0xFFFFFF},
        {"button checked frame: the popup border", ButtonItemSlot(B::Checked, K::Frame), 0x444444, 0x5A6666},
        {"button pushed fill: 15 % base over the accent", ButtonItemSlot(B::Pushed, K::Fill), 0x89DAF5, 0x7AD2EA},
        {"button pushed text", ButtonItemSlot(B::Pushed, K::Text), 0x000000, 0x000000},
        {"button pushed frame: the base", ButtonItemSlot(B::Pushed, K::Frame), 0xC1C1C1, 0xE0FFFF},
        {"button hot fill", ButtonItemSlot(B::Hot, K::Fill), 0x505050, 0x5F6D6D},
        {"button hot text: the accent", ButtonItemSlot(B::Hot, K::Text), 0x7FDEFE, 0x68CAE6},
        {"button hot frame", ButtonItemSlot(B::Hot, K::Frame), 0x848484, 0x94A0A0},
        {"button disabled-hot fill", ButtonItemSlot(B::DisabledHot, K::Fill), 0x0000FF, 0x0000FF},
        {"button disabled-hot text", ButtonItemSlot(B::DisabledHot, K::Text), 0x008000, 0x008000},
        {"button disabled-hot frame", ButtonItemSlot(B::DisabledHot, K::Frame), clNone, clNone},
        {"button checked-hot fill: a quarter white under the accent", ButtonItemSlot(B::CheckedHot, K::Fill), 0x9FE6FE,
         0x8ED7EC},
        {"button checked-hot frame: the base", ButtonItemSlot(B::CheckedHot, K::Frame), 0xC1C1C1, 0xE0FFFF},
        {"button popup-open fill: the hot fill", ButtonItemSlot(B::PopupOpen, K::Fill), 0x505050, 0x5F6D6D},
        {"button popup-open text", ButtonItemSlot(B::PopupOpen, K::Text), 0x000000, 0x000000},
        {"button popup-open frame: the hot frame", ButtonItemSlot(B::PopupOpen, K::Frame), 0x848484, 0x94A0A0},
        {"menu normal fill", MenuItemSlot(M::Normal, K::Fill), clNone, clNone},
        {"menu normal text", MenuItemSlot(M::Normal, K::Text), 0xFFFFFF, 0xFFFFFF},
        {"menu disabled fill", MenuItemSlot(M::Disabled, K::Fill), clNone, clNone},
        {"menu hot fill: the button hot row", MenuItemSlot(M::Hot, K::Fill), 0x505050, 0x5F6D6D},
        {"menu hot text", MenuItemSlot(M::Hot, K::Text), 0x7FDEFE, 0x68CAE6},
        {"menu hot frame", MenuItemSlot(M::Hot, K::Frame), 0x848484, 0x94A0A0},
        {"menu disabled-hot fill: the popup", MenuItemSlot(M::DisabledHot, K::Fill), 0x5B5B5B, 0x708080},
        {"menu disabled-hot text: half base, half white", MenuItemSlot(M::DisabledHot, K::Text), 0xE0E0E0, 0xF0FFFF},
        {"menu disabled-hot frame", MenuItemSlot(M::DisabledHot, K::Frame), clNone, clNone},
        {"toolbar separator", uccToolbarSeparatorColor, 0x707070, 0x869999},
        {"menu separator", uccMenuSeparatorColor, 0x707070, 0x869999},
        {"hot image shadow: a quarter of the base over black", uccHotImageShadowColor, 0x919191, 0xA8BFBF},
        {"status pane frame: never set", uccStatusPaneFrameColor, 0, 0},
    };
    for (const EntryCase& C : Cases) {
        EXPECT_EQ(E[C.Slot], C.EMoney) << "EMoney " << C.Name;
        EXPECT_EQ(O[C.Slot], C.Eos) << "Eos " << C.Name;
    }
}

TEST_F(EMoneyColors, EdgeColoursAndGripShadesPerTheme) {
    // The field is held as a pointer to member, so one row reads the same field from both themes'
    // results. In E.*C.Field the plain dot binds first, so it means E.*(C.Field).
    struct ExtraCase {
        const char* Name;
        TColor TUiEMoneyColors::*Field;
        TColor EMoney;
        TColor Eos;
    };
    const TUiEMoneyColors E = EMoneyColorTable(EMoneyPalette);
    const TUiEMoneyColors O = EMoneyColorTable(EosPalette);
    // The light base works out as three quarters of the base over white, 0.75 * 193 + 0.25 * 255 =
    // 208.5 or 0xD1, the value the disabled button frame has as well. The dark base is a share of
    // the base over black that differs per theme: 25 % in EMoney (48.25, 0x30) and 35 % in Eos
    // (78.4 for blue, 0x4E).
    const ExtraCase Cases[] = {
        {"light base", &TUiEMoneyColors::LightBase, 0xD1D1D1, 0xE8FFFF},
        {"dark base", &TUiEMoneyColors::DarkBase, 0x303030, 0x4E5959},
        {"light edge: a quarter white over the dark edge", &TUiEMoneyColors::LightEdge, 0x777777, 0x838C8C},
        {"grip dashes: 85 % base", &TUiEMoneyColors::GripDark, 0xA4A4A4, 0xBED9D9},
    };
    for (const ExtraCase& C : Cases) {
        EXPECT_EQ(E.*C.Field, C.EMoney) << "EMoney " << C.Name;
        EXPECT_EQ(O.*C.Field, C.Eos) << "Eos " << C.Name;
    }

    struct EdgeCase {
        TUiEdgeColorEntry Entry;
        TColor EMoney;
        TColor Eos;
    };
    // The edit frame works out as a tenth of white over the bar, 0x5B + 164 / 10 = 107.4 or 0x6B.
    // The toolbar edge is 80 % of the bar, 0.8 * 91 = 72.8 or 0x49, and the light edge tested
    // above builds on that value: 73 + 182 / 4 = 118.5, 0x77.
    const EdgeCase Edges[] = {
        {uceToolbarEdgeColor, 0x494949, 0x5A6666},
        {uceEditFrameColor, 0x6B6B6B, 0x7E8D8D},
        {uceToolbarLightColor, 0xEFEFEF, 0x94A0A0},
    };
    for (const EdgeCase& C : Edges) {
        EXPECT_EQ(E.Cache.Edges[C.Entry], C.EMoney) << "EMoney edge " << C.Entry;
        EXPECT_EQ(O.Cache.Edges[C.Entry], C.Eos) << "Eos edge " << C.Entry;
    }

    // The dark shades blend the light base over the dark one, the light shades over white, n/256 of the light base.
    const std::array<TColor, udsCount> EMoneyDots{0x393939, 0x434343, 0x4E4E4E, 0x585858, 0xF1F1F1, 0xECECEC, 0xE7E7E7};
    // Eos's light base 0xE8FFFF and white both have 0xFF in green and red, yet the light shades
    // hold 0xFE there: the n/256 blend loses fractions, so it can't be swapped for the rounding
    // percentage mix without changing these values.
    const std::array<TColor, udsCount> EosDots{0x576363, 0x606D6D, 0x6A7777, 0x748282, 0xF7FEFE, 0xF5FEFE, 0xF2FEFE};
    EXPECT_EQ(E.DotShades, EMoneyDots);
    EXPECT_EQ(O.DotShades, EosDots);
}

TEST_F(EMoneyColors, ContrastStepsTakeTheirStatedBackgrounds) {
    struct ContrastCase {
        const char* Name;
        std::size_t Slot;
        TColor Start;
        TColor Background;
        int Threshold;
    };
    for (const TUiEMoneyPalette* P : {&EMoneyPalette, &EosPalette}) {
        const TUiColorTable T = EMoneyColorTable(*P).Cache.Common;
        const TColor Bar = T[uccToolbarColor];
        const TColor CheckedHotFill = T[ButtonItemSlot(B::CheckedHot, K::Fill)];
        const TColor DisabledText = T[ButtonItemSlot(B::Disabled, K::Text)];
        // Expected values come from Contrasted itself, so this test fixes each step's start
        // colour, background and threshold, not how far Contrasted moves a colour. Three of the
        // inputs are read from the table under test, which makes the steps a chain: the menu's
        // disabled text starts from the button's disabled text after that one's own move, and the
        // checked-hot text is measured from the finished checked-hot fill.
        const ContrastCase Cases[] = {
            // Moved away from its own starting grey, not from the caption behind it.
            {"float inactive text", FloatWindowSlot(1, W::CaptionText), 0xC0C0C0, 0xC0C0C0, 120},
            {"panel inactive text: against the base", DockPanelFrameSlot(1, W::CaptionText), 0xC0C0C0, P->Base, 120},
            {"checked-hot text: against its fill", ButtonItemSlot(B::CheckedHot, K::Text), clWhite, CheckedHotFill,
             180},
            {"menu disabled text: the button's against the popup", MenuItemSlot(M::Disabled, K::Text), DisabledText,
             Bar, 80},
            {"gripper: 60 % base", uccGripperColor, MixColors(P->Base, clWhite, 60), Bar, 85},
        };
        for (const ContrastCase& C : Cases)
            EXPECT_EQ(T[C.Slot], Contrasted(C.Start, C.Background, C.Threshold))
                << (P == &EMoneyPalette ? "EMoney " : "Eos ") << C.Name;
    }
    // EMoney takes its disabled grey as it is; Eos moves its pale bar colour off the bar.
    EXPECT_EQ(EMoneyColorTable(EMoneyPalette).Cache.Common[ButtonItemSlot(B::Disabled, K::Text)], 0x919191);
    // The start is the colour Eos's checked fill has, and the background is its bar. They differ
    // by only 0x24 in blue and 0x20 in green and red, so the text sits close to the bar until the
    // step moves it.
    EXPECT_EQ(EMoneyColorTable(EosPalette).Cache.Common[ButtonItemSlot(B::Disabled, K::Text)],
              Contrasted(0x94A0A0, 0x708080, 80));
    // The inactive caption text starts where its background is, so it must have moved.
    EXPECT_NE(EMoneyColorTable(EosPalette).Cache.Common[FloatWindowSlot(1, W::CaptionText)], 0xC0C0C0);
}

TEST_F(EMoneyColors, TheSystemColourSchemeChangesNothing) {
    // Light text on a black window with a yellow selection: as far from the classic scheme as schemes go.
    const pinned::TScheme Dark{0x202020, 0x101010, 0xFFFFFF, 0x404040, 0x000000, 0xFFFFFF,
                               0xFFFFFF, 0xFFFFFF, 0x00FFFF, 0x000000, 0x808080};
    for (const TUiEMoneyPalette* P : {&EMoneyPalette, &EosPalette}) {
        // Needed on each pass: the pass before left the dark scheme pinned, and without this line
        // Eos would be compared dark against dark and pass whatever it reads.
        Pin(pinned::Classic);
        const TUiEMoneyColors Classic = EMoneyColorTable(*P);
        Pin(Dark);
        const TUiEMoneyColors Other = EMoneyColorTable(*P);
        EXPECT_EQ(Other.Cache.Common, Classic.Cache.Common);
        EXPECT_EQ(Other.Cache.Edges, Classic.Cache.Edges);
        // Equal tables alone are not enough: an entry that holds an unresolved system colour
        // constant is the same under both schemes and would follow the system only later, when it
        // is resolved. clNone is among the entries, so IsSystemColor must not count it as a system
        // colour.
        for (TColor C : Other.Cache.Common)
            EXPECT_FALSE(IsSystemColor(C)) << std::hex << C;
    }
}

} // namespace
