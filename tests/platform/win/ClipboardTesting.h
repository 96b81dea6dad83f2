// Clipboard data as other programs leave and read it, for the tests of the clipboard and of its users: global
// memory blocks of given bytes, and Unicode text blocks made and read.
#pragma once

#include "platform/core/UnicodeClipboardText.h"
#include "platform/win/WinApi.h"

#include <cstring>
#include <string>
#include <string_view>

// A global memory block holding exactly Bytes (no terminator is added).
inline HGLOBAL GlobalBlockOf(std::string_view Bytes) {
    HGLOBAL Block = ::GlobalAlloc(GMEM_MOVEABLE, Bytes.size());
    if (Block && !Bytes.empty()) {
        std::memcpy(::GlobalLock(Block), Bytes.data(), Bytes.size());
        ::GlobalUnlock(Block);
    }
    return Block;
}

// The bytes of a Unicode text block holding Text: its units and a zero unit.
inline std::string UnicodeBlockBytes(std::u16string_view Text) {
    return std::string(reinterpret_cast<const char*>(Text.data()), Text.size() * sizeof(char16_t)) +
           std::string(sizeof(char16_t), '\0');
}

// The text of a Unicode text block's bytes, as another program reads it.
inline std::u16string UnicodeTextOfBytes(std::string_view Bytes) {
    std::u16string Units(Bytes.size() / sizeof(char16_t), u'\0');
    std::memcpy(Units.data(), Bytes.data(), Units.size() * sizeof(char16_t));
    return std::u16string(UnicodeTextOfUnits(Units));
}
