// Building and reading the editor's private clipboard block.
#include "editor/SrcEditClipboardBlock.h"

// Text goes in whole, so a zero inside it is kept here, but ParseClipboardBlock ends the text
// there.
AnsiString BuildClipboardBlock(TSrcSelectionMode Mode, std::string_view Text) {
    AnsiString Block;
    Block.reserve(Text.size() + 2);
    Block += static_cast<char>(Mode);
    Block += Text;
    Block += '\0';
    return Block;
}

std::optional<TSrcClipboardBlock> ParseClipboardBlock(std::string_view Bytes) {
    // The smallest block is two bytes, mode and zero, and gives an empty text.
    if (Bytes.size() < 2)
        return std::nullopt;
    // The search skips the mode byte, since a mode of value zero would pass for the terminator.
    const std::string_view Rest = Bytes.substr(1);
    const std::size_t Zero = Rest.find('\0');
    if (Zero == std::string_view::npos)
        return std::nullopt;
    TSrcClipboardBlock Block;
    const auto ModeByte = static_cast<unsigned char>(Bytes[0]);
    if (ModeByte == smLine || ModeByte == smColumn)
        Block.Mode = static_cast<TSrcSelectionMode>(ModeByte);
    Block.Text = AnsiString(Rest.substr(0, Zero));
    return Block;
}
