// The OfficeXP colour table from pinned system colours: the plain low-colour table, the blended table of the classic
// grey scheme entry by entry, and the contrast steps that keep hot and checked items visible when the selection
// colour is close to the toolbar colour.
#include "themes/UiOfficeXPColors.h"

#include "tests/themes/PinnedSystemColors.h"
#include "toolbars/UiUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace pinned;

using OfficeXPColors = PinnedColors;

// A row is compared as a raw TColor, so a symbolic colour such as clBtnFace and the grey it
// resolves to count as different results. The name is printed when the comparison fails.
struct EntryCase {
    const char* Name;
    std::size_t Slot;
    TColor Expected;
};

using B = TUiButtonState;
using M = TUiMenuState;
using K = TUiColorKind;
using W = TUiWindowColorKind;

// Passing true asks for the table without mixing, so the symbolic system colours have to arrive
// unresolved. States are told apart by pairs of colours instead of shades: hot is a window fill in
// a highlight frame, while pushed and checked-hot take the full highlight as their fill. Disabled
// text is the shadow on buttons but the gray text in menus.
TEST_F(OfficeXPColors, ALowColorDisplayTakesPlainSystemColoursUnblended) {
    const TUiColorTable T = OfficeXPColorTable(true);
    // The normal button and menu fills must be clNone, not the face: the face would look the same
    // on a bar of that colour but is another value.
    const EntryCase Cases[] = {
        {"menu bar", uccMenuBarColor, clBtnFace},
        {"toolbar", uccToolbarColor, clBtnFace},
        {"popup", uccPopupColor, clWindow},
        {"dock panel", uccDockPanelColor, clWindow},
        {"popup border", uccPopupBorderColor, clBtnText},
        {"float active frame", FloatWindowSlot(0, W::Frame), clBtnShadow},
        {"float inactive caption", FloatWindowSlot(1, W::CaptionFill), clBtnShadow},
        {"float inactive text", FloatWindowSlot(1, W::CaptionText), clBtnHighlight},
        {"panel caption", DockPanelFrameSlot(1, W::CaptionFill), clBtnFace},
        {"panel text", DockPanelFrameSlot(0, W::CaptionText), clBtnText},
        {"menu normal fill", MenuItemSlot(M::Normal, K::Fill), clNone},
        {"menu disabled text", MenuItemSlot(M::Disabled, K::Text), clGrayText},
        {"menu hot fill", MenuItemSlot(M::Hot, K::Fill), clWindow},
        {"menu hot frame", MenuItemSlot(M::Hot, K::Frame), clHighlight},
        {"menu disabled-hot text", MenuItemSlot(M::DisabledHot, K::Text), clGrayText},
        {"button normal fill", ButtonItemSlot(B::Normal, K::Fill), clNone},
        {"button normal text", ButtonItemSlot(B::Normal, K::Text), clBtnText},
        {"button disabled text", ButtonItemSlot(B::Disabled, K::Text), clBtnShadow},
        {"button checked fill", ButtonItemSlot(B::Checked, K::Fill), clWindow},
        {"button pushed fill", ButtonItemSlot(B::Pushed, K::Fill), clHighlight},
        {"button pushed text", ButtonItemSlot(B::Pushed, K::Text), clHighlightText},
        {"button hot fill", ButtonItemSlot(B::Hot, K::Fill), clWindow},
        {"button hot frame", ButtonItemSlot(B::Hot, K::Frame), clHighlight},
        {"button disabled-hot text", ButtonItemSlot(B::DisabledHot, K::Text), clBtnShadow},
        {"button checked-hot fill", ButtonItemSlot(B::CheckedHot, K::Fill), clHighlight},
        {"button popup-open fill", ButtonItemSlot(B::PopupOpen, K::Fill), clBtnFace},
        {"button popup-open frame", ButtonItemSlot(B::PopupOpen, K::Frame), clBtnText},
        {"gripper", uccGripperColor, clBtnText},
        {"menu separator", uccMenuSeparatorColor, clBtnShadow},
        {"toolbar separator", uccToolbarSeparatorColor, clBtnShadow},
        {"hot image shadow", uccHotImageShadowColor, clBtnFace},
        {"status pane frame", uccStatusPaneFrameColor, clBtnShadow},
    };
    // EXPECT_EQ does not stop the test, so one run lists all the wrong slots.
    for (const EntryCase& C : Cases)
        EXPECT_EQ(T[C.Slot], C.Expected) << C.Name;
}

