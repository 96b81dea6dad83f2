// The fixed fragments of the "Edit Palete" toolbar's submenus and of the "Tags" menu: for each command its
// item, caption and the two texts it hands to the tag insertion. A Tags-menu item keeps its whole fragment
// in its hint and inserts it in front of the selection; a toolbar item wraps the selection.
#pragma once

#include <span>
#include <string_view>

enum class TFragmentPlace { Toolbar, TagsMenu };

struct TTagFragment {
    TFragmentPlace Place;
    // The submenu path below the toolbar or the "Tags" menu, " > " between levels; empty for the menu itself.
    const char* Submenu;
    const char* Caption;
    // The main window's item name.
    const char* Item;
    const char* Opening;
    const char* Closing;
};

// Toolbar fragments first (grouped as the design lists them), then the Tags menu in menu order.
std::span<const TTagFragment> TagFragments() noexcept;
// The fragment of the item with that name; null for an item without fixed texts.
const TTagFragment* FindTagFragment(std::string_view Item) noexcept;
