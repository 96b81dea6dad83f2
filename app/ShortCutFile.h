// The key shortcut file "ini\shortcuts.ini": one line per named menu item with a shortcut, its component name,
// "=" and the shortcut's text, and the lookup of an item's text by its name.
#pragma once

#include "platform/core/Types.h"

#include <span>
#include <string_view>
#include <vector>

struct TShortCutLine {
    AnsiString Name;
    AnsiString Text;
};

// The file's contents: every line ended by CR LF, in the order given. Lines without a name are left out: an
// item without a name cannot be told from another one when the file is read back.
AnsiString FormatShortCutFile(std::span<const TShortCutLine> Lines);

class TShortCutFile {
public:
    TShortCutFile() = default;
    // Lines split at CR LF, CR or LF; a line without "=" or with nothing before it names no item.
    explicit TShortCutFile(std::string_view Text);

    // The text of the first line naming Name (without regard to case); empty for none and for an empty Name.
    AnsiString TextOf(std::string_view Name) const;
    const std::vector<TShortCutLine>& Lines() const noexcept { return fLines; }

private:
    std::vector<TShortCutLine> fLines;
};