// A share p of one colour over another is p × A + (1 − p) × B for each channel, rounded. The popup
// border is 20 % black over the shadow 0x808080: 0.8 × 128 = 102.4, so 0x66. The half selection is
// 0x800000 over white: 191.5 gives 0xC0 and 127.5 gives 0x80.
TEST_F(OfficeXPColors, TheClassicSchemeBlendsEveryEntry) {
    const TUiColorTable T = OfficeXPColorTable(false);
    // Derived entries also hold the order of the steps. The hot image shadow is 25 % black over
    // the hot fill after that fill was moved: 0.75 × 0xD1 = 156.75 gives 0x9D, and 0.75 × 0xAD =
    // 129.75 gives 0x82. From the unmoved 0xD9B3B3 it would come out as 0xA38686.
    const EntryCase Cases[] = {
        {"menu bar: the face", uccMenuBarColor, clBtnFace},
        {"toolbar: 16.5 % window over the face", uccToolbarColor, 0xCACACA},
        {"popup: 14.3 % face over the window", uccPopupColor, 0xF6F6F6},
        {"dock panel: as the popup", uccDockPanelColor, 0xF6F6F6},
        {"popup border: 20 % text over the shadow", uccPopupBorderColor, 0x666666},
        {"float active frame", FloatWindowSlot(0, W::Frame), 0x6D6D6D},
        {"float active caption", FloatWindowSlot(0, W::CaptionFill), clBtnShadow},
        {"float active text", FloatWindowSlot(0, W::CaptionText), 0xFFFFFF},
        {"float inactive frame", FloatWindowSlot(1, W::Frame), 0x6D6D6D},
        {"float inactive caption", FloatWindowSlot(1, W::CaptionFill), clBtnFace},
        {"panel active frame", DockPanelFrameSlot(0, W::Frame), clBtnShadow},
        {"panel active text", DockPanelFrameSlot(0, W::CaptionText), clBtnText},
        {"button normal fill", ButtonItemSlot(B::Normal, K::Fill), clNone},
        {"button normal text", ButtonItemSlot(B::Normal, K::Text), 0x000000},
        {"button normal frame", ButtonItemSlot(B::Normal, K::Frame), clNone},
        {"button disabled fill", ButtonItemSlot(B::Disabled, K::Fill), clNone},
        {"button checked fill: 0xD6CACA moved off the toolbar", ButtonItemSlot(B::Checked, K::Fill), 0xD8CCCC},
        {"button checked frame", ButtonItemSlot(B::Checked, K::Frame), clHighlight},
        {"button pushed fill: half selection", ButtonItemSlot(B::Pushed, K::Fill), 0xC08080},
        {"button pushed text", ButtonItemSlot(B::Pushed, K::Text), clHighlightText},
        {"button hot fill: 30 % selection (0xD9B3B3) moved off the toolbar", ButtonItemSlot(B::Hot, K::Fill), 0xD1ADAD},
        {"button hot text", ButtonItemSlot(B::Hot, K::Text), 0x000000},
        {"button hot frame", ButtonItemSlot(B::Hot, K::Frame), 0x800000},
        {"button disabled-hot fill", ButtonItemSlot(B::DisabledHot, K::Fill), 0xD1ADAD},
        {"button disabled-hot text: the unadjusted shadow", ButtonItemSlot(B::DisabledHot, K::Text), 0x8D8D8D},
        {"button checked-hot fill", ButtonItemSlot(B::CheckedHot, K::Fill), 0xC08080},
        {"button popup-open fill: the toolbar", ButtonItemSlot(B::PopupOpen, K::Fill), 0xCACACA},
        {"button popup-open frame: the popup border", ButtonItemSlot(B::PopupOpen, K::Frame), 0x666666},
        {"menu normal fill", MenuItemSlot(M::Normal, K::Fill), clNone},
        {"menu normal text", MenuItemSlot(M::Normal, K::Text), 0x000000},
        {"menu hot fill: the button hot fill", MenuItemSlot(M::Hot, K::Fill), 0xD1ADAD},
        {"menu hot frame: the button hot frame", MenuItemSlot(M::Hot, K::Frame), 0x800000},
        {"menu disabled-hot fill: the popup", MenuItemSlot(M::DisabledHot, K::Fill), 0xF6F6F6},
        {"menu disabled-hot text: 70 % gray text, no contrast step", MenuItemSlot(M::DisabledHot, K::Text), 0xA6A6A6},
        {"menu disabled-hot frame", MenuItemSlot(M::DisabledHot, K::Frame), clHighlight},
        {"gripper: 75 % shadow (0xA0A0A0) moved off the toolbar", uccGripperColor, 0x999999},
        {"hot image shadow: 25 % black over the moved selection", uccHotImageShadowColor, 0x9D8282},
        {"status pane frame: 30 % window over the face", uccStatusPaneFrameColor, 0xD3D3D3},
    };
    // The comparison is raw here too: the checked frame must stay the symbolic clHighlight, while
    // the hot frame must be the resolved 0x800000, although both paint the same in this scheme.
    for (const EntryCase& C : Cases)
        EXPECT_EQ(T[C.Slot], C.Expected) << C.Name;
    // Both separators must share one colour; which colour that is stays open here.
    EXPECT_EQ(T[uccMenuSeparatorColor], T[uccToolbarSeparatorColor]);
}

