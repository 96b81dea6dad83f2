// The colour cache of the themes that paint from a table of colours: the layout of the 58-entry table, and the
// rules that turn an item's state into a row of its button or menu-item colours. Portable: the records and
// view types the Win32 side reads are reduced to the few flags these rules need.
#pragma once

#include "platform/core/Colors.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Entries of the table, in their order.
enum TUiColorCacheEntry : int {
    uccMenuBarColor = 0,
    uccToolbarColor = 1,
    uccPopupColor = 2,
    uccDockPanelColor = 3,
    uccPopupBorderColor = 4,
    uccFloatWindowColors = 5,     // 2 rows (active, inactive) of frame, caption fill, caption text
    uccDockPanelFrameColors = 11, // 2 rows, laid out as the floating-window rows
    uccMenuItemColors = 17,       // 4 rows of fill, text, frame by menu state
    uccButtonItemColors = 29,     // 8 rows of fill, text, frame by button state
    uccGripperColor = 53,
    uccMenuSeparatorColor = 54,
    uccToolbarSeparatorColor = 55,
    uccHotImageShadowColor = 56,
    uccStatusPaneFrameColor = 57,
    uccEntryCount = 58,
};

using TUiColorTable = std::array<TColor, uccEntryCount>;

// Rows of the button colours.
enum class TUiButtonState : int {
    Normal = 0,
    Disabled = 1,
    Checked = 2,
    Pushed = 3,
    Hot = 4,
    DisabledHot = 5,
    CheckedHot = 6,
    PopupOpen = 7,
};

// Rows of the menu-item colours.
enum class TUiMenuState : int { Normal = 0, Disabled = 1, Hot = 2, DisabledHot = 3 };

// Columns of the item rows.
enum class TUiColorKind : int { Fill = 0, Text = 1, Frame = 2 };

// Columns of the window rows.
enum class TUiWindowColorKind : int { Frame = 0, CaptionFill = 1, CaptionText = 2 };

// What the state rules read of an item. HoverKind as the item record's: 0 none, 1 a disabled item selected from
// the keyboard, 2 hovered.
struct TUiItemState {
    bool Enabled = true;
    bool Pushed = false;
    std::uint8_t HoverKind = 0;
    bool Checked = false;
    bool IsPopupParent = false;
};

// First rule that applies: disabled (hot when selected from the keyboard), popup open, pushed, checked (hot when
// hovered in any way), else normal or hot.
TUiButtonState ButtonStateOf(const TUiItemState& Item) noexcept;
// Checked, Pushed and IsPopupParent play no part.
TUiMenuState MenuStateOf(const TUiItemState& Item) noexcept;

// Positions in the table of one colour of a row.
std::size_t ButtonItemSlot(TUiButtonState State, TUiColorKind Kind) noexcept;
std::size_t MenuItemSlot(TUiMenuState State, TUiColorKind Kind) noexcept;
// The rows of the window tables.
constexpr int ActiveRow = 0;
constexpr int InactiveRow = 1;
std::size_t FloatWindowSlot(int Row, TUiWindowColorKind Kind) noexcept;
std::size_t DockPanelFrameSlot(int Row, TUiWindowColorKind Kind) noexcept;
