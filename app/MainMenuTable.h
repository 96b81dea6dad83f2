// The main window's menu tree as data: each entry names its parent ("" for the menu bar; a toolbar or popup menu
// of the main window for their items), its component name (which translation and the shortcut file address)
// and its design caption.
#pragma once

#include <span>
#include <string_view>

enum TMenuEntryKind {
    mekItem,
    // A submenu even while it is empty: the lists filled at run time (recent files, programs, plug-ins,
    // languages) hang in one.
    mekSubmenu,
    mekSeparator,
    // A toolbar button that runs its command and opens its submenu from its arrow.
    mekSplitButton,
    // A text box on a toolbar (the search box).
    mekEdit,
};

struct TMenuEntry {
    std::string_view Parent;
    std::string_view Name;
    std::string_view Caption;
    TMenuEntryKind Kind = mekItem;
    // Shown in the status bar while the item is highlighted; the Tags menu's items keep their fragment here.
    std::string_view Hint = {};
    // The design shortcut as the class library writes it, such as "Ctrl+Z".
    std::string_view ShortCut = {};
};

// Parents come before their children; siblings in menu order. An entry with children is a submenu.
std::span<const TMenuEntry> MainMenuEntries();
