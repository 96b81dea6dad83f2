// The colour cache's state rules and row arithmetic.
#include "themes/UiColorCache.h"

namespace {

// Reduces an item's flags to a state whose enum value is also a row number, then turns row and
// column into an index of the flat colour table. Both item blocks and both window blocks share the
// three-column row arithmetic.
constexpr int ItemRowLength = 3;

// Nothing checks the range, so a row too many lands in the next block. CheckedHot text is 29 + 6 *
// 3 + 1 = 48.
constexpr std::size_t Slot(int First, int Row, int Column) noexcept {
    return static_cast<std::size_t>(First + Row * ItemRowLength + Column);
}

} // namespace

TUiButtonState ButtonStateOf(const TUiItemState& Item) noexcept {
    const bool Hovered = Item.HoverKind != 0;
    // A disabled item is hot only for HoverKind 1, whereas an enabled one is hot for any nonzero
    // kind.
    if (!Item.Enabled)
        return Item.HoverKind == 1 ? TUiButtonState::DisabledHot : TUiButtonState::Disabled;
    if (Item.IsPopupParent)
        return TUiButtonState::PopupOpen;
    if (Item.Pushed)
        return TUiButtonState::Pushed;
    if (Item.Checked)
        return Hovered ? TUiButtonState::CheckedHot : TUiButtonState::Checked;
    return Hovered ? TUiButtonState::Hot : TUiButtonState::Normal;
}

TUiMenuState MenuStateOf(const TUiItemState& Item) noexcept {
    if (Item.Enabled)
        return Item.HoverKind != 0 ? TUiMenuState::Hot : TUiMenuState::Normal;
    return Item.HoverKind == 1 ? TUiMenuState::DisabledHot : TUiMenuState::Disabled;
}

std::size_t ButtonItemSlot(TUiButtonState State, TUiColorKind Kind) noexcept {
    return Slot(uccButtonItemColors, static_cast<int>(State), static_cast<int>(Kind));
}

std::size_t MenuItemSlot(TUiMenuState State, TUiColorKind Kind) noexcept {
    return Slot(uccMenuItemColors, static_cast<int>(State), static_cast<int>(Kind));
}

std::size_t FloatWindowSlot(int Row, TUiWindowColorKind Kind) noexcept {
    return Slot(uccFloatWindowColors, Row, static_cast<int>(Kind));
}

std::size_t DockPanelFrameSlot(int Row, TUiWindowColorKind Kind) noexcept {
    return Slot(uccDockPanelFrameColors, Row, static_cast<int>(Kind));
}