TEST_F(OfficeXPColors, ASelectionCloseToTheToolbarStillShowsHotAndCheckedItems) {
    // A selection colour equal to the toolbar colour this scheme blends: without the contrast steps the hot
    // fill and frame would vanish into the toolbar.
    TScheme Close = Classic;
    // The toolbar is mixed from window and face alone, so changing the selection does not move it:
    // 0.165 × 255 + 0.835 × 192 = 202.4, which is 0xCA.
    Close.Highlight = 0xCACACA;
    // The scheme has to be pinned before the table is made, because the entries are worked out
    // from the system colours at that moment.
    Pin(Close);
    const TUiColorTable T = OfficeXPColorTable(false);
    // The distances are measured from the table's own toolbar entry. If the toolbar mix changes,
    // the selection literal above has to follow it, or the two colours are no longer equal and the
    // case is lost.
    const TColor Toolbar = T[uccToolbarColor];
    struct ContrastCase {
        const char* Name;
        std::size_t Slot;
        // The least distance from the toolbar that the entry must keep, in the units of
        // GetColorDistance.
        int Threshold;
    };
    const ContrastCase Cases[] = {
        {"hot fill", ButtonItemSlot(B::Hot, K::Fill), 50},
        {"hot frame", ButtonItemSlot(B::Hot, K::Frame), 100},
        {"checked-hot fill", ButtonItemSlot(B::CheckedHot, K::Fill), 30},
    };
    // One unit of slack is allowed, so an entry with threshold 50 passes from 49 on.
    for (const ContrastCase& C : Cases)
        EXPECT_GE(GetColorDistance(T[C.Slot], Toolbar), C.Threshold - 1) << C.Name;
    // The distances to the toolbar say nothing about the distance between fill and frame. Both are
    // moved off the same colour and could meet, which would leave a hot button without a visible
    // edge.
    EXPECT_NE(T[ButtonItemSlot(B::Hot, K::Fill)], T[ButtonItemSlot(B::Hot, K::Frame)]);
}

} // namespace
