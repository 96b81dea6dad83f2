// The main window's menu tree as data: each entry names its parent ("" for the menu bar), its component name
// (which translation and the shortcut file address) and its design caption.
#pragma once

#include <span>
#include <string_view>

struct TMenuEntry {
    std::string_view Parent;
    std::string_view Name;
    std::string_view Caption;
};

// Parents come before their children; siblings in menu order.
std::span<const TMenuEntry> MainMenuEntries();
