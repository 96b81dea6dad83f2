// The colour cache's state rules: which row of the button and menu-item colours an item's state selects, first
// rule first, and where each row's colours lie in the table.
#include "themes/UiColorCache.h"

#include <gtest/gtest.h>

namespace {

// On an enabled item hover kinds 1 and 2 select the same hot row. On a disabled one only kind 1
// gives DisabledHot, while the mouse kind leaves it Disabled.
constexpr std::uint8_t None = 0;
constexpr std::uint8_t KeyboardSelected = 1;
constexpr std::uint8_t Hovered = 2;

struct StateCase {
    const char* Name;
    TUiItemState Item;
    TUiButtonState Button;
    TUiMenuState Menu;
};

TEST(ColorCacheStates, TheFirstRuleThatAppliesChoosesTheRow) {
    using B = TUiButtonState;
    using M = TUiMenuState;
    // Item lists enabled, pushed, hover kind, checked and popup open, in that order. The button
    // rules run disabled, popup open, pushed, checked, then hover: an enabled item with the other
    // flags all set is PopupOpen, without the popup flag Pushed, and without the pushed flag too
    // CheckedHot. Menu rows have no pushed, checked or popup variant, so those flags leave the
    // menu expectation unchanged.
    const StateCase Cases[] = {
        {"resting", {true, false, None, false, false}, B::Normal, M::Normal},
        {"hovered", {true, false, Hovered, false, false}, B::Hot, M::Hot},
        {"disabled", {false, false, None, false, false}, B::Disabled, M::Disabled},
        {"disabled and hovered by the mouse", {false, false, Hovered, false, false}, B::Disabled, M::Disabled},
        {"disabled, selected from the keyboard",
         {false, false, KeyboardSelected, false, false},
         B::DisabledHot,
         M::DisabledHot},
        {"disabled wins over an open popup", {false, true, None, true, true}, B::Disabled, M::Disabled},
        {"checked", {true, false, None, true, false}, B::Checked, M::Normal},
        {"checked and hovered", {true, false, Hovered, true, false}, B::CheckedHot, M::Hot},
        {"checked, hover kind 1 counts as hovered",
         {true, false, KeyboardSelected, true, false},
         B::CheckedHot,
         M::Hot},
        {"pushed wins over checked", {true, true, Hovered, true, false}, B::Pushed, M::Hot},
        {"an open popup wins over pushed and checked", {true, true, Hovered, true, true}, B::PopupOpen, M::Hot},
    };
    for (const StateCase& C : Cases) {
        EXPECT_EQ(ButtonStateOf(C.Item), C.Button) << C.Name;
        EXPECT_EQ(MenuStateOf(C.Item), C.Menu) << C.Name;
    }
}

TEST(ColorCacheStates, RowsHoldFillTextAndFrameInTheTableOrder) {
    struct SlotCase {
        std::size_t Slot;
        std::size_t Expected;
    };
    using K = TUiColorKind;
    using W = TUiWindowColorKind;
    // A row takes three entries, so a slot is block start + 3 * row + column: button Hot text is
    // 29 + 3 * 4 + 1 = 42. The blocks abut, with floating windows from 5, dock panels from 11,
    // menu rows from 17 and button rows from 29 to 52, so a row added to one block shifts the
    // later ones.
    const SlotCase Cases[] = {
        {FloatWindowSlot(0, W::Frame), 5},
        {FloatWindowSlot(1, W::CaptionText), 10},
        {DockPanelFrameSlot(0, W::Frame), 11},
        {DockPanelFrameSlot(1, W::CaptionText), 16},
        {MenuItemSlot(TUiMenuState::Normal, K::Fill), 17},
        {MenuItemSlot(TUiMenuState::DisabledHot, K::Frame), 28},
        {ButtonItemSlot(TUiButtonState::Normal, K::Fill), 29},
        {ButtonItemSlot(TUiButtonState::Hot, K::Text), 42},
        {ButtonItemSlot(TUiButtonState::PopupOpen, K::Frame), 52},
    };
    for (const SlotCase& C : Cases)
        EXPECT_EQ(C.Slot, C.Expected);
    EXPECT_EQ(uccGripperColor, 53);
    // The status pane frame is the last entry; an entry added after it has to move this
    // expectation.
    EXPECT_EQ(uccStatusPaneFrameColor + 1, uccEntryCount);
}

} // namespace
