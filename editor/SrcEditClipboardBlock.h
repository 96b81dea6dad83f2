// The editor's private clipboard block: the selection mode of a copied selection followed by its text and a
// terminating zero, so that a line or column block pasted into an editor arrives as such again. Portable: the
// block is built and read as bytes; the control moves it to and from the system clipboard.
#pragma once

#include "editor/SrcEditTypes.h"
#include "platform/core/Types.h"

#include <optional>
#include <string_view>

// The name the block's clipboard format is registered under.
inline constexpr const char* SrcEditClipboardFormatName = "SrcEdit Control Block Type";

struct TSrcClipboardBlock {
    TSrcSelectionMode Mode = smNormal;
    AnsiString Text;
};

// The block's bytes: the mode byte, the text and its zero (the text's length + 2 bytes).
AnsiString BuildClipboardBlock(TSrcSelectionMode Mode, std::string_view Text);

// The block read from the bytes of a clipboard entry. Any program may put data under the format's name, so
// nothing is trusted: without the mode byte or without a zero after the text there is no block, a mode byte
// the editor does not know means normal mode, and the text ends at its first zero (bytes the clipboard adds
// after it are ignored).
std::optional<TSrcClipboardBlock> ParseClipboardBlock(std::string_view Bytes);
